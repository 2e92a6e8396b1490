#include "platform/Window.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/Input.h"
#include "platform/WindowX11.h"

namespace plat {
namespace {

// Framebuffer objects are reached through the context (GL 3.0 names, else the EXT ones).
struct FramebufferFns {
  PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
  PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
  PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
  PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
  PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
  PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
  PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
  PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
  PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
  PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;
};

// Sampler objects, to sample a texture otherwise than its own filters say without changing them.
struct SamplerFns {
  PFNGLGENSAMPLERSPROC genSamplers = nullptr;
  PFNGLDELETESAMPLERSPROC deleteSamplers = nullptr;
  PFNGLBINDSAMPLERPROC bindSampler = nullptr;
  PFNGLSAMPLERPARAMETERIPROC samplerParameteri = nullptr;
};

struct WindowState {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  FramebufferFns fb;
  SamplerFns sm;
  GLuint samplers[4] = {0, 0, 0, 0};  // by Sampling less one; 0 without sampler objects
  Sampling sampling = Sampling::Own;
  GLuint frame = 0, colour = 0, depth = 0;  // the offscreen frame, drawn into when shown scaled
  GLuint held = 0, heldColour = 0;          // the frame as last presented, undarkened
  bool keepHeld = true;                     // presenting copies every frame into `held`
  bool heldIsPresented = true;              // `held` holds the frame last presented
  float presentedGamma = 1.0f;
  int backBufferTried = 0;  // 1: it has the frame's format and survives a swap; -1: it does not
  bool depthWanted = false;
  bool direct = false;        // this frame is drawn straight into the window's back buffer
  bool darkComposed = false;  // the back buffer holds a darkened composition; `held` the frame
  int frameW = 0, frameH = 0;
  int swapInterval = -2;             // not set yet
  int composedW = 0, composedH = 0;  // the window size the last composition was made for
  std::string error;
};
WindowState g;

template <class Fn>
bool loadFn(Fn& fn, const char* name) {
  fn = reinterpret_cast<Fn>(SDL_GL_GetProcAddress(name));
  if (!fn) fn = reinterpret_cast<Fn>(SDL_GL_GetProcAddress((std::string(name) + "EXT").c_str()));
  return fn != nullptr;
}

bool loadFramebufferFns(FramebufferFns& f) {
  return loadFn(f.genFramebuffers, "glGenFramebuffers") && loadFn(f.deleteFramebuffers, "glDeleteFramebuffers") &&
         loadFn(f.bindFramebuffer, "glBindFramebuffer") && loadFn(f.genRenderbuffers, "glGenRenderbuffers") &&
         loadFn(f.deleteRenderbuffers, "glDeleteRenderbuffers") && loadFn(f.bindRenderbuffer, "glBindRenderbuffer") &&
         loadFn(f.renderbufferStorage, "glRenderbufferStorage") &&
         loadFn(f.framebufferRenderbuffer, "glFramebufferRenderbuffer") &&
         loadFn(f.checkFramebufferStatus, "glCheckFramebufferStatus") && loadFn(f.blitFramebuffer, "glBlitFramebuffer");
}

// The samplers of every Sampling but Own, when the driver has sampler objects.
void makeSamplers() {
  SamplerFns& f = g.sm;
  if (!loadFn(f.genSamplers, "glGenSamplers") || !loadFn(f.deleteSamplers, "glDeleteSamplers") ||
      !loadFn(f.bindSampler, "glBindSampler") || !loadFn(f.samplerParameteri, "glSamplerParameteri"))
    return;
  f.genSamplers(4, g.samplers);
  const Sampling kinds[4] = {Sampling::Nearest, Sampling::NearestRepeat, Sampling::Linear, Sampling::LinearRepeat};
  for (Sampling s : kinds) {
    const GLuint sampler = g.samplers[int(s) - 1];
    const bool nearest = s == Sampling::Nearest || s == Sampling::NearestRepeat;
    const bool repeat = s == Sampling::NearestRepeat || s == Sampling::LinearRepeat;
    f.samplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
    f.samplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
    f.samplerParameteri(sampler, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP);
    f.samplerParameteri(sampler, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP);
  }
}

// A framebuffer with an RGB colour buffer of w x h, left bound.
void makeColourTarget(GLuint& frame, GLuint& colour, int w, int h) {
  FramebufferFns& f = g.fb;
  f.genFramebuffers(1, &frame);
  f.bindFramebuffer(GL_FRAMEBUFFER, frame);
  f.genRenderbuffers(1, &colour);
  f.bindRenderbuffer(GL_RENDERBUFFER, colour);
  f.renderbufferStorage(GL_RENDERBUFFER, GL_RGB8, w, h);
  f.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
}

// RGB without alpha bits, so blending against destination alpha reads 1, as on the window.
bool makeFrame(int w, int h, bool depthBuffer) {
  FramebufferFns& f = g.fb;
  makeColourTarget(g.frame, g.colour, w, h);
  if (depthBuffer) {
    f.genRenderbuffers(1, &g.depth);
    f.bindRenderbuffer(GL_RENDERBUFFER, g.depth);
    f.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, w, h);
    f.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.depth);
  }
  if (f.checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
  makeColourTarget(g.held, g.heldColour, w, h);
  const bool heldOk = f.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  f.bindFramebuffer(GL_FRAMEBUFFER, g.frame);
  f.bindRenderbuffer(GL_RENDERBUFFER, 0);
  if (!heldOk) return false;
  g.frameW = w;
  g.frameH = h;
  return true;
}

GLuint drawTarget() { return g.direct ? 0 : g.frame; }

// Copies the whole frame between two framebuffers of its size (0 is the window's back buffer).
void copyFrame(GLuint from, GLuint to) {
  FramebufferFns& f = g.fb;
  const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  glDisable(GL_SCISSOR_TEST);
  f.bindFramebuffer(GL_READ_FRAMEBUFFER, from);
  f.bindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  f.blitFramebuffer(0, 0, g.frameW, g.frameH, 0, 0, g.frameW, g.frameH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  f.bindFramebuffer(GL_FRAMEBUFFER, drawTarget());
  if (scissor) glEnable(GL_SCISSOR_TEST);
}

// The window's back buffer can stand for the frame when it has the frame's format (8-bit RGB,
// no alpha, so blending against destination alpha reads 1) and keeps what was drawn into it
// across a swap: a fade presents one frame many times, and a capture after a flip reads the
// frame just shown. Tried with two swaps of different (black to the eye) colours; a driver
// that hands out another buffer at each swap fails it and gets the offscreen frame.
bool backBufferStandsForFrame(bool depthBuffer) {
  g.fb.bindFramebuffer(GL_FRAMEBUFFER, 0);
  GLint r = 0, gr = 0, b = 0, a = 0, d = 0;
  glGetIntegerv(GL_RED_BITS, &r);
  glGetIntegerv(GL_GREEN_BITS, &gr);
  glGetIntegerv(GL_BLUE_BITS, &b);
  glGetIntegerv(GL_ALPHA_BITS, &a);
  glGetIntegerv(GL_DEPTH_BITS, &d);
  bool kept = r == 8 && gr == 8 && b == 8 && a == 0 && (!depthBuffer || d >= 16);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, g.frameW, g.frameH);
  for (int blue = 1; kept && blue <= 2; ++blue) {
    glClearColor(0, 0, float(blue) / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(g.window);
    unsigned char p[4] = {};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    kept = p[0] == 0 && p[1] == 0 && p[2] == blue;
  }
  return kept;
}

// Black everywhere, shown once, so the screen starts black.
void clearAll() {
  glClearColor(0, 0, 0, 1);
  g.fb.bindFramebuffer(GL_FRAMEBUFFER, 0);
  glClear(GL_COLOR_BUFFER_BIT | (g.depth ? GL_DEPTH_BUFFER_BIT : 0));
  SDL_GL_SwapWindow(g.window);
  glClear(GL_COLOR_BUFFER_BIT | (g.depth ? GL_DEPTH_BUFFER_BIT : 0));
  g.fb.bindFramebuffer(GL_FRAMEBUFFER, g.held);
  glClear(GL_COLOR_BUFFER_BIT);
  g.fb.bindFramebuffer(GL_FRAMEBUFFER, g.frame);
  glViewport(0, 0, g.frameW, g.frameH);
  glClear(GL_COLOR_BUFFER_BIT | (g.depth ? GL_DEPTH_BUFFER_BIT : 0));
}

// The size the window has, or is about to have after a full-screen switch.
void expectedWindowSize(int& w, int& h) {
  w = g.frameW;
  h = g.frameH;
  if (!isFullScreen()) return;
  SDL_Rect b;
  int display = SDL_GetWindowDisplayIndex(g.window);
  if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &b) == 0) {
    w = b.w;
    h = b.h;
  }
}

