#pragma once
// Stand-ins that let the front-end tests drive single frames without a display: a window that
// counts its frames, pictures that record what is drawn with them, and a scripted mouse and
// keyboard.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FakeWindow.h"
#include "RecordingGraphic.h"
#include "ScriptedInput.h"
#include "SdlHelpers.h"
#include "TestSupport.h"
#include "engine/KGraphic.h"
#include "engine/KInput.h"
#include "engine/KMiscTools.h"
#include "engine/KNUV.h"
#include "engine/KResource.h"
#include "engine/KWindow.h"
#include "engine/KWindowGL.h"
#include "frontend/FrontEnd.h"
#include "frontend/Settings.h"
#include "platform/Input.h"

namespace fetest {

// One drawing call on a picture.
struct Blit {
  float x1, y1, x2, y2;  // source area
  int dx, dy;            // destination
  float blend;           // 1 for the plain blits
  float color[4];        // the blit colour at the time
  int view;              // index of the window's last world view at the time
};

using View = testsupport::FakeWindow::View;

// The shared fake window as the screens need it: "Quit" sets its quit flag, its size follows the
// run's, and a flip that resets the view records the default view.
class FakeWindow : public testsupport::FakeWindow {
 public:
  void terminate() override { quit = true; }
  int getWindowWidth() override { return gResolution640 ? 640 : 800; }
  int getWindowHeight() override { return gResolution640 ? 480 : 600; }
  void flipBackBuffer(bool waitWhileInactive, bool resetView) override {
    testsupport::FakeWindow::flipBackBuffer(waitWhileInactive, resetView);
    if (resetView) setDefaultWorldView();
  }
  int lastView() const { return int(views.size()) - 1; }
  // The key-event callback as the screens set it; how often one was installed.
  void setNUVCallBack(KWindowNUVCallBack cb) override {
    nuvCallBack = cb;
    if (cb) ++callbacksInstalled;
  }
  KWindowNUVCallBack nuvCallBack = nullptr;
  int callbacksInstalled = 0;
};

// The shared recording picture, recording also the plain blits, the view each blit is drawn in,
// the capture filter and whether the picture is a font's glyph atlas.
class RecordingGraphic : public testsupport::RecordingGraphic {
 public:
  explicit RecordingGraphic(testsupport::RecordingGraphics* owner) : testsupport::RecordingGraphic(owner) {}

  bool atlas = false;
  bool grabbed = false;
  KGraphicFilter grabFilter = nullptr;
  std::vector<fetest::Blit> drawn;  // every alpha blit, in order

  static FakeWindow* window;
  static testsupport::RecordingGraphics* pictures;

  static std::vector<RecordingGraphic*> live() {
    std::vector<RecordingGraphic*> out;
    if (pictures)
      for (testsupport::RecordingGraphic* g : pictures->made)
        if (pictures->isAlive(g)) out.push_back(static_cast<RecordingGraphic*>(g));
    return out;
  }
  // The live picture last loaded from a file whose name ends with `suffix`.
  static RecordingGraphic* find(const std::string& suffix) {
    for (RecordingGraphic* g : live()) {
      const std::string name = g->loads.empty() ? std::string() : g->loads.back();
      if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        return g;
    }
    return nullptr;
  }

  // Blits of one source area.
  std::vector<fetest::Blit> of(float x1, float y1, float x2, float y2) const {
    std::vector<fetest::Blit> out;
    for (const fetest::Blit& b : drawn)
      if (b.x1 == x1 && b.y1 == y1 && b.x2 == x2 && b.y2 == y2) out.push_back(b);
    return out;
  }
  std::vector<fetest::Blit> of(const layout::Rect& r) const { return of(r.x1, r.y1, r.x2, r.y2); }

  void blitAlphaRect(float x1, float y1, float x2, float y2, int16_t dx, int16_t dy, bool, bool) override {
    record(x1, y1, x2, y2, dx, dy, 1);
  }
  void blitAlphaRectFx(float x1, float y1, float x2, float y2, int16_t dx, int16_t dy, float angle, float zoom,
                       float alpha, bool flipX, bool flipY, float cx, float cy) override {
    testsupport::RecordingGraphic::blitAlphaRectFx(x1, y1, x2, y2, dx, dy, angle, zoom, alpha, flipX, flipY, cx, cy);
    record(x1, y1, x2, y2, dx, dy, alpha);
  }
  bool grabBackBuffer(KGraphicFilter filter) override {
    grabbed = true;
    grabFilter = filter;
    width = gResolution640 ? 640.0f : 800.0f;
    height = gResolution640 ? 480.0f : 600.0f;
    return true;
  }
  bool makePictureFromArray(uint32_t* pixels, int32_t w, int32_t h, bool hq, bool swap) override {
    atlas = true;
    return testsupport::RecordingGraphic::makePictureFromArray(pixels, w, h, hq, swap);
  }

