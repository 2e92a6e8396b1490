/*
 * Checks the free helper functions against fixed values, each test calling them directly with no
 * shared state. The angle and box checks compare returned numbers, while the text checks also look
 * at what a call leaves in the caller's buffer or vector.
 */
#include "framework/Utils.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Degrees run from the +x axis toward +y, and the zero vector gives 0. On the axes the result is
// exact; elsewhere it carries the short pi, as 0.785398 x 180 / 3.14 = 45.0228 for (1, 1).
TEST(VectorToAngle, Table) {
  struct Case {
    float x, y, angle, tolerance;
  } cases[] = {
      // clang-format off
      {1, 0, 0, 0},          {-1, 0, 180, 0},         {0, 1, 90, 0},           {0, -1, 270, 0},
      {0, 0, 0, 0},          {1, 1, 45.0228f, 1e-3f}, {-1, 1, 134.9772f, 1e-3f}, {-1, -1, 225.0228f, 1e-3f},
      {1, -1, 314.9772f, 1e-3f}, {3, 4, 53.157f, 1e-3f},
      // clang-format on
  };
  for (const Case& c : cases) EXPECT_NEAR(vectortoangle(c.x, c.y), c.angle, c.tolerance) << c.x << "," << c.y;
  // Pi is 3.14 here: just off the +y axis the angle is a little above 90.
  EXPECT_GT(vectortoangle(1e-6f, 1), 90.03f);
}

TEST(DistanceToAngle, FoldsToHalfCircle) {
  EXPECT_FLOAT_EQ(distancetoangle(350, 10), 20);
  EXPECT_FLOAT_EQ(distancetoangle(10, 350), 20);
  EXPECT_FLOAT_EQ(distancetoangle(0, 180), 180);
  EXPECT_FLOAT_EQ(distancetoangle(90, 90), 0);
}

TEST(IsInSquareDisordered, TouchingCountsAndCornerOrderDoesNot) {
  EXPECT_TRUE(isinsquaredisordered(0, 0, 10, 10, 10, 10, 20, 20));
  EXPECT_FALSE(isinsquaredisordered(0, 0, 10, 10, 11, 0, 20, 10));
  EXPECT_TRUE(isinsquaredisordered(10, 10, 0, 0, 20, 20, 10, 10));
  EXPECT_FALSE(isinsquaredisordered(10, 10, 0, 0, 20, 10, 11, 0));
  EXPECT_TRUE(isinsquaredisordered(0, 0, 10, 10, 2, 2, 3, 3));  // one inside the other
}

// split appends to the vector, drops empty pieces and adds nothing when the separator is absent.
// strlower returns the terminator's address, and strcmpi upper-cases its first argument in place,
// so these calls need writable arrays, not literals.
TEST(TextHelpers, SplitStrlowerStrcmpi) {
  std::vector<std::string> pieces{"keep"};
  split("a,b,,c", ",", pieces);
  EXPECT_EQ(pieces, (std::vector<std::string>{"keep", "a", "b", "c"}));
  split("abc", ";", pieces);
  EXPECT_EQ(pieces.size(), 4u);

  char t[] = "MiXeD";
  EXPECT_EQ(strlower(t), t + 5);
  EXPECT_STREQ(t, "mixed");
  EXPECT_EQ(strlower(nullptr), nullptr);

  char a[] = "abc", b[] = "ABC";
  EXPECT_EQ(strcmpi(a, b), 0);
  EXPECT_STREQ(a, "ABC");
  char c[] = "abd", d[] = "ABC";
  EXPECT_GT(strcmpi(c, d), 0);
}

TEST(MyAssertDeathTest, StopsWithAMessageNamingTheCheck) {
  EXPECT_EXIT(myassert(1 + 1 == 3), ::testing::ExitedWithCode(EXIT_FAILURE), "1 \\+ 1 == 3");
  myassert(true);
}

}  // namespace
