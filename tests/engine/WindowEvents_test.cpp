// The window's event side: KEvent delivery, the quit keys, the frame cap, the background wait,
// the pointer rule, full-screen switches, and the factory.
#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "engine/KEvent.h"
#include "engine/KGraphicGL.h"
#include "engine/KInput.h"
#include "engine/KMiscTools.h"
#include "engine/KNUV.h"
#include "engine/KWindowGL.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Keys.h"
#include "platform/Window.h"
#include "support/SdlHelpers.h"
#include "support/TestSupport.h"

namespace {

using testsupport::buttonEvent;
using testsupport::keyEvent;
using testsupport::windowEvent;

// The window with its fields in reach.
class TestWindow : public KWindowGL {
 public:
  using KWindowGL::focused;
  using KWindowGL::framePeriod;
  using KWindowGL::fullScreen;
  using KWindowGL::refreshRate;
};

std::vector<KEvent> g_events;
bool g_unhandled = true;  // what the callback answers

bool record(KEvent* e) {
  g_events.push_back(*e);
  return g_unhandled;
}

void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }

// Only the events a test pushes (window 0) count: on a shared X server the pointer and the
// focus move as other tests' windows come and go.
bool pushedOnly(const void* raw) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
  switch (e.type) {
    case SDL_WINDOWEVENT: return e.window.windowID == 0;
    case SDL_MOUSEMOTION: return e.motion.windowID == 0;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return e.button.windowID == 0;
    case SDL_MOUSEWHEEL: return e.wheel.windowID == 0;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return e.key.windowID == 0;
    default: return true;
  }
}

class WindowEvents : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(win.createGameWindow(640, 480, -1, true, "events test"));
    win.setMaxFrameRate(0);
    win.setCallBack(pushedOnly);
    win.processEvents();
    win.setQuit(false);
    win.focused = true;
    g_events.clear();
    g_unhandled = true;
    win.setNUVCallBack(record);
  }
  void TearDown() override {
    plat::setKeyStateOverride(nullptr);
    plat::setMouseStateOverride(nullptr);
  }

  testsupport::MessageRecorder messages;
  TestWindow win;
};

TEST_F(WindowEvents, KeyPressIsOfferedAgainWhenLeftUnhandled) {
  push(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, SDLK_w));
  win.processEvents();
  ASSERT_EQ(g_events.size(), 2u);
  EXPECT_EQ(g_events[0].type, 6u);
  EXPECT_EQ(g_events[1].type, 5u);
  for (const KEvent& e : g_events) {
    EXPECT_EQ(e.nuvKey, uint32_t(K_VK_W));
    EXPECT_EQ(e.keyCode, uint32_t(SDL_SCANCODE_W));
    EXPECT_EQ(e.character, 'w');
    EXPECT_EQ(e.button, 0u);
    ASSERT_NE(e.platformEvent, nullptr);
  }
  g_events.clear();
  g_unhandled = false;
  push(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, SDLK_w));
  win.processEvents();
  ASSERT_EQ(g_events.size(), 1u) << "handled presses are not offered again";
  EXPECT_EQ(g_events[0].type, 6u);
}

TEST_F(WindowEvents, KeyUpCarriesTheEngineKey) {
  push(keyEvent(SDL_KEYUP, SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE));
  push(keyEvent(SDL_KEYUP, SDL_SCANCODE_LALT, SDLK_LALT));
  win.processEvents();  // all pending events in one call
  ASSERT_EQ(g_events.size(), 2u);
  EXPECT_EQ(g_events[0].type, 7u);
  EXPECT_EQ(g_events[0].nuvKey, uint32_t(K_VK_DIVIDE));
  EXPECT_EQ(g_events[1].nuvKey, 100u) << "a key without a number";
  EXPECT_EQ(g_events[1].character, 0) << "symbols from 256 up have no character";
}

TEST_F(WindowEvents, MouseButtonsClicksAndTheRightButtonState) {
  push(buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1));
  push(buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2));
  push(buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 2));
  win.processEvents();
  ASSERT_EQ(g_events.size(), 3u);
  EXPECT_EQ(g_events[0].type, 3u);
  EXPECT_EQ(g_events[1].type, 8u);
  EXPECT_EQ(g_events[2].type, 2u);
  EXPECT_EQ(g_events[1].button, 1u);
  EXPECT_EQ(g_events[1].nuvKey, 100u);
  EXPECT_EQ(g_events[1].keyCode, 0u);

  EXPECT_FALSE(KInput::getRightButtonState());
  push(buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1));
  win.processEvents();
  EXPECT_TRUE(KInput::getRightButtonState());
  EXPECT_EQ(g_events.back().button, 2u);
  push(buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1));
  win.processEvents();
  EXPECT_FALSE(KInput::getRightButtonState());
}

