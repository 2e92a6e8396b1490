#pragma once
// Polled keyboard and mouse state. Tests replace either with a state of their own.
#include <functional>

namespace plat {

// Whether the key at this scancode is held (SDL's keyboard state, kept current as events are
// taken). Scancodes outside SDL's range are never held.
bool keyDown(int scancode);

// Replaces the keyboard state; an empty function restores SDL's.
using KeyStateOverride = std::function<bool(int scancode)>;
void setKeyStateOverride(KeyStateOverride state);

struct MouseState {
  int x = 0, y = 0;   // position
  bool left = false;  // left button held
};

// The mouse in frame pixels (the game's pixels), mapped back through the letterbox; may lie
// outside the frame. Over the window it is where the window's events last put it; outside the
// window, and without one, it is the desktop's.
MouseState mouseState();

// Makes the next mouseState read the pointer afresh. Each frame and each mouse event call it; in
// between, the position read last stands.
void forgetMouseState();

// Replaces the mouse with a state in window pixels (still mapped through the letterbox); an
// empty function restores the real mouse.
using MouseStateOverride = std::function<MouseState()>;
void setMouseStateOverride(MouseStateOverride state);

// Moves the pointer to a frame pixel (through the letterbox into the window).
void warpMouse(int frameX, int frameY);

void showCursor(bool visible);

}  // namespace plat
