// The menu and the country choice on the real window with the generated art, at both sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "FrontEndTestKit.h"
#include "TestSupport.h"
#include "engine/KResource.h"
#include "engine/KWindowGL.h"
#include "frontend/CountryChoice.h"
#include "frontend/MainMenu.h"
#include "platform/Window.h"

namespace {

// A frame read back from the window: RGB, top row first.
struct Frame {
  int w = 0, h = 0;
  std::vector<unsigned char> rgba;  // bottom row first, as read
  const unsigned char* at(int x, int y) const { return &rgba[(size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4]; }
};

Frame readFrame() {
  Frame f;
  f.w = plat::frameWidth();
  f.h = plat::frameHeight();
  f.rgba.resize(size_t(f.w) * size_t(f.h) * 4);
  EXPECT_TRUE(plat::readFrame(0, 0, f.w, f.h, f.rgba.data()));
  return f;
}

class OnWindow : public fetest::OnRealWindow {
 protected:
  void openWindow(bool is640) { OnRealWindow::openWindow(is640 ? 640 : 800, is640 ? 480 : 600); }
  // The main menu after it has settled, read back.
  Frame settledMenu(bool is640) {
    openWindow(is640);
    MainMenu menu;
    menu.setUp();
    for (int i = 0; i < 100; ++i) menu.frame();
    Frame f = readFrame();
    saveShot(is640 ? "menu-640.png" : "menu-800.png");
    menu.tearDown();
    return f;
  }

  // The frame on the window as a picture, when PLONDER_TEST_SHOTS asks for it.
  void saveShot(const char* name) {
    const std::string path = testsupport::shotPath(name);
    if (path.empty()) return;
    EXPECT_TRUE(window->saveBackBuffer(path.c_str(), 3, 0, 0)) << path;
  }

  fetest::ScopedUserFolder home;
};

TEST_F(OnWindow, MenuAt800x600IsThe640x480MenuEnlarged) {
  const Frame small = settledMenu(true);
  const Frame large = settledMenu(false);
  ASSERT_EQ(small.w, 640);
  ASSERT_EQ(large.w, 800);
  // Over a grid of menu points, away from the credits (window pixels, own numbers per size).
  double diff = 0, shiftedDiff = 0;
  int n = 0;
  for (int y = 4; y < 476; y += 8) {
    for (int x = 4; x < 636; x += 8) {
      if (x > 80 && x < 400 && y > 380 && y < 450) continue;
      const unsigned char* a = small.at(x, y);
      const unsigned char* b = large.at(int(x * 1.25f), int(y * 1.25f));
      const unsigned char* c = large.at(x, y);  // where an unscaled menu would stand
      for (int k = 0; k < 3; ++k) {
        diff += std::abs(int(a[k]) - int(b[k]));
        shiftedDiff += std::abs(int(a[k]) - int(c[k]));
      }
      ++n;
    }
  }
  diff /= 3.0 * n;
  shiftedDiff /= 3.0 * n;
  EXPECT_LT(diff, 5.0) << shiftedDiff;
  EXPECT_GT(shiftedDiff, 2 * diff + 10);
  // A settled bar stands at (370, 270) in menu coordinates: its grey-white body at 1.25 times.
  const unsigned char* bar = large.at(int(1.25f * 625), int(1.25f * 285));
  const unsigned char* pitch = large.at(int(1.25f * 625), int(1.25f * 262));
  EXPECT_GT(bar[0] + bar[1] + bar[2], pitch[0] + pitch[1] + pitch[2] + 150);
}

TEST_F(OnWindow, GreyCopyLiesExactlyOverTheBackgroundAt800x600) {
  openWindow(false);
  KGraphic* sheet = KNUV::createKGraphic();
  ASSERT_TRUE(sheet->loadPicture(KMiscTools::makeFilePath("data\\gfx\\menu\\menusoccer.png"), true, true));
  sheet->setTextureQuality(true);
  // The coloured background as the screen shows it.
  setMenuView();
  blitSheet(sheet, layout::kMenuBackground, 0, 0);
  const Frame colour = readFrame();

  CountryScreen screen;
  screen.setUp(sheet, nullptr, 1);
  for (int i = 0; i < 45; ++i) ASSERT_EQ(screen.frame(), CountryScreen::kRunning);
  const Frame grey = readFrame();
  saveShot("country-800.png");
  screen.tearDown();
  delete sheet;

  // Right of the flag grids and above the panels only the two backgrounds show: each pixel is
  // 0.2 of the colour and 0.8 of its grey-blue.
  double err = 0;
  int n = 0;
  for (int y = 12; y < 118; ++y) {
    for (int x = 765; x < 796; ++x) {
      const unsigned char* c = colour.at(x, y);
      int32_t r = c[0], g = c[1], b = c[2];
      blackNWhiteProc(x, y, &r, &g, &b);
      const int32_t want[3] = {r, g, b};
      for (int k = 0; k < 3; ++k) err += std::abs(0.2 * c[k] + 0.8 * want[k] - grey.at(x, y)[k]);
      ++n;
    }
  }
  EXPECT_LT(err / (3.0 * n), 4.0);
}

}  // namespace
