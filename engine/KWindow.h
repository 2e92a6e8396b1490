#pragma once
#include <cstdint>

struct KEvent;

// Raw filter of processEvents: gets each platform event (an SDL_Event); false consumes it.
typedef bool (*KWindowEventCallBack)(const void* platformEvent);
// The game's event callback: returns true when it did NOT handle the event.
typedef bool (*KWindowNUVCallBack)(KEvent* event);

// The game's window: a 2D world view, frame flips with a frame-rate cap, gamma and a wait while
// in the background, events, full screen and screenshots. Made by KNUV::createKWindow.
class KWindow {
 public:
  virtual void setDefaultWorldView() = 0;
  virtual void setWorldView(float tx, float ty, float angle, float zoom, bool clear) = 0;
  virtual void setClearColor(float r, float g, float b, float a) = 0;
  virtual ~KWindow() {}
  virtual bool createGameWindow(int width, int height, int depth, bool windowed, const char* title) = 0;
  virtual void terminate() = 0;
  virtual void toggleFullScreen(bool fullScreen) = 0;
  virtual bool hasFocus() = 0;
  virtual void setTitle(const char* title) = 0;
  virtual void flipBackBuffer(bool waitWhileInactive, bool resetView) = 0;
  virtual void processEvents() = 0;
  virtual bool isQuit() = 0;
  virtual void* getWindowHandle() = 0;
  virtual void setMaxFrameRate(int fps) = 0;
  virtual bool getRectangleTexCap() = 0;
  virtual bool getAccelerationCap() = 0;
  virtual void setRectangleTexCap(bool on) = 0;
  virtual void setGamma(float gamma) = 0;
  virtual int getWindowWidth() = 0;
  virtual int getWindowHeight() = 0;
  virtual void restore() = 0;
  virtual void minimize() = 0;
  virtual bool saveBackBuffer(const char* path, int format, int width, int height) = 0;
  virtual void displayMouse(bool on) = 0;
  virtual void setCallBack(KWindowEventCallBack callBack) = 0;
  virtual void setNUVCallBack(KWindowNUVCallBack callBack) = 0;
  virtual void setQuit(bool on) = 0;
  virtual void setScreenSaverInfo(int width, int height) = 0;
};
