#pragma once
// What the window needs of X11 itself: full screen on an X server without a window manager,
// where nobody acts on SDL's full-screen request (the window is resized to cover the display,
// and back, by hand), and the pointer as the server has it.
struct SDL_Window;

namespace plat {

// Call after SDL switched the window's full-screen flag. `windowW` x `windowH` is the size the
// window returns to, centred. Does nothing where a window manager (or no X11) is in charge.
void fitWindowWithoutManager(SDL_Window* window, bool fullScreen, int windowW, int windowH);

// Where the pointer is relative to the window, as the X server has both now (SDL's own answers
// for the desktop are a cache that motion injected by XTest never refreshes). False where X11 is
// not in charge, or the pointer is on another screen; x and y are then left alone.
bool pointerOverWindowX11(SDL_Window* window, int& x, int& y);

}  // namespace plat
