/*
 * Answers the game's polled questions about keys and mouse from two sources: the platform's live
 * state, and presses that the window's event handler reports between reads. Those presses go into
 * one latch per key or button, and a read combines the latch with the live state. All state is
 * static, so every user shares it. Before each round of events eventsTaken must run, as it tells
 * the latches whether the game has read since the last round. The quit chord is judged apart from
 * the latches, using live state and the record of the player's bound keys.
 */
#include "engine/KInput.h"

#include "engine/KMiscTools.h"
#include "engine/KWindowGL.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "platform/Input.h"
#include "platform/Keys.h"

namespace sc = plat::scan;

// clang-format off
#define KEY(k, code) {uint32_t(k), uint16_t(code), 0}
// isHeld uses the key number as an index here, so entry i must describe key i:
// KeyboardLayout[K_VK_F3] carries F1 + 2. A new key needs its entry at the same place as in the
// enum. Digit 0 and keypad 0 have codes of their own, as the runs of codes start at 1.
const KeyboardLayoutEntry KeyboardLayout[101] = {
    KEY(K_VK_LEFT, sc::Left), KEY(K_VK_UP, sc::Up), KEY(K_VK_DOWN, sc::Down), KEY(K_VK_RIGHT, sc::Right),
    KEY(K_VK_SPACE, sc::Space),
    KEY(K_VK_L_SHIFT, sc::LeftShift), KEY(K_VK_R_SHIFT, sc::RightShift),
    KEY(K_VK_RETURN, sc::Return),
    KEY(K_VK_R_CONTROL, sc::RightCtrl), KEY(K_VK_L_CONTROL, sc::LeftCtrl),
    KEY(K_VK_F1, sc::F1), KEY(K_VK_F2, sc::F1 + 1), KEY(K_VK_F3, sc::F1 + 2), KEY(K_VK_F4, sc::F1 + 3),
    KEY(K_VK_F5, sc::F1 + 4), KEY(K_VK_F6, sc::F1 + 5), KEY(K_VK_F7, sc::F1 + 6), KEY(K_VK_F8, sc::F1 + 7),
    KEY(K_VK_F9, sc::F1 + 8), KEY(K_VK_F10, sc::F1 + 9), KEY(K_VK_F11, sc::F1 + 10), KEY(K_VK_F12, sc::F1 + 11),
    KEY(K_VK_BACK, sc::Backspace),
    KEY(K_VK_TAB, sc::Tab),
    KEY(K_VK_ESCAPE, sc::Escape),
    KEY(K_VK_A, sc::A), KEY(K_VK_B, sc::A + 1), KEY(K_VK_C, sc::A + 2), KEY(K_VK_D, sc::A + 3),
    KEY(K_VK_E, sc::A + 4), KEY(K_VK_F, sc::A + 5), KEY(K_VK_G, sc::A + 6), KEY(K_VK_H, sc::A + 7),
    KEY(K_VK_I, sc::A + 8), KEY(K_VK_J, sc::A + 9), KEY(K_VK_K, sc::A + 10), KEY(K_VK_L, sc::A + 11),
    KEY(K_VK_M, sc::A + 12), KEY(K_VK_N, sc::A + 13), KEY(K_VK_O, sc::A + 14), KEY(K_VK_P, sc::A + 15),
    KEY(K_VK_Q, sc::A + 16), KEY(K_VK_R, sc::A + 17), KEY(K_VK_S, sc::A + 18), KEY(K_VK_T, sc::A + 19),
    KEY(K_VK_U, sc::A + 20), KEY(K_VK_V, sc::A + 21), KEY(K_VK_W, sc::A + 22), KEY(K_VK_X, sc::A + 23),
    KEY(K_VK_Y, sc::A + 24), KEY(K_VK_Z, sc::A + 25),
    KEY(K_VK_0, sc::Digit0), KEY(K_VK_1, sc::Digit1), KEY(K_VK_2, sc::Digit1 + 1), KEY(K_VK_3, sc::Digit1 + 2),
    KEY(K_VK_4, sc::Digit1 + 3), KEY(K_VK_5, sc::Digit1 + 4), KEY(K_VK_6, sc::Digit1 + 5),
    KEY(K_VK_7, sc::Digit1 + 6), KEY(K_VK_8, sc::Digit1 + 7), KEY(K_VK_9, sc::Digit1 + 8),
    KEY(K_VK_NUM0, sc::Keypad0), KEY(K_VK_NUM1, sc::Keypad1), KEY(K_VK_NUM2, sc::Keypad1 + 1),
    KEY(K_VK_NUM3, sc::Keypad1 + 2), KEY(K_VK_NUM4, sc::Keypad1 + 3), KEY(K_VK_NUM5, sc::Keypad1 + 4),
    KEY(K_VK_NUM6, sc::Keypad1 + 5), KEY(K_VK_NUM7, sc::Keypad1 + 6), KEY(K_VK_NUM8, sc::Keypad1 + 7),
    KEY(K_VK_NUM9, sc::Keypad1 + 8),
    KEY(K_VK_MULTIPLY, sc::KeypadMultiply), KEY(K_VK_ADD, sc::KeypadPlus), KEY(K_VK_SUBTRACT, sc::KeypadMinus),
    KEY(K_VK_DECIMAL, sc::KeypadPeriod), KEY(K_VK_DIVIDE, sc::KeypadDivide), KEY(K_VK_CLEAR, sc::KeypadClear),
    KEY(K_VK_MENU, sc::Application),
    KEY(K_VK_L_WIN, sc::LeftGui), KEY(K_VK_R_WIN, sc::RightGui),
    KEY(K_VK_NUMLOCK, sc::NumLock),
    KEY(K_VK_SCROLL, sc::ScrollLock),
    KEY(K_VK_OEM_1, sc::Semicolon), KEY(K_VK_OEM_PLUS, sc::Equals), KEY(K_VK_OEM_COMMA, sc::Comma),
    KEY(K_VK_OEM_MINUS, sc::Minus), KEY(K_VK_OEM_PERIOD, sc::Period), KEY(K_VK_OEM_2, sc::Slash),
    KEY(K_VK_OEM_3, sc::Grave), KEY(K_VK_OEM_4, sc::LeftBracket), KEY(K_VK_OEM_5, sc::Backslash),
    KEY(K_VK_OEM_6, sc::RightBracket), KEY(K_VK_OEM_7, sc::Apostrophe),
    KEY(K_VK_END, sc::End), KEY(K_VK_HOME, sc::Home), KEY(K_VK_DEL, sc::Delete), KEY(K_VK_INSERT, sc::Insert),
    KEY(K_VK_F13, sc::F13),
    KEY(K_VK_PRIOR, sc::PageUp), KEY(K_VK_NEXT, sc::PageDown),
    KEY(K_VK_ERROR, 0xFF),
};
// clang-format on
#undef KEY

