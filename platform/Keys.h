#pragma once
// Physical key positions (SDL scancodes, which are the USB keyboard usage numbers) that the
// engine's key numbers are bound to. Keys.cpp checks every value against SDL's own names.
#include <cstdint>

namespace plat {
namespace scan {
constexpr uint16_t A = 4;        // B..Z follow in order up to 29
constexpr uint16_t Digit1 = 30;  // 2..9 follow; 0 comes after 9
constexpr uint16_t Digit0 = 39;
constexpr uint16_t Return = 40;
constexpr uint16_t Escape = 41;
constexpr uint16_t Backspace = 42;
constexpr uint16_t Tab = 43;
constexpr uint16_t Space = 44;
constexpr uint16_t Minus = 45;
constexpr uint16_t Equals = 46;
constexpr uint16_t LeftBracket = 47;
constexpr uint16_t RightBracket = 48;
constexpr uint16_t Backslash = 49;
constexpr uint16_t Semicolon = 51;
constexpr uint16_t Apostrophe = 52;
constexpr uint16_t Grave = 53;
constexpr uint16_t Comma = 54;
constexpr uint16_t Period = 55;
constexpr uint16_t Slash = 56;
constexpr uint16_t F1 = 58;  // F2..F12 follow up to 69
constexpr uint16_t ScrollLock = 71;
constexpr uint16_t Insert = 73;
constexpr uint16_t Home = 74;
constexpr uint16_t PageUp = 75;
constexpr uint16_t Delete = 76;
constexpr uint16_t End = 77;
constexpr uint16_t PageDown = 78;
constexpr uint16_t Right = 79;
constexpr uint16_t Left = 80;
constexpr uint16_t Down = 81;
constexpr uint16_t Up = 82;
constexpr uint16_t NumLock = 83;
constexpr uint16_t KeypadDivide = 84;
constexpr uint16_t KeypadMultiply = 85;
constexpr uint16_t KeypadMinus = 86;
constexpr uint16_t KeypadPlus = 87;
constexpr uint16_t Keypad1 = 89;  // keypad 2..9 follow; keypad 0 comes after 9
constexpr uint16_t Keypad0 = 98;
constexpr uint16_t KeypadPeriod = 99;
constexpr uint16_t Application = 101;
constexpr uint16_t F13 = 104;
constexpr uint16_t KeypadClear = 216;
constexpr uint16_t LeftCtrl = 224;
constexpr uint16_t LeftShift = 225;
constexpr uint16_t LeftAlt = 226;
constexpr uint16_t LeftGui = 227;
constexpr uint16_t RightCtrl = 228;
constexpr uint16_t RightShift = 229;
constexpr uint16_t RightAlt = 230;
constexpr uint16_t RightGui = 231;
constexpr uint16_t Count = 512;  // every scancode is below this
}  // namespace scan
}  // namespace plat
