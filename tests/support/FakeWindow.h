#pragma once
// A window that presents nothing and a game clock that only moves when told, for running the
// match loop without a display.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/KMiscTools.h"
#include "engine/KWindow.h"
#include "platform/Clock.h"

namespace testsupport {

// While it lives the game clock reads this fake source; it starts the game clock at 0.
class FakeClock {
 public:
  FakeClock() {
    source() = 1000000;
    plat::setClockSource([] { return source(); });
    KMiscTools::initMilliseconds();
  }
  ~FakeClock() {
    plat::setClockSource(nullptr);
    KMiscTools::initMilliseconds();
  }
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;

  void advance(uint32_t ms) { source() += ms; }
  // The game clock now.
  uint32_t now() const { return KMiscTools::getMilliseconds(); }

 private:
  static uint64_t& source() {
    static uint64_t ms = 0;
    return ms;
  }
};

// Records world views, gamma changes and flips; each flip moves the clock (when given) by
// msPerFlip, runs onFlip, and sets the quit flag once quitAfterFlips flips happened.
class FakeWindow : public KWindow {
 public:
  struct View {
    float tx, ty, angle, zoom;
    bool clear;
  };

  explicit FakeWindow(FakeClock* clock = nullptr, uint32_t msPerFlip = 10) : clock(clock), msPerFlip(msPerFlip) {}

  void setDefaultWorldView() override { views.push_back({0, 0, 0, 1, false}); }
  void setWorldView(float tx, float ty, float angle, float zoom, bool clear) override {
    views.push_back({tx, ty, angle, zoom, clear});
    log.push_back("view");
  }
  void setClearColor(float, float, float, float) override {}
  bool createGameWindow(int, int, int, bool, const char*) override { return true; }
  void terminate() override {}
  void toggleFullScreen(bool on) override { fullScreenToggles.push_back(on); }
  bool hasFocus() override { return true; }
  void setTitle(const char*) override {}
  void flipBackBuffer(bool waitWhileInactive, bool resetView) override {
    ++flips;
    flipArgs.push_back(waitWhileInactive && resetView);
    gammaAtFlip.push_back(gamma);
    log.push_back("flip");
    if (clock) clock->advance(msPerFlip);
    if (onFlip) onFlip();
    if (quitAfterFlips >= 0 && flips >= quitAfterFlips) quit = true;
  }
  void processEvents() override {}
  bool isQuit() override { return quit; }
  void* getWindowHandle() override { return nullptr; }
  void setMaxFrameRate(int) override {}
  bool getRectangleTexCap() override { return false; }
  bool getAccelerationCap() override { return true; }
  void setRectangleTexCap(bool) override {}
  void setGamma(float g) override {
    gamma = g;
    gammas.push_back(g);
  }
  int getWindowWidth() override { return 640; }
  int getWindowHeight() override { return 480; }
  void restore() override {}
  void minimize() override {}
  bool saveBackBuffer(const char*, int, int, int) override { return false; }
  void displayMouse(bool) override {}
  void setCallBack(KWindowEventCallBack) override {}
  void setNUVCallBack(KWindowNUVCallBack) override {}
  void setQuit(bool on) override { quit = on; }
  void setScreenSaverInfo(int, int) override {}

  FakeClock* clock;
  uint32_t msPerFlip;
  int quitAfterFlips = -1;  // negative: never
  std::function<void()> onFlip;
  bool quit = false;
  float gamma = 1;
  int flips = 0;
  std::vector<View> views;
  std::vector<float> gammas;       // every setGamma, in order
  std::vector<float> gammaAtFlip;  // the gamma each flip presented with
  std::vector<bool> flipArgs;      // whether each flip waited while inactive and reset the view
  std::vector<bool> fullScreenToggles;
  std::vector<std::string> log;  // "view" and "flip", for tests that interleave their own entries
};

}  // namespace testsupport
