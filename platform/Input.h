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
// window, without one, and over a window that has changed since the pointer last moved, it is
// the desktop's.
MouseState mouseState();

// Makes the next mouseState read the pointer afresh. Each frame and each mouse event call it; in
// between, the position read last stands.
void forgetMouseState();

// The window changed size, place or mode, or gained the focus: a pointer that has not moved
// since brings no motion event, and the window's last one is relative to the window as it was.
// Until the pointer moves over the window again, the display is asked where it is.
void windowChangedUnderPointer();
// A motion event of the window that moved the pointer: its position is the pointer's again.
void pointerMovedOverWindow();
// SDL puts the pointer back where it last saw it in the window when the window's mode changes;
// after a change under a still pointer that is the wrong place. Tells SDL the right one, before
// a change of mode.
void tellSdlWherePointerIs();

// Replaces the mouse with a state in window pixels (still mapped through the letterbox); an
// empty function restores the real mouse.
using MouseStateOverride = std::function<MouseState()>;
void setMouseStateOverride(MouseStateOverride state);

// Moves the pointer to a frame pixel (through the letterbox into the window).
void warpMouse(int frameX, int frameY);

void showCursor(bool visible);

}  // namespace plat