TEST_F(WindowEvents, MotionAndWheel) {
  plat::setMouseStateOverride([] { return plat::MouseState{12, 34, false}; });
  SDL_Event m{};
  m.type = SDL_MOUSEMOTION;
  push(m);
  SDL_Event w{};
  w.type = SDL_MOUSEWHEEL;
  w.wheel.y = 2;
  push(w);
  win.processEvents();
  ASSERT_EQ(g_events.size(), 2u);
  EXPECT_EQ(g_events[0].type, 1u);
  EXPECT_EQ(g_events[0].mouseX, 12);
  EXPECT_EQ(g_events[0].mouseY, 34);
  EXPECT_EQ(g_events[1].type, 11u);
  EXPECT_EQ(g_events[1].wheel, 2);
  EXPECT_EQ(KInput::getWheelValue(), 2);
  EXPECT_EQ(KInput::getWheelValue(), 0);
  // Without a callback the wheel is still recorded.
  win.setNUVCallBack(nullptr);
  w.wheel.y = -1;
  push(w);
  win.processEvents();
  EXPECT_EQ(KInput::getWheelValue(), -1);
}

TEST_F(WindowEvents, ClosingOrQuittingSetsTheQuitFlag) {
  push(windowEvent(SDL_WINDOWEVENT_CLOSE));
  win.processEvents();
  EXPECT_TRUE(win.isQuit());
  win.setQuit(false);
  SDL_Event q{};
  q.type = SDL_QUIT;
  push(q);
  win.processEvents();
  EXPECT_TRUE(win.isQuit());
  win.setQuit(false);
  std::raise(SIGTERM);  // SDL turns it into a quit event
  win.processEvents();
  EXPECT_TRUE(win.isQuit());
}

// The game's polled reads of the buttons and keys, fed by pushed events: what the reads see in
// each frame, a frame being one pump of the events and the reads after it.
struct PolledInput {
  const char* what;
  SDL_Event down, up;
  bool (*read)();
};
const PolledInput kPolled[] = {
    {"the left button", buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1),
     buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1), KInput::getLeftButtonState},
    {"the right button", buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1),
     buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1), KInput::getRightButtonState},
    {"Esc", keyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE),
     keyEvent(SDL_KEYUP, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), [] { return KInput::isPressed(K_VK_ESCAPE); }},
    {"P", keyEvent(SDL_KEYDOWN, SDL_SCANCODE_P, SDLK_p), keyEvent(SDL_KEYUP, SDL_SCANCODE_P, SDLK_p),
     [] { return KInput::isPressed(K_VK_P); }},
};

// A tap (a touchpad's click, a key let go at once) whose press and release come in one pump:
// every read of the next frame sees it held, the frame after it up. Two taps in two frames are
// two presses; frames that read nothing (no tick ran) leave a tap for the first that reads.
TEST_F(WindowEvents, APressAndItsReleaseInOnePumpAreReadAsOnePress) {
  plat::setMouseStateOverride([] { return plat::MouseState{5, 5, false}; });
  plat::setKeyStateOverride([](int) { return false; });
  for (const PolledInput& in : kPolled) {
    SCOPED_TRACE(in.what);
    push(in.down);
    push(in.up);
    win.processEvents();
    EXPECT_TRUE(in.read());
    EXPECT_TRUE(in.read()) << "a second read in the same frame";
    win.processEvents();
    EXPECT_FALSE(in.read()) << "the frame after";

    const bool seen[] = {true, false, true, false};
    for (size_t frame = 0; frame < 4; ++frame) {
      if (frame < 2) {
        push(in.down);
        push(in.up);
      }
      win.processEvents();
      EXPECT_EQ(in.read(), seen[frame]) << "two taps, frame " << frame;
    }

    push(in.down);
    push(in.up);
    for (int frame = 0; frame < 5; ++frame) win.processEvents();
    EXPECT_TRUE(in.read()) << "after five frames that read nothing";
    win.processEvents();
    EXPECT_FALSE(in.read());
  }
}

// Pressed and held, a key or button reads held in every frame, and up as soon as it is let go.
TEST_F(WindowEvents, AHeldPressReadsAsHeldAndItsReleaseAtOnce) {
  bool held = false;
  plat::setMouseStateOverride([&held] { return plat::MouseState{5, 5, held}; });
  plat::setKeyStateOverride([&held](int) { return held; });
  for (const PolledInput& in : kPolled) {
    SCOPED_TRACE(in.what);
    held = true;
    // The keyboard's state and the mouse's can run ahead of the events; the right button is
    // the window's own, from its events.
    if (in.read != KInput::getRightButtonState) {
      EXPECT_TRUE(in.read()) << "held before its event is taken";
    }
    push(in.down);
    for (int frame = 0; frame < 3; ++frame) {
      win.processEvents();
      EXPECT_TRUE(in.read()) << "frame " << frame;
    }
    held = false;
    push(in.up);
    win.processEvents();
    EXPECT_FALSE(in.read());
    win.processEvents();
    EXPECT_FALSE(in.read());
  }
}

