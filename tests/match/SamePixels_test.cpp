// The drawing economies change no pixel: each screen is drawn the plain way (the reference:
// every picture filtered as it asks, every layer drawn as the screen says) and the economical
// way, on both ways of drawing a frame (windowed, straight into the window's back buffer; full
// screen on the larger display, into the offscreen frame), and the frames are compared whole.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "MatchHarness.h"
#include "RealWindow.h"
#include "TwoCountries.h"
#include "engine/KGraphicGL.h"
#include "engine/KMiscTools.h"
#include "engine/KNUV.h"
#include "engine/KResource.h"
#include "engine/KTrueText.h"
#include "engine/KWindowGL.h"
#include "frontend/CountryChoice.h"
#include "frontend/FrontEnd.h"
#include "frontend/FrontEndTestKit.h"
#include "frontend/MainMenu.h"
#include "frontend/Settings.h"
#include "layout/MenuSheet.h"
#include "platform/Input.h"
#include "platform/Window.h"

namespace {

// The whole frame as read back.
using Frame = matchtest::FrameCopy;

// How two frames differ: pixels whose colour differs, the largest step of a channel, the first
// such pixel (y from the top).
struct Difference {
  size_t pixels = 0;
  int largest = 0, x = -1, y = -1;
};
std::ostream& operator<<(std::ostream& os, const Difference& d) {
  return os << d.pixels << " pixels differ, by up to " << d.largest << ", the first at (" << d.x << ", " << d.y << ")";
}

Difference compare(const Frame& a, const Frame& b) {
  Difference d;
  if (a.w != b.w || a.h != b.h) {
    d.pixels = size_t(-1);
    return d;
  }
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.w; ++x) {
      const matchtest::Px p = a.at(x, y), q = b.at(x, y);
      const int step = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
      if (step == 0) continue;
      if (d.pixels++ == 0) d.x = x, d.y = y;
      d.largest = std::max(d.largest, step);
    }
  return d;
}

// The frames a scene gives, drawn the reference way and then the economical way.
struct TwoWays {
  explicit TwoWays(const std::function<std::vector<Frame>()>& scene) {
    KGraphicGL::setReferenceDrawing(true);
    reference = scene();
    KGraphicGL::setReferenceDrawing(false);
    economical = scene();
  }
  // Every frame the same both ways; `when` names each.
  void expectSame(const std::vector<std::string>& when) const {
    ASSERT_EQ(reference.size(), when.size());
    ASSERT_EQ(economical.size(), when.size());
    for (size_t i = 0; i < when.size(); ++i) {
      ASSERT_TRUE(reference[i].ok && economical[i].ok);
      const Difference d = compare(reference[i], economical[i]);
      EXPECT_EQ(d.pixels, 0u) << when[i] << ": " << d;
    }
  }
  std::vector<Frame> reference, economical;
};

// A way of drawing a frame, with its name in the test list.
struct Way {
  bool fullScreen;
  const char* name;
};

// What a failure says of the way it drew.
void PrintTo(const Way& w, std::ostream* os) {
  *os << (w.fullScreen ? "full screen, drawn into the offscreen frame"
                       : "windowed, drawn straight into the window's back buffer");
}

std::string sizeName(int w) { return "at " + std::to_string(w) + "x" + std::to_string(w * 3 / 4); }

class SamePixels : public fetest::OnRealWindow, public ::testing::WithParamInterface<Way> {
 protected:
  void SetUp() override {
    OnRealWindow::SetUp();
    // As the game runs: no screen reads the presented frame back.
    KWindowGL::setFrontBufferKept(false);
  }
  void TearDown() override {
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    KGraphicGL::setReferenceDrawing(false);
    KWindowGL::setFrontBufferKept(true);
    OnRealWindow::TearDown();
  }

  // The game's window of one size, drawn the way this test's parameter says.
  void open(int w, int h) {
    openWindow(w, h, GetParam().fullScreen);
    ASSERT_EQ(plat::drawsIntoWindow(), !GetParam().fullScreen);
  }

