#include "engine/KWindowGL.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "engine/KEvent.h"
#include "engine/KGraphicGL.h"
#include "engine/KInput.h"
#include "engine/KMiscTools.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "platform/Files.h"
#include "platform/FrameStats.h"
#include "platform/ImageWrite.h"
#include "platform/Input.h"
#include "platform/Window.h"

bool KWindowGL::_quitGL = false;
bool KWindowGL::hasRectangleText = false;
int16_t KWindowGL::_windowWidth = 0;
int16_t KWindowGL::_windowHeight = 0;
int16_t KWindowGL::_windowDepth = 0;
uint32_t KWindowGL::frameTime = 0;
uint32_t KWindowGL::screenshotCounter = 0;
bool KWindowGL::frontBufferKept = true;

namespace {
// The window whose handler gets the events taken outside processEvents (kmProcessEvents).
KWindowGL* g_active = nullptr;
// Events handled per processEvents at most, so a flood (or a callback that keeps pushing
// events) cannot hold a frame forever.
const int kMaxEventsPerCall = 1000;
// Milliseconds the frame cap sleeps between two event pumps.
const uint32_t kPumpInterval = 3;
}  // namespace

KWindowGL::KWindowGL() : KWindowGL(false) {}

KWindowGL::KWindowGL(bool depth) : depthBuffer(depth) {
  _quitGL = false;
  setMaxFrameRate(100);
}

KWindowGL::~KWindowGL() {
  if (window) plat::printFrameStats("exit");
  eventCallBack = nullptr;
  nuvCallBack = nullptr;
  KInput::showPointer();
  closePlatformWindow();
  fullScreen = false;
  _quitGL = false;
  depthBuffer = false;
}

void KWindowGL::closePlatformWindow() {
  if (g_active == this) {
    plat::setRawEventHandler(nullptr);
    g_active = nullptr;
  }
  // Another window object may have opened the one window since; leave that one alone.
  if (window && plat::windowHandle() == window) plat::closeWindow();
  window = nullptr;
}

void KWindowGL::dispatchToWindow(const plat::Event& ev) {
  if (g_active) g_active->dispatch(ev);
}

bool KWindowGL::createGameWindow(int width, int height, int depth, bool windowed, const char* newTitle) {
  std::snprintf(title, sizeof title, "%s", newTitle ? newTitle : "");
  _windowWidth = int16_t(width);
  _windowHeight = int16_t(height);
  _windowDepth = int16_t(depth);
  KMiscTools::initMiscTools();
  closePlatformWindow();
  // Before the platform's threads start, which inherit the signal mask.
  plat::catchQuitSignals();

  plat::WindowSpec spec;
  spec.width = width;
  spec.height = height;
  spec.fullScreen = !windowed;
  spec.depthBuffer = depthBuffer;
  spec.title = title;
  bool refused = false;
  fullScreen = false;
  if (width < 1 || height < 1 || width > 8192 || height > 8192 || !plat::openWindow(spec, &refused)) {
    if (!plat::lastWindowError().empty()) std::fprintf(stderr, "%s\n", plat::lastWindowError().c_str());
    KMiscTools::messageBox("could not create window", nullptr);
    return false;
  }
  // A full screen that cannot be had leaves the game in a window.
  if (refused) KMiscTools::messageBox("Could not find valid pixel format", "openGL error");
  window = plat::windowHandle();
  fullScreen = plat::isFullScreen();
  refreshRate = fullScreen ? int16_t(plat::desktopRefreshRate()) : 0;
  focused = true;
  g_active = this;
  plat::setRawEventHandler(dispatchToWindow);
  KInput::initInput(window);
  if (plat::frameStatsOn())
    std::fprintf(stderr, "frame-stats: renderer %s, frames drawn %s\n",
                 reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                 plat::drawsIntoWindow() ? "into the window" : "offscreen");

  KGraphicGL::setScreenSize(width, height, depth >= 1 ? depth : 32);
  detectCaps();
  glEnable(GL_DITHER);
  return true;
}

void KWindowGL::detectCaps() {
  const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (!ext) return;
  if (std::strstr(ext, "GL_EXT_texture_rectangle") || std::strstr(ext, "GL_NV_texture_rectangle") ||
      std::strstr(ext, "GL_ARB_texture_rectangle"))
    hasRectangleText = true;
}

void KWindowGL::setDefaultWorldView() {
  setWorldView(0, 0, 0, 1, false);
  processEvents();
}