// A tap on a key that the frames after it never read (the screen does not look at it) is let go,
// and a later screen that reads the key does not see it.
TEST_F(WindowEvents, ATapThatTheReadsPassOverIsLetGo) {
  plat::setMouseStateOverride([] { return plat::MouseState{5, 5, false}; });
  plat::setKeyStateOverride([](int) { return false; });
  push(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE));
  push(keyEvent(SDL_KEYUP, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE));
  for (int frame = 0; frame < 2; ++frame) {
    win.processEvents();
    EXPECT_FALSE(KInput::getLeftButtonState());
  }
  win.processEvents();
  EXPECT_FALSE(KInput::isPressed(K_VK_ESCAPE));
}

// A screen hands over to the next (forgetWaitingClicks) between the presses of a double-click:
// its later presses are not the new screen's, held or tapped, until a press starts a new count;
// every press of a count begun on the screen is its own; a button held across stays held.
TEST_F(WindowEvents, TheLaterPressesOfADoubleClickBegunBeforeAHandOverAreNotTheNextScreens) {
  bool held = false;
  plat::setMouseStateOverride([&held] { return plat::MouseState{5, 5, held}; });
  enum Act { Press, Release, Tap, Frame };
  struct Step {
    bool handOver;  // before the step
    Act act;
    Uint8 clicks;
    bool reads;  // what the button reads after it
  };
  // clang-format off
  const Step steps[] = {
      {false, Press, 1, true},  {false, Release, 1, false},
      {true, Press, 2, false},  {false, Frame, 0, false}, {false, Release, 2, false},  // the double-click's second
      {false, Press, 3, false}, {false, Release, 3, false},                             // and its third
      {false, Tap, 4, false},   {false, Frame, 0, false},
      {false, Press, 1, true},  {false, Release, 1, false},                             // a new count
      {false, Press, 2, true},  {false, Release, 2, false},                             // on one screen
      {false, Tap, 3, true},    {false, Frame, 0, false},
      {false, Press, 1, true},  {true, Frame, 0, true},   {false, Release, 1, false},  // held across
      {true, Tap, 2, false},    {false, Frame, 0, false},
  };
  // clang-format on
  const struct {
    const char* what;
    Uint8 button;
    bool (*read)();
  } buttons[] = {{"left", SDL_BUTTON_LEFT, KInput::getLeftButtonState},
                 {"right", SDL_BUTTON_RIGHT, KInput::getRightButtonState}};
  for (const auto& b : buttons) {
    for (size_t i = 0; i < sizeof steps / sizeof steps[0]; ++i) {
      const Step& s = steps[i];
      SCOPED_TRACE(std::string(b.what) + " button, step " + std::to_string(i));
      if (s.handOver) KInput::forgetWaitingClicks();
      if (s.act == Press || s.act == Tap) push(buttonEvent(SDL_MOUSEBUTTONDOWN, b.button, s.clicks));
      if (s.act == Release || s.act == Tap) push(buttonEvent(SDL_MOUSEBUTTONUP, b.button, s.clicks));
      held = s.act == Press || (s.act == Frame && held);
      win.processEvents();
      EXPECT_EQ(b.read(), s.reads);
    }
  }
}

TEST_F(WindowEvents, RawCallbackCanConsumeEvents) {
  win.setCallBack(
      [](const void* raw) { return pushedOnly(raw) && static_cast<const SDL_Event*>(raw)->type != SDL_KEYUP; });
  push(keyEvent(SDL_KEYUP, SDL_SCANCODE_A, SDLK_a));
  push(buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1));
  push(windowEvent(SDL_WINDOWEVENT_CLOSE));
  win.processEvents();
  ASSERT_EQ(g_events.size(), 1u);
  EXPECT_EQ(g_events[0].type, 2u);
  EXPECT_TRUE(win.isQuit());
}

// The keyboard as the player's fingers leave it: the scancodes in `held`. A press or a release
// is also the key-down or key-up event SDL makes of it, with the Ctrl keys held then as its
// modifiers.
std::vector<int> held;
void holdTheKeysHeld() {
  plat::setKeyStateOverride([](int sc) { return std::find(held.begin(), held.end(), sc) != held.end(); });
}
void sendKey(Uint32 type, int sc, bool repeat = false) {
  SDL_Event e = keyEvent(type, SDL_Scancode(sc), SDL_GetKeyFromScancode(SDL_Scancode(sc)));
  for (int k : held)
    e.key.keysym.mod |= k == plat::scan::LeftCtrl ? KMOD_LCTRL : k == plat::scan::RightCtrl ? KMOD_RCTRL : 0;
  e.key.repeat = repeat ? 1 : 0;
  push(e);
}
void pressKey(int sc) {
  held.push_back(sc);
  sendKey(SDL_KEYDOWN, sc);
}
void releaseKey(int sc) {
  held.erase(std::remove(held.begin(), held.end(), sc), held.end());
  sendKey(SDL_KEYUP, sc);
}
void releaseAllKeys() {
  while (!held.empty()) releaseKey(held.back());
}
const int kQ = plat::scan::A + 16;

