/*
 * Checks at compile time that the key numbers in Keys.h equal SDL's scancodes; it produces no code
 * to run. A wrong number, or an SDL with other values, stops the build here instead of binding
 * keys to the wrong positions. A new constant in Keys.h needs its own check here.
 */
#include "platform/Keys.h"

#include <SDL.h>

namespace plat {
namespace scan {
// Runs without a constant for each key are checked at both ends: A is 4, so Z must be 4 + 25 = 29.
static_assert(A == SDL_SCANCODE_A && SDL_SCANCODE_Z == A + 25, "letters");
// Zero follows nine in scancode order: 1 is 30, 9 is 38 and 0 is 39.
static_assert(Digit1 == SDL_SCANCODE_1 && SDL_SCANCODE_9 == Digit1 + 8 && Digit0 == SDL_SCANCODE_0, "digits");
static_assert(Return == SDL_SCANCODE_RETURN && Escape == SDL_SCANCODE_ESCAPE, "return, escape");
static_assert(Backspace == SDL_SCANCODE_BACKSPACE && Tab == SDL_SCANCODE_TAB && Space == SDL_SCANCODE_SPACE, "");
static_assert(Minus == SDL_SCANCODE_MINUS && Equals == SDL_SCANCODE_EQUALS, "");
static_assert(LeftBracket == SDL_SCANCODE_LEFTBRACKET && RightBracket == SDL_SCANCODE_RIGHTBRACKET, "");
static_assert(Backslash == SDL_SCANCODE_BACKSLASH && Semicolon == SDL_SCANCODE_SEMICOLON, "");
static_assert(Apostrophe == SDL_SCANCODE_APOSTROPHE && Grave == SDL_SCANCODE_GRAVE, "");
static_assert(Comma == SDL_SCANCODE_COMMA && Period == SDL_SCANCODE_PERIOD && Slash == SDL_SCANCODE_SLASH, "");
// F13 is checked by itself because it does not continue the run: F12 is 69, F13 is 104.
static_assert(F1 == SDL_SCANCODE_F1 && SDL_SCANCODE_F12 == F1 + 11 && F13 == SDL_SCANCODE_F13, "function keys");
static_assert(ScrollLock == SDL_SCANCODE_SCROLLLOCK && NumLock == SDL_SCANCODE_NUMLOCKCLEAR, "");
static_assert(Insert == SDL_SCANCODE_INSERT && Home == SDL_SCANCODE_HOME && PageUp == SDL_SCANCODE_PAGEUP, "");
static_assert(Delete == SDL_SCANCODE_DELETE && End == SDL_SCANCODE_END && PageDown == SDL_SCANCODE_PAGEDOWN, "");
static_assert(Right == SDL_SCANCODE_RIGHT && Left == SDL_SCANCODE_LEFT, "");
static_assert(Down == SDL_SCANCODE_DOWN && Up == SDL_SCANCODE_UP, "");
static_assert(KeypadDivide == SDL_SCANCODE_KP_DIVIDE && KeypadMultiply == SDL_SCANCODE_KP_MULTIPLY, "");
static_assert(KeypadMinus == SDL_SCANCODE_KP_MINUS && KeypadPlus == SDL_SCANCODE_KP_PLUS, "");
// Same order as the digit row: keypad 1 is 89, 9 is 97 and 0 is 98.
static_assert(Keypad1 == SDL_SCANCODE_KP_1 && SDL_SCANCODE_KP_9 == Keypad1 + 8 && Keypad0 == SDL_SCANCODE_KP_0, "");
static_assert(KeypadPeriod == SDL_SCANCODE_KP_PERIOD && KeypadClear == SDL_SCANCODE_KP_CLEAR, "");
static_assert(Application == SDL_SCANCODE_APPLICATION, "");
static_assert(LeftCtrl == SDL_SCANCODE_LCTRL && LeftShift == SDL_SCANCODE_LSHIFT, "");
static_assert(LeftAlt == SDL_SCANCODE_LALT && LeftGui == SDL_SCANCODE_LGUI, "");
static_assert(RightCtrl == SDL_SCANCODE_RCTRL && RightShift == SDL_SCANCODE_RSHIFT, "");
static_assert(RightAlt == SDL_SCANCODE_RALT && RightGui == SDL_SCANCODE_RGUI, "");
// Count is an exclusive bound, so the highest valid scancode is 511.
static_assert(Count == SDL_NUM_SCANCODES, "");
}  // namespace scan
}  // namespace plat
