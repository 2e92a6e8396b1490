#include "platform/Input.h"

#include <SDL.h>

#include "platform/Window.h"

namespace plat {
namespace {
KeyStateOverride g_keys;
MouseStateOverride g_mouse;
// The pointer's desktop position costs a round trip to the display: read once and kept until
// the next frame or the next mouse event.
bool g_desktopMouseKnown = false;
int g_desktopX = 0, g_desktopY = 0;
bool g_desktopLeft = false;
}  // namespace

void forgetMouseState() { g_desktopMouseKnown = false; }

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
    // The desktop position minus the window's: the pointer may be outside the window.
    if (!g_desktopMouseKnown) {
      Uint32 buttons = SDL_GetGlobalMouseState(&g_desktopX, &g_desktopY);
      g_desktopLeft = (buttons & SDL_BUTTON_LMASK) != 0;
      g_desktopMouseKnown = true;
    }
    m.x = g_desktopX;
    m.y = g_desktopY;
    m.left = g_desktopLeft;
    if (auto* w = static_cast<SDL_Window*>(windowHandle())) {
      int wx = 0, wy = 0;
      SDL_GetWindowPosition(w, &wx, &wy);
      m.x -= wx;
      m.y -= wy;
    }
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
  forgetMouseState();
}

void showCursor(bool visible) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace plat