// Q pressed while either Ctrl or the menu key is held, or one of those while Q is held, quits;
// Q alone, a modifier alone or another modifier does not, nor anything while the window lacks
// the focus.
TEST_F(WindowEvents, QuitKeysNeedTheFocus) {
  holdTheKeysHeld();
  namespace sc = plat::scan;
  struct Case {
    std::vector<int> keys;  // pressed in this order
    bool quits;
  } cases[] = {
      // clang-format off
      {{sc::LeftCtrl, kQ}, true},
      {{sc::RightCtrl, kQ}, true},
      {{sc::Application, kQ}, true},
      {{kQ, sc::LeftCtrl}, true},
      {{kQ, sc::Application}, true},
      {{kQ}, false},
      {{sc::LeftCtrl}, false},
      {{sc::LeftAlt, kQ}, false},
      // clang-format on
  };
  for (const Case& c : cases)
    for (bool focused : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.keys.size() << " keys, first " << c.keys[0] << ", focused " << focused);
      win.focused = focused;
      win.setQuit(false);
      for (int k : c.keys) {
        pressKey(k);
        win.processEvents();
      }
      EXPECT_EQ(win.isQuit(), c.quits && focused);
      releaseAllKeys();
      win.processEvents();
    }
  win.focused = true;
  win.setQuit(false);
}

// A Ctrl+Q pressed and released between two frames is taken from its key-down event, though
// the keyboard's state never shows it.
TEST_F(WindowEvents, CtrlQBetweenTwoFramesQuits) {
  plat::setKeyStateOverride([](int) { return false; });
  auto key = [](Uint32 type, SDL_Scancode sc, SDL_Keycode sym, Uint16 mod) {
    SDL_Event e = keyEvent(type, sc, sym);
    e.key.keysym.mod = mod;
    return e;
  };
  struct Case {
    Uint16 mod;
    SDL_Scancode sc;
    bool focused, quits;
  } cases[] = {
      // clang-format off
      {KMOD_LCTRL, SDL_SCANCODE_Q, true, true},
      {KMOD_RCTRL, SDL_SCANCODE_Q, true, true},
      {KMOD_NONE, SDL_SCANCODE_Q, true, false},
      {KMOD_LALT, SDL_SCANCODE_Q, true, false},
      {KMOD_LCTRL, SDL_SCANCODE_W, true, false},
      {KMOD_LCTRL, SDL_SCANCODE_Q, false, false},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mod " << c.mod << ", scancode " << c.sc << ", focused " << c.focused);
    win.setQuit(false);
    win.focused = c.focused;
    push(key(SDL_KEYDOWN, SDL_SCANCODE_LCTRL, SDLK_LCTRL, c.mod));
    push(key(SDL_KEYDOWN, c.sc, SDL_GetKeyFromScancode(c.sc), c.mod));
    push(key(SDL_KEYUP, c.sc, SDL_GetKeyFromScancode(c.sc), c.mod));
    push(key(SDL_KEYUP, SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_NONE));
    win.processEvents();
    EXPECT_EQ(win.isQuit(), c.quits);
  }
  win.focused = true;
  win.setQuit(false);
  plat::setKeyStateOverride(nullptr);
}

