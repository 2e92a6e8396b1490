// Fouls called after their countdown, the cards and the sending off, penalty kicks, offside.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "ComputerMatch.h"
#include "MatchHarness.h"
#include "match/CGame.h"
#include "match/GameSettings.h"

namespace {

using matchtest::MatchHarness;

// A match in open play at 3:00 between two computer sides, side 1 defending the bottom goal.
struct OpenPlay : matchtest::ComputerMatch {
  OpenPlay() : ComputerMatch(3) {
    if (game) {
      EXPECT_FALSE(game->m_team1.m_goalup);
    }
  }
  bool Ready() const { return game && game->m_state == GS_PLAYING; }

  // Side 2's player 4 (or fouler) fouls side 1 at (x, y) with the card.
  CPlayer* Foul(float x, float y, int card, CPlayer* fouler = nullptr) {
    if (!fouler) fouler = &game->m_team2.m_players[4];
    game->FoulPending(x, y, &game->m_team1, card, fouler);
    return fouler;
  }
  bool FoulCalled() const { return game->m_state == GS_SETPIECE && game->m_freekicktype == FK_FOUL; }
  int UntilRestart() {
    return run.RunUntil([&] { return game->m_interruption == INT_NONE; }, 3000);
  }
  // A walk off the pitch queued as the player's last path point.
  static bool WalksOff(const CPlayer& p) {
    return !p.m_path.empty() && p.m_path.back() == std::make_pair(-50.f, 902.f);
  }
};

struct Fouls : ::testing::Test, OpenPlay {
  void SetUp() override { ASSERT_TRUE(Ready()); }
};

TEST_F(Fouls, ASecondFoulReplacesThePendingOneAndCountsFromFifteenAgain) {
  Foul(700, 900, 1);
  run.Tick(10);
  CPlayer* second = Foul(500, 1200, 2, &game->m_team2.m_players[7]);
  run.Tick(13);
  EXPECT_EQ(game->m_state, GS_PLAYING);
  run.Tick();
  ASSERT_TRUE(FoulCalled());
  EXPECT_EQ(game->m_fouler, second);
  EXPECT_EQ(game->m_foulcard, 2);
  EXPECT_EQ(game->m_eventx, 500);
  EXPECT_EQ(game->m_eventy, 1200);
}

TEST_F(Fouls, AThrowInFreezesTheCountdownAndTheFoulFollowsAtItsOwnSpot) {
  Foul(700, 900, 0);
  run.Tick(5);
  game->m_ball.HoldingBy(nullptr);
  game->m_ball.SetVelocity(0, 0, 0);
  game->m_ball.m_x = 120;
  game->m_ball.m_y = 600;
  run.Tick();
  ASSERT_EQ(game->m_state, GS_THROWIN);
  const int frozen = game->m_foulcountdown;
  EXPECT_EQ(frozen, 9);
  UntilRestart();
  run.RunUntil([&] { return game->m_state == GS_PLAYING; }, 3000);
  EXPECT_EQ(game->m_foulcountdown, frozen);
  // The tick that let the throw go was not open play; each open-play tick now counts.
  const int ticks = run.RunUntil([&] { return FoulCalled(); }, 100);
  EXPECT_EQ(ticks, frozen - 1);
  EXPECT_EQ(game->m_eventx, 700);
  EXPECT_EQ(game->m_eventy, 900);
}

TEST_F(Fouls, AFoulPendingAtHalfTimeIsCalledInTheSecondHalf) {
  Foul(700, 900, 0);
  run.Tick(5);
  game->m_hud.m_minutes = game->m_hud.m_seconds = 0;
  game->m_ball.HoldingBy(nullptr);
  game->m_ball.m_x = 120;
  run.Tick();
  ASSERT_EQ(game->m_state, GS_ANIMATING);  // the throw-in is dropped: half time
  EXPECT_EQ(game->m_foulcountdown, 9);
  run.RunUntil([&] { return !game->m_firsthalf && game->m_state == GS_PLAYING; }, 10000);
  EXPECT_EQ(game->m_foulcountdown, 9);
  EXPECT_EQ(run.RunUntil([&] { return FoulCalled(); }, 100), 8);
  EXPECT_EQ(game->m_eventx, 700);
  EXPECT_EQ(game->m_eventy, 900);
}

TEST_F(Fouls, ACardRestartedWhileItShowsRunsItsWholeCourseAgain) {
  game->m_yellowanim.Restart();
  run.Tick(100);  // in its hold
  ASSERT_EQ(game->m_yellowanim.m_index, 2);
  Foul(700, 900, 1);
  run.Tick(14);
  ASSERT_TRUE(FoulCalled());
  EXPECT_EQ(game->m_yellowanim.m_index, 1);
  // 40 ticks in, 150 held, 40 out: then it is over.
  run.Tick(40 + 150 + 40 + 5);
  EXPECT_EQ(game->m_yellowanim.m_index, 3);
  ASSERT_EQ(game->m_yellowanim.m_children.items().size(), 1u);
}

TEST_F(Fouls, ARedCardInTheAreaIsAPenaltyAndTheFoulerLeaves) {
  // Side 2 defends the top goal: a foul at its penalty spot.
  CPlayer* fouler = Foul(643, 330, 2);
  run.Tick(14);
  ASSERT_TRUE(FoulCalled());
  UntilRestart();
  EXPECT_TRUE(game->m_penaltyinplay);
  EXPECT_EQ(game->m_ball.m_x, 643);
  EXPECT_EQ(game->m_ball.m_y, 350);
  ASSERT_NE(game->m_taker, nullptr);
  EXPECT_TRUE(game->m_team1.IsInTeam(game->m_taker));
  // The taker stands 10 px behind the spot, away from the goal line's middle (627.5, 150).
  const float dx = 643 - 627.5f, dy = 350 - 150.f, d = sqrtf(dx * dx + dy * dy);
  EXPECT_FLOAT_EQ(game->m_taker->m_x, 643 + 10 * dx / d);
  EXPECT_FLOAT_EQ(game->m_taker->m_y, 350 + 10 * dy / d);
  EXPECT_EQ(static_cast<CPlayer*>(game->m_taker)->m_state, ST_WAITING);
  EXPECT_TRUE(game->ShootingPenalty());
  EXPECT_EQ(fouler->m_card, 2);
  EXPECT_TRUE(WalksOff(*fouler));
}

TEST_F(Fouls, ARedCardCalledAtTheEndOfTheHalfStillSendsTheFoulerOff) {
  CPlayer* fouler = Foul(700, 900, 2);
  run.Tick(13);
  game->m_hud.m_minutes = 0;
  game->m_hud.m_seconds = 0;
  run.Tick();
  // The free kick is dropped: the players leave for half time.
  EXPECT_EQ(game->m_state, GS_ANIMATING);
  EXPECT_EQ(game->m_interruption, INT_NONE);
  EXPECT_EQ(fouler->m_card, 2);
  EXPECT_TRUE(WalksOff(*fouler));
  run.RunUntil([&] { return !game->m_firsthalf && game->m_state == GS_PLAYING; }, 10000);
  // He is not on the pitch in the second half.
  EXPECT_TRUE(fouler->m_x < 136 || fouler->m_x > 1150);
  EXPECT_NE(game->m_team2.GetClosestPlayerTo(fouler->m_x, fouler->m_y, nullptr), fouler);
}

TEST_F(Fouls, ThePenaltyAreasIncludeTheirLines) {
  struct Case {
    bool goalUp;
    float x, y;
    bool inside;
  };
  const Case cases[] = {
      // clang-format off
      {true, 285, 150, true},    {true, 998, 440, true},     {true, 643, 300, true},
      {true, 284, 300, false},   {true, 999, 300, false},    {true, 643, 149, false},
      {true, 643, 441, false},   {true, 643, 1400, false},   {false, 285, 1363, true},
      {false, 998, 1645, true},  {false, 643, 1362, false},  {false, 643, 1646, false},
      {false, 284, 1500, false}, {false, 999, 1500, false},  {false, 643, 300, false},
      // clang-format on
  };
  for (const Case& c : cases)
    EXPECT_EQ(game->IsInArea(c.goalUp, c.x, c.y), c.inside) << c.goalUp << " " << c.x << " " << c.y;
}

TEST_F(Fouls, AFoulJustOutsideTheAreaIsAFreeKick) {
  Foul(643, 441, 0);
  run.Tick(14);
  UntilRestart();
  EXPECT_FALSE(game->m_penaltyinplay);
  EXPECT_EQ(game->m_ball.m_y, 441);
  EXPECT_FALSE(game->ShootingPenalty());
}

// While a foul's free kick or penalty waits for its taker, each keeper decides once a tick:
// its cool-down counts down by one a tick.
TEST_F(Fouls, EachKeeperDecidesOnceATickWhileAFoulsKickWaits) {
  CGoalKeeper& defending = game->m_team2.m_keeper;
  CGoalKeeper& own = game->m_team1.m_keeper;
  struct Case {
    float x, y;
    bool penalty;
  } cases[] = {{643, 900, false}, {643, 400, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.penalty ? "penalty" : "free kick");
    game->m_state = GS_PLAYING;
    game->m_interruption = INT_NONE;
    Foul(c.x, c.y, 0);
    run.Tick(14);
    ASSERT_TRUE(FoulCalled());
    UntilRestart();
    ASSERT_EQ(game->m_penaltyinplay, c.penalty);
    defending.m_cooldown = own.m_cooldown = 100;
    run.Tick(10);
    ASSERT_TRUE(FoulCalled());  // not taken yet
    EXPECT_EQ(defending.m_cooldown, 90);
    EXPECT_EQ(own.m_cooldown, 90);
    defending.m_cooldown = own.m_cooldown = 0;
  }
}

TEST_F(Fouls, APenaltyIsWaitingWithinTwentyPixelsOfASpot) {
  struct Case {
    int state;
    float x, y;
    bool waiting;
  };
  const Case cases[] = {
      {GS_SETPIECE, 643, 369.9f, true},  {GS_SETPIECE, 643, 370, false},  {GS_SETPIECE, 623, 350, false},
      {GS_SETPIECE, 643, 1430.1f, true}, {GS_SETPIECE, 643, 1430, false}, {GS_PLAYING, 643, 350, false},
  };
  for (const Case& c : cases) {
    game->m_state = c.state;
    game->m_ball.m_x = c.x;
    game->m_ball.m_y = c.y;
    EXPECT_EQ(game->ShootingPenalty(), c.waiting) << c.state << " " << c.x << " " << c.y;
  }
  game->m_state = GS_PLAYING;
}

// Offside: every player placed by the test, with the clock stopped so nobody moves.
struct Offside : Fouls {
  // Side 2's field players (defending the top goal) at y, its deepest at deepest; its keeper in goal.
  void Defenders(float y, float deepest) {
    for (CAIPlayer& p : game->m_team2.m_players) p.SetXY(600, y);
    game->m_team2.m_players[3].SetXY(700, deepest);
    game->m_team2.m_keeper.SetXY(643, 150);
  }
  void Attackers(float y) {
    for (CAIPlayer& p : game->m_team1.m_players) p.SetXY(400, y);
  }
};

TEST_F(Offside, MarksOnlyPlayersBeyondTheLineInTheOpponentsHalf) {
  struct Case {
    float deepest, ball, receiver;
    bool marked;
  };
  // Side 1 attacks the top goal: beyond is smaller y, the opponents' half is y < 902.
  const Case cases[] = {
      // clang-format off
      {400, 700, 399, true},
      {400, 700, 400, false},   // level with the deepest defender
      {400, 300, 350, false},   // behind the ball
      {400, 300, 299, true},    // beyond the ball too
      {1000, 1100, 950, false}, // beyond everyone but in his own half
      {1000, 1100, 901, true},
      // clang-format on
  };
  for (const Case& c : cases) {
    Defenders(c.deepest + 50, c.deepest);
    Attackers(c.deepest + 100);
    CPlayer* passer = &game->m_team1.m_players[0];
    CPlayer* receiver = &game->m_team1.m_players[8];
    passer->SetXY(400, c.receiver - 50);  // the passer himself is never marked
    receiver->SetXY(500, c.receiver);
    game->m_ball.m_y = c.ball;
    game->CalculateOffsidePlayers(passer);
    EXPECT_EQ(game->m_offside.count(receiver), c.marked ? 1u : 0u) << c.deepest << " " << c.ball << " " << c.receiver;
    EXPECT_EQ(game->m_offside.count(passer), 0u);
  }
}

TEST_F(Offside, MirroredForTheSideAttackingTheBottomGoal) {
  for (CAIPlayer& p : game->m_team1.m_players) p.SetXY(600, 1300);
  game->m_team1.m_players[2].SetXY(600, 1400);  // side 1's deepest
  game->m_team1.m_players[5].m_card = 2;        // sent off, off the pitch: not counted
  game->m_team1.m_players[5].SetXY(600, 1600);
  for (CAIPlayer& p : game->m_team2.m_players) p.SetXY(700, 1000);
  CPlayer* beyond = &game->m_team2.m_players[6];
  CPlayer* level = &game->m_team2.m_players[7];
  beyond->SetXY(700, 1401);
  level->SetXY(700, 1400);
  game->m_ball.m_y = 1200;
  game->CalculateOffsidePlayers(&game->m_team2.m_players[0]);
  EXPECT_EQ(game->m_offside.size(), 1u);
  EXPECT_EQ(game->m_offside.count(beyond), 1u);
}

TEST_F(Offside, TheFirstReceptionDecidesAndClearsEveryMark) {
  Defenders(450, 400);
  Attackers(380);
  CPlayer* passer = &game->m_team1.m_players[0];
  passer->SetXY(400, 700);
  game->m_ball.m_y = 700;
  CPlayer* onside = &game->m_team1.m_players[1];
  onside->SetXY(400, 600);
  game->CalculateOffsidePlayers(passer);
  ASSERT_EQ(game->m_offside.size(), 8u);

  // A team-mate onside takes it first: play goes on, nobody is marked any more.
  game->CheckOffside(onside);
  EXPECT_TRUE(game->m_offside.empty());
  EXPECT_EQ(game->m_state, GS_PLAYING);

  game->CalculateOffsidePlayers(passer);
  CPlayer* receiver = &game->m_team1.m_players[8];
  game->m_ball.m_lasttouch = passer;
  game->CheckOffside(receiver);
  EXPECT_TRUE(game->m_offside.empty());
  EXPECT_EQ(game->m_state, GS_SETPIECE);
  EXPECT_EQ(game->m_freekicktype, FK_OFFSIDE);
  EXPECT_EQ(game->m_interruption, INT_ANNOUNCE);
  EXPECT_EQ(game->m_eventx, receiver->m_x);
  EXPECT_EQ(game->m_eventy, receiver->m_y);
  EXPECT_EQ(game->m_restartteam, &game->m_team2);
  EXPECT_TRUE(game->m_hud.m_paused);
}

// Whether a marked receiver is caught depends on who played the ball since the pass, and on
// whether a stoppage runs already; the free kick always goes to the side that did not offend.
TEST_F(Offside, AMarkedReceiverIsCaughtOnlyOnABallFromHisOwnSideInOpenPlay) {
  enum Since {
    Nobody,
    OwnKeeperCatch,
    OwnKeeperKickBack,
    OwnKeeperKickBeyond,
    OpponentKeeperCatch,
    OpponentBody,
    NotTouched
  };
  struct Case {
    const char* what;
    Since since;
    bool foulAnnounced;  // a foul's stoppage is running
    bool caught;
  };
  const Case cases[] = {
      {"straight from the pass", Nobody, false, true},
      {"caught by his own keeper", OwnKeeperCatch, false, true},
      // His keeper's kick is judged anew: back in his own half by then, he is onside.
      {"kicked on by his own keeper, back in his half", OwnKeeperKickBack, false, false},
      {"kicked on by his own keeper, still beyond", OwnKeeperKickBeyond, false, true},
      {"caught by the opponents' keeper", OpponentKeeperCatch, false, false},
      {"off an opponent's body", OpponentBody, false, false},
      {"a ball nobody has touched yet", NotTouched, false, true},
      {"during the announcement of a foul", Nobody, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game->m_state = GS_PLAYING;
    game->m_freekicktype = FK_GOALKICK;
    game->m_interruption = INT_NONE;
    Defenders(450, 400);
    Attackers(380);
    CPlayer* passer = &game->m_team1.m_players[0];
    passer->SetXY(400, 700);
    CBall& ball = game->m_ball;
    ball.HoldingBy(passer);
    ball.m_y = 700;
    game->CalculateOffsidePlayers(passer);
    ball.HoldingBy(nullptr);
    ASSERT_FALSE(game->m_offside.empty());
    const bool kick = c.since == OwnKeeperKickBack || c.since == OwnKeeperKickBeyond;
    CGoalKeeper* keeper = c.since == OwnKeeperCatch || kick ? &game->m_team1.m_keeper
                          : c.since == OpponentKeeperCatch  ? &game->m_team2.m_keeper
                                                            : nullptr;
    CPlayer* receiver = &game->m_team1.m_players[8];
    if (keeper) {
      ball.SetVelocity(0, 0, 0);
      ball.m_z = 0;
      ball.m_x = keeper->m_x;
      ball.m_y = keeper->m_y;
      keeper->CatchBall(&ball);
      if (c.since == OwnKeeperKickBack) receiver->SetXY(500, 950);
      if (kick) {
        keeper->m_power = 1;
        keeper->ShootStrong(&ball);
      }
      ball.HoldingBy(nullptr);
    }
    if (c.since == OpponentBody) ball.m_lasttouch = &game->m_team2.m_players[3];
    if (c.since == NotTouched) ball.m_lasttouch = nullptr;
    if (c.foulAnnounced) {
      game->m_state = GS_SETPIECE;
      game->m_freekicktype = FK_FOUL;
      game->m_interruption = INT_ANNOUNCE;
    }
    game->CheckOffside(receiver);
    EXPECT_TRUE(game->m_offside.empty());
    if (c.caught) {
      EXPECT_EQ(game->m_freekicktype, FK_OFFSIDE);
      EXPECT_EQ(game->m_restartteam, &game->m_team2);
    } else {
      EXPECT_EQ(game->m_state, c.foulAnnounced ? GS_SETPIECE : GS_PLAYING);
      EXPECT_EQ(game->m_freekicktype, c.foulAnnounced ? FK_FOUL : FK_GOALKICK);
    }
  }
}

// Marks made just before the half ends never reach the second half's kick-off.
TEST_F(Fouls, TheOffsideMarksGoWhenTheHalfEnds) {
  game->m_offside.insert(&game->m_team1.m_players[9]);
  game->m_hud.m_minutes = game->m_hud.m_seconds = 0;
  game->m_ball.HoldingBy(nullptr);
  game->m_ball.m_x = 120;  // over the touch line: the stoppage that ends the half
  run.Tick();
  ASSERT_EQ(game->m_state, GS_ANIMATING);
  EXPECT_TRUE(game->m_offside.empty());
  game->m_offside.insert(&game->m_team1.m_players[9]);
  run.RunUntil([&] { return !game->m_firsthalf && game->m_state == GS_PLAYING; }, 10000);
  EXPECT_TRUE(game->m_offside.empty());  // and none is left at a kick-off
}

}  // namespace
