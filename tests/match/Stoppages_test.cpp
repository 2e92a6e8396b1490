// The ball over the lines in open play, the announcements, the restarts and the pause key.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ComputerMatch.h"
#include "MatchHarness.h"
#include "ScriptedPlayer.h"
#include "framework/CFlyingText.h"
#include "match/CGame.h"
#include "match/GameSettings.h"

namespace {

using matchtest::MatchHarness;

// A match in open play at 3:00, side 1 defending the bottom goal, side 2 the top one.
struct Stoppage : ::testing::Test, matchtest::ComputerMatch {
  Stoppage() : ComputerMatch(3) {}
  void SetUp() override {
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->m_state, GS_PLAYING);
    ASSERT_FALSE(game->m_team1.m_goalup);
    ASSERT_TRUE(game->m_team2.m_goalup);
  }

  CBasePlayer* Toucher(int side) {
    return side == 1   ? static_cast<CBasePlayer*>(&game->m_team1.m_players[5])
           : side == 2 ? &game->m_team2.m_players[5]
                       : nullptr;
  }
  // The ball put at (x, y, z), last touched by a player of side (0 nobody), then one tick.
  void BallAt(float x, float y, float z, int side) {
    game->m_ball.HoldingBy(nullptr);
    game->m_ball.m_lasttouch = Toucher(side);
    game->m_ball.SetVelocity(0, 0, 0);
    game->m_ball.m_x = x;
    game->m_ball.m_y = y;
    game->m_ball.m_z = z;
    run.sounds.clear();
    run.Tick();
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (CGameObject* o : game->m_children.items())
      if (auto* t = dynamic_cast<CFlyingText*>(o)) out.push_back(t->m_text);
    return out;
  }
  // The clock at 0:00 with every field player sent off, so the ball lies in the centre circle for
  // ever; one tick of open play so far.
  void ClockAtZeroWithNobodyToPlay() {
    run.Tick();
    run.clock.advance(180000);
    run.Tick();
    ASSERT_EQ(game->m_hud.GetStringTime(), "0:00");
    for (CTeam* side : {&game->m_team1, &game->m_team2})
      for (CAIPlayer& p : side->m_players) {
        p.m_card = 2;
        p.SetXY(20, 902);
      }
    BallAt(643, 902, 0, 0);
  }
  // Side 1 scores with the clock at 0:00: the goal is announced and counted, then the half ends.
  void ScoreAtZeroAndSeeItCount() {
    BallAt(650, 140, 0, 1);
    EXPECT_EQ(game->m_interruption, INT_ANNOUNCE);
    EXPECT_EQ(game->m_state, GS_PLAYING);
    UntilRestart();
    EXPECT_EQ(game->m_hud.m_score1, 1);
    EXPECT_EQ(game->m_state, GS_ANIMATING);
    EXPECT_EQ(game->m_animtype, ANIM_LEAVING);
  }
  // Ticks until the stoppage is over (announced, waited for, repositioned).
  int UntilRestart() {
    return run.RunUntil([&] { return game->m_interruption == INT_NONE; }, 3000);
  }
};

