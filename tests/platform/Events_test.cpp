// SDL events translated for the engine, and the replaceable keyboard and mouse state.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/Events.h"
#include "platform/Input.h"
#include "platform/Keys.h"
#include "platform/Window.h"
#include "support/SdlHelpers.h"

namespace {

// Checks the platform layer's events and input through its public calls. Translation works on
// hand-filled SDL_Event values and needs no window, whereas the pump, letterbox and warp tests
// open a window first and close it at the end. The raw event handler and the key and mouse
// overrides outlive the call that sets them, so a test that installs one puts nullptr back before
// it ends.
plat::Event translated(const SDL_Event& e) {
  plat::Event ev;
  plat::translateEvent(&e, ev);
  return ev;
}

TEST(Events, TranslatesWhatTheEngineReads) {
  SDL_Event e = testsupport::buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1);
  plat::Event ev = translated(e);
  EXPECT_EQ(ev.kind, plat::Event::MouseDown);
  // SDL numbers the middle button 2 and the right one 3, the reverse of what is expected here, so
  // copying SDL's number through would fail this check and the next.
  EXPECT_EQ(ev.button, 2) << "right is the secondary button";
  EXPECT_EQ(translated(testsupport::buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 1)).button, 3);
  EXPECT_EQ(translated(testsupport::buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1)).button, 1);
  EXPECT_EQ(translated(testsupport::buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2)).clicks, 2);

  SDL_Event w{};
  w.type = SDL_MOUSEWHEEL;
  w.wheel.y = 3;
  // Flipped means SDL reports the wheel with its sign reversed, so 3 has to come out as -3.
  w.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  EXPECT_EQ(translated(w).wheel, -3);

  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.scancode = SDL_SCANCODE_W;
  k.key.keysym.sym = SDLK_w;
  k.key.repeat = 1;
  ev = translated(k);
  EXPECT_EQ(ev.kind, plat::Event::KeyDown);
  // W is the 22nd letter after A, and scancodes run in alphabetical order.
  EXPECT_EQ(ev.scancode, int(plat::scan::A) + 22);
  EXPECT_EQ(ev.keysym, 'w');
  EXPECT_TRUE(ev.repeat);
  EXPECT_EQ(static_cast<const SDL_Event*>(ev.sdlEvent())->key.keysym.scancode, SDL_SCANCODE_W);

  SDL_Event q{};
  q.type = SDL_QUIT;
  EXPECT_EQ(translated(q).kind, plat::Event::Close);
  SDL_Event c{};
  c.type = SDL_WINDOWEVENT;
  c.window.event = SDL_WINDOWEVENT_CLOSE;
  EXPECT_EQ(translated(c).kind, plat::Event::Close);
  c.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  EXPECT_EQ(translated(c).kind, plat::Event::FocusLost);
  c.window.event = SDL_WINDOWEVENT_MOVED;
  EXPECT_EQ(translated(c).kind, plat::Event::Other);
}

