// The colour difference the kit checks rely on, against published reference values.
#include "ColourDifference.h"

#include <gtest/gtest.h>

namespace {

using colourdiff::Lab;

// Pairs from Sharma, Wu and Dalal's CIEDE2000 test data: hue wrap-round, neutral greys,
// opposite hues across zero chroma, large lightness steps, and the blue region's rotation term.
TEST(ColourDifference, Ciede2000MatchesTheReferencePairs) {
  struct Case {
    Lab p, q;
    double dE;
  };
  const Case cases[] = {
      {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
      {{50.0, 3.1571, -77.2803}, {50.0, 0.0, -82.7485}, 2.8615},
      {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
      {{50.0, 2.49, -0.001}, {50.0, -2.49, 0.0009}, 7.1792},
      {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
      {{50.0, 2.5, 0.0}, {61.0, -5.0, 29.0}, 22.8977},
      {{50.0, 2.5, 0.0}, {56.0, -27.0, -3.0}, 31.9030},
      {{50.0, 2.5, 0.0}, {58.0, 24.0, 15.0}, 19.4535},
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
      {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(colourdiff::ciede2000(c.p, c.q), c.dE, 1e-4) << c.p.L << "," << c.p.a << "," << c.p.b;
    EXPECT_NEAR(colourdiff::ciede2000(c.q, c.p), c.dE, 1e-4) << "swapped";
  }
}

TEST(ColourDifference, SrgbPrimariesLandWhereCielabPutsThem) {
  struct Case {
    double r, g, b;
    Lab lab;
  };
  const Case cases[] = {
      // clang-format off
      {255, 255, 255, {100.0, 0.0, 0.0}},
      {0, 0, 0, {0.0, 0.0, 0.0}},
      {255, 0, 0, {53.24, 80.09, 67.20}},
      {0, 255, 0, {87.73, -86.18, 83.18}},
      {0, 0, 255, {32.30, 79.19, -107.86}},
      {119, 119, 119, {50.03, 0.0, 0.0}},
      // clang-format on
  };
  for (const Case& c : cases) {
    const Lab got = colourdiff::labFromSrgb(c.r, c.g, c.b);
    EXPECT_NEAR(got.L, c.lab.L, 0.02) << c.r << "," << c.g << "," << c.b;
    EXPECT_NEAR(got.a, c.lab.a, 0.02) << c.r << "," << c.g << "," << c.b;
    EXPECT_NEAR(got.b, c.lab.b, 0.02) << c.r << "," << c.g << "," << c.b;
  }
}

}  // namespace
