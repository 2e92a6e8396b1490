#pragma once
#include <cstdint>

#include "engine/KWindow.h"

namespace plat {
struct Event;
}

// The window on SDL2 and OpenGL. Frames have the game's size: drawn straight into the window
// when it shows them 1:1, else into an offscreen frame that the flip scales into the screen; the
// flip darkens what it shows by the gamma, never the frame itself.
class KWindowGL : public KWindow {
 public:
  KWindowGL();
  explicit KWindowGL(bool depthBuffer);
  ~KWindowGL() override;
  KWindowGL(const KWindowGL&) = delete;
  KWindowGL& operator=(const KWindowGL&) = delete;

  void setDefaultWorldView() override;
  void setWorldView(float tx, float ty, float angle, float zoom, bool clear) override;
  void setClearColor(float r, float g, float b, float a) override;
  bool createGameWindow(int width, int height, int depth, bool windowed, const char* title) override;
  void terminate() override;
  void toggleFullScreen(bool fullScreen) override;
  bool hasFocus() override;
  void setTitle(const char* title) override;
  void flipBackBuffer(bool waitWhileInactive, bool resetView) override;
  void processEvents() override;
  bool isQuit() override;
  void* getWindowHandle() override;
  void setMaxFrameRate(int fps) override;
  bool getRectangleTexCap() override;
  bool getAccelerationCap() override;
  void setRectangleTexCap(bool on) override;
  void setGamma(float gamma) override;
  int getWindowWidth() override;
  int getWindowHeight() override;
  void restore() override;
  void minimize() override;
  bool saveBackBuffer(const char* path, int format, int width, int height) override;
  void displayMouse(bool on) override;
  void setCallBack(KWindowEventCallBack callBack) override;
  void setNUVCallBack(KWindowNUVCallBack callBack) override;
  void setQuit(bool on) override;
  void setScreenSaverInfo(int width, int height) override;

  // Fades are the flip's gamma overlay; the display itself is never faded.
  void fadeToIntensity(float intensity);

  // Whether the flip keeps a copy of each presented frame for grabFrontBuffer (on at first;
  // also while the reference drawing is on). Without it a frame copy per flip is saved and
  // grabFrontBuffer fails, leaving its picture as it was.
  static void setFrontBufferKept(bool on);

  static bool _quitGL;
  static bool hasRectangleText;
  static int16_t _windowWidth, _windowHeight, _windowDepth;
  static uint32_t frameTime;          // the game clock when the last flip ended
  static uint32_t screenshotCounter;  // number of the last screenshot written
  static bool frontBufferKept;

 protected:
  void detectCaps();
  // Handles one event as the window's event handler: focus, quit, mouse and key state, and
  // the game's callback.
  void dispatch(const plat::Event& ev);
  // A fresh press (a key-down, not a repeat) that makes the quit chord: Q with either Ctrl (as
  // the event says) or the menu key held, or one of those with Q held; none of them a key the
  // player has bound for the match or one of his held since the bound keys changed.
  static bool asksToQuit(const plat::Event& ev);
  static void dispatchToWindow(const plat::Event& ev);
  // The screenshot chord, left Shift with F6: seen held at a pump, or made by a key-down among
  // the events (a chord tapped between two pumps never shows held). One request per press.
  void noteScreenshotChordHeld();
  void noteScreenshotKey(const plat::Event& ev, uint32_t nuvKey);
  void requestScreenshot();
  // Writes the next free "screenshot%d.tga" into the per-user folder.
  void writeScreenshot();
  void closePlatformWindow();

  void* window = nullptr;  // the SDL window, null until createGameWindow succeeds
  KWindowEventCallBack eventCallBack = nullptr;
  KWindowNUVCallBack nuvCallBack = nullptr;
  int16_t refreshRate = 0;
  char title[256] = {0};
  bool minimized = false;
  uint32_t framePeriod = 10;
  bool drawPointer = false;
  float clearColor[4] = {0, 0, 0, 1};
  bool fullScreen = false;
  bool accelerated = true;
  bool depthBuffer = false;
  float gamma = 1.0f;

  bool focused = true;  // by SDL's focus events; counted as focused until told otherwise
  bool screenshotRequested = false;
  bool screenshotChordHeld = false;  // this press of the chord has asked for its screenshot
  bool screenshotShiftDown = false;  // the chord's keys as their events left them
  bool screenshotF6Down = false;
};