TEST_F(Stoppage, BallOverTheLines) {
  enum Kind { InPlay, ThrowIn, Goal, GoalKick, Corner };
  struct Case {
    float x, y, z;
    int toucher;
    Kind kind;
    int restart;  // side that restarts, 0 none
    const char* text;
  } cases[] = {
      {136, 500, 0, 1, InPlay, 0, nullptr},
      {1150, 500, 0, 1, InPlay, 0, nullptr},
      {600, 143, 0, 1, InPlay, 0, nullptr},
      {600, 1661, 0, 2, InPlay, 0, nullptr},
      {135.5f, 500, 0, 1, ThrowIn, 2, "Throw In"},
      {1151, 1300, 0, 2, ThrowIn, 1, "Throw In"},
      {100, 100, 0, 2, ThrowIn, 1, "Throw In"},    // past the corner flag
      {1200, 1700, 0, 0, ThrowIn, 1, "Throw In"},  // nobody touched it
      {600, 142, 0, 1, Goal, 0, "G O A L !"},
      {600, 142, 59, 2, Goal, 0, "G O A L !"},  // an own goal counts for side 1
      {700, 1662, 0, 2, Goal, 0, "G O A L !"},
      {600, 142, 60, 1, GoalKick, 2, "Goal Kick"},  // over the bar
      {600, 142, 60, 2, Corner, 1, "Corner Kick"},
      {543, 142, 0, 1, GoalKick, 2, "Goal Kick"},  // on a post's outer line
      {739, 142, 0, 2, Corner, 1, "Corner Kick"},
      {300, 1700, 0, 2, GoalKick, 1, "Goal Kick"},
      {1000, 1662, 0, 1, Corner, 2, "Corner Kick"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " z " << c.z << " toucher " << c.toucher);
    game->m_state = GS_PLAYING;
    game->m_interruption = INT_NONE;
    game->m_restartteam = nullptr;
    BallAt(c.x, c.y, c.z, c.toucher);
    const bool endLine = c.kind == Goal || c.kind == GoalKick || c.kind == Corner;
    EXPECT_EQ(run.SoundsOf("goal").size(), endLine ? 1u : 0u);
    if (c.kind == InPlay) {
      EXPECT_EQ(game->m_interruption, INT_NONE);
      EXPECT_EQ(game->m_state, GS_PLAYING);
      continue;
    }
    EXPECT_EQ(game->m_eventx, c.x);
    EXPECT_EQ(game->m_eventy, c.y);
    EXPECT_TRUE(game->m_hud.m_paused);
    const int state[] = {0, GS_THROWIN, GS_PLAYING, GS_SETPIECE, GS_SETPIECE};
    EXPECT_EQ(game->m_state, state[c.kind]);
    if (c.kind == GoalKick) {
      EXPECT_EQ(game->m_freekicktype, FK_GOALKICK);
    }
    if (c.kind == Corner) {
      EXPECT_EQ(game->m_freekicktype, FK_CORNERKICK);
    }
    if (c.restart) {
      EXPECT_EQ(game->m_restartteam, c.restart == 1 ? &game->m_team1 : &game->m_team2);
    }
    // The announcement follows on the next tick.
    run.Tick();
    EXPECT_EQ(game->m_interruption, INT_WAIT);
    std::vector<std::string> texts = Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), c.text);
    EXPECT_EQ(run.SoundsOf("whistle").size(), 1u);
    game->m_children.RemoveObjectsWithName("flying text", true);
  }
}

TEST_F(Stoppage, AGoalIsCelebratedZoomedAndCountedAtTheKickOff) {
  game->m_team2.m_players[3].m_playername = "Van Dijkstra";
  run.Tick();                 // the clock runs
  run.clock.advance(111000);  // 1:09 left once the clock has looked
  run.Tick();
  // An own goal by side 2 in its own (top) goal: side 1 scores, the line names the defender.
  BallAt(650, 140, 0, 0);
  game->m_ball.m_lasttouch = &game->m_team2.m_players[3];
  run.Tick();
  ASSERT_EQ(game->m_interruption, INT_WAIT);
  std::vector<std::string> texts = Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "Van Dijkstra (1:09)");
  EXPECT_EQ(texts[1], "G O A L !");
  auto* scorerLine = dynamic_cast<CFlyingText*>(game->m_children.items().back());
  for (CGameObject* o : game->m_children.items())
    if (auto* t = dynamic_cast<CFlyingText*>(o); t && t->m_text == texts[0]) scorerLine = t;
  ASSERT_NE(scorerLine, nullptr);
  EXPECT_EQ(scorerLine->m_y, 220);
  EXPECT_EQ(scorerLine->m_font, game->m_smallfont);
  for (CGameObject* o : game->m_children.items())
    if (auto* t = dynamic_cast<CFlyingText*>(o); t && t->m_text == "G O A L !") {
      EXPECT_EQ(t->m_hold, 20);
    }

  float zoom = 1;
  const std::string clock = game->m_hud.GetStringTime();
  run.RunUntil(
      [&] {
        zoom = std::max(zoom, CWindowHandler::m_zoom);
        if (game->m_interruption == INT_NONE) return true;
        EXPECT_EQ(game->m_hud.m_score1, 0);  // not before the kick-off placement
        return false;
      },
      3000);
  EXPECT_NEAR(zoom, 1.3f, 0.002f);
  EXPECT_EQ(game->m_hud.GetStringTime(), clock);  // the clock stood still
  EXPECT_EQ(game->m_hud.m_score1, 1);
  EXPECT_EQ(game->m_hud.m_score2, 0);
  EXPECT_EQ(CWindowHandler::m_zoom, 1);
  EXPECT_EQ(game->m_state, GS_ANIMATING);
  EXPECT_EQ(game->m_animtype, ANIM_RUNNING);
  EXPECT_EQ(game->m_ball.m_x, 643);
  EXPECT_EQ(game->m_ball.m_y, 902);
  // Side 2 conceded and kicks off, to the left at 5 px a tick.
  run.sounds.clear();
  run.RunUntil([&] { return game->m_state == GS_PLAYING; }, 100);
  EXPECT_EQ(run.SoundsOf("kick").size(), 1u);
  EXPECT_EQ(game->m_kickoffvelocity[0], -5);
  EXPECT_LT(game->m_ball.m_vx, 0);
}