// Straight into the back buffer when the window shows the frame 1:1 (and the back buffer
// stands for the frame, tried the first time it could), else into the offscreen frame.
bool wantsDirect() {
  int ww, wh;
  expectedWindowSize(ww, wh);
  return g.backBufferTried != -1 && ww == g.frameW && wh == g.frameH;
}

// A change of way carries the frame over.
void choosePath() {
  const bool direct = wantsDirect();
  if (direct == g.direct) return;
  if (!direct) {
    // The back buffer may have lost its content to a size change at the swap; the copy of what
    // was shown has it.
    g.direct = false;
    copyFrame(g.held, g.frame);
    return;
  }
  // The back buffer takes the window's new size at a swap.
  g.fb.bindFramebuffer(GL_FRAMEBUFFER, 0);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  SDL_GL_SwapWindow(g.window);
  if (g.backBufferTried == 0) g.backBufferTried = backBufferStandsForFrame(g.depthWanted) ? 1 : -1;
  if (g.backBufferTried == -1) {
    g.fb.bindFramebuffer(GL_FRAMEBUFFER, g.frame);
    return;
  }
  g.direct = true;
  copyFrame(g.frame, 0);
}

// Mesa's software rasteriser (llvmpipe) starts as many drawing threads as there are cores, and
// each draw wakes them all. Measured with scripts/benchmark.sh at 800x600 on a 16-core machine
// busy with other builds (Xvfb, llvmpipe on LLVM 15; CPU per frame over every thread, frames/s;
// two or three runs each, so ranges):
//   threads  menu                      pitch
//    0       11.3-12.2 ms,  69-84 f/s   8.3-9.0 ms, 91-96 f/s
//    2       12.4-13.8 ms,  79-98 f/s   8.7-9.6 ms, 90-97 f/s
//    4       12.8-13.7 ms,  87-98 f/s   8.1-9.4 ms, 92-99 f/s
//    8       14.1-16.4 ms,  81-89 f/s   9.4-11.1 ms, 80-99 f/s
//   16       13.5-16.0 ms,  82-92 f/s   8.7-12.3 ms, 95-96 f/s  (Mesa's own choice here)
// Fewer than four drop frames in the menu; more cost CPU without keeping the rate better. So
// four (no more than there are cores), set only when the player has not set a number; any other
// driver never reads it, and then it is taken back.
constexpr unsigned kSoftwareThreads = 4;
bool g_threadsSetHere = false;

