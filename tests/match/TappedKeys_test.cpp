// Esc and P tapped in a match on the real window: each press and its release come in one pump
// of the events, as a quick tap on a slow frame or a tool's key brings them, and still act.
#include <SDL.h>
#include <gtest/gtest.h>

#include "RealWindow.h"
#include "match/CGame.h"
#include "support/SdlHelpers.h"

namespace {

using testsupport::keyEvent;

// Only the events a test pushes (window 0) reach the match: other tests' windows on the same
// display take the focus, and a flip waits while the window is in the background. The marker
// that a test pushes brings a tap of Esc with it, in the pump that takes it.
bool g_markerTaken = false;
bool pushedKeysOnly(const void* raw) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
  if (e.type == SDL_USEREVENT) {
    g_markerTaken = true;
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event key = keyEvent(type, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
      SDL_PushEvent(&key);
    }
    return false;
  }
  return (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && e.key.windowID == 0;
}

struct TappedKeys : matchtest::RealWindowMatch {
  void SetUp() override {
    RealWindowMatch::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    window->setCallBack(pushedKeysOnly);
    g_markerTaken = false;
    run->RunUntil([&] { return game->m_state == GS_PLAYING; }, 3000);
    ASSERT_EQ(game->m_state, GS_PLAYING);
  }
  void TearDown() override {
    if (window) window->setCallBack([](const void*) { return false; });
    RealWindowMatch::TearDown();
  }
  // Pressed and released, both in the queue before the next pump.
  static void Tap(SDL_Scancode key, SDL_Keycode sym) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e = keyEvent(type, key, sym);
      ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
  }
  bool Left() { return run->Game() == nullptr; }
};

TEST_F(TappedKeys, ATappedEscLeavesTheMatch) {
  Tap(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
  run->Frame();  // takes the events; no tick
  EXPECT_FALSE(Left()) << "a frame with no tick left the match";
  run->Tick();
  EXPECT_TRUE(Left());
}

// The pause acts on the release, so the tap's release shows a frame after its press.
TEST_F(TappedKeys, ATappedPPausesAndAnotherResumes) {
  for (int pauseCount : {2, 0}) {
    Tap(SDL_SCANCODE_P, SDLK_p);
    for (int frame = 0; frame < 3; ++frame) {
      run->Frame();
      run->Tick(2);
    }
    EXPECT_EQ(game->m_pausecount, pauseCount);
    EXPECT_EQ(game->m_hud.m_paused, pauseCount == 2);
  }
  EXPECT_FALSE(Left());
}

// The ball over the touch line: the throw-in's fade out, camera moves and fade in run in one
// tick, a second of frames with no tick. Esc pressed and released in the first frame of the
// fade leaves the match at the first tick after it.
TEST_F(TappedKeys, EscTappedDuringAStoppagesFadeLeavesTheMatch) {
  game->m_ball.HoldingBy(nullptr);
  game->m_ball.m_lasttouch = &game->m_team1.m_players[5];
  game->m_ball.SetVelocity(0, 0, 0);
  game->m_ball.m_x = 135.5f;
  game->m_ball.m_y = 500;
  game->m_ball.m_z = 0;
  run->Tick();
  ASSERT_NE(game->m_interruption, INT_NONE);
  SDL_Event marker{};
  marker.type = SDL_USEREVENT;
  ASSERT_EQ(SDL_PushEvent(&marker), 1);
  // Ticks take no events: the first pump after the marker is the fade's first frame.
  bool restarted = false;
  for (int tick = 0; tick < 3000 && !Left(); ++tick) {
    restarted = restarted || (g_markerTaken && game->m_interruption == INT_NONE);
    run->Tick();
  }
  EXPECT_TRUE(g_markerTaken);
  EXPECT_TRUE(restarted) << "the match was left before the restart";
  EXPECT_TRUE(Left()) << "the match went on after the stoppage";
}

}  // namespace