// Keys the player has bound for the match never make the quit chord, pressed in either order or
// Q pressed and released between two frames: with up on Q, or shoot on a Ctrl or the menu key,
// play goes on. A chord of keys none of which is bound still quits, and with no keys bound
// (outside a match) every chord does.
TEST_F(WindowEvents, ThePlayersOwnKeysNeverQuit) {
  holdTheKeysHeld();
  namespace sc = plat::scan;
  struct Case {
    std::vector<EKeyboardLayout> bound;
    int modifier;
    bool quits;
  } cases[] = {
      {{}, sc::LeftCtrl, true},
      {{K_VK_Q, K_VK_DOWN, K_VK_LEFT, K_VK_RIGHT, K_VK_L_CONTROL, K_VK_Z}, sc::LeftCtrl, false},
      {{K_VK_Q}, sc::RightCtrl, false},
      {{K_VK_Q}, sc::Application, false},
      {{K_VK_L_CONTROL}, sc::LeftCtrl, false},
      {{K_VK_L_CONTROL}, sc::RightCtrl, true},
      {{K_VK_R_CONTROL}, sc::RightCtrl, false},
      {{K_VK_MENU}, sc::Application, false},
      {{K_VK_MENU}, sc::LeftCtrl, true},
      {{K_VK_UP, K_VK_X}, sc::Application, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bound.size() << " keys bound, chord with scancode " << c.modifier);
    KInput::setPlayerKeys(c.bound.data(), int(c.bound.size()));
    for (bool qFirst : {false, true}) {
      win.setQuit(false);
      pressKey(qFirst ? kQ : c.modifier);
      win.processEvents();
      pressKey(qFirst ? c.modifier : kQ);
      win.processEvents();
      EXPECT_EQ(win.isQuit(), c.quits) << (qFirst ? "Q, then the modifier" : "the modifier, then Q");
      releaseAllKeys();
      win.processEvents();
    }
    // Q pressed and released between two frames, the modifier held: the Ctrl keys as the
    // key-down event says, the menu key as the keyboard's state.
    win.setQuit(false);
    pressKey(c.modifier);
    pressKey(kQ);
    releaseKey(kQ);
    win.processEvents();
    EXPECT_EQ(win.isQuit(), c.quits) << "between two frames";
    releaseAllKeys();
    win.processEvents();
  }
  KInput::setPlayerKeys(nullptr, 0);
  win.setQuit(false);
}

// The chord is a fresh press. The player's Q and modifier, still held as the match ends and the
// bound keys are cleared, make it on no frame after, nor with their repeats, nor with one of them
// pressed again while the other is still held from the match; once both have been let go, a
// fresh chord quits.
TEST_F(WindowEvents, KeysHeldAsTheMatchEndsNeverQuit) {
  holdTheKeysHeld();
  namespace sc = plat::scan;
  enum Kind { Frame, Press, Release, Repeat };
  struct Step {
    Kind kind;
    bool modifier;  // the step's key: the modifier, else Q
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;  // each taken in a frame of its own
    bool quits;               // at the last step, never before it
  } cases[] = {
      {"frames pass", {{Frame, false}, {Frame, false}, {Frame, false}}, false},
      {"Q repeats", {{Repeat, false}, {Repeat, false}}, false},
      {"the modifier repeats", {{Repeat, true}}, false},
      {"Q pressed again, the modifier held since the match", {{Release, false}, {Press, false}}, false},
      {"the modifier pressed again, Q held since the match", {{Release, true}, {Press, true}}, false},
      {"both let go, then pressed", {{Release, false}, {Release, true}, {Press, true}, {Press, false}}, true},
      {"both pressed again, one at a time", {{Release, false}, {Press, false}, {Release, true}, {Press, true}}, true},
  };
  const struct {
    int scancode;
    EKeyboardLayout key;
  } modifiers[] = {{sc::LeftCtrl, K_VK_L_CONTROL}, {sc::RightCtrl, K_VK_R_CONTROL}, {sc::Application, K_VK_MENU}};
  for (const auto& m : modifiers)
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << ", modifier scancode " << m.scancode);
      const EKeyboardLayout bound[] = {K_VK_Q, m.key};
      KInput::setPlayerKeys(bound, 2);
      win.setQuit(false);
      pressKey(m.scancode);
      win.processEvents();
      pressKey(kQ);
      win.processEvents();
      ASSERT_FALSE(win.isQuit()) << "the player's own keys in the match";
      KInput::setPlayerKeys(nullptr, 0);  // the match ends with both keys held
      win.processEvents();
      ASSERT_FALSE(win.isQuit()) << "the first frame after the match";
      for (size_t i = 0; i < c.steps.size(); ++i) {
        const int key = c.steps[i].modifier ? m.scancode : kQ;
        switch (c.steps[i].kind) {
          case Frame: break;
          case Press: pressKey(key); break;
          case Release: releaseKey(key); break;
          case Repeat: sendKey(SDL_KEYDOWN, key, true); break;
        }
        win.processEvents();
        EXPECT_EQ(win.isQuit(), c.quits && i + 1 == c.steps.size()) << "step " << i;
      }
      releaseAllKeys();
      win.processEvents();
    }
  win.setQuit(false);
}

