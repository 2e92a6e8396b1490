#pragma once
#include <cstdint>

#include "engine/KPressLatch.h"

// The engine's key numbers. The key-binding file stores them, so each keeps its meaning (a
// physical key of a desktop keyboard, Windows-style names) whatever the keyboard layout.
// clang-format off
enum EKeyboardLayout : int32_t {
  K_VK_LEFT = 0, K_VK_UP, K_VK_DOWN, K_VK_RIGHT,
  K_VK_SPACE,
  K_VK_L_SHIFT, K_VK_R_SHIFT,
  K_VK_RETURN,
  K_VK_R_CONTROL, K_VK_L_CONTROL,
  K_VK_F1, K_VK_F2, K_VK_F3, K_VK_F4, K_VK_F5, K_VK_F6,
  K_VK_F7, K_VK_F8, K_VK_F9, K_VK_F10, K_VK_F11, K_VK_F12,
  K_VK_BACK,
  K_VK_TAB,
  K_VK_ESCAPE,
  K_VK_A, K_VK_B, K_VK_C, K_VK_D, K_VK_E, K_VK_F, K_VK_G, K_VK_H, K_VK_I, K_VK_J, K_VK_K, K_VK_L, K_VK_M,
  K_VK_N, K_VK_O, K_VK_P, K_VK_Q, K_VK_R, K_VK_S, K_VK_T, K_VK_U, K_VK_V, K_VK_W, K_VK_X, K_VK_Y, K_VK_Z,
  K_VK_0, K_VK_1, K_VK_2, K_VK_3, K_VK_4, K_VK_5, K_VK_6, K_VK_7, K_VK_8, K_VK_9,
  K_VK_NUM0, K_VK_NUM1, K_VK_NUM2, K_VK_NUM3, K_VK_NUM4,
  K_VK_NUM5, K_VK_NUM6, K_VK_NUM7, K_VK_NUM8, K_VK_NUM9,
  K_VK_MULTIPLY, K_VK_ADD, K_VK_SUBTRACT, K_VK_DECIMAL, K_VK_DIVIDE, K_VK_CLEAR,
  K_VK_MENU,
  K_VK_L_WIN, K_VK_R_WIN,
  K_VK_NUMLOCK,
  K_VK_SCROLL,
  K_VK_OEM_1,       // ;
  K_VK_OEM_PLUS,    // =
  K_VK_OEM_COMMA,   // ,
  K_VK_OEM_MINUS,   // -
  K_VK_OEM_PERIOD,  // .
  K_VK_OEM_2,       // /
  K_VK_OEM_3,       // `
  K_VK_OEM_4,       // [
  K_VK_OEM_5,       // backslash
  K_VK_OEM_6,       // ]
  K_VK_OEM_7,       // '
  K_VK_END,
  K_VK_HOME,
  K_VK_DEL,
  K_VK_INSERT,
  K_VK_F13,
  K_VK_PRIOR,  // page up
  K_VK_NEXT,   // page down
  K_VK_ERROR,  // 100: no key
};
// clang-format on

// One entry of the key table: an engine key and the platform key code (a scancode) it is bound to.
struct KeyboardLayoutEntry {
  uint32_t nuvKey;
  uint16_t code;
  uint16_t zero;
};

// 101 entries in key order; the last (no key, code 0xFF) ends every search. No code occurs twice.
extern const KeyboardLayoutEntry KeyboardLayout[101];

// Polled input as static operations: keys by engine number, the mouse in game pixels, the
// pointer's visibility, and a joystick interface that reports no joystick.
class KInput {
 public:
  KInput();
  ~KInput();

  // The game's reads: held, or pressed since the reads last looked (KPressLatch), so that a
  // tap between two frames or two ticks is not lost.
  static bool isPressed(EKeyboardLayout key);
  static EKeyboardLayout getNUVKey(uint32_t code);
  // Waits until the key is up, taking events meanwhile; also ends when the game is quitting.
  static void waitForKeyRelease(EKeyboardLayout key);