TEST_F(Stoppage, GoalKickAndCornerPlacements) {
  struct Case {
    float x, y;
    int toucher;
    float ballx, bally, takerx, takery;
    bool keeper;
  } cases[] = {
      {700, 100, 1, 800, 240, 800, 230, true},      // side 2's goal kick from the right
      {600, 100, 1, 490, 240, 490, 230, true},      // from the left
      {643, 1700, 2, 800, 1560, 800, 1570, true},   // side 1's, x 643 is the right half
      {700, 100, 2, 1130, 160, 1140, 160, false},   // side 1's corner at the top right
      {300, 1700, 1, 150, 1640, 140, 1640, false},  // side 2's at the bottom left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    game->m_state = GS_PLAYING;
    BallAt(c.x, c.y, 100, c.toucher);
    UntilRestart();
    EXPECT_EQ(game->m_state, GS_SETPIECE);
    EXPECT_EQ(game->m_ball.m_x, c.ballx);
    EXPECT_EQ(game->m_ball.m_y, c.bally);
    EXPECT_EQ(game->m_ball.m_z, 0);
    EXPECT_TRUE(game->m_ball.m_visible);
    EXPECT_EQ(game->m_ball.m_holder, nullptr);
    ASSERT_NE(game->m_taker, nullptr);
    EXPECT_EQ(game->m_taker->m_x, c.takerx);
    EXPECT_EQ(game->m_taker->m_y, c.takery);
    CTeam* t = game->m_restartteam;
    if (c.keeper) {
      EXPECT_EQ(game->m_taker, &t->m_keeper);
      EXPECT_EQ(t->m_keeper.m_state, GK_GOALKICK);
    } else {
      auto* p = dynamic_cast<CPlayer*>(game->m_taker);
      ASSERT_NE(p, nullptr);
      EXPECT_TRUE(t->IsInTeam(p));
      EXPECT_EQ(p->m_state, ST_WAITING);
    }
    // The set piece waits while the ball lies still, then open play goes on.
    run.Tick(5);
    if (game->m_ball.m_vx == 0 && game->m_ball.m_vy == 0) {
      EXPECT_EQ(game->m_state, GS_SETPIECE);
    }
    game->m_ball.SetVelocity(1, 0, 0);
    run.Tick();
    EXPECT_EQ(game->m_state, GS_PLAYING);
  }
}

TEST_F(Stoppage, AThrowInIsHeldUntilItIsThrown) {
  for (float x : {1160.f, 120.f}) {
    game->m_eventx = x;
    game->m_eventy = 700;
    game->SetPositionsThrowin(&game->m_team2);
    auto* thrower = dynamic_cast<CPlayer*>(game->m_ball.m_holder);
    ASSERT_NE(thrower, nullptr);
    EXPECT_EQ(thrower->m_x, x);
    EXPECT_EQ(thrower->m_facing, x > 643 ? DIR_LEFT : DIR_RIGHT);
    EXPECT_EQ(game->m_ball.m_x, x > 643 ? x - 10 : x + 10);
  }
  BallAt(1160, 700, 0, 1);
  UntilRestart();
  EXPECT_EQ(game->m_state, GS_THROWIN);
  auto* thrower = dynamic_cast<CPlayer*>(game->m_ball.m_holder);
  ASSERT_NE(thrower, nullptr);
  EXPECT_TRUE(game->m_team2.IsInTeam(thrower));
  EXPECT_EQ(thrower->m_x, 1160);
  EXPECT_EQ(thrower->m_y, 700);
  EXPECT_EQ(thrower->m_state, ST_THROWIN);
  EXPECT_EQ(game->m_ball.m_z, 20);
  EXPECT_FALSE(game->m_ball.m_visible);
  game->m_ball.HoldingBy(nullptr);
  run.Tick();
  EXPECT_EQ(game->m_state, GS_PLAYING);
}