// A modifier that no binding gives the player, held as a match's keys are bound or as the match
// ends, makes the chord with a fresh Q: only the keys of the binding that ends stay the player's.
TEST_F(WindowEvents, AModifierThatIsNobodysHeldAsTheBindingChangesQuitsWithAFreshQ) {
  holdTheKeysHeld();
  namespace sc = plat::scan;
  const EKeyboardLayout matchKeys[] = {K_VK_UP, K_VK_DOWN, K_VK_LEFT, K_VK_RIGHT, K_VK_X, K_VK_Z};
  for (int modifier : {sc::LeftCtrl, sc::RightCtrl, sc::Application})
    for (bool matchStarts : {true, false}) {
      SCOPED_TRACE(testing::Message() << "modifier scancode " << modifier
                                      << (matchStarts ? ", as the match starts" : ", as the match ends"));
      KInput::setPlayerKeys(matchStarts ? nullptr : matchKeys, matchStarts ? 0 : 6);
      win.setQuit(false);
      pressKey(modifier);
      win.processEvents();
      KInput::setPlayerKeys(matchStarts ? matchKeys : nullptr, matchStarts ? 6 : 0);
      win.processEvents();
      EXPECT_FALSE(win.isQuit());
      pressKey(kQ);
      win.processEvents();
      EXPECT_TRUE(win.isQuit());
      releaseAllKeys();
      win.processEvents();
    }
  KInput::setPlayerKeys(nullptr, 0);
  win.setQuit(false);
}