  // Held now, as the keyboard's state says: for the engine's own checks (the quit and
  // screenshot chords), which must not take a press the game has yet to read.
  static bool isHeld(EKeyboardLayout key);

  // The window's event handler tells of each press (a key-down that is not a repeat; buttons
  // 1 left, 2 right, with the platform's click count), of each button's release, and of each
  // time it is about to take events.
  static void notePress(EKeyboardLayout key);
  static void noteButtonPress(int button, int clicks = 1);
  static void noteButtonRelease(int button);
  static void eventsTaken();
  // No press waits any more: a new window starts afresh.
  static void forgetPresses();
  // A screen hands over to the next: a click made on the one before, released and still
  // waiting for a read, is not the next one's. A button held now still reads held. The later
  // presses of a double-click begun before the hand-over are not the next screen's either:
  // each reads up, from its press to its release, until a press starts a new click count.
  static void forgetWaitingClicks();

  static int getMouseX();
  static int getMouseY();
  // Read as isPressed reads the keys: held, or pressed since the reads last looked.
  static bool getLeftButtonState();
  static bool getRightButtonState();
  static int getWheelValue();
  static void setLastWheelValue(int16_t delta);

  // The keys the player has bound for the match being played (none outside one): the quit
  // chords leave them out, so a player holding his own keys never ends the program. Keys
  // outside 0..99 are not taken; a null list or a count of 0 binds none. The chord's keys that
  // the binding now ending gave the player, held as the bound keys change, take no part in it
  // either until they are released (a key that was nobody's, a Ctrl held as a match starts, does).
  static void setPlayerKeys(const EKeyboardLayout* keys, int count);
  static bool isPlayerKey(EKeyboardLayout key);
  // The quit chord, Q with either Ctrl or the menu key, made by a fresh press: a key-down (not a
  // repeat) of `key`, one of the chord's keys, while the other is held. Ctrl as the event
  // carried it, the menu key (no modifier to the platform) and Q as held now. Keys the player
  // has bound, and the player's keys held since the bound keys last changed, take no part in it.
  static bool quitChordPressed(EKeyboardLayout key, bool leftCtrl, bool rightCtrl);
  // A key went up: pressed again, it takes part in the quit chord.
  static void keyReleased(EKeyboardLayout key);

  static void showPointer();
  static void hidePointer();
  static void mousePointerTo(int x, int y);
  static void initInput(void* window);

  static bool joyEnable(int n);
  static void joyDisable(int n);
  static bool joyLeft(int n);
  static bool joyRight(int n);
  static bool joyUp(int n);
  static bool joyDown(int n);
  static bool joyButtonN(int n, int button);
  static int joyX(int n, int axis);
  static int joyY(int n, int axis);
  static void RescanJoysticks();
  static void joyWaitForJoyButtonUp(int n, int button);

  // The software pointer is never drawn.
  static void displayMouse();
  static void freeMouse();
  static void clipPointer(bool on);
  static void generateMouse();

  static bool _rbuttonstate;
  static bool _cursorVisibility;  // what the program asked for last: shown (true) or hidden
  static int _cursorVis;          // 0 shown, -1 hidden
  static void* _hwnd;
  static int16_t _lastWheelValue;
  static bool joystick[2];
  static bool _playerKeys[K_VK_ERROR];
  static bool _heldAcrossBinding[K_VK_ERROR];  // the player's, held as the binding ended, not released since
  // The keys by number, then the left and the right button.
  static constexpr int kLeftButtonPress = K_VK_ERROR, kRightButtonPress = K_VK_ERROR + 1;
  static KPressLatch _presses[K_VK_ERROR + 2];
  static bool _inputRead;  // the game read a key or button since the events were last taken
  // Per button, left then right: the click count going on began before the last hand-over.
  static bool _countBeganBeforeHandOver[2];
  // A left press of such a count is held now. (The right button's state is the window's own,
  // from its events, and such a press never sets it.)
  static bool _leftPressOfEarlierScreen;
};