void chooseSoftwareThreads() {
  if (std::getenv("LP_NUM_THREADS")) return;
  const unsigned cores = std::thread::hardware_concurrency();
  const unsigned threads = cores >= 1 && cores < kSoftwareThreads ? cores : kSoftwareThreads;
  setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
  g_threadsSetHere = true;
}

// Called with the context current: the setting stays only for a software rasteriser.
void keepSoftwareThreadsOnlyForSoftware() {
  if (!g_threadsSetHere) return;
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe"))) return;
  unsetenv("LP_NUM_THREADS");
  g_threadsSetHere = false;
}

bool fail(const std::string& what) {
  std::string why = what + ": " + SDL_GetError();
  closeWindow();
  g.error = why;
  return false;
}

// With no display SDL falls back to drivers that show nothing (offscreen, dummy), and the
// game would run unseen. Unless the user names a driver, only those that show a window count.
bool startVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  if (chosen && chosen[0]) return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 || fail("SDL video");
  for (const char* driver : {"x11", "wayland"}) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  }
  const char* x = std::getenv("DISPLAY");
  closeWindow();
  g.error = std::string("no display: no X11 or Wayland display could be opened (DISPLAY is ") +
            (x && x[0] ? std::string("\"") + x + "\")" : std::string("not set)"));
  return false;
}

int floorDiv(long long a, long long b) {
  long long q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return int(q);
}

}  // namespace