TEST_F(Stoppage, TheFreeKickWallStandsWithin500Pixels) {
  // Side 2 attacks the bottom goal: its goal point is (627.5, 1649).
  for (float y : {1149.f, 1148.f}) {
    SCOPED_TRACE(y);
    game->m_eventx = 627.5f;
    game->m_eventy = y;
    game->m_foulcard = 0;
    game->SetPositionsFoulKick(&game->m_team2);
    auto* taker = dynamic_cast<CPlayer*>(game->m_taker);
    ASSERT_NE(taker, nullptr);
    EXPECT_TRUE(game->m_team2.IsInTeam(taker));
    EXPECT_FLOAT_EQ(taker->m_x, 627.5f);
    EXPECT_FLOAT_EQ(taker->m_y, y - 10);
    int wall = 0;
    for (int i = 0; i < 4; ++i) {
      CPlayer* p = game->m_team1.GetPlayerByPos(AI_DEFENDER, i, nullptr);
      wall += p->m_x == 627.5f - 30 + 20 * i && p->m_y == y + 100;
    }
    EXPECT_EQ(wall, y == 1149.f ? 4 : 0);
  }
  // A free kick on the goal point itself: no placement of the taker, no wall.
  game->m_eventx = 627.5f;
  game->m_eventy = 1649;
  game->SetPositionsFoulKick(&game->m_team2);
  EXPECT_NE(game->m_taker, nullptr);
}

TEST_F(Stoppage, ARestartWithoutATakerGoesOnInOpenPlay) {
  for (CAIPlayer& p : game->m_team2.m_players) p.m_card = 2;
  game->m_state = GS_SETPIECE;
  game->m_freekicktype = FK_CORNERKICK;
  game->m_eventx = 700;
  game->SetPositionsCornerKick(&game->m_team2);
  EXPECT_EQ(game->m_taker, nullptr);
  EXPECT_EQ(game->m_state, GS_PLAYING);

  game->m_state = GS_THROWIN;
  game->m_eventx = 1160;
  game->m_eventy = 700;
  game->SetPositionsThrowin(&game->m_team2);
  EXPECT_EQ(game->m_state, GS_PLAYING);
  EXPECT_EQ(game->m_ball.m_holder, nullptr);
  EXPECT_TRUE(game->BallIsInField() || game->m_ball.m_x == 1150);
  run.Tick(20);  // nothing reaches for a taker
}

TEST_F(Stoppage, TheHalfEndsAtTheFirstStoppageAfterZero) {
  run.Tick();
  run.clock.advance(180000);
  run.Tick();
  EXPECT_EQ(game->m_hud.GetStringTime(), "0:00");
  EXPECT_EQ(game->m_state, GS_PLAYING);  // play goes on at 0:00
  BallAt(1160, 700, 0, 1);
  EXPECT_EQ(game->m_state, GS_ANIMATING);
  EXPECT_EQ(game->m_animtype, ANIM_LEAVING);
  EXPECT_EQ(game->m_interruption, INT_NONE);  // the throw-in is not announced
  EXPECT_EQ(run.SoundsOf("whistle").size(), 1u);
  run.Tick();
  std::vector<std::string> texts = Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "Half Time");
  run.RunUntil([&] { return !game->m_firsthalf; }, 5000);
  EXPECT_TRUE(game->m_team1.m_goalup);
  EXPECT_FALSE(game->m_team2.m_goalup);
  EXPECT_EQ(game->m_hud.GetStringTime(), "3:00");
  EXPECT_EQ(game->m_state, GS_ANIMATING);
  EXPECT_EQ(game->m_animtype, ANIM_WALKIN);
}

