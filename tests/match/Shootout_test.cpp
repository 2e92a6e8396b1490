// The penalty shoot-out: its takers, its decision and whole shoot-outs run headless.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ComputerMatch.h"
#include "MatchHarness.h"
#include "ShootoutStart.h"
#include "match/CGame.h"
#include "match/GameSettings.h"

namespace {

using matchtest::MatchHarness;

// A match between two computer sides brought to open play, then to the shoot-out's start as
// full time leaves it: second half (ends swapped), the clock at 0:00, state 4, phase 0.
struct ShootoutRun : matchtest::ComputerMatch {
  ShootoutRun() : ComputerMatch(1) {}
  void StartShootout() { matchtest::StartShootout(*game); }

  // One kick judged: its side's row and the mark written.
  struct Kick {
    int row, mark;
  };
  // Ticks until the match ends, noting each kick's mark as it is judged. False on a hang.
  // `beforeTick`, when given, runs before every tick.
  bool RunToTheEnd(int maxTicks, const std::function<void(CGame&)>& beforeTick = nullptr) {
    for (int i = 0; i < maxTicks; ++i) {
      CGame* g = run.Game();
      if (!g) return true;
      if (beforeTick) beforeTick(*g);
      const int before = g->m_penaltykicks;
      run.Tick();
      g = run.Game();
      if (!g) return true;
      if (g->m_penaltykicks != before) {
        const int n = before;
        kicks.push_back({n % 2, g->m_penaltyresults[n % 2][(n / 2) % 5]});
        winner = g->m_hud.m_winner;
      }
    }
    return false;
  }