bool openWindow(const WindowSpec& spec, bool* fullScreenRefused) {
  if (fullScreenRefused) *fullScreenRefused = false;
  closeWindow();
  g.error.clear();
  if (spec.width < 1 || spec.height < 1) {
    g.error = "bad window size";
    return false;
  }
  // Before the driver starts, which happens with the first window.
  chooseSoftwareThreads();
  // SDL's video stays up once started: shutting it down unloads the GL driver and the desktop
  // bus with memory they still hold, and nothing is gained at exit.
  if (!startVideo()) return false;

  // A compatibility context (never a core profile); no accelerated-visual demand, which can
  // refuse the software visuals some drivers offer.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, spec.depthBuffer ? 16 : 0);

  const Uint32 flags = SDL_WINDOW_OPENGL;
  if (spec.fullScreen) {
    g.window = SDL_CreateWindow(spec.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, spec.width,
                                spec.height, flags | SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (!g.window && fullScreenRefused) *fullScreenRefused = true;
  }
  if (!g.window)
    g.window = SDL_CreateWindow(spec.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, spec.width,
                                spec.height, flags);
  if (!g.window) return fail("could not create the window");
  g.context = SDL_GL_CreateContext(g.window);
  if (!g.context) return fail("could not create an OpenGL context");
  if (SDL_GL_MakeCurrent(g.window, g.context) != 0) return fail("could not make the OpenGL context current");
  keepSoftwareThreadsOnlyForSoftware();
  if (!loadFramebufferFns(g.fb)) return fail("OpenGL without framebuffer objects");
  if (!makeFrame(spec.width, spec.height, spec.depthBuffer)) return fail("could not make the offscreen frame");
  makeSamplers();
  if (isFullScreen()) fitWindowWithoutManager(g.window, true, spec.width, spec.height);
  g.swapInterval = -2;
  // Keys come as key events; text input would only add events nobody reads.
  SDL_StopTextInput();
  g.depthWanted = spec.depthBuffer;
  clearAll();
  choosePath();
  return true;
}

void closeWindow() {
  if (g.context) {
    SDL_GL_MakeCurrent(g.window, g.context);
    if (g.fb.bindFramebuffer) g.fb.bindFramebuffer(GL_FRAMEBUFFER, 0);
    if (g.frame) g.fb.deleteFramebuffers(1, &g.frame);
    if (g.colour) g.fb.deleteRenderbuffers(1, &g.colour);
    if (g.depth) g.fb.deleteRenderbuffers(1, &g.depth);
    if (g.held) g.fb.deleteFramebuffers(1, &g.held);
    if (g.heldColour) g.fb.deleteRenderbuffers(1, &g.heldColour);
    if (g.samplers[0]) g.sm.deleteSamplers(4, g.samplers);
    SDL_GL_MakeCurrent(g.window, nullptr);
    SDL_GL_DeleteContext(g.context);
  }
  if (g.window) SDL_DestroyWindow(g.window);
  g = WindowState();
}

bool windowIsOpen() { return g.window && g.context && g.frame; }
const std::string& lastWindowError() { return g.error; }
void* windowHandle() { return g.window; }

void setWindowTitle(const std::string& title) {
  if (g.window) SDL_SetWindowTitle(g.window, title.c_str());
}

bool setFullScreen(bool on) {
  if (!g.window) return false;
  // Mesa's software driver may drop the back buffer's content when the window's size changes,
  // unless it was read since the last swap (presenting does that when it keeps its copy): a
  // frame drawn into it is copied first, to carry it over to the offscreen frame.
  if (windowIsOpen() && g.direct && !g.keepHeld) {
    copyFrame(0, g.held);
    g.heldIsPresented = false;
  }
  tellSdlWherePointerIs();
  if (SDL_SetWindowFullscreen(g.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
  fitWindowWithoutManager(g.window, on, g.frameW, g.frameH);
  windowChangedUnderPointer();
  return true;
}

bool isFullScreen() {
  return g.window && (SDL_GetWindowFlags(g.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void minimizeWindow() {
  if (g.window) SDL_MinimizeWindow(g.window);
}

void restoreWindow() {
  if (!g.window) return;
  SDL_RestoreWindow(g.window);
  SDL_RaiseWindow(g.window);
}

int desktopRefreshRate() {
  SDL_DisplayMode mode;
  int display = g.window ? SDL_GetWindowDisplayIndex(g.window) : 0;
  if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

void setSwapInterval(int interval) {
  if (!windowIsOpen() || interval == g.swapInterval) return;
  g.swapInterval = interval;
  SDL_GL_SetSwapInterval(interval);
}

int frameWidth() { return g.frameW; }
int frameHeight() { return g.frameH; }

void keepPresentedFrame(bool on) { g.keepHeld = on; }

void setSampling(Sampling s) {
  if (s == g.sampling || !windowIsOpen() || !g.samplers[0]) return;
  g.sampling = s;
  g.sm.bindSampler(0, s == Sampling::Own ? 0 : g.samplers[int(s) - 1]);
}

void bindFrame() {
  if (windowIsOpen()) g.fb.bindFramebuffer(GL_FRAMEBUFFER, drawTarget());
}

bool drawsIntoWindow() { return windowIsOpen() && g.direct; }

void windowSize(int& w, int& h) {
  w = h = 0;
  if (g.window) SDL_GL_GetDrawableSize(g.window, &w, &h);
}

Letterbox computeLetterbox(int frameW, int frameH, int windowW, int windowH) {
  Letterbox lb;
  lb.w = frameW;
  lb.h = frameH;
  if (frameW < 1 || frameH < 1 || windowW < 1 || windowH < 1 || (windowW == frameW && windowH == frameH)) return lb;
  double s = std::min(double(windowW) / frameW, double(windowH) / frameH);
  lb.w = std::min(windowW, std::max(1, int(std::lround(frameW * s))));
  lb.h = std::min(windowH, std::max(1, int(std::lround(frameH * s))));
  lb.x = (windowW - lb.w) / 2;
  lb.y = (windowH - lb.h) / 2;
  lb.scaled = lb.w != frameW || lb.h != frameH;
  return lb;
}

Letterbox currentLetterbox() {
  int w, h;
  windowSize(w, h);
  return computeLetterbox(g.frameW, g.frameH, w, h);
}

void windowToFrame(const Letterbox& lb, int frameW, int frameH, int wx, int wy, int& fx, int& fy) {
  if (lb.w < 1 || lb.h < 1) {
    fx = wx;
    fy = wy;
    return;
  }
  // By the window pixel's centre.
  fx = floorDiv((2LL * (wx - lb.x) + 1) * frameW, 2LL * lb.w);
  fy = floorDiv((2LL * (wy - lb.y) + 1) * frameH, 2LL * lb.h);
}

void frameToWindow(const Letterbox& lb, int frameW, int frameH, int fx, int fy, int& wx, int& wy) {
  if (frameW < 1 || frameH < 1) {
    wx = fx;
    wy = fy;
    return;
  }
  wx = lb.x + floorDiv((2LL * fx + 1) * lb.w, 2LL * frameW);
  wy = lb.y + floorDiv((2LL * fy + 1) * lb.h, 2LL * frameH);
}

namespace {
// Black at opacity 1 - gamma over the whole window (bound for drawing, ww x wh).
void drawGammaOverlay(float gamma, int ww, int wh) {
  const float alpha = std::min(1.0f, 1.0f - gamma);
  glViewport(0, 0, ww, wh);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, ww, 0, wh, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_TEXTURE_RECTANGLE_ARB);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_CULL_FACE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor4f(0, 0, 0, alpha);
  glBegin(GL_QUADS);
  glVertex2i(0, wh);
  glVertex2i(ww, wh);
  glVertex2i(ww, 0);
  glVertex2i(0, 0);
  glEnd();
}

// The offscreen frame onto the window's back buffer, 1:1 or scaled into its letterbox.
void copyFrameToWindow(int ww, int wh) {
  const Letterbox lb = computeLetterbox(g.frameW, g.frameH, ww, wh);
  g.fb.bindFramebuffer(GL_READ_FRAMEBUFFER, g.frame);
  g.fb.bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glDrawBuffer(GL_BACK);
  glViewport(0, 0, ww, wh);
  if (ww != g.composedW || wh != g.composedH) {
    // Some drivers (Mesa's software one) resize the window's buffers only at a swap: one black
    // frame at a size change, so the composition below fills the whole new window.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(g.window);
    g.composedW = ww;
    g.composedH = wh;
  }
  if (lb.x > 0 || lb.y > 0 || lb.w < ww || lb.h < wh) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // Window rows run downwards, OpenGL's upwards.
  const int bottom = wh - lb.y - lb.h;
  g.fb.blitFramebuffer(0, 0, g.frameW, g.frameH, lb.x, bottom, lb.x + lb.w, bottom + lb.h, GL_COLOR_BUFFER_BIT,
                       lb.scaled ? GL_LINEAR : GL_NEAREST);
}
}  // namespace

void composeFrame(float gamma) {
  if (!windowIsOpen()) return;
  int ww, wh;
  windowSize(ww, wh);

  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glDisable(GL_SCISSOR_TEST);

  if (g.direct) {
    // The frame is in the back buffer already. Its copy is what the screen shows after the swap,
    // it puts the frame back under a darkened composition, and it carries the frame offscreen
    // when the window stops showing it 1:1 (the back buffer may lose it at the swap).
    if (g.darkComposed) copyFrame(g.held, 0);
    g.heldIsPresented = g.keepHeld || gamma < 1.0f || !wantsDirect();
    if (g.heldIsPresented) copyFrame(0, g.held);
    g.darkComposed = gamma < 1.0f;
  } else {
    copyFrameToWindow(ww, wh);
    g.heldIsPresented = g.keepHeld;
    if (g.heldIsPresented) copyFrame(g.frame, g.held);
  }
  g.fb.bindFramebuffer(GL_FRAMEBUFFER, 0);
  g.presentedGamma = gamma;
  if (gamma < 1.0f) drawGammaOverlay(gamma, ww, wh);

  g.fb.bindFramebuffer(GL_FRAMEBUFFER, drawTarget());
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glPopAttrib();
}

void swapFrame() {
  if (!windowIsOpen()) return;
  g.fb.bindFramebuffer(GL_FRAMEBUFFER, 0);
  SDL_GL_SwapWindow(g.window);
  forgetMouseState();
  if (g.darkComposed) {
    // The back buffer kept the darkened copy; the game's frame goes back under it.
    copyFrame(g.held, 0);
    g.darkComposed = false;
  }
  choosePath();
  g.fb.bindFramebuffer(GL_FRAMEBUFFER, drawTarget());
}

namespace {
bool readPixels(GLuint framebuffer, GLenum buffer, int x, int y, int w, int h, unsigned char* out) {
  if (!windowIsOpen() || !out || w < 1 || h < 1) return false;
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glPixelStorei(GL_PACK_SKIP_ROWS, 0);
  glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
  g.fb.bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  GLint oldRead = 0;
  glGetIntegerv(GL_READ_BUFFER, &oldRead);
  glReadBuffer(buffer);
  glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out);
  glReadBuffer(GLenum(oldRead));
  g.fb.bindFramebuffer(GL_READ_FRAMEBUFFER, drawTarget());
  glPopClientAttrib();
  return true;
}
}  // namespace

bool readFrame(int x, int y, int w, int h, unsigned char* out) {
  if (g.direct && !g.darkComposed) return readPixels(0, GL_BACK, x, y, w, h, out);
  return readPixels(g.direct ? g.held : g.frame, GL_COLOR_ATTACHMENT0, x, y, w, h, out);
}

bool readWindowPixels(int x, int y, int w, int h, unsigned char* out) {
  return readPixels(0, GL_BACK, x, y, w, h, out);
}

bool readPresentedFrame(int x, int y, int w, int h, unsigned char* out) {
  if (!g.heldIsPresented || !readPixels(g.held, GL_COLOR_ATTACHMENT0, x, y, w, h, out)) return false;
  // As the player saw it: darkened by the gamma it was presented with.
  const float keep = g.presentedGamma >= 1.0f ? 1.0f : g.presentedGamma <= 0.0f ? 0.0f : g.presentedGamma;
  if (keep < 1.0f)
    for (size_t i = 0, n = size_t(w) * size_t(h) * 4; i < n; ++i)
      if (i % 4 != 3) out[i] = static_cast<unsigned char>(out[i] * keep + 0.5f);
  return true;
}

}  // namespace plat
