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
  // Unskilled sides' seed 11: its first shoot-out kick once waited for ever, as its taker, updated
  // by the match in the tick his walk ended, stepped within reach of the ball and kept trapping it.
  const matchtest::SoakTotals t = matchtest::SoakMatch(11, 1, 400000, false);
  EXPECT_TRUE(t.finished);
  EXPECT_EQ(t.shootouts, 1);
}
