// The key table, key state by engine number, presses between two reads, pointer visibility,
// wheel and joystick.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/KInput.h"
#include "engine/KPressLatch.h"
#include "engine/KWindowGL.h"
#include "platform/Input.h"
#include "platform/Keys.h"

namespace {

// Replaces the key state for one scope. The destructor clears the override even when a failed
// assertion leaves the test early, so a fake keyboard cannot leak into the next test. It resets to
// none rather than to an earlier override, so these should not be nested.
class KeyOverride {
 public:
  explicit KeyOverride(plat::KeyStateOverride f) { plat::setKeyStateOverride(std::move(f)); }
  ~KeyOverride() { plat::setKeyStateOverride(nullptr); }
};

TEST(KeyTable, IsOneToOneAndTranslatesBack) {
  std::set<uint16_t> codes;
  for (int k = 0; k < 100; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(KeyboardLayout[k].nuvKey, uint32_t(k));
    EXPECT_EQ(KeyboardLayout[k].zero, 0);
    EXPECT_LT(KeyboardLayout[k].code, plat::scan::Count);
    EXPECT_NE(KeyboardLayout[k].code, 0xFF);
    // The set also serves the last loop, which takes a code missing from it as one without an
    // engine key.
    EXPECT_TRUE(codes.insert(KeyboardLayout[k].code).second) << "code used twice";
    EXPECT_EQ(KInput::getNUVKey(KeyboardLayout[k].code), EKeyboardLayout(k));
  }
  // Entry 100 ends the table with code 0xFF, the value that the loop above forbids for real keys.
  EXPECT_EQ(KeyboardLayout[100].nuvKey, 100u);
  EXPECT_EQ(KeyboardLayout[100].code, 0xFF);
  // Every other code has no engine key.
  for (uint32_t code = 0; code < 600; ++code) {
    // The range includes 0xFF, so the end entry's code must not translate to key 100 either.
    if (!codes.count(uint16_t(code))) {
      ASSERT_EQ(KInput::getNUVKey(code), K_VK_ERROR) << code;
    }
  }
}

TEST(KeyTable, KeysMeanWhatTheirNumbersSay) {
  namespace sc = plat::scan;
  // Letters and digits are given as offsets from A and Digit1, so Digit1 + 8 is the 9 key.
  struct Case {
    int key;
    int scancode;
  } cases[] = {
      {0, sc::Left},         {97, sc::F13},     {47, sc::A + 22} /* W */, {75, sc::KeypadDivide},
      {86, sc::Period},      {51, sc::Digit0},  {52, sc::Digit1},         {60, sc::Digit1 + 8},
      {61, sc::Keypad0},     {62, sc::Keypad1}, {24, sc::Escape},         {41, sc::A + 16} /* Q */,
      {5, sc::LeftShift},    {9, sc::LeftCtrl}, {8, sc::RightCtrl},       {15, sc::F1 + 5} /* F6 */,
      {77, sc::Application}, {4, sc::Space},    {7, sc::Return},          {99, sc::PageDown},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyboardLayout[c.key].code, c.scancode) << "key " << c.key;
    EXPECT_EQ(KInput::getNUVKey(uint32_t(c.scancode)), EKeyboardLayout(c.key));
  }
  EXPECT_EQ(KInput::getNUVKey(sc::LeftAlt), K_VK_ERROR);
  EXPECT_EQ(KInput::getNUVKey(0xFF), K_VK_ERROR);
}

TEST(KeyState, KeysOutsideTheTableAreNeverHeld) {
  // With each scancode reported as held, a false answer can come only from the key number being
  // rejected. -1 and 100 lie just outside the table's 0 to 99, and the last value is the lowest
  // int. The two real keys below prove that the override is in force.
  KeyOverride all([](int) { return true; });
  for (int k : {-1, 100, 101, 5000, int(0x80000000u)}) EXPECT_FALSE(KInput::isPressed(EKeyboardLayout(k))) << k;
  EXPECT_TRUE(KInput::isPressed(K_VK_LEFT));
  EXPECT_TRUE(KInput::isPressed(K_VK_NEXT));
}

TEST(KeyState, ReadsThePhysicalKeyOfEachNumber) {
  // P and O are neighbours, so a mapping that is off by one would fail here.
  KeyOverride onlyP([](int scancode) { return scancode == plat::scan::A + 15; });
  EXPECT_TRUE(KInput::isPressed(K_VK_P));
  EXPECT_FALSE(KInput::isPressed(K_VK_O));
}