bool KInput::_rbuttonstate = false;
bool KInput::_cursorVisibility = true;
int KInput::_cursorVis = 0;
void* KInput::_hwnd = nullptr;
int16_t KInput::_lastWheelValue = 0;
bool KInput::joystick[2] = {false, false};
bool KInput::_playerKeys[K_VK_ERROR] = {};
bool KInput::_heldAcrossBinding[K_VK_ERROR] = {};
KPressLatch KInput::_presses[K_VK_ERROR + 2];
bool KInput::_inputRead = false;
bool KInput::_countBeganBeforeHandOver[2] = {false, false};
bool KInput::_leftPressOfEarlierScreen = false;

namespace {
// Key numbers come from a file: anything outside the table is no key.
bool inTable(EKeyboardLayout key) { return key >= 0 && key < K_VK_ERROR; }
// Buttons 1 (left) and 2 (right) as 0 and 1; -1 for any other.
int buttonIndex(int button) { return button == 1 || button == 2 ? button - 1 : -1; }
}  // namespace

// The wheel value is shared by all objects, so making or destroying any KInput drops a wheel
// movement not yet read.
KInput::KInput() { _lastWheelValue = 0; }
KInput::~KInput() { _lastWheelValue = 0; }

bool KInput::isHeld(EKeyboardLayout key) { return inTable(key) && plat::keyDown(KeyboardLayout[key].code); }

bool KInput::isPressed(EKeyboardLayout key) {
  if (!inTable(key)) return false;
  // Set for a key found up as well: what counts for eventsTaken is that the game looked, not what
  // it saw.
  _inputRead = true;
  return _presses[key].read(isHeld(key));
}

void KInput::notePress(EKeyboardLayout key) {
  if (inTable(key)) _presses[key].press();
}