  std::vector<Kick> kicks;
  int winner = 0;
};

// Replays marks through the rule: 0 while undecided, else the winning side, and the kicks it took.
int Decide(const std::vector<int>& marks, int& kicksTaken) {
  int goals[2] = {0, 0};
  for (size_t n = 0; n < marks.size(); ++n) {
    kicksTaken = int(n) + 1;
    if (marks[n] == 1 && n < 10) ++goals[n % 2];
    if (n % 2 == 0) continue;
    if (n < 10) {
      const int r = int(n + 1) / 2, d = goals[0] - goals[1];
      if (r + d > 5) return 1;
      if (r - d > 5) return 2;
    } else if (marks[n - 1] != marks[n]) {
      return marks[n - 1] == 1 ? 1 : 2;
    }
  }
  return 0;
}

TEST(Shootout, TheTakersGoRoundTheFieldPlayersSkippingThoseSentOff) {
  ShootoutRun r;
  ASSERT_NE(r.game, nullptr);
  CGame* g = r.game;
  EXPECT_EQ(g->GetPlayerTakingPenalty(0), nullptr);  // not in the shoot-out
  g->m_state = GS_SHOOTOUT;
  struct Case {
    int n, side, player;  // player: 1..10
  };
  const Case open[] = {{0, 1, 1}, {1, 2, 1}, {2, 1, 2}, {3, 2, 2}, {19, 2, 10}, {20, 1, 1}, {41, 2, 1}};
  for (const Case& c : open) {
    CTeam& side = c.side == 1 ? g->m_team1 : g->m_team2;
    EXPECT_EQ(g->GetPlayerTakingPenalty(c.n), side.GetPlayer(c.player)) << c.n;
  }
  g->m_penaltykicks = 3;
  EXPECT_EQ(g->GetPlayerTakingPenalty(-1), g->m_team2.GetPlayer(2));

  g->m_team1.m_players[1].m_card = 2;  // player 2 sent off
  const Case shifted[] = {{0, 1, 1}, {2, 1, 3}, {4, 1, 4}, {16, 1, 10}, {18, 1, 1}, {20, 1, 1}, {3, 2, 2}};
  for (const Case& c : shifted) {
    CTeam& side = c.side == 1 ? g->m_team1 : g->m_team2;
    EXPECT_EQ(g->GetPlayerTakingPenalty(c.n), side.GetPlayer(c.player)) << c.n;
  }
  for (CAIPlayer& p : g->m_team1.m_players) p.m_card = 2;
  EXPECT_EQ(g->GetPlayerTakingPenalty(0), nullptr);
  EXPECT_EQ(g->GetPlayerTakingPenalty(1), g->m_team2.GetPlayer(1));
}

TEST(Shootout, TheDecisionAfterEachPair) {
  struct Case {
    const char* marks;  // kick by kick, G goal, M miss
    int winner, kicks;  // 0: not decided after the last kick
  };
  const Case cases[] = {
      {"GMGMGM", 1, 6},  // 3-0 after three pairs
      {"MGMGMG", 2, 6},
      {"GGGGGGGM", 0, 8},     // 4-3 after four pairs goes on
      {"GGGGGGGMMM", 1, 10},  // decided after the fifth pair
      {"GMGGGGGGG", 0, 9},    // side 2 cannot catch up but still takes its fifth kick
      {"GMGGGGGGGG", 1, 10},
      {"GGGGGGGGGG", 0, 10},  // level after five: sudden death
      {"GGGGGGGGGGMMGM", 1, 14},
      {"GGGGGGGGGGGGGGGGGGMG", 2, 20},    // pair 10 in the board's last slot
      {"GGGGGGGGGGGGGGGGGGGGGM", 1, 22},  // pair 11 on slot 0 after the second roll
  };
  for (const Case& c : cases) {
    ShootoutRun r;
    ASSERT_NE(r.game, nullptr);
    CGame* g = r.game;
    g->m_state = GS_SHOOTOUT;
    const std::string marks = c.marks;
    int decidedAt = 0;
    for (size_t n = 0; n < marks.size() && !decidedAt; ++n) {
      g->m_penaltyresults[n % 2][(n / 2) % 5] = marks[n] == 'G' ? 1 : 2;
      g->m_penaltykicks = int(n) + 1;
      g->CheckPenaltiesFinished();
      if (g->m_hud.m_winner) decidedAt = int(n) + 1;
      // The board's roll after every fifth pair empties the slots before the next kick.
      if (n % 10 == 9) g->ResetPenaltyBoard();
    }
    EXPECT_EQ(g->m_hud.m_winner, c.winner) << c.marks;
    EXPECT_EQ(decidedAt, c.winner ? c.kicks : 0) << c.marks;
    if (c.winner) {
      EXPECT_EQ(g->m_state, GS_ANIMATING);
      EXPECT_EQ(g->m_animtype, ANIM_LAP);
      EXPECT_EQ(r.run.SoundsOf("whistle").size(), 1u);
    }
  }
}

TEST(Shootout, AWholeShootoutToTheFinalWhistle) {
  ShootoutRun r;
  ASSERT_NE(r.game, nullptr);
  r.StartShootout();
  ASSERT_TRUE(r.RunToTheEnd(200000));
  ASSERT_EQ(r.run.Game(), nullptr);  // the match ended after the lap of honour
  EXPECT_TRUE(r.winner == 1 || r.winner == 2);
  std::vector<int> marks;
  for (size_t n = 0; n < r.kicks.size(); ++n) {
    EXPECT_EQ(r.kicks[n].row, int(n % 2));
    ASSERT_TRUE(r.kicks[n].mark == 1 || r.kicks[n].mark == 2);
    marks.push_back(r.kicks[n].mark);
  }
  int taken = 0;
  EXPECT_EQ(Decide(marks, taken), r.winner);
  EXPECT_EQ(taken, int(marks.size()));
  EXPECT_GE(marks.size(), 6u);
  EXPECT_EQ(marks.size() % 2, 0u);
}

TEST(Shootout, TheKicksGoToTheTopGoalWithTheKeepersChangingPlaces) {
  ShootoutRun r;
  ASSERT_NE(r.game, nullptr);
  CGame* g = r.game;
  r.StartShootout();
  r.run.Tick();
  EXPECT_EQ(g->m_foulcountdown, 1);
  EXPECT_EQ(g->m_ball.m_x, 643);
  EXPECT_EQ(g->m_ball.m_y, 350);
  EXPECT_EQ(g->m_team1.m_keeper.m_x, 443);
  EXPECT_EQ(g->m_team1.m_keeper.m_y, 350);
  EXPECT_EQ(g->m_team2.m_keeper.m_y, 150);
  CPlayer* taker = &g->m_team1.m_players[0];
  ASSERT_FALSE(taker->m_path.empty());
  EXPECT_EQ(taker->m_path.back(), std::make_pair(643.f, 363.f));
  // The kick waits as a set piece until the taker has the ball at his feet and shoots.
  r.run.RunUntil([&] { return g->m_state == GS_SETPIECE; }, 1000);
  EXPECT_EQ(g->m_freekicktype, FK_SHOOTOUT);
  EXPECT_EQ(g->m_taker, taker);
  EXPECT_TRUE(g->IsShootoutMode());
  r.run.RunUntil([&] { return g->m_penaltykicks == 1; }, 5000);
  ASSERT_EQ(g->m_penaltykicks, 1);
  EXPECT_GT(g->m_board.m_flip, 0);
  // The second kick: side 2's keeper leaves the goal, side 1's goes in once he is out.
  r.run.RunUntil([&] { return g->m_state == GS_SETPIECE; }, 5000);
  EXPECT_EQ(g->m_team2.m_keeper.m_x, 843);
  EXPECT_EQ(g->m_team2.m_keeper.m_y, 350);
  EXPECT_LT(g->m_team1.m_keeper.m_y, 180);
  EXPECT_EQ(g->m_taker, &g->m_team2.m_players[0]);
}

TEST(Shootout, TheWinnersLapLeavesTheirSentOffPlayersOffThePitch) {
  ShootoutRun r;
  ASSERT_NE(r.game, nullptr);
  CTeam& side = r.game->m_team1;
  side.m_players[5].m_card = 2;  // the one the ball follows round
  side.m_players[5].m_path.clear();
  side.SetAnimRoundFieldPositions(&r.game->m_ball);
  EXPECT_TRUE(side.m_players[5].m_path.empty());
  EXPECT_EQ(side.m_players[0].m_path.size(), 5u);
  EXPECT_EQ(r.game->m_ball.m_followed, &side.m_players[0]);
}

TEST(Shootout, ASideWithNobodyLeftMissesEveryKick) {
  ShootoutRun r;
  ASSERT_NE(r.game, nullptr);
  for (CAIPlayer& p : r.game->m_team2.m_players) p.m_card = 2;
  r.StartShootout();
  ASSERT_TRUE(r.RunToTheEnd(200000));
  for (const ShootoutRun::Kick& k : r.kicks)
    if (k.row == 1) {
      EXPECT_EQ(k.mark, 2);
    }
  EXPECT_EQ(r.winner, 1);
}

TEST(Shootout, WithNobodyLeftOnEitherSideSuddenDeathStillEnds) {
  ShootoutRun r;
  ASSERT_NE(r.game, nullptr);
  for (CTeam* side : {&r.game->m_team1, &r.game->m_team2})
    for (CAIPlayer& p : side->m_players) p.m_card = 2;
  r.StartShootout();
  ASSERT_TRUE(r.RunToTheEnd(200000));
  for (const ShootoutRun::Kick& k : r.kicks) EXPECT_EQ(k.mark, 2);
  EXPECT_EQ(r.kicks.size(), 12u);  // five pairs, then the first pair of sudden death
  EXPECT_TRUE(r.winner == 1 || r.winner == 2);
}

// Every kick of both sides ends the same way, as when two players hold every key: once the
// ball is on its way it is put into the net, or stopped short of the goal. Ten pairs of sudden
// death without a decision, and the coin decides.
TEST(Shootout, TenPairsOfSuddenDeathWithoutADecisionAndACoinDecides) {
  struct Case {
    const char* what;
    float x, y;  // where the ball is put
    int mark;
  };
  const Case cases[] = {{"every kick scores", 643, 140, 1}, {"every kick is missed", 643, 500, 2}};
  for (const Case& c : cases) {
    ShootoutRun r;
    ASSERT_NE(r.game, nullptr);
    r.StartShootout();
    auto sameEveryTime = [&](CGame& g) {
      if (g.m_foulcountdown != 2 || g.m_state != GS_SHOOTOUT) return;
      g.m_ball.m_x = c.x;
      g.m_ball.m_y = c.y;
      g.m_ball.m_z = 0;
      g.m_ball.SetVelocity(0, 0, 0);
    };
    ASSERT_TRUE(r.RunToTheEnd(200000, sameEveryTime)) << c.what << ": still going after " << r.kicks.size() << " kicks";
    EXPECT_EQ(r.run.Game(), nullptr) << c.what;
    for (const ShootoutRun::Kick& k : r.kicks) EXPECT_EQ(k.mark, c.mark) << c.what;
    EXPECT_EQ(r.kicks.size(), 30u) << c.what << ": five pairs, then ten of sudden death";
    EXPECT_TRUE(r.winner == 1 || r.winner == 2) << c.what;
  }
}

}  // namespace
