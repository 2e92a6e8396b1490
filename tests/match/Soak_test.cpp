// A few seeds of the match soak (the benchmark match_soak runs a hundred): every seeded match
// between computer sides plays to its end, the shoot-out included, with its values in range.
#include <gtest/gtest.h>

#include "MatchSoak.h"

TEST(Soak, SeededMatchesBetweenComputerSidesFinish) {
  // Seed 19 ended its shoot-out with the ball following a sent-off player on the lap of honour,
  // outside the world.
  for (unsigned seed : {1u, 2u, 19u}) {
    const matchtest::SoakTotals t = matchtest::SoakMatch(seed, 1, 400000);
    EXPECT_TRUE(t.finished) << "seed " << seed;
    EXPECT_FALSE(t.faulty) << "seed " << seed;
    // A minute a half at 80 ticks a second, stoppages on top.
    EXPECT_GT(t.ticks, 2 * 60 * 80) << "seed " << seed;
  }
  // A shoot-out's kick once waited for ever: its taker, updated by the match in the tick his walk
  // ended, stepped within reach of the ball and kept trapping it. The first seeds that go to a
  // shoot-out play it to the end.
  int shootouts = 0;
  for (unsigned seed = 3; seed < 60 && shootouts < 2; ++seed) {
    const matchtest::SoakTotals t = matchtest::SoakMatch(seed, 1, 400000);
    if (t.shootouts == 0) continue;
    ++shootouts;
    EXPECT_TRUE(t.finished) << "seed " << seed;
    EXPECT_FALSE(t.faulty) << "seed " << seed;
  }
  EXPECT_EQ(shootouts, 2);
}