// Example: forgetWaitingClicks sets the flag, then the second press of a double-click comes with
// clicks 2. The flag stays set and the press is not latched. The next press with clicks 1 clears
// the flag and is latched as usual.
void KInput::noteButtonPress(int button, int clicks) {
  const int b = buttonIndex(button);
  if (b < 0) return;
  // A press that starts a count is the screen's; a later press of the count is the screen's
  // only when the count began on it.
  if (clicks <= 1) _countBeganBeforeHandOver[b] = false;
  // Set before the early return below, because the left button is polled from the mouse:
  // getLeftButtonState needs this mark to hide a press that the latch never received.
  if (b == 0) _leftPressOfEarlierScreen = _countBeganBeforeHandOver[0];
  if (_countBeganBeforeHandOver[b]) return;
  // Reached only by presses that belong to this screen, so the right button needs no such mark.
  if (b == 1) _rbuttonstate = true;
  _presses[kLeftButtonPress + b].press();
}

void KInput::noteButtonRelease(int button) {
  if (button == 1) _leftPressOfEarlierScreen = false;
  if (button == 2) _rbuttonstate = false;
}

// One flag serves all latches, so reading any single key or button counts as a look at every one.
// It is passed on before it is cleared, ready for the next round.
void KInput::eventsTaken() {
  for (KPressLatch& p : _presses) p.eventsTaken(_inputRead);
  _inputRead = false;
}

void KInput::forgetPresses() {
  for (KPressLatch& p : _presses) p.forget();
  _inputRead = false;
  // Cleared here but set in forgetWaitingClicks: after this call even a press with clicks 2 counts
  // as the new window's own.
  _countBeganBeforeHandOver[0] = _countBeganBeforeHandOver[1] = _leftPressOfEarlierScreen = false;
}

// Only the two buttons are forgotten; key presses go on waiting. The flags can be set without
// checking for a click in progress, since the next press with clicks 1 clears its own.
void KInput::forgetWaitingClicks() {
  _presses[kLeftButtonPress].forget();
  _presses[kRightButtonPress].forget();
  _countBeganBeforeHandOver[0] = _countBeganBeforeHandOver[1] = true;
}

// An unknown code stops the search at index 100, so the answer is K_VK_ERROR, which the other
// methods reject through inTable.
EKeyboardLayout KInput::getNUVKey(uint32_t code) {
  int i = 0;
  while (i < K_VK_ERROR && KeyboardLayout[i].code != code) ++i;
  return EKeyboardLayout(KeyboardLayout[i].nuvKey);
}

void KInput::waitForKeyRelease(EKeyboardLayout key) {
  // The keyboard state only changes as events are taken, so take them while waiting.
  while (isHeld(key) && !KWindowGL::_quitGL) {
    // Checked on each pass, so that a key kept down cannot hold up the end of the program.
    if (plat::takeQuitSignal()) KWindowGL::_quitGL = true;
    // A negative result leads to a short sleep, which keeps the wait from spinning; after any
    // other result the next event is taken at once.
    if (kmProcessEvents() < 0) plat::sleepMilliseconds(1);
  }
}

int KInput::getMouseX() { return plat::mouseState().x; }
int KInput::getMouseY() { return plat::mouseState().y; }
bool KInput::getLeftButtonState() {
  _inputRead = true;
  // The button's state is the mouse's own; a release that never came as an event still ends
  // a press that is not this screen's.
  const bool held = plat::mouseState().left;
  if (!held) _leftPressOfEarlierScreen = false;
  return _presses[kLeftButtonPress].read(held && !_leftPressOfEarlierScreen);
}

bool KInput::getRightButtonState() {
  _inputRead = true;
  return _presses[kRightButtonPress].read(_rbuttonstate);
}

// Reading uses the value up: a second read gives 0 until setLastWheelValue is called again.
int KInput::getWheelValue() {
  int v = _lastWheelValue;
  _lastWheelValue = 0;
  return v;
}

// Replaces the waiting value and does not add to it.
void KInput::setLastWheelValue(int16_t delta) { _lastWheelValue = delta; }

