#pragma once
#include <cstdint>

// An input event handed to the game's event callback. Fields the event does not carry are 0,
// except nuvKey, which is 100 (no key) without a key code.
//
// type: 1 mouse moved, 2 button released, 3 button pressed, 8 button pressed as a double click,
// 11 wheel moved, 6 key pressed or repeating, 5 the same press again when the callback left 6
// unhandled, 7 key released.
struct KEvent {
  uint32_t type = 0;
  int32_t mouseX = 0;  // the mouse in game pixels when the event is handled
  int32_t mouseY = 0;
  uint32_t button = 0;  // 1 primary, 2 secondary, 3 tertiary
  int16_t wheel = 0;
  uint8_t character = 0;  // the key's symbol when below 256
  uint32_t keyCode = 0;   // the platform key code (scancode)
  const void* platformEvent = nullptr;
  uint32_t nuvKey = 100;  // an EKeyboardLayout
};