// Outside a match no key is bound, and a change of screen changes nothing: a modifier held since
// an earlier screen makes the chord with a fresh Q. Keys held while the window lacked the focus
// (the chord went to the window that had it) make none as it comes back, until one is pressed
// again.
TEST_F(WindowEvents, OutsideAMatchOnlyAFreshPressQuits) {
  holdTheKeysHeld();
  namespace sc = plat::scan;
  pressKey(sc::LeftCtrl);
  for (int frame = 0; frame < 3; ++frame) win.processEvents();
  EXPECT_FALSE(win.isQuit());
  pressKey(kQ);
  win.processEvents();
  EXPECT_TRUE(win.isQuit()) << "Ctrl held from an earlier frame, then Q";
  releaseAllKeys();
  win.processEvents();

  win.setQuit(false);
  win.focused = false;
  pressKey(sc::LeftCtrl);
  pressKey(kQ);
  win.processEvents();
  EXPECT_FALSE(win.isQuit()) << "without the focus";
  push(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  for (int frame = 0; frame < 3; ++frame) win.processEvents();
  EXPECT_TRUE(win.hasFocus());
  EXPECT_FALSE(win.isQuit()) << "held as the focus came back";
  releaseKey(kQ);
  pressKey(kQ);
  win.processEvents();
  EXPECT_TRUE(win.isQuit()) << "Q pressed again";
  releaseAllKeys();
  win.processEvents();
  win.setQuit(false);
}

// A clock that moves one millisecond at every reading, and further when a test says so.
std::atomic<uint64_t> g_fakeNow{1000};
uint64_t fakeClock() { return g_fakeNow++; }

// The fake clock behind the game's counter for one test.
struct FakeClock {
  FakeClock() {
    plat::setClockSource(fakeClock);
    KMiscTools::initMilliseconds();
  }
  ~FakeClock() {
    plat::setClockSource(nullptr);
    KMiscTools::initMilliseconds();
  }
};

// Time passing in the background, on the fake clock: another thread pushes ticks, one at a time,
// each once the last was handled. A tick handled after the flip has taken its frame time comes
// while the flip waits in the background: the clock leaps a minute and the window gets the
// focus back.
constexpr uint64_t kMinute = 60000;
std::atomic<int> g_ticksPending{0};
uint32_t g_frameTimeBefore = 0;
bool g_waited = false;

bool tickInTheBackground(const void* raw) {
  if (static_cast<const SDL_Event*>(raw)->type != SDL_USEREVENT) return pushedOnly(raw);
  if (KWindowGL::frameTime != g_frameTimeBefore && !g_waited) {
    g_waited = true;
    g_fakeNow += kMinute;
    SDL_Event focus = windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_PushEvent(&focus);
  }
  --g_ticksPending;
  return false;
}

// Flips while the ticks come; true when the flip waited in the background.
bool flipWithTicks(TestWindow& win, bool waitWhileInactive) {
  g_frameTimeBefore = KWindowGL::frameTime;
  g_waited = false;
  win.setCallBack(tickInTheBackground);
  std::atomic<bool> flipped{false};
  // Ten thousand ticks handled one by one take as many event rounds: only a wait does that, and
  // a wait none of them ended is closed rather than left hanging.
  std::thread ticks([&flipped] {
    for (int pushed = 0; !flipped; SDL_Delay(1)) {
      if (g_ticksPending != 0) continue;
      ++g_ticksPending;
      SDL_Event tick{};
      tick.type = SDL_USEREVENT;
      if (++pushed > 10000) tick = windowEvent(SDL_WINDOWEVENT_CLOSE);
      SDL_PushEvent(&tick);
    }
  });
  win.flipBackBuffer(waitWhileInactive, true);
  flipped = true;
  ticks.join();
  g_frameTimeBefore = KWindowGL::frameTime;
  win.processEvents();  // the last tick, if it is still queued
  win.setCallBack(pushedOnly);
  return g_waited;
}

TEST_F(WindowEvents, BackgroundWaitHoldsTheClock) {
  FakeClock clock;
  win.flipBackBuffer(false, true);  // the first presentation has set-up work of its own
  push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  win.processEvents();
  ASSERT_FALSE(win.hasFocus());

  // Not waiting: returns at once though in the background.
  EXPECT_FALSE(flipWithTicks(win, false)) << "waited in the background";
  EXPECT_FALSE(win.hasFocus());

  // Waiting: returns with the focus back, and the minute spent in the background is not on the
  // game's clock, though the clock under it moved by that minute and more.
  const uint64_t source0 = g_fakeNow;
  const uint32_t game0 = KMiscTools::getMilliseconds();
  EXPECT_TRUE(flipWithTicks(win, true)) << "did not wait for the focus";
  const uint32_t gameWait = KMiscTools::getMilliseconds() - game0;
  const uint64_t sourceMoved = g_fakeNow - source0;
  EXPECT_TRUE(win.hasFocus());
  ASSERT_GT(sourceMoved, kMinute);
  EXPECT_GE(sourceMoved - gameWait, kMinute) << "the time in the background does not count";
}

TEST_F(WindowEvents, BackgroundWaitEndsOnQuit) {
  push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  push(windowEvent(SDL_WINDOWEVENT_CLOSE));
  win.flipBackBuffer(true, true);  // returns: the close sets the quit flag
  EXPECT_TRUE(win.isQuit());
}

TEST_F(WindowEvents, FrameCapWaitsOutThePeriodOnly) {
  win.setMaxFrameRate(100);
  EXPECT_EQ(win.framePeriod, 10u);
  win.setMaxFrameRate(30);
  EXPECT_EQ(win.framePeriod, 33u);
  win.setMaxFrameRate(0);
  EXPECT_EQ(win.framePeriod, 0u);
  win.setMaxFrameRate(-5);
  EXPECT_EQ(win.framePeriod, 0u);
  win.setMaxFrameRate(100);

  // Times on the fake clock only: they count its readings, whatever the machine's speed.
  FakeClock clock;
  win.flipBackBuffer(false, false);
  uint32_t last = KWindowGL::frameTime;

  g_fakeNow += 3;  // 3 ms after the last flip: waits the period out, and stops at its end
  win.flipBackBuffer(false, false);
  EXPECT_GE(KWindowGL::frameTime - last, 10u);
  EXPECT_LE(KWindowGL::frameTime - last, 14u);

  last = KWindowGL::frameTime;
  g_fakeNow += 25;  // 25 ms after: no wait, only the flip's own readings
  uint64_t reads = g_fakeNow;
  win.flipBackBuffer(false, false);
  EXPECT_LE(g_fakeNow - reads, 4u);
  EXPECT_LE(KWindowGL::frameTime - last, 25u + (g_fakeNow - reads));

  win.setMaxFrameRate(0);  // no cap: no wait even right after a flip
  reads = g_fakeNow;
  win.flipBackBuffer(false, false);
  EXPECT_LE(g_fakeNow - reads, 3u);
}

TEST_F(WindowEvents, PointerHiddenOverTheWindowOnceItLeft) {
  static plat::MouseState mouse{10, 10, false};
  plat::setMouseStateOverride([] { return mouse; });
  KInput::showPointer();
  win.flipBackBuffer(false, true);
  EXPECT_EQ(KInput::_cursorVis, 0) << "shown while the game wants it";
  mouse = {-5, 10, false};
  win.flipBackBuffer(false, true);
  EXPECT_EQ(KInput::_cursorVis, 0) << "shown outside";
  EXPECT_FALSE(KInput::_cursorVisibility);
  mouse = {300, 200, false};
  win.flipBackBuffer(false, true);
  EXPECT_EQ(KInput::_cursorVis, -1) << "hidden over the window from now on";
  KInput::showPointer();
}

TEST(FullScreen, SwitchingKeepsPicturesAndMapsTheMouse) {
  testsupport::MessageRecorder messages;
  TestWindow win;
  ASSERT_TRUE(win.createGameWindow(640, 480, -1, true, "full screen test"));
  win.setMaxFrameRate(0);
  void* handle = win.getWindowHandle();
  EXPECT_TRUE(win.getRectangleTexCap()) << "Mesa offers rectangle textures";
  EXPECT_TRUE(win.getAccelerationCap());
  const unsigned char texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
  auto draw = [&] {
    win.setWorldView(0, 0, 0, 1, true);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, tex);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2i(200, 200);
    glTexCoord2f(1, 0);
    glVertex2i(232, 200);
    glTexCoord2f(1, 1);
    glVertex2i(232, 232);
    glTexCoord2f(0, 1);
    glVertex2i(200, 232);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    std::vector<unsigned char> px(32 * 32 * 4);
    EXPECT_TRUE(plat::readFrame(200, 200, 32, 32, px.data()));
    KGraphicGL::nuv_glUnbindTexture();
    return px;
  };
  std::vector<unsigned char> before = draw();
  win.flipBackBuffer(false, true);

  win.toggleFullScreen(true);
  EXPECT_TRUE(win.fullScreen);
  EXPECT_TRUE(plat::isFullScreen());
  win.toggleFullScreen(true);  // already there: nothing
  EXPECT_EQ(win.getWindowHandle(), handle);
  EXPECT_EQ(draw(), before);
  win.flipBackBuffer(false, true);
  ASSERT_TRUE(testsupport::pollUntil([&win] {
    win.processEvents();
    return plat::currentLetterbox().scaled;
  }));
  plat::Letterbox lb = plat::currentLetterbox();
  plat::setMouseStateOverride([lb] { return plat::MouseState{lb.x + lb.w / 2, lb.y + lb.h / 4, false}; });
  EXPECT_EQ(KInput::getMouseX(), 320);
  EXPECT_EQ(KInput::getMouseY(), 120);
  plat::setMouseStateOverride(nullptr);
  EXPECT_EQ(win.getWindowWidth(), 640) << "the game keeps its own size";

  win.toggleFullScreen(false);
  EXPECT_FALSE(plat::isFullScreen());
  EXPECT_EQ(draw(), before);
  EXPECT_EQ(win.getWindowHandle(), handle);
  EXPECT_TRUE(messages.messages.empty());
}