namespace {
// setPlayerKeys updates _heldAcrossBinding for these keys alone, so a key added to
// quitChordPressed must be listed here too.
const EKeyboardLayout kQuitChordKeys[] = {K_VK_Q, K_VK_L_CONTROL, K_VK_R_CONTROL, K_VK_MENU};

// A key of the quit chord that may take part in it: not the player's, and not held since the
// bound keys changed (a chord held as a match ends was the player's, pressed for the match).
bool chordKeyFree(EKeyboardLayout key) { return !KInput::isPlayerKey(key) && !KInput::_heldAcrossBinding[key]; }
bool freeChordKeyHeld(EKeyboardLayout key) { return chordKeyFree(key) && KInput::isHeld(key); }
}  // namespace

// The held marks are worked out first, while _playerKeys still describes the old binding. Example:
// Q was bound and is down as the match ends, so its mark is set and Q cannot start the chord until
// keyReleased. The mark also survives further binding changes for as long as the key stays down.
void KInput::setPlayerKeys(const EKeyboardLayout* keys, int count) {
  // A key of the chord that the binding now ending gave the player, still held, stays his
  // until released; a key that was nobody's (a Ctrl held as a match starts) stays free.
  for (EKeyboardLayout key : kQuitChordKeys)
    _heldAcrossBinding[key] = (_playerKeys[key] || _heldAcrossBinding[key]) && isHeld(key);
  for (bool& bound : _playerKeys) bound = false;
  for (int i = 0; keys && i < count; ++i)
    if (inTable(keys[i])) _playerKeys[keys[i]] = true;
}

bool KInput::isPlayerKey(EKeyboardLayout key) { return inTable(key) && _playerKeys[key]; }

// Each Ctrl is judged separately: with the left one bound to the player, Q with the right one
// still quits. When Ctrl or the menu key is the fresh press, the two Ctrl flags are not consulted
// and only Q has to be held.
bool KInput::quitChordPressed(EKeyboardLayout key, bool leftCtrl, bool rightCtrl) {
  switch (key) {
    case K_VK_Q:
      return chordKeyFree(K_VK_Q) && ((leftCtrl && chordKeyFree(K_VK_L_CONTROL)) ||
                                      (rightCtrl && chordKeyFree(K_VK_R_CONTROL)) || freeChordKeyHeld(K_VK_MENU));
    case K_VK_L_CONTROL:
    case K_VK_R_CONTROL:
    case K_VK_MENU: return chordKeyFree(key) && freeChordKeyHeld(K_VK_Q);
    default: return false;
  }
}

void KInput::keyReleased(EKeyboardLayout key) {
  if (inTable(key)) _heldAcrossBinding[key] = false;
}

// The count moves between 0 and -1, so the platform is called only on a real change: from -1 the
// loop runs once, from 0 not at all. hidePointer mirrors this.
void KInput::showPointer() {
  _cursorVisibility = true;
  while (_cursorVis < 0) {
    plat::showCursor(true);
    ++_cursorVis;
  }
}

void KInput::hidePointer() {
  _cursorVisibility = false;
  while (_cursorVis >= 0) {
    plat::showCursor(false);
    --_cursorVis;
  }
}

void KInput::mousePointerTo(int x, int y) { plat::warpMouse(x, y); }

void KInput::initInput(void* window) {
  _hwnd = window;
  // The count is set to shown without a platform call, so the next hidePointer makes exactly one
  // hide call.
  _cursorVis = 0;
  joystick[0] = joystick[1] = false;
  forgetPresses();
}

bool KInput::joyEnable(int n) { return n >= 0 && n < 2 && joystick[n]; }
void KInput::joyDisable(int n) {
  if (n >= 0 && n < 2) joystick[n] = false;
}
// Fixed answers from here on: no direction, no button, axes at 0, and a wait that returns at once.
// Code that polls a joystick sees one at rest.
bool KInput::joyLeft(int) { return false; }
bool KInput::joyRight(int) { return false; }
bool KInput::joyUp(int) { return false; }
bool KInput::joyDown(int) { return false; }
bool KInput::joyButtonN(int, int) { return false; }
int KInput::joyX(int, int) { return 0; }
int KInput::joyY(int, int) { return 0; }
void KInput::RescanJoysticks() {}
void KInput::joyWaitForJoyButtonUp(int, int) {}

void KInput::displayMouse() {}
void KInput::freeMouse() {}
void KInput::clipPointer(bool) {}

void KInput::generateMouse() {
  // The built-in pointer image, kept in host byte order; nothing draws it.
  static uint32_t pointer[16 * 16] = {};
  for (uint32_t& px : pointer) px = KMiscTools::flipUnsignedLong(px);
}