void KWindowGL::setWorldView(float tx, float ty, float angle, float zoom, bool clear) {
  if (!plat::windowIsOpen()) return;
  const int w = _windowWidth, h = _windowHeight;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, w, 0, h, -100, 100);
  if (clear) {
    glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // Rotated and zoomed about the window's centre, then shifted in the turned frame.
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(float(w / 2), float(h / 2), 0);
  glRotatef(angle, 0, 0, 1);
  glScalef(zoom, zoom, 0);
  glTranslatef(float(-(w / 2)), float(-(h / 2)), 0);
  if (zoom != 0) glTranslatef(tx / zoom, ty / zoom, 0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_DITHER);
  glViewport(0, 0, w, h);
}

void KWindowGL::setClearColor(float r, float g, float b, float a) {
  clearColor[0] = r;
  clearColor[1] = g;
  clearColor[2] = b;
  clearColor[3] = a;
  if (plat::windowIsOpen()) glClearColor(r, g, b, a);
}

void KWindowGL::terminate() { _quitGL = true; }

void KWindowGL::toggleFullScreen(bool on) {
  if (on == fullScreen || !plat::windowIsOpen()) return;
  if (plat::setFullScreen(on)) {
    fullScreen = on;
    if (on) refreshRate = int16_t(plat::desktopRefreshRate());
  } else if (on) {
    KMiscTools::messageBox("Could not find valid pixel format", "openGL error");
  }
}

bool KWindowGL::hasFocus() { return !window || focused; }

void KWindowGL::setTitle(const char* newTitle) {
  if (!window) return;
  std::snprintf(title, sizeof title, "%s", newTitle ? newTitle : "");
  plat::setWindowTitle(title);
}

void KWindowGL::flipBackBuffer(bool waitWhileInactive, bool resetView) {
  KGraphicGL::nuv_glUnbindTexture();
  if (!plat::windowIsOpen()) {
    processEvents();
    return;
  }
  if (drawPointer) {
    setDefaultWorldView();
    KInput::displayMouse();
  }

  // Once the game has hidden the pointer, or once it has left the window, the pointer is
  // hidden over the window and shown outside it.
  plat::MouseState m = plat::mouseState();
  if (m.x >= 0 && m.y >= 0 && m.x <= _windowWidth && m.y <= _windowHeight) {
    if (!KInput::_cursorVisibility) KInput::hidePointer();
  } else {
    if (!KInput::_cursorVisibility) KInput::showPointer();
    KInput::_cursorVisibility = false;
  }

  // With the cap the swap waits for the display's retrace; without it, never.
  plat::setSwapInterval(framePeriod != 0 ? 1 : 0);
  const uint32_t t = KMiscTools::getMilliseconds();

  if (gamma < 1.0f) setDefaultWorldView();
  // The screenshot is the finished frame, darkened as it is about to be shown.
  if (screenshotRequested) {
    screenshotRequested = false;
    writeScreenshot();
  }
  plat::keepPresentedFrame(frontBufferKept || KGraphicGL::referenceDrawing());
  plat::composeFrame(gamma);
  if (gamma < 1.0f) {
    // What the game's drawing finds after a darkened frame.
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_RECTANGLE_ARB);
    glDisable(GL_BLEND);
    glColor4f(1, 1, 1, 1);
    KGraphicGL::nuv_glUnbindTexture();
  }
  plat::swapFrame();
  plat::countFrame();
  processEvents();

  if (framePeriod != 0) {
    if (uint32_t(t - frameTime) <= framePeriod) {
      // Short sleeps, pumping events between them: a few times per frame, which keeps input
      // responsive without a trip to the display every millisecond.
      for (;;) {
        uint32_t elapsed = KMiscTools::getMilliseconds() - frameTime;
        processEvents();
        if (elapsed >= framePeriod) break;
        const uint32_t left = framePeriod - elapsed;
        if (left > 1) plat::sleepMilliseconds(left - 1 > kPumpInterval ? kPumpInterval : left - 1);
        else plat::sleepUntilNextMillisecond();
      }
    }
    frameTime = KMiscTools::getMilliseconds();
  }

  if (resetView) setDefaultWorldView();

  frameTime = KMiscTools::getMilliseconds();
  if (!focused && waitWhileInactive) {
    // In the background: wait for events (showing the last frame again when something
    // happened, an expose say) until the window is active again or the game quits.
    while (!focused && !_quitGL) {
      bool pending = plat::waitForEvent(50);
      processEvents();
      if (pending && !focused && !_quitGL) plat::presentFrame(gamma);
    }
    KMiscTools::freezeTimer();
  }
}