// Should play never stop once the clock shows 0:00, the half ends after 30 s of open play.
TEST_F(Stoppage, AHalfWithoutAStoppageAtZeroEndsAfterThirtySecondsOfOpenPlay) {
  ClockAtZeroWithNobodyToPlay();
  const int ticks = run.RunUntil([&] { return game->m_state != GS_PLAYING; }, 5000);
  EXPECT_EQ(ticks + 1, 30 * 80);
  EXPECT_EQ(game->m_state, GS_ANIMATING);
  EXPECT_EQ(game->m_animtype, ANIM_LEAVING);
  EXPECT_EQ(run.SoundsOf("whistle").size(), 1u);
}

// A goal scored on the last tick of those 30 s counts: the lines are looked at before the half ends.
TEST_F(Stoppage, AGoalOnTheLastTickOfThirtySecondsAtZeroCounts) {
  ClockAtZeroWithNobodyToPlay();
  run.Tick(30 * 80 - 2);
  ASSERT_EQ(game->m_state, GS_PLAYING);
  ScoreAtZeroAndSeeItCount();
}

// P: the press keeps running, the release pauses, Esc waits, the next press and release resumes.
TEST_F(Stoppage, ThePauseKey) {
  CGameObject* parent = game->GetParent();
  auto pauseTexts = [&] {
    int n = 0;
    for (CGameObject* o : parent->m_children.items()) n += o->m_name == "flying text";
    return n;
  };
  run.Press(K_VK_P);
  run.Tick(3);
  EXPECT_EQ(game->m_pausecount, 1);
  EXPECT_FALSE(game->m_hud.m_paused);
  EXPECT_TRUE(game->m_ball.m_enabled);
  run.Release(K_VK_P);
  run.Tick();
  EXPECT_EQ(game->m_pausecount, 2);
  EXPECT_TRUE(game->m_hud.m_paused);
  EXPECT_FALSE(game->m_ball.m_enabled);
  EXPECT_FALSE(game->m_hud.m_enabled);
  EXPECT_TRUE(game->m_field.m_enabled);
  EXPECT_TRUE(game->m_viewport.m_enabled);
  EXPECT_EQ(pauseTexts(), 1);
  const float x = game->m_team2.m_players[0].m_x;
  run.Press(K_VK_ESCAPE);
  run.Tick(50);
  EXPECT_EQ(run.Game(), game);  // Esc waits while paused
  run.Release(K_VK_ESCAPE);
  EXPECT_EQ(game->m_team2.m_players[0].m_x, x);
  run.Press(K_VK_P);
  run.Tick();
  EXPECT_EQ(game->m_pausecount, 3);
  EXPECT_EQ(pauseTexts(), 1);
  run.Release(K_VK_P);
  run.Tick();
  EXPECT_EQ(game->m_pausecount, 0);
  EXPECT_FALSE(game->m_hud.m_paused);
  EXPECT_TRUE(game->m_ball.m_enabled);
  EXPECT_EQ(pauseTexts(), 0);
}

// A pause during a stoppage leaves the clock as the stoppage stopped it: the time before the
// pause is not counted as played, and the resume does not start the clock in mid-stoppage.
TEST_F(Stoppage, APauseInAStoppageKeepsTheClockStopped) {
  run.Tick(200);  // 2.5 s of play: the clock shows 2:58
  BallAt(100, 500, 0, 2);
  ASSERT_EQ(game->m_state, GS_THROWIN);
  ASSERT_TRUE(game->m_hud.m_paused);
  const uint32_t stoppedAt = game->m_hud.m_pausestart;
  const std::string shown = game->m_hud.GetStringTime();
  run.Tick(200);
  run.Press(K_VK_P);
  run.Tick();
  run.Release(K_VK_P);
  run.Tick(100);
  run.Press(K_VK_P);
  run.Tick();
  run.Release(K_VK_P);
  run.Tick();
  ASSERT_EQ(game->m_pausecount, 0);
  EXPECT_TRUE(game->m_hud.m_paused);
  EXPECT_EQ(game->m_hud.m_pausestart, stoppedAt);
  UntilRestart();
  EXPECT_EQ(game->m_hud.GetStringTime(), shown);
}