TEST(Events, PumpHandsEachPendingEventToTheHandlerInOrder) {
  plat::WindowSpec spec;
  spec.title = "events test";
  ASSERT_TRUE(plat::openWindow(spec)) << plat::lastWindowError();
  plat::Event ev;
  // Events queued by opening the window are drained before the handler is set.
  while (plat::pollEvent(ev)) {
  }
  // Static storage lets the lambda below use the list without capturing it; clearing it keeps a
  // repeated run in the same process from seeing old entries.
  static std::vector<int> seen;
  seen.clear();
  plat::setRawEventHandler([](const plat::Event& e) {
    if (e.kind == plat::Event::KeyUp) seen.push_back(e.scancode);
  });
  for (SDL_Scancode s : {SDL_SCANCODE_A, SDL_SCANCODE_B, SDL_SCANCODE_C}) {
    SDL_Event k{};
    k.type = SDL_KEYUP;
    k.key.keysym.scancode = s;
    ASSERT_EQ(SDL_PushEvent(&k), 1);
  }
  // A result of 0 keeps the loop going, so all three key-ups must be delivered before the pump
  // first returns anything else.
  while (plat::pumpOneEvent() == 0) {
  }
  EXPECT_EQ(seen, (std::vector<int>{SDL_SCANCODE_A, SDL_SCANCODE_B, SDL_SCANCODE_C}));
  // Waiting sees a pending event without taking it.
  SDL_Event k{};
  k.type = SDL_KEYUP;
  k.key.keysym.scancode = SDL_SCANCODE_D;
  ASSERT_EQ(SDL_PushEvent(&k), 1);
  EXPECT_TRUE(plat::waitForEvent(0));
  // Cleared after the wait: had waiting already delivered D, it would be lost here and the check
  // below would fail.
  seen.clear();
  while (plat::pumpOneEvent() == 0) {
  }
  EXPECT_EQ(seen, std::vector<int>{SDL_SCANCODE_D});
  plat::setRawEventHandler(nullptr);
  plat::closeWindow();
}

TEST(Input, KeyStateCanBeReplacedAndStaysInRange) {
  plat::setKeyStateOverride([](int scancode) { return scancode == plat::scan::F13; });
  EXPECT_TRUE(plat::keyDown(plat::scan::F13));
  EXPECT_FALSE(plat::keyDown(plat::scan::Escape));
  EXPECT_FALSE(plat::keyDown(-1));
  EXPECT_FALSE(plat::keyDown(plat::scan::Count));
  plat::setKeyStateOverride(nullptr);
  EXPECT_FALSE(plat::keyDown(plat::scan::F13));  // no window, no keys
}

TEST(Input, MouseMapsThroughTheLetterbox) {
  plat::WindowSpec spec;
  spec.width = 800;
  spec.height = 600;
  spec.fullScreen = true;
  spec.title = "mouse test";
  ASSERT_TRUE(plat::openWindow(spec)) << plat::lastWindowError();
  plat::composeFrame(1);
  plat::Letterbox lb = plat::currentLetterbox();
  plat::MouseState win;
  // The lambda holds a reference to win, so each change to win shows in the next mouseState(), and
  // the override must be removed before win goes out of scope.
  plat::setMouseStateOverride([&] { return win; });
  struct Case {
    int wx, wy, fx, fy;
  } cases[] = {
      {lb.x, lb.y, 0, 0},
      {lb.x + lb.w / 2, lb.y + lb.h / 2, 400, 300},
      {lb.x + lb.w - 1, lb.y + lb.h - 1, 799, 599},
  };
  for (const Case& c : cases) {
    win.x = c.wx;
    win.y = c.wy;
    win.left = true;
    plat::MouseState m = plat::mouseState();
    EXPECT_EQ(m.x, c.fx);
    EXPECT_EQ(m.y, c.fy);
    EXPECT_TRUE(m.left);
  }
  // Only a screen taller in proportion than 4:3 has a bar on top. A point there must stay
  // negative, not be clamped to row 0.
  if (lb.y > 0) {
    win.x = lb.x;
    win.y = 0;
    EXPECT_LT(plat::mouseState().y, 0) << "the bar above the picture is above the game's pixels";
  }
  plat::setMouseStateOverride(nullptr);
  plat::closeWindow();
}

TEST(Input, WarpLandsOnTheGamePixel) {
  plat::WindowSpec spec;
  spec.title = "warp test";
  ASSERT_TRUE(plat::openWindow(spec)) << plat::lastWindowError();
  // The position is given in game pixels and read back in them, so the mapping to the window and
  // its inverse must agree exactly.
  plat::warpMouse(123, 45);
  plat::MouseState m = plat::mouseState();
  EXPECT_EQ(m.x, 123);
  EXPECT_EQ(m.y, 45);
  plat::closeWindow();
}

}  // namespace
