#include "platform/Input.h"

#include <SDL.h>

#include "platform/Window.h"
#include "platform/WindowX11.h"

namespace plat {
namespace {
KeyStateOverride g_keys;
MouseStateOverride g_mouse;
// The pointer in window pixels, read once and kept until the next frame or the next mouse event.
bool g_mouseKnown = false;
MouseState g_window;
// The window has changed under the pointer since the pointer last moved over it.
bool g_windowChanged = false;

// The desktop's pointer less the window's place, in window pixels; returns the desktop's buttons.
Uint32 desktopPointer(SDL_Window* w, int& x, int& y) {
  const Uint32 buttons = SDL_GetGlobalMouseState(&x, &y);
  if (w) {
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(w, &wx, &wy);
    x -= wx;
    y -= wy;
  }
  return buttons;
}

// The pointer over the window as the window is now, asked of the display: the X server itself
// where it can be asked, else the desktop's position less the window's place.
void pointerOverWindowNow(SDL_Window* w, int& x, int& y) {
  if (!pointerOverWindowX11(w, x, y)) desktopPointer(w, x, y);
}

// Over the window, the window's own motion events keep SDL's position current whatever moved
// the pointer: a device, a remote desktop or a tool injecting motion, a warp by another client.
// The desktop is asked only when the pointer is outside, where those events stop: on X11 its
// answer is a cache that only raw device motion refreshes, and asking afresh costs a round trip
// to the display. A window that changes under a still pointer brings it no motion, and the last
// event's position is relative to the window as it was: until the pointer moves, the display
// is asked where it is over the window as it is now. The button is the window's own while the
// pointer is over it, whatever the window did.
MouseState readPointer() {
  MouseState m;
  auto* w = static_cast<SDL_Window*>(windowHandle());
  if (w && SDL_GetMouseFocus() == w) {
    m.left = (SDL_GetMouseState(&m.x, &m.y) & SDL_BUTTON_LMASK) != 0;
    if (g_windowChanged) pointerOverWindowNow(w, m.x, m.y);
    return m;
  }
  m.left = (desktopPointer(w, m.x, m.y) & SDL_BUTTON_LMASK) != 0;
  return m;
}
}  // namespace

void forgetMouseState() { g_mouseKnown = false; }

void tellSdlWherePointerIs() {
  auto* w = static_cast<SDL_Window*>(windowHandle());
  if (!g_windowChanged || !w || SDL_GetMouseFocus() != w) return;
  int x = 0, y = 0, seenX = 0, seenY = 0;
  SDL_GetMouseState(&seenX, &seenY);
  pointerOverWindowNow(w, x, y);
  if (x == seenX && y == seenY) return;
  // A warp to where the pointer is moves nothing; SDL takes the position from the motion the
  // display answers with, pumped here so that it is SDL's before the mode changes.
  SDL_WarpMouseInWindow(w, x, y);
  SDL_PumpEvents();
}

void windowChangedUnderPointer() {
  g_windowChanged = true;
  forgetMouseState();
}

void pointerMovedOverWindow() {
  g_windowChanged = false;
  forgetMouseState();
}

bool keyDown(int scancode) {
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return false;
  if (g_keys) return g_keys(scancode);
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  return state && scancode < count && state[scancode] != 0;
}

void setKeyStateOverride(KeyStateOverride state) { g_keys = std::move(state); }

void setMouseStateOverride(MouseStateOverride state) { g_mouse = std::move(state); }

MouseState mouseState() {
  MouseState m;
  if (g_mouse) {
    m = g_mouse();
  } else if (SDL_WasInit(SDL_INIT_VIDEO)) {
    if (!g_mouseKnown) {
      g_window = readPointer();
      g_mouseKnown = true;
    }
    m = g_window;
  }
  if (windowIsOpen()) windowToFrame(currentLetterbox(), frameWidth(), frameHeight(), m.x, m.y, m.x, m.y);
  return m;
}

void warpMouse(int frameX, int frameY) {
  auto* w = static_cast<SDL_Window*>(windowHandle());
  if (!w) return;
  int wx, wy;
  frameToWindow(currentLetterbox(), frameWidth(), frameHeight(), frameX, frameY, wx, wy);
  SDL_WarpMouseInWindow(w, wx, wy);
  // SDL learns of the move from the events it brings: until then the pointer is where it went.
  g_window.left = readPointer().left;
  g_window.x = wx;
  g_window.y = wy;
  g_mouseKnown = true;
}

void showCursor(bool visible) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace plat