// Paused and resumed during the walk-in, the match still kicks off at the full half length.
TEST(PauseKey, APauseInTheWalkInKeepsTheClockStopped) {
  const TOptions saved = prefs;
  prefs.halfMinutes = 3;
  {
    MatchHarness run;
    run.Start();
    CGame* game = run.Game();
    ASSERT_NE(game, nullptr);
    game->m_team1.SetControl(CTRL_COMPUTER);
    run.Tick(20);
    ASSERT_EQ(game->m_state, GS_ANIMATING);
    for (int press = 0; press < 2; ++press) {
      run.Press(K_VK_P);
      run.Tick();
      run.Release(K_VK_P);
      run.Tick(40);
    }
    ASSERT_EQ(game->m_pausecount, 0);
    ASSERT_EQ(game->m_state, GS_ANIMATING);
    EXPECT_TRUE(game->m_hud.m_paused);
    run.RunUntil([&] { return game->m_state == GS_PLAYING; }, 3000);
    ASSERT_EQ(game->m_state, GS_PLAYING);
    run.Tick();
    EXPECT_EQ(game->m_hud.GetStringTime(), "3:00");
  }
  prefs = saved;
}

// A match that ends while paused takes its pause text with it (it draws with the match's font).
TEST_F(Stoppage, TheMatchTakesItsTextsWithIt) {
  run.Press(K_VK_P);
  run.Tick();
  run.Release(K_VK_P);
  run.Tick();
  game->m_state = GS_PLAYING;
  CGameObject* parent = game->GetParent();
  ASSERT_EQ(parent->m_children.size(), 2u);
  parent->m_children.RemoveFromList(game, true);
  EXPECT_EQ(parent->m_children.size(), 0u);
}

}  // namespace

namespace {

// A foul is called after 14 ticks of open play, with its card; a second yellow sends off.
TEST_F(Stoppage, FoulsAreCalledLaterWithTheirCards) {
  CPlayer& fouler = game->m_team2.m_players[4];
  struct Case {
    int card, before, after, foulcard;
    bool red;
  } cases[] = {{1, 0, 1, 1, false}, {1, 1, 1, 2, true}, {2, 0, 0, 2, true}, {0, 0, 0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "card " << c.card << " booked " << c.before);
    game->m_state = GS_PLAYING;
    game->m_interruption = INT_NONE;
    fouler.m_card = c.before;
    fouler.m_path.clear();
    game->m_yellowanim.m_index = game->m_redanim.m_index = 99;
    game->m_ball.m_x = 643;
    game->m_ball.m_y = 902;
    game->FoulPending(500, 800, &game->m_team1, c.card, &fouler);
    run.Tick(13);
    EXPECT_EQ(game->m_interruption, INT_NONE);
    run.Tick();
    EXPECT_EQ(game->m_interruption, INT_ANNOUNCE);
    EXPECT_EQ(game->m_state, GS_SETPIECE);
    EXPECT_EQ(game->m_freekicktype, FK_FOUL);
    EXPECT_EQ(game->m_foulcountdown, 0);
    EXPECT_EQ(fouler.m_card, c.after);
    EXPECT_EQ(game->m_foulcard, c.foulcard);
    EXPECT_EQ(game->m_redanim.m_index != 99, c.red);  // restarted
    EXPECT_EQ(game->m_yellowanim.m_index != 99, c.card == 1 && !c.red);
    UntilRestart();
    EXPECT_EQ(game->m_ball.m_x, 500);
    EXPECT_EQ(game->m_ball.m_y, 800);
    ASSERT_NE(game->m_taker, nullptr);
    EXPECT_TRUE(game->m_team1.IsInTeam(game->m_taker));
    if (c.foulcard == 2) {
      EXPECT_EQ(fouler.m_card, 2);
      ASSERT_FALSE(fouler.m_path.empty());
      EXPECT_EQ(fouler.m_path.back(), std::make_pair(-50.f, 902.f));
    }
    fouler.m_card = 0;
  }
}

TEST_F(Stoppage, OffsideStopsPlayForTheOtherSide) {
  CPlayer& passer = game->m_team1.m_players[5];
  CPlayer& receiver = game->m_team1.m_players[9];
  game->m_ball.m_lasttouch = &passer;
  game->m_offside.insert(&receiver);
  receiver.SetXY(700, 300);
  game->CheckOffside(&receiver);
  EXPECT_TRUE(game->m_offside.empty());
  EXPECT_EQ(game->m_state, GS_SETPIECE);
  EXPECT_EQ(game->m_freekicktype, FK_OFFSIDE);
  EXPECT_EQ(game->m_restartteam, &game->m_team2);
  EXPECT_TRUE(game->m_hud.m_paused);
  UntilRestart();
  EXPECT_EQ(game->m_ball.m_x, 700);
  EXPECT_EQ(game->m_ball.m_y, 300);
  ASSERT_NE(game->m_taker, nullptr);
  EXPECT_TRUE(game->m_team2.IsInTeam(game->m_taker));
  EXPECT_EQ(game->m_taker->m_x, 700);
  EXPECT_EQ(game->m_taker->m_y, 290);  // on the side of his own, top goal
}

}  // namespace