TEST(KeyState, WaitForKeyReleaseEndsOnReleaseOrQuit) {
  // Static, so the lambda can count without a capture; set to 0 again on each run because a static
  // keeps its value when the test is repeated.
  static int reads = 0;
  reads = 0;
  {
    KeyOverride releasedAfterFive([](int) { return ++reads <= 5; });
    KInput::waitForKeyRelease(K_VK_F6);
    // Reads 1 to 5 say held and the sixth says up, so the wait must stop at the first read that
    // sees the release.
    EXPECT_EQ(reads, 6);
  }
  KeyOverride held([](int) { return true; });
  // Must be set before the wait, which would otherwise never end with the key held, and reset
  // afterwards because the flag is static and outlives this test.
  KWindowGL::_quitGL = true;
  KInput::waitForKeyRelease(K_VK_F6);  // returns although the key stays down
  KWindowGL::_quitGL = false;
}

// A key as the game's reads see it, the events coming in between. Steps: 'd' pressed and held,
// 'h' held with its press not yet taken, 'u' let go, 't' tapped (pressed and let go before any
// read), '|' the events taken, '1' and '0' a read that must see it held or up, 'o' a read of
// other input only.
TEST(PressLatch, APressBetweenTwoReadsIsSeenOnceAndAHeldKeyAsItIs) {
  struct Case {
    const char* what;
    const char* steps;
  } cases[] = {
      {"a tap is held for every read until the events are taken", "t|11|0"},
      {"pumps with no read in between keep it", "t|||1|0"},
      {"two taps in two frames are two presses", "t|1|t|0|1|0"},
      {"a key held reads as held, its release at once", "d|1|1u0|0"},
      {"tapped, then held", "td|1|1|u|0"},
      {"held, then let go and tapped before a read: up once between", "d|1|ut|0|1|0"},
      {"held and read before its press is taken: held throughout", "h1d|1|1|u|0"},
      {"a press that the reads pass over once still counts", "t|o|1|0"},
      {"one that they pass over twice is let go", "t|o|o|0"},
      {"nothing pressed", "|0|o|0"},
  };
  for (const Case& c : cases) {
    KPressLatch latch;
    // held is the key's physical state, and inputRead says whether any input was read since events
    // were last taken. In "t|o|o|0" the first eventsTaken gets false and the next two get true,
    // after which the press is dropped; in "t|||1|0" all three before the read get false, so it
    // survives.
    bool held = false, inputRead = false;
    const std::string steps = c.steps;
    for (size_t i = 0; i < steps.size(); ++i) {
      switch (steps[i]) {
        case 'd':
          held = true;
          latch.press();
          break;
        case 'h': held = true; break;
        case 'u': held = false; break;
        // A tap leaves held untouched: the key is already up again when a read comes, and only the
        // latch remembers it.
        case 't': latch.press(); break;
        case '|':
          latch.eventsTaken(inputRead);
          inputRead = false;
          break;
        case 'o': inputRead = true; break;
        // Here the step is '1' or '0'. Reading the key counts as reading input too, so the next
        // eventsTaken is told of it.
        default:
          inputRead = true;
          EXPECT_EQ(latch.read(held), steps[i] == '1') << c.what << ": step " << i << " of " << steps;
      }
    }
  }
}

TEST(Pointer, ShowAndHideDoNotNest) {
  KInput::initInput(nullptr);
  KInput::hidePointer();
  KInput::hidePointer();
  // A nesting counter would stand at -2 after two hides and need two shows; here a single show
  // brings it back to 0, and a further one does not raise it to 1.
  EXPECT_EQ(KInput::_cursorVis, -1);
  EXPECT_FALSE(KInput::_cursorVisibility);
  KInput::showPointer();
  EXPECT_EQ(KInput::_cursorVis, 0);
  EXPECT_TRUE(KInput::_cursorVisibility);
  KInput::showPointer();
  EXPECT_EQ(KInput::_cursorVis, 0);
}

TEST(Wheel, EachDeltaIsHandedOutOnce) {
  KInput input;
  KInput::setLastWheelValue(-3);
  // Reading takes the delta and leaves 0, so a second read without new motion reports none; the
  // sign is kept.
  EXPECT_EQ(KInput::getWheelValue(), -3);
  EXPECT_EQ(KInput::getWheelValue(), 0);
}

// Enabling is refused for 0, 1 and 7 alike, and buttons and axes still answer with up and 0
// afterwards.
TEST(Joystick, NeverThere) {
  KInput::initInput(nullptr);
  EXPECT_FALSE(KInput::joyEnable(0));
  EXPECT_FALSE(KInput::joyEnable(1));
  EXPECT_FALSE(KInput::joyEnable(7));
  EXPECT_FALSE(KInput::joyButtonN(0, 1));
  EXPECT_EQ(KInput::joyX(1, 0), 0);
}

}  // namespace
