// Esc and P tapped in a match on the real window: each press and its release come in one pump
// of the events, as a quick tap on a slow frame or a tool's key brings them, and still act.
#include <SDL.h>
#include <gtest/gtest.h>

#include "RealWindow.h"
#include "frontend/Settings.h"
#include "match/CGame.h"
#include "match/CWorldCup.h"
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

// A cup on the real window, with the generated data's sixteen countries, its first fixture
// under way; each frame takes the events, then runs the ticks this test's parameter says. A
// tapped Esc ends the fixture in the first tick after it and is up by the next frame: the cup
// ends with it all the same, at any number of ticks a frame, as it does with Esc held.
struct TappedEscInACup : ::testing::TestWithParam<int> {
  static void SetUpTestSuite() { matchtest::RealWindow::Open("cup test"); }
  static void TearDownTestSuite() { matchtest::RealWindow::Close(); }
  void SetUp() override {
    KWindow* window = matchtest::RealWindow::window.get();
    if (!window) GTEST_SKIP() << "no display";
    loadTeamInfoFrom(KMiscTools::makeFilePath("data\\flags.txt"));
    window->setCallBack(pushedKeysOnly);
    matchtest::MatchHarness::Options o;
    o.window = window;
    o.args = "/players=1 /worldcup=1";
    run.reset(new matchtest::MatchHarness(o));
    run->Start();
    // The pairing shows for 400 ticks, then the fixture is built and walks in.
    run->RunUntil([&] { return Fixture() && Fixture()->m_state == GS_PLAYING; }, 5000);
    ASSERT_NE(Fixture(), nullptr);
  }
  void TearDown() override {
    run.reset();
    if (matchtest::RealWindow::window) matchtest::RealWindow::window->setCallBack([](const void*) { return false; });
  }
  CGameObject* Cup() { return run->root->GetGameObject("worldcup"); }
  CGame* Fixture() { return Cup() ? dynamic_cast<CGame*>(Cup()->GetGameObject("game")) : nullptr; }

  std::unique_ptr<matchtest::MatchHarness> run;
};

TEST_P(TappedEscInACup, EndsTheCupAsAHeldOneDoes) {
  TappedKeys::Tap(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
  for (int frame = 0; frame < 4 && Cup(); ++frame) {
    run->Frame();
    run->Tick(GetParam());
  }
  EXPECT_EQ(Cup(), nullptr) << "the cup went on after its fixture";
  run->Tick();
  EXPECT_TRUE(CWindowHandler::m_quit) << "the run did not end";
}

// Paused, the fixture does not read Esc: a tap leaves the fixture, and the cup, as they were.
TEST_P(TappedEscInACup, DoesNothingWhileTheFixtureIsPaused) {
  TappedKeys::Tap(SDL_SCANCODE_P, SDLK_p);
  for (int frame = 0; frame < 3; ++frame) {
    run->Frame();
    run->Tick(GetParam());
  }
  ASSERT_EQ(Fixture()->m_pausecount, 2);
  TappedKeys::Tap(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
  for (int frame = 0; frame < 4; ++frame) {
    run->Frame();
    run->Tick(GetParam());
  }
  ASSERT_NE(Fixture(), nullptr) << "the fixture ended";
  EXPECT_EQ(Fixture()->m_pausecount, 2);
}

INSTANTIATE_TEST_SUITE_P(TicksPerFrame, TappedEscInACup, ::testing::Values(1, 3),
                         [](const ::testing::TestParamInfo<int>& i) {
                           return i.param == 1 ? std::string("OneTick") : std::to_string(i.param) + "Ticks";
                         });

}  // namespace
