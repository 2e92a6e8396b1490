// Whole matches between two computer sides, headless, from the walk-in to the end.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "match/CGame.h"
#include "match/GameSettings.h"
#include "MatchHarness.h"

namespace {

using matchtest::MatchHarness;

// What a whole match did.
struct MatchRecord {
  std::vector<std::string> scenes;  // the scripted scenes and announcements, in order
  int goals = 0, throwins = 0, goalkicks = 0, corners = 0;
  int score1 = 0, score2 = 0;
  int ticks = 0;
  int nudges = 0;  // times the test sent a ball that lay still out of play
  std::string final;  // the final state, printed
  bool finished = false;
  std::vector<std::string> faults;  // values out of range, first few
};

std::string Describe(CGame& g) {
  std::ostringstream o;
  o << g.m_hud.GetStringTime() << " " << g.m_firsthalf << " " << g.m_state << "/" << g.m_animtype << "/" << g.m_interruption << " score " << g.m_hud.m_score1 << '-'
    << g.m_hud.m_score2 << " ball " << g.m_ball.m_x << ',' << g.m_ball.m_y << ',' << g.m_ball.m_z;
  for (CTeam* side : {&g.m_team1, &g.m_team2})
    for (int i = 0; i <= 10; ++i) o << ' ' << side->GetPlayer(i)->m_x << ',' << side->GetPlayer(i)->m_y;
  return o.str();
}

void CheckTick(CGame& g, MatchRecord& r) {
  auto fault = [&](const std::string& what) {
    if (r.faults.size() < 5) r.faults.push_back("tick " + std::to_string(r.ticks) + ": " + what);
  };
  if (g.m_state < 0 || g.m_state > 4) fault("state " + std::to_string(g.m_state));
  if (g.m_interruption < 0 || g.m_interruption > 2) fault("phase " + std::to_string(g.m_interruption));
  if (g.m_animtype != 0 && (g.m_animtype < 2 || g.m_animtype > 4)) fault("scene " + std::to_string(g.m_animtype));
  const CBall& b = g.m_ball;
  if (!std::isfinite(b.m_x) || !std::isfinite(b.m_y) || !std::isfinite(b.m_z)) fault("ball not finite");
  if (b.m_x < 0 || b.m_x > 1280 || b.m_y < 0 || b.m_y > 1792) fault("ball outside the world");
  for (CTeam* side : {&g.m_team1, &g.m_team2})
    for (int i = 0; i <= 10; ++i) {
      CBasePlayer* p = side->GetPlayer(i);
      if (!std::isfinite(p->m_x) || !std::isfinite(p->m_y)) fault("player not finite");
    }
}

// Plays one match of 1-minute halves between two computer sides from the seed.
MatchRecord PlayMatch(unsigned seed, int maxTicks = 60000) {
  const TOptions saved = prefs;
  prefs.halfMinutes = 1;
  MatchRecord r;
  {
    MatchHarness run;
    run.Start();
    CGame* g = run.Game();
    g->m_team1.SetControl(CTRL_COMPUTER);
    std::srand(seed);
    r.scenes.push_back("walk-in");  // the match starts with it
    int lastState = GS_ANIMATING, lastAnim = ANIM_WALKIN, lastPhase = 0;
    float stillx = 0, stilly = 0;
    int still = 0;
    while (r.ticks < maxTicks) {
      // A ball that stays put for a while is put over the nearer touch line, so that the
      // clock's end is reached at a stoppage whatever the sides do.
      if (g->m_state == GS_PLAYING && g->m_interruption == INT_NONE && std::fabs(g->m_ball.m_x - stillx) < 2 &&
          std::fabs(g->m_ball.m_y - stilly) < 2) {
        if (++still == 400) {
          g->m_ball.HoldingBy(nullptr);
          g->m_ball.m_x = g->m_ball.m_x < 643 ? 130.f : 1156.f;
          ++r.nudges;
          still = 0;
        }
      } else {
        still = 0;
      }
      if (still == 0) {
        stillx = g->m_ball.m_x;
        stilly = g->m_ball.m_y;
      }
      run.Tick();
      g = run.Game();
      if (!g) break;
      ++r.ticks;
      CheckTick(*g, r);
      if (g->m_state == GS_ANIMATING && g->m_animtype != lastAnim && g->m_animtype != ANIM_RUNNING) {
        static const char* names[] = {"walk-in", "?", "lap", "running", "leaving"};
        r.scenes.push_back(names[g->m_animtype]);
      }
      if (g->m_interruption == INT_WAIT && lastPhase != INT_WAIT) {
        if (g->m_state == GS_PLAYING) ++r.goals, r.scenes.push_back("goal");
        else if (g->m_state == GS_THROWIN) ++r.throwins;
        else if (g->m_freekicktype == FK_GOALKICK) ++r.goalkicks;
        else if (g->m_freekicktype == FK_CORNERKICK) ++r.corners;
      }
      if (g->m_state == GS_ANIMATING && lastState != GS_ANIMATING && !g->m_firsthalf && g->m_animtype == ANIM_WALKIN)
        r.scenes.push_back("second half");
      lastState = g->m_state;
      lastAnim = g->m_state == GS_ANIMATING ? g->m_animtype : -1;
      lastPhase = g->m_interruption;
      r.score1 = g->m_hud.m_score1;
      r.score2 = g->m_hud.m_score2;
      r.final = Describe(*g);
      if (g->m_state == GS_SHOOTOUT) {
        r.scenes.push_back("shoot-out");
        break;
      }
    }
    r.finished = !run.Game() || run.Game()->m_state == GS_SHOOTOUT;
  }
  prefs = saved;
  return r;
}

struct WholeMatch : ::testing::TestWithParam<unsigned> {};

TEST_P(WholeMatch, FromTheWalkInToTheEnd) {
  const MatchRecord r = PlayMatch(GetParam());
  ASSERT_TRUE(r.finished) << "still playing after " << r.ticks << " ticks: " << r.final;
  EXPECT_TRUE(r.faults.empty()) << r.faults.front();
  EXPECT_EQ(r.score1 + r.score2, r.goals);
  // walk-in, [goals], leaving (half time), walk-in, [goals], then the lap or leaving and the shoot-out.
  std::vector<std::string> scenes;
  for (const std::string& s : r.scenes)
    if (s != "goal") scenes.push_back(s);
  ASSERT_GE(scenes.size(), 4u);
  EXPECT_EQ(scenes[0], "walk-in");
  EXPECT_EQ(scenes[1], "leaving");
  EXPECT_EQ(scenes[2], "walk-in");
  if (r.score1 != r.score2) {
    EXPECT_EQ(scenes.back(), "lap");
    EXPECT_EQ(scenes.size(), 4u);
  } else {
    EXPECT_EQ(scenes[3], "leaving");
    EXPECT_EQ(scenes.back(), "shoot-out");
  }
  // Open play stops now and then.
  EXPECT_GT(r.throwins + r.goalkicks + r.corners + r.goals, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, WholeMatch, ::testing::Values(1u, 7u, 2024u));

TEST(WholeMatchSeeds, TheSameSeedPlaysTheSameMatch) {
  const MatchRecord a = PlayMatch(99, 3000), b = PlayMatch(99, 3000), c = PlayMatch(100, 3000);
  EXPECT_EQ(a.final, b.final);
  EXPECT_EQ(a.ticks, b.ticks);
  EXPECT_NE(a.final, c.final);
}

}  // namespace
