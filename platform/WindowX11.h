#pragma once
// Full screen on an X server without a window manager, where nobody acts on SDL's full-screen
// request: the window is resized to cover the display (and back) by hand.
struct SDL_Window;

namespace plat {

// Call after SDL switched the window's full-screen flag. `windowW` x `windowH` is the size the
// window returns to, centred. Does nothing where a window manager (or no X11) is in charge.
void fitWindowWithoutManager(SDL_Window* window, bool fullScreen, int windowW, int windowH);

}  // namespace plat
