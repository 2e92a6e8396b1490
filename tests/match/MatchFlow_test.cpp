// Whole matches between two computer sides, headless, from the walk-in to the end.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "WholeMatch.h"
#include "match/CGame.h"
#include "match/GameSettings.h"

namespace {

using matchtest::MatchRecord;
using matchtest::PlayMatch;

struct WholeMatch : ::testing::TestWithParam<unsigned> {};

TEST_P(WholeMatch, FromTheWalkInToTheEnd) {
  const MatchRecord r = PlayMatch(GetParam(), 1, 60000);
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
  // Open play stops now and then, and the ball never lies still for long: somebody plays it
  // (a keeper holds a caught ball for about 160 ticks).
  EXPECT_GT(r.throwins + r.goalkicks + r.corners + r.goals, 0);
  EXPECT_LT(r.longestStill, 400);
}

INSTANTIATE_TEST_SUITE_P(Seeds, WholeMatch, ::testing::Values(1u, 7u, 2024u), ::testing::PrintToStringParamName());

TEST(WholeMatchSeeds, TheSameSeedPlaysTheSameMatch) {
  const MatchRecord a = PlayMatch(99, 1, 3000), b = PlayMatch(99, 1, 3000), c = PlayMatch(100, 1, 3000);
  EXPECT_EQ(a.final, b.final);
  EXPECT_EQ(a.checksum, b.checksum);
  EXPECT_NE(a.checksum, c.checksum);
}

}  // namespace