namespace {

// A goal at 0:00 is announced and counted; the half ends right after the kick-off placement.
TEST_F(Stoppage, AGoalAtZeroCountsThenTheHalfEnds) {
  run.Tick();
  run.clock.advance(180000);
  run.Tick();
  ASSERT_EQ(game->m_hud.GetStringTime(), "0:00");
  ScoreAtZeroAndSeeItCount();
}

// Placed by their rules, team-mates of one base x clamp to one point at a corner, and one side's
// base can lie a few pixels from the other's: after every restart's placement, for every pair of
// formations, no field player's body overlaps another's, and the players stay on the pitch.
TEST_F(Stoppage, RestartsPutNoBodyOnAnother) {
  struct Restart {
    const char* what;
    int state, kind;
    float x, y;
  } restarts[] = {
      {"goal kick", GS_SETPIECE, FK_GOALKICK, 400, 140},
      {"corner, top left", GS_SETPIECE, FK_CORNERKICK, 100, 140},
      {"corner, bottom right", GS_SETPIECE, FK_CORNERKICK, 1200, 1670},
      {"free kick", GS_SETPIECE, FK_FOUL, 700, 1500},
      {"throw-in", GS_THROWIN, 0, 1160, 1400},
  };
  for (int f1 = 0; f1 < 8; ++f1)
    for (int f2 = 0; f2 < 8; ++f2)
      for (const Restart& r : restarts) {
        SCOPED_TRACE(testing::Message() << r.what << ", formations " << f1 << " and " << f2);
        game->m_team1.SetFormation(f1);
        game->m_team2.SetFormation(f2);
        for (CTeam* side : {&game->m_team1, &game->m_team2}) {
          side->SetPlayersPosition();
          side->MovePlayersToBase();
        }
        game->m_state = r.state;
        game->m_freekicktype = r.kind;
        game->m_eventx = r.x;
        game->m_eventy = r.y;
        game->m_foulcard = 0;
        game->m_fouledteam = &game->m_team2;
        game->m_restartteam = &game->m_team1;
        game->SetPositions();
        std::vector<const CPlayer*> all;
        for (CTeam* side : {&game->m_team1, &game->m_team2})
          for (const CAIPlayer& p : side->m_players) all.push_back(&p);
        for (size_t i = 0; i < all.size(); ++i) {
          if (all[i] != game->m_ball.m_holder) {  // the thrower stands where the ball went out
            EXPECT_TRUE(all[i]->m_x >= 136 && all[i]->m_x <= 1150) << "player " << i << " at x " << all[i]->m_x;
          }
          for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(std::fabs(all[i]->m_x - all[j]->m_x) < 10 && std::fabs(all[i]->m_y - all[j]->m_y) < 10)
                << "players " << j << " and " << i << " at (" << all[i]->m_x << ", " << all[i]->m_y << ")";
        }
      }
}

// A button skips the walk-in only once it has run for more than 160 ticks.
TEST(SkippingScenes, AButtonSkipsTheWalkInAfter160Ticks) {
  matchtest::SinglePlayerKeys keys;
  MatchHarness run;
  run.Start();
  CGame* game = run.Game();
  ASSERT_NE(game, nullptr);
  run.Tick(100);
  ASSERT_EQ(game->m_state, GS_ANIMATING);
  run.Press(K_VK_X);
  run.Tick(20);
  EXPECT_EQ(game->m_state, GS_ANIMATING);
  EXPECT_TRUE(game->m_team1.IsAnimating() || game->m_team2.IsAnimating());
  run.RunUntil([&] { return game->m_state == GS_PLAYING; }, 60);
  EXPECT_EQ(game->m_state, GS_PLAYING);  // skipped: the kick-off follows at once
  EXPECT_LE(CWindowHandler::m_ticks - game->m_animstart, 163);
}

}  // namespace