void KWindowGL::processEvents() {
  KInput::eventsTaken();
  if (plat::takeQuitSignal()) _quitGL = true;
  noteScreenshotChordHeld();

  plat::Event ev;
  for (int i = 0; i < kMaxEventsPerCall && plat::pollEvent(ev); ++i) {
    if (eventCallBack && !eventCallBack(ev.sdlEvent())) continue;
    dispatch(ev);
  }
}

bool KWindowGL::asksToQuit(const plat::Event& ev) {
  return ev.kind == plat::Event::KeyDown && !ev.repeat &&
         KInput::quitChordPressed(KInput::getNUVKey(uint32_t(ev.scancode)), ev.leftCtrl, ev.rightCtrl);
}

void KWindowGL::dispatch(const plat::Event& ev) {
  KEvent k;
  const bool withCallBack = nuvCallBack != nullptr;
  if (withCallBack) {
    plat::MouseState m = plat::mouseState();
    k.mouseX = m.x;
    k.mouseY = m.y;
    k.platformEvent = ev.sdlEvent();
  }
  auto deliver = [&](uint32_t type) {
    k.type = type;
    return nuvCallBack ? nuvCallBack(&k) : true;
  };
  switch (ev.kind) {
    case plat::Event::MouseUp:
      KInput::noteButtonRelease(ev.button);
      k.button = uint32_t(ev.button);
      if (withCallBack) deliver(2);
      break;
    case plat::Event::MouseDown:
      KInput::noteButtonPress(ev.button, ev.clicks);
      k.button = uint32_t(ev.button);
      if (withCallBack) deliver(ev.clicks >= 2 ? 8 : 3);
      break;
    case plat::Event::MouseMotion:
      if (withCallBack) deliver(1);
      break;
    case plat::Event::MouseWheel:
      KInput::setLastWheelValue(int16_t(ev.wheel));
      k.wheel = int16_t(ev.wheel);
      if (withCallBack) deliver(11);
      break;
    case plat::Event::KeyDown:
    case plat::Event::KeyUp:
      k.keyCode = uint32_t(ev.scancode);
      k.character = ev.keysym > 0 && ev.keysym < 256 ? uint8_t(ev.keysym) : 0;
      k.nuvKey = uint32_t(KInput::getNUVKey(k.keyCode));
      noteScreenshotKey(ev, k.nuvKey);
      if (ev.kind == plat::Event::KeyDown && !ev.repeat) KInput::notePress(EKeyboardLayout(k.nuvKey));
      if (ev.kind == plat::Event::KeyUp) KInput::keyReleased(EKeyboardLayout(k.nuvKey));
      // Quit: the menu key or either Ctrl with Q, while the window has the focus; never with keys
      // the player plays the match with. Taken from the key-down, a fresh press: a Ctrl+Q that
      // begins and ends between two frames never shows in the keyboard's state, and keys held
      // from before (as a match ends, or the focus returns) make no chord.
      else if (asksToQuit(ev) && hasFocus()) _quitGL = true;
      if (!withCallBack) break;
      if (ev.kind == plat::Event::KeyUp) {
        deliver(7);
      } else if (deliver(6) && nuvCallBack) {
        // Left unhandled as a press: offered once more as type 5.
        deliver(5);
      }
      break;
    case plat::Event::Close: terminate(); break;
    case plat::Event::FocusGained: focused = true; break;
    case plat::Event::FocusLost: focused = false; break;
    case plat::Event::Other: break;
  }
}

// The next flip takes the request.
void KWindowGL::requestScreenshot() {
  if (!screenshotChordHeld) screenshotRequested = true;
  screenshotChordHeld = true;
}

void KWindowGL::noteScreenshotChordHeld() {
  const bool shift = KInput::isHeld(K_VK_L_SHIFT), f6 = KInput::isHeld(K_VK_F6);
  // A key up now has had its release, taken or still to come: no key-up lost on the way
  // leaves it down here.
  screenshotShiftDown = screenshotShiftDown && shift;
  screenshotF6Down = screenshotF6Down && f6;
  if (shift && f6) requestScreenshot();
  else screenshotChordHeld = false;
}