  // The main menu's frames after each count of frames, from its start.
  static std::vector<Frame> menuFrames(const std::vector<int>& counts) {
    std::vector<Frame> out;
    MainMenu menu;
    menu.setUp();
    int done = 0;
    for (int n : counts) {
      for (; done < n; ++done) menu.frame();
      out.emplace_back();
    }
    menu.tearDown();
    return out;
  }

  fetest::ScopedUserFolder home;
};

TEST_P(SamePixels, TheMainMenuAtBothSizes) {
  // While the background brightens, once it is bright with the bars sliding in, and settled.
  // The credits move every sixth frame: runs of a multiple of six frames start alike.
  const std::vector<int> counts = {12, 48, 102};
  for (int w : {640, 800}) {
    SCOPED_TRACE(sizeName(w));
    open(w, w * 3 / 4);
    TwoWays([&] { return menuFrames(counts); }).expectSame({"brightening", "bars sliding in", "settled"});
  }
}

TEST_P(SamePixels, TheCountryScreen) {
  for (int w : {640, 800}) {
    SCOPED_TRACE(sizeName(w));
    open(w, w * 3 / 4);
    KGraphic* sheet = KNUV::createKGraphic();
    ASSERT_TRUE(sheet->loadPicture(KMiscTools::makeFilePath(layout::kMenuSheetFile), true, true));
    sheet->setTextureQuality(true);
    KTrueText font(KMiscTools::makeFilePath("data\\gfx\\menu\\FRAHV.TTF"));
    font.setHeightPix(22);
    font.setColor(0, 0, 0, 1);
    // With the panels dropping in, and in place with the grey copy risen.
    const std::vector<int> counts = {10, 60};
    TwoWays([&] {
      // The background enlarged once, as the main menu has it ready for this screen.
      enlargeMenuBackground(sheet);
      // The grey copy is taken of the frame as the screen finds it: the same both ways.
      gameWindow->setClearColor(0, 0, 0, 1);
      gameWindow->setWorldView(0, 0, 0, 1, true);
      std::vector<Frame> out;
      CountryScreen screen;
      screen.setUp(sheet, &font, 1);
      int done = 0;
      for (int n : counts) {
        for (; done < n; ++done) EXPECT_EQ(screen.frame(), CountryScreen::kRunning);
        out.emplace_back();
      }
      screen.tearDown();
      releaseMenuBackground();
      return out;
    }).expectSame({"panels dropping in", "panels in place"});
    delete sheet;
  }
}

// A match of two countries: at kick-off, then at the zoom on a goal.
TEST_P(SamePixels, AMatchAtKickOffAndAtAGoal) {
  open(800, 600);
  matchtest::TwoCountries countries;
  matchtest::MatchHarness::Options o;
  o.window = window.get();
  matchtest::MatchHarness run(o);
  run.Start();
  CGame* game = run.Game();
  ASSERT_NE(game, nullptr);
  // No tick runs between the frames of a comparison: all draw the same state.
  auto frame = [&] {
    run.Frame();
    return std::vector<Frame>(1);
  };

  game->m_team1.SetControl(CTRL_COMPUTER);
  run.RunUntil([&] { return game->m_state == GS_PLAYING; }, 3000);
  run.Tick();
  TwoWays(frame).expectSame({"kick-off"});

  // Side 1's striker puts the ball in the top goal.
  CPlayer& striker = game->m_team1.m_players[9];
  game->m_ball.HoldingBy(&striker);
  game->m_ball.HoldingBy(nullptr);
  game->m_ball.m_x = 640;
  game->m_ball.m_y = 140;
  game->m_ball.SetVelocity(0, -1, 0);
  run.RunUntil([&] { return CWindowHandler::m_zoom > 1.15f; }, 1000);
  TwoWays(frame).expectSame({"the goal's zoom"});
}

INSTANTIATE_TEST_SUITE_P(BothWays, SamePixels, testing::Values(Way{false, "IntoTheWindow"}, Way{true, "Offscreen"}),
                         [](const testing::TestParamInfo<Way>& info) { return std::string(info.param.name); });

}  // namespace