 private:
  void record(float x1, float y1, float x2, float y2, int dx, int dy, float blend) {
    drawn.push_back(
        {x1, y1, x2, y2, dx, dy, blend, {tint[0], tint[1], tint[2], tint[3]}, window ? window->lastView() : -1});
  }
};

inline FakeWindow* RecordingGraphic::window = nullptr;
inline testsupport::RecordingGraphics* RecordingGraphic::pictures = nullptr;

// Glyph blits of every font picture, counted over the live ones.
inline size_t glyphBlits() {
  size_t n = 0;
  for (RecordingGraphic* g : RecordingGraphic::live())
    if (g->atlas) n += g->drawn.size();
  return n;
}

inline void clearBlits() {
  for (RecordingGraphic* g : RecordingGraphic::live()) g->drawn.clear();
}

// The shared scripted input, placed also by menu points.
struct ScriptedInput : testsupport::ScriptedInput {
  // The mouse on the window pixel that shows menu point (mx, my): 1.25 times it at 800x600.
  void atMenuPoint(float mx, float my) {
    const float scale = gResolution640 ? 1.0f : 1.25f;
    x = int(mx * scale);
    y = int(my * scale);
  }
};

// The per-user folder in a fresh temporary folder while it lives.
class ScopedUserFolder {
 public:
  ScopedUserFolder() { setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1); }
  ~ScopedUserFolder() { unsetenv("XDG_CONFIG_HOME"); }
  const std::string& base() const { return dir.path(); }
  // A file of the game's per-user folder.
  std::string file(const std::string& name) const { return dir.path() + "/plonder-soccer/" + name; }
  std::string write(const std::string& name, const std::string& bytes) const {
    return dir.write("plonder-soccer/" + name, bytes);
  }
  std::string write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    return dir.write("plonder-soccer/" + name, std::vector<unsigned char>(bytes.begin(), bytes.end()));
  }

 private:
  testsupport::TempDir dir;
};

// A test of front-end frames: a fake window as gameWindow, recording pictures, the sheet sizes
// of the generated art, scripted input and the per-user folder in a temporary folder.
class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KMiscTools::initMiscTools();
    home = std::make_unique<ScopedUserFolder>();
    pictures = std::make_unique<testsupport::RecordingGraphics>();
    auto& s = pictures->sizeOf;
    s["menu/menusoccer.png"] = {1024, 1024};
    s["menu/flags.png"] = {175, 210};
    s["menu/maillot.tga"] = {128, 128};
    s["menu/maillotin.tga"] = {128, 128};
    s["gfx/loading.png"] = {167, 40};
    testsupport::RecordingGraphics* owner = pictures.get();
    KNUV::setGraphicFactory([owner] {
      auto* g = new RecordingGraphic(owner);
      owner->made.push_back(g);
      owner->alive.insert(g);
      return g;
    });
    RecordingGraphic::pictures = owner;
    RecordingGraphic::window = &window;
    gameWindow = &window;
    input.install();
    gResolution640 = true;
    prefs = defaultOptions();
    for (int i = 0; i < kTeamCount; ++i) {
      TTeamInfo& t = teamInfo[i];
      t = TTeamInfo{};
      t.flag = i + 1;
      std::snprintf(t.name, sizeof t.name, "Team %d", i + 1);
      t.speed = i;
      t.accuracy = 15 - i;
      t.formation = i % 8;
      t.stripe = int16_t(i % 3);
      t.red = t.green = t.blue = 0.5f;
    }
    selectedTeam[0] = 0;
    selectedTeam[1] = 1;
    menuSelectPlays = 0;
  }
  void TearDown() override {
    stopMenuMusic();
    ScriptedInput::uninstall();
    gameWindow = nullptr;
    RecordingGraphic::window = nullptr;
    RecordingGraphic::pictures = nullptr;
    pictures.reset();
    home.reset();
  }

  FakeWindow window;
  std::unique_ptr<testsupport::RecordingGraphics> pictures;
  ScriptedInput input;
  std::unique_ptr<ScopedUserFolder> home;
};

// A frame test of one screen: the menu sheet loaded as a recording picture, the mouse in the
// top-left corner. A subclass ends its screen before calling TearDown, which frees the sheet.
class ScreenTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    sheet = static_cast<RecordingGraphic*>(KNUV::createKGraphic());
    sheet->loadPicture("data/gfx/menu/menusoccer.png", true, true);
    input.x = 5;
    input.y = 5;
  }
  void TearDown() override {
    delete sheet;
    sheet = nullptr;
    FrameTest::TearDown();
  }

  RecordingGraphic* sheet = nullptr;
};

// Screens drawn on the real window (under Xvfb in CI) with the generated art: the data's
// archive registered, the pointer out of sight, the table of teams read, and the game's window
// opened by the test.
class OnRealWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    KMiscTools::initMiscTools();
    KMiscTools::setFileSource(true);
    KResource::addArchive(KMiscTools::makeFilePath("data\\soccer.dat"));
  }
  void SetUp() override {
    input.x = -100;  // the pointer is drawn out of sight
    input.y = -100;
    input.install();
    loadTeamInfo();
  }
  void TearDown() override {
    closeWindow();
    stopMenuMusic();
    ScriptedInput::uninstall();
  }
  // The game's window at w x h as gameWindow, windowed or full screen on the larger display.
  void openWindow(int w, int h, bool fullScreen = false) {
    closeWindow();
    gResolution640 = w == 640;
    window = std::make_unique<KWindowGL>();
    ASSERT_TRUE(window->createGameWindow(w, h, -1, !fullScreen, "Plonder' Soccer test"));
    window->setMaxFrameRate(0);
    window->setCallBack(testsupport::dropFocusLoss);
    gameWindow = window.get();
  }
  void closeWindow() {
    gameWindow = nullptr;
    window.reset();
  }

  ScriptedInput input;
  std::unique_ptr<KWindowGL> window;
};

}  // namespace fetest