TEST(FullScreen, StartingFullScreenThenWindowed) {
  testsupport::MessageRecorder messages;
  TestWindow win;
  ASSERT_TRUE(win.createGameWindow(800, 600, -1, false, "start full screen"));
  EXPECT_TRUE(win.fullScreen);
  win.setMaxFrameRate(0);
  win.flipBackBuffer(false, true);
  win.toggleFullScreen(false);
  EXPECT_FALSE(win.fullScreen);
  win.setWorldView(0, 0, 0, 1, true);
  win.flipBackBuffer(false, true);
  EXPECT_EQ(plat::frameWidth(), 800);
}

TEST(WindowOpen, NoWindowMeansFalseAndAMessage) {
  testsupport::MessageRecorder messages;
  TestWindow win;
  EXPECT_TRUE(win.hasFocus()) << "without a window";
  EXPECT_FALSE(win.createGameWindow(0, 480, -1, true, "no window"));
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].second, "could not create window");
  EXPECT_EQ(win.getWindowHandle(), nullptr);
  // Nothing runs on a missing context.
  win.setWorldView(0, 0, 0, 1, true);
  win.flipBackBuffer(true, true);
  EXPECT_FALSE(win.saveBackBuffer("/tmp/never.tga", 2, 0, 0));
}

TEST(WindowOpen, FailedSaveShowsTheExportAlert) {
  testsupport::MessageRecorder messages;
  TestWindow win;
  ASSERT_TRUE(win.createGameWindow(640, 480, -1, true, "save failure"));
  EXPECT_FALSE(win.saveBackBuffer("/nonexistent-folder/x/shot.tga", 2, 0, 0));
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].first.rfind("GraphicsExportDoExport error ", 0), 0u);
  EXPECT_EQ(messages.messages[0].second, "can't do export");
  EXPECT_FALSE(win.saveBackBuffer("/tmp/plonder-format.tga", 4, 0, 0)) << "formats are 0 to 3";
}

TEST(Factory, MakesWindowsAndPicturesAndTakesAReplacement) {
  testsupport::MessageRecorder messages;
  KWindow* w = KNUV::createKWindow(K_OPENGL, true);
  ASSERT_NE(dynamic_cast<KWindowGL*>(w), nullptr);
  delete w;

  struct Recording : KGraphicGL {
    bool loadPicture(const char* path, bool hiQuality, bool hasAlpha) override {
      loads.push_back(std::string(path) + (hiQuality ? " hi" : "") + (hasAlpha ? " alpha" : ""));
      return false;
    }
    std::vector<std::string> loads;
  };
  KNUV::setGraphicFactory([] { return new Recording(); });
  KGraphic* g = KNUV::createKGraphic("/data/ball.tga");
  auto* r = dynamic_cast<Recording*>(g);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->loads, std::vector<std::string>{"/data/ball.tga hi alpha"});
  delete g;
  KNUV::setGraphicFactory(nullptr);
  g = KNUV::createKGraphic();
  EXPECT_EQ(dynamic_cast<Recording*>(g), nullptr);
  EXPECT_EQ(g->getWidth(), 0.0f);
  delete g;
}

}  // namespace
