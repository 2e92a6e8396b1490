#pragma once
// The game's one window: an SDL window with a compatibility OpenGL context. Each frame has
// exactly the game's size: when the window shows it 1:1 it is drawn straight into the window's
// back buffer; when the window is another size (full screen on a larger display) it is drawn
// into an offscreen frame that presenting scales and letterboxes onto the window. The gamma
// darkens only what is shown, never the frame itself. Nothing is read back per frame.
#include <string>

namespace plat {

struct WindowSpec {
  int width = 640;  // the offscreen frame's size, which is the game's resolution
  int height = 480;
  bool fullScreen = false;   // desktop full screen (no display mode change)
  bool depthBuffer = false;  // a 16-bit depth buffer for the frame
  std::string title;
};

// Opens the window, makes its context current and binds the frame for drawing.
// A full-screen window that cannot be made falls back to a window of the frame's size and sets
// *fullScreenRefused. False (with nothing left open) when no window, context or frame can be made;
// lastWindowError() then says why.
bool openWindow(const WindowSpec& spec, bool* fullScreenRefused = nullptr);
void closeWindow();
bool windowIsOpen();
const std::string& lastWindowError();

// The SDL_Window, opaquely; null without a window.
void* windowHandle();

void setWindowTitle(const std::string& title);

// Desktop full screen on or off. The context survives, so textures stay valid. False when refused.
bool setFullScreen(bool on);
bool isFullScreen();
void minimizeWindow();
void restoreWindow();

// Refresh rate of the desktop's display mode in Hz (0 when unknown).
int desktopRefreshRate();

// 1 waits for the display's retrace at each swap, 0 does not. Only calls SDL when it changes.
void setSwapInterval(int interval);

int frameWidth();
int frameHeight();

// How texture unit 0 samples: with the bound texture's own state, or through a sampler object
// that filters nearest or linearly and clamps (GL_CLAMP) or repeats, whatever the texture says.
// Only calls the driver when it changes; without sampler objects (before OpenGL 3.3) textures
// always sample with their own state.
enum class Sampling { Own, Nearest, NearestRepeat, Linear, LinearRepeat };
void setSampling(Sampling s);

// Makes the frame (the back buffer or the offscreen frame) the target of drawing again.
void bindFrame();
// True while frames are drawn straight into the window's back buffer (the window shows them
// 1:1 and its back buffer keeps its content across a swap).
bool drawsIntoWindow();

// Presenting in two steps: compose puts the frame into the window's back buffer (there already,
// or copied from the offscreen frame) and draws the gamma overlay (black at opacity 1 - gamma,
// nothing when gamma >= 1) over it, keeping the frame itself aside while darkened; swap shows
// it, and the frame is the game's own again, to draw on or present once more. The GL state the
// game set is left as it was.
void composeFrame(float gamma);
void swapFrame();
inline void presentFrame(float gamma) {
  composeFrame(gamma);
  swapFrame();
}

// Reads a rectangle of the frame as 8-bit RGBA, rows from the bottom up (OpenGL's order), x and
// y in frame pixels from the bottom-left. `out` holds w * h * 4 bytes.
// This is "the back buffer" for captures and screenshots. False without a window.
bool readFrame(int x, int y, int w, int h, unsigned char* out);

// Reads the window's back buffer as composed by composeFrame (same layout as readFrame, window
// pixels). What the player sees after the swap.
bool readWindowPixels(int x, int y, int w, int h, unsigned char* out);

// Reads the frame as it was last presented (same layout as readFrame), darkened by the gamma
// it was presented with: what the player sees after the swap, black before the first present.
// Presenting keeps a copy of the frame for it (a copy inside the driver, nothing read back) while
// keepPresentedFrame says so; the darkening is applied only here, when asked. False without a
// window, or when the last frame was presented without the copy.
bool readPresentedFrame(int x, int y, int w, int h, unsigned char* out);
// Whether presenting keeps that copy (on at first). A frame presented darkened keeps one anyway,
// to put the frame back under the darkening, and so does the last frame drawn into the window
// before the frame moves offscreen.
void keepPresentedFrame(bool on);

// Size of the window's drawing area in pixels (the desktop's size in full screen).
void windowSize(int& w, int& h);

// Where the frame lands in a window: top-left corner and size in window pixels (y downwards).
struct Letterbox {
  int x = 0, y = 0, w = 0, h = 0;
  bool scaled = false;  // false: copied 1:1
};
Letterbox computeLetterbox(int frameW, int frameH, int windowW, int windowH);
Letterbox currentLetterbox();
// Window pixel to frame pixel (may lie outside the frame) and back (to the pixel's centre).
void windowToFrame(const Letterbox& lb, int frameW, int frameH, int wx, int wy, int& fx, int& fy);
void frameToWindow(const Letterbox& lb, int frameW, int frameH, int fx, int fy, int& wx, int& wy);

}  // namespace plat