void KWindowGL::noteScreenshotKey(const plat::Event& ev, uint32_t key) {
  const bool down = ev.kind == plat::Event::KeyDown;
  if (key == K_VK_L_SHIFT) screenshotShiftDown = down;
  else if (key == K_VK_F6) screenshotF6Down = down;
  else return;
  if (!down) screenshotChordHeld = false;
  else if (!ev.repeat && screenshotShiftDown && screenshotF6Down) requestScreenshot();
}

bool KWindowGL::isQuit() { return _quitGL; }
void* KWindowGL::getWindowHandle() { return window; }

void KWindowGL::setMaxFrameRate(int fps) {
  if (fps < 1) {
    framePeriod = 0;
    plat::setSwapInterval(0);
  } else {
    framePeriod = uint32_t(1000 / fps);
  }
}

bool KWindowGL::getRectangleTexCap() { return hasRectangleText; }
bool KWindowGL::getAccelerationCap() { return accelerated; }
void KWindowGL::setRectangleTexCap(bool on) { hasRectangleText = on; }
void KWindowGL::setGamma(float g) { gamma = g; }
int KWindowGL::getWindowWidth() { return _windowWidth; }
int KWindowGL::getWindowHeight() { return _windowHeight; }

void KWindowGL::minimize() {
  if (minimized) return;
  minimized = true;
  plat::minimizeWindow();
}

void KWindowGL::restore() {
  if (!minimized) return;
  minimized = false;
  plat::restoreWindow();
}

void KWindowGL::writeScreenshot() {
  // Numbers whose file exists are skipped, so no earlier screenshot is overwritten.
  const std::string folder = plat::userFolder();
  plat::makeFolders(folder);
  std::string path;
  uint32_t n = screenshotCounter;
  do {
    ++n;
    path = folder + "/screenshot" + std::to_string(n) + ".tga";
  } while (plat::fileExists(path) && n != 0xFFFFFFFFu);
  screenshotCounter = n;
  saveBackBuffer(path.c_str(), 2, 0, 0);
}

bool KWindowGL::saveBackBuffer(const char* path, int format, int width, int height) {
  if (!path || !path[0] || format < 0 || format > 3 || !plat::windowIsOpen()) return false;
  const int fw = plat::frameWidth(), fh = plat::frameHeight();
  const int w = width < 1 || width > fw ? fw : width;
  const int h = height < 1 || height > fh ? fh : height;
  std::vector<unsigned char> frame, pixels;
  try {
    frame.resize(size_t(fw) * size_t(fh) * 4);
    pixels.resize(size_t(w) * size_t(h) * 4);
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (!plat::readFrame(0, 0, fw, fh, frame.data())) return false;

  // The frame's rows run bottom-up with the frame's own stride; the image's top row is the
  // last row read. Colours as shown (the gamma applied), every pixel opaque.
  const float keep = gamma >= 1.0f ? 1.0f : gamma <= 0.0f ? 0.0f : gamma;
  for (int y = 0; y < h; ++y) {
    const unsigned char* src = frame.data() + size_t(h - 1 - y) * size_t(fw) * 4;
    unsigned char* dst = pixels.data() + size_t(y) * size_t(w) * 4;
    for (int x = 0; x < w; ++x, src += 4, dst += 4) {
      for (int c = 0; c < 3; ++c) dst[c] = keep == 1.0f ? src[c] : static_cast<unsigned char>(src[c] * keep + 0.5f);
      dst[3] = 255;
    }
  }

  std::vector<unsigned char> file;
  int error = -1;
  if (plat::encodeImage(plat::ImageFormat(format), pixels.data(), w, h, w * 4, file)) {
    errno = 0;
    if (plat::writeFileAtomic(path, file.data(), file.size())) return true;
    if (errno != 0) error = errno;
  }
  char text[64];
  std::snprintf(text, sizeof text, "GraphicsExportDoExport error %d", error);
  KMiscTools::messageBox("can't do export", text);
  return false;
}

void KWindowGL::displayMouse(bool on) { drawPointer = on; }
void KWindowGL::setCallBack(KWindowEventCallBack callBack) { eventCallBack = callBack; }
void KWindowGL::setNUVCallBack(KWindowNUVCallBack callBack) { nuvCallBack = callBack; }
void KWindowGL::setQuit(bool on) { _quitGL = on; }

void KWindowGL::setScreenSaverInfo(int width, int height) {
  _windowWidth = int16_t(width);
  _windowHeight = int16_t(height);
  KGraphicGL::setScreenSize(width, height, 32);
}

void KWindowGL::fadeToIntensity(float) {}

void KWindowGL::setFrontBufferKept(bool on) { frontBufferKept = on; }
