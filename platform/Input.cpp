#include "platform/Input.h"

#include <SDL.h>

#include "platform/Window.h"

namespace plat {
namespace {
KeyStateOverride g_keys;
MouseStateOverride g_mouse;
// The pointer in window pixels, read once and kept until the next frame or the next mouse event.
bool g_mouseKnown = false;
MouseState g_window;

// Over the window, the window's own motion events keep SDL's position current whatever moved
// the pointer: a device, a remote desktop or a tool injecting motion, a warp by another client.
// The desktop is asked only when the pointer is outside, where those events stop: on X11 its
// answer is a cache that only raw device motion refreshes, and asking afresh costs a round trip
// to the display.
MouseState readPointer() {
  MouseState m;
  auto* w = static_cast<SDL_Window*>(windowHandle());
  if (w && SDL_GetMouseFocus() == w) {
    m.left = (SDL_GetMouseState(&m.x, &m.y) & SDL_BUTTON_LMASK) != 0;
    return m;
  }
  m.left = (SDL_GetGlobalMouseState(&m.x, &m.y) & SDL_BUTTON_LMASK) != 0;
  if (w) {
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(w, &wx, &wy);
    m.x -= wx;
    m.y -= wy;
  }
  return m;
}
}  // namespace

void forgetMouseState() { g_mouseKnown = false; }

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
