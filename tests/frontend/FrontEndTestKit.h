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

#include "KGraphic.h"
#include "KInput.h"
#include "KMiscTools.h"
#include "KNUV.h"
#include "KWindow.h"
#include "Screens.h"
#include "Settings.h"
#include "TestSupport.h"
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

// The window's world views, in the order they were set.
struct View {
  float tx, ty, zoom;
  bool clear;
};

class FakeWindow : public KWindow {
 public:
  int flips = 0;
  bool quit = false;
  std::vector<View> views;
  std::function<void(int flip)> onFlip;  // runs after each presented frame

  void setDefaultWorldView() override { setWorldView(0, 0, 0, 1, false); }
  void setWorldView(float tx, float ty, float, float zoom, bool clear) override { views.push_back({tx, ty, zoom, clear}); }
  void setClearColor(float, float, float, float) override {}
  bool createGameWindow(int, int, int, bool, const char*) override { return true; }
  void terminate() override { quit = true; }
  void toggleFullScreen(bool) override {}
  bool hasFocus() override { return true; }
  void setTitle(const char*) override {}
  void flipBackBuffer(bool, bool resetView) override {
    ++flips;
    if (onFlip) onFlip(flips);
    if (resetView) setDefaultWorldView();
  }
  void processEvents() override {}
  bool isQuit() override { return quit; }
  void* getWindowHandle() override { return nullptr; }
  void setMaxFrameRate(int) override {}
  bool getRectangleTexCap() override { return true; }
  bool getAccelerationCap() override { return true; }
  void setRectangleTexCap(bool) override {}
  void setGamma(float) override {}
  int getWindowWidth() override { return gResolution640 ? 640 : 800; }
  int getWindowHeight() override { return gResolution640 ? 480 : 600; }
  void restore() override {}
  void minimize() override {}
  bool saveBackBuffer(const char*, int, int, int) override { return false; }
  void displayMouse(bool) override {}
  void setCallBack(KWindowEventCallBack) override {}
  void setNUVCallBack(KWindowNUVCallBack) override {}
  void setQuit(bool on) override { quit = on; }
  void setScreenSaverInfo(int, int) override {}

  int lastView() const { return int(views.size()) - 1; }
};

// A picture that loads by name from a table of sizes and records every blit.
class RecordingGraphic : public KGraphic {
 public:
  std::string name;  // the file it was loaded from, "" for captures and arrays
  bool atlas = false;
  KGraphicFilter grabFilter = nullptr;
  bool grabbed = false;
  std::vector<Blit> blits;
  float w = 0, h = 0;
  float color[4] = {1, 1, 1, 1};

  static FakeWindow* window;
  static std::map<std::string, std::pair<float, float>>& sizes() {
    static std::map<std::string, std::pair<float, float>> s;
    return s;
  }
  static std::vector<RecordingGraphic*>& live() {
    static std::vector<RecordingGraphic*> l;
    return l;
  }
  // The live picture loaded from a file whose name ends with `suffix`.
  static RecordingGraphic* find(const std::string& suffix) {
    for (RecordingGraphic* g : live())
      if (g->name.size() >= suffix.size() && g->name.compare(g->name.size() - suffix.size(), suffix.size(), suffix) == 0)
        return g;
    return nullptr;
  }

  RecordingGraphic() { live().push_back(this); }
  ~RecordingGraphic() override {
    auto& l = live();
    for (size_t i = 0; i < l.size(); ++i)
      if (l[i] == this) l.erase(l.begin() + long(i));
  }

  // Blits of one source area.
  std::vector<Blit> of(float x1, float y1, float x2, float y2) const {
    std::vector<Blit> out;
    for (const Blit& b : blits)
      if (b.x1 == x1 && b.y1 == y1 && b.x2 == x2 && b.y2 == y2) out.push_back(b);
    return out;
  }
  std::vector<Blit> of(const SheetRect& r) const { return of(r.x1, r.y1, r.x2, r.y2); }

