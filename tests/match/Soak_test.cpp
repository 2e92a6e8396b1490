// A few seeds of the match soak (the benchmark match_soak runs hundreds): every seeded match
// between computer sides plays to its end, the shoot-out included, with its values in range and
// without a stall; the soak's own counting and its stall check.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "ComputerMatch.h"
#include "MatchSoak.h"

namespace {

using matchtest::kStallTicks;

std::string Stall(const matchtest::MatchRecord& r) {
  return r.stallStart < 0 ? "" : ", stalled from tick " + std::to_string(r.stallStart);
}

TEST(Soak, SeededMatchesBetweenComputerSidesFinish) {
  // Seed 19 ended its shoot-out with the ball following a sent-off player on the lap of honour,
  // outside the world. In seeds 50533 and 1904 (3-minute halves) two bodies locked together, and
  // the one standing on the ball could neither carry it out nor lose it.
  const struct {
    unsigned seed;
    int difficulty, halfMinutes;
  } cases[] = {{1, 0, 1}, {2, 0, 1}, {19, 0, 1}, {1, 1, 1}, {1, 2, 1}, {50533, 0, 3}, {1904, 0, 3}};
  for (const auto& c : cases) {
    const matchtest::MatchRecord r = matchtest::SoakMatch(c.seed, c.halfMinutes, c.difficulty, 400000).match;
    const std::string which = "seed " + std::to_string(c.seed) + " " + matchtest::kDifficultyNames[c.difficulty];
    EXPECT_TRUE(r.finished) << which << Stall(r);
    EXPECT_TRUE(r.faults.empty()) << which << ": " << (r.faults.empty() ? "" : r.faults.front());
    // The halves' minutes at 80 ticks a second, stoppages on top.
    EXPECT_GT(r.ticks, 2 * c.halfMinutes * 60 * 80) << which;
  }
  // A shoot-out's kick once waited for ever: its taker, updated by the match in the tick his walk
  // ended, stepped within reach of the ball and kept trapping it. The first seeds that go to a
  // shoot-out play it to the end.
  int shootouts = 0;
  for (unsigned seed = 3; seed < 60 && shootouts < 2; ++seed) {
    const matchtest::SoakResult one = matchtest::SoakMatch(seed, 1, 0, 400000);
    if (one.totals.shootouts == 0) continue;
    ++shootouts;
    EXPECT_TRUE(one.match.finished) << "seed " << seed << Stall(one.match);
    EXPECT_TRUE(one.match.faults.empty()) << "seed " << seed;
    EXPECT_NE(one.match.winner, 0) << "seed " << seed;
  }
  EXPECT_EQ(shootouts, 2);
}

// A foul is counted once, when it is called: also when the call ends the half, which drops its
// announcement and its free kick (a foul in the area is then no penalty) but not its card.
TEST(Soak, AFoulIsCountedOnceAsItIsCalled) {
  const struct {
    const char* what;
    float x, y;  // side 2 defends the top goal: its area reaches from y 150 to 440
    bool endsHalf, penalty;
  } cases[] = {
      {"in midfield", 700, 900, false, false},
      {"in the area", 643, 300, false, true},
      {"in midfield as the half ends", 700, 900, true, false},
      {"in the area as the half ends", 643, 300, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    matchtest::ComputerMatch m(1);
    ASSERT_TRUE(m.game && m.game->m_state == GS_PLAYING);
    ASSERT_TRUE(m.game->m_team2.m_goalup);
    matchtest::SoakTotals t;
    matchtest::SoakCounter count(t);
    const auto tick = [&] {
      m.run.Tick();
      count(*m.game);
    };
    m.game->FoulPending(c.x, c.y, &m.game->m_team1, 1, &m.game->m_team2.m_players[4]);
    // The foul is called on the countdown's 14th tick.
    for (int i = 0; i < 13; ++i) tick();
    if (c.endsHalf) m.game->m_hud.m_minutes = m.game->m_hud.m_seconds = 0;
    tick();
    ASSERT_EQ(m.game->m_foulcountdown, 0);
    ASSERT_EQ(m.game->m_state, c.endsHalf ? GS_ANIMATING : GS_SETPIECE);
    for (int i = 0; i < 200; ++i) tick();
    EXPECT_EQ(t.fouls, 1);
    EXPECT_EQ(t.penalties, c.penalty ? 1 : 0);
    EXPECT_EQ(t.yellows, 1);
  }
}

// The stall check on the ball's path in open play: the ball stays inside one 30-px box for more
// than kStallTicks, and the stall begins where the box first holds it.
TEST(Soak, AStallIsTheBallInsideOneBoxForTwentySeconds) {
  const struct {
    const char* what;
    std::function<void(int, float&, float&)> path;
    int stallStart;  // -1: none
  } cases[] = {
      {"at rest", [](int, float& x, float& y) { x = 600, y = 900; }, 0},
      {"rocking 30 px", [](int t, float& x, float& y) { x = 600 + 30.f * (t % 2), y = 900 - 30.f * (t % 2); }, 0},
      {"rocking 31 px across", [](int t, float& x, float& y) { x = 600 + 31.f * (t % 2), y = 900; }, -1},
      {"rocking 31 px along", [](int t, float& x, float& y) { x = 600, y = 900 + 31.f * (t % 2); }, -1},
      // 30 px in 1,500 ticks: each 20 seconds spans 32 px.
      {"creeping 1 px in 50 ticks", [](int t, float& x, float& y) { x = 600 + t / 50.f, y = 900; }, -1},
      {"rolling to rest", [](int t, float& x, float& y) { x = t < 500 ? 100.f + t : 600, y = 900; }, 470},
      {"rolling to and fro", [](int t, float& x, float& y) { x = 600 + 20 * std::sin(t / 40.f), y = 900; }, -1},
  };
  for (const auto& c : cases) {
    matchtest::BallBox box;
    int stall = -1;
    for (int t = 0; t < 5000 && stall < 0; ++t) {
      float x, y;
      c.path(t, x, y);
      box.Add(t, x, y);
      if (box.Ticks() > kStallTicks) stall = box.Start();
    }
    EXPECT_EQ(stall, c.stallStart) << c.what;
  }
}

// A match whose ball is held in one place in open play is stopped as it stalls, with the tick
// the stall began.
TEST(Soak, AStalledMatchIsStoppedWhereItStalls) {
  const auto pin = [](CGame& g) {
    if (g.m_state != GS_PLAYING || g.m_interruption != INT_NONE) return;
    g.m_ball.m_x = 640;
    g.m_ball.m_y = 700;
    g.m_ball.SetVelocity(0, 0, 0);
  };
  const matchtest::MatchRecord r = matchtest::PlayMatch(1, 3, 100000, true, pin, 1);
  ASSERT_GE(r.stallStart, 0);
  EXPECT_FALSE(r.finished);
  EXPECT_EQ(r.ticks, r.stallStart + kStallTicks + 1);
  EXPECT_EQ(r.longestStall, kStallTicks + 1);
}

}  // namespace