  bool loadPicture(const char* path, bool, bool) override {
    name = path ? path : "";
    for (char& c : name)
      if (c == '\\') c = '/';
    w = h = 0;
    for (const auto& s : sizes()) {
      if (name.size() >= s.first.size() && name.compare(name.size() - s.first.size(), s.first.size(), s.first) == 0) {
        w = s.second.first;
        h = s.second.second;
        return true;
      }
    }
    return false;
  }
  bool loadPictureWithMask(const char* p, const char*, bool) override { return loadPicture(p, true, false); }
  bool loadPictureFromPtr(const char*, const unsigned char*, uint32_t, bool, bool) override { return false; }
  void freePicture() override { w = h = 0; }
  float getWidth() override { return w; }
  float getHeight() override { return h; }
  void setTextureQuality(bool) override {}
  void drawRect(float, float, float, float, float, float, float, float) override {}
  void drawLine(float, float, float, float, float, float, float, float) override {}
  void plotPixel(float, float, float, float, float, float) override {}
  void blitRect(float x1, float y1, float x2, float y2, int16_t dx, int16_t dy, bool, bool) override {
    record(x1, y1, x2, y2, dx, dy, 1);
  }
  void blitRectFx(float x1, float y1, float x2, float y2, int16_t dx, int16_t dy, float, float, bool, bool, float,
                  float) override {
    record(x1, y1, x2, y2, dx, dy, 1);
  }
  void blitAlphaRect(float x1, float y1, float x2, float y2, int16_t dx, int16_t dy, bool, bool) override {
    record(x1, y1, x2, y2, dx, dy, 1);
  }
  void blitAlphaRectFx(float x1, float y1, float x2, float y2, int16_t dx, int16_t dy, float, float, float alpha,
                       bool, bool, float, float) override {
    record(x1, y1, x2, y2, dx, dy, alpha);
  }
  void blitTiledRect(int16_t, int16_t, int16_t, int16_t, float, float) override {}
  void blitArbitraryQuad(float, float, float, float, float, float, float, float, float, float, float, float, float,
                         float, float, float) override {}
  void blitRectF(float x1, float y1, float x2, float y2, float dx, float dy, bool, bool) override {
    record(x1, y1, x2, y2, int(dx), int(dy), 1);
  }
  void blitRectFxF(float x1, float y1, float x2, float y2, float dx, float dy, float, float, bool, bool, float,
                   float) override {
    record(x1, y1, x2, y2, int(dx), int(dy), 1);
  }
  void blitAlphaRectF(float x1, float y1, float x2, float y2, float dx, float dy, bool, bool) override {
    record(x1, y1, x2, y2, int(dx), int(dy), 1);
  }
  void blitAlphaRectFxF(float x1, float y1, float x2, float y2, float dx, float dy, float, float, float alpha, bool,
                        bool, float, float) override {
    record(x1, y1, x2, y2, int(dx), int(dy), alpha);
  }
  void setAlphaMode(bool) override {}
  void stretchAlphaRect(float, float, float, float, float, float, float, float, float, float, bool, bool) override {}
  bool grabBackBuffer(KGraphicFilter filter) override {
    grabbed = true;
    grabFilter = filter;
    w = gResolution640 ? 640.0f : 800.0f;
    h = gResolution640 ? 480.0f : 600.0f;
    return true;
  }
  bool grabFrontBuffer() override { return false; }
  void setColorKey(bool, uint8_t, uint8_t, uint8_t) override {}
  void allowTextureWrap(bool) override {}
  void setBlitColor(float r, float g, float b, float a) override {
    color[0] = r;
    color[1] = g;
    color[2] = b;
    color[3] = a;
  }
  bool makePictureFromArray(uint32_t*, int32_t width, int32_t height, bool, bool) override {
    atlas = true;
    w = float(width);
    h = float(height);
    return true;
  }
  void pollArray() override {}
  void selectTexture() override {}

 private:
  void record(float x1, float y1, float x2, float y2, int dx, int dy, float blend) {
    blits.push_back({x1, y1, x2, y2, dx, dy, blend, {color[0], color[1], color[2], color[3]},
                     window ? window->lastView() : -1});
  }
};

inline FakeWindow* RecordingGraphic::window = nullptr;

// Glyph blits of every font picture, counted over the live ones.
inline size_t glyphBlits() {
  size_t n = 0;
  for (RecordingGraphic* g : RecordingGraphic::live())
    if (g->atlas) n += g->blits.size();
  return n;
}

inline void clearBlits() {
  for (RecordingGraphic* g : RecordingGraphic::live()) g->blits.clear();
}

// The scripted input: the mouse in window pixels with its button, and held keys.
struct ScriptedInput {
  int x = 0, y = 0;
  bool button = false;
  std::set<int> keys;  // engine key numbers

  void install() {
    plat::setMouseStateOverride([this] {
      plat::MouseState m;
      m.x = x;
      m.y = y;
      m.left = button;
      return m;
    });
    plat::setKeyStateOverride([this](int scancode) {
      for (int k : keys)
        if (k >= 0 && k < 100 && KeyboardLayout[k].code == scancode) return true;
      return false;
    });
  }
  static void uninstall() {
    plat::setMouseStateOverride(nullptr);
    plat::setKeyStateOverride(nullptr);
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
    auto& s = RecordingGraphic::sizes();
    s.clear();
    s["menu/menusoccer.png"] = {1024, 1024};
    s["menu/flags.png"] = {175, 210};
    s["menu/maillot.tga"] = {128, 128};
    s["menu/maillotin.tga"] = {128, 128};
    s["gfx/loading.png"] = {167, 40};
    KNUV::setGraphicFactory([] { return new RecordingGraphic(); });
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
    KNUV::setGraphicFactory(nullptr);
    home.reset();
  }

  FakeWindow window;
  ScriptedInput input;
  std::unique_ptr<ScopedUserFolder> home;
};

}  // namespace fetest
