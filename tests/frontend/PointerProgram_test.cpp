// The drawn pointer in the real program follows the mouse moved with no button held, by motion
// that no raw device event announces (xdotool's, as remote desktops and on-screen pointer tools
// make it), at both window sizes.
#include <gtest/gtest.h>

#include <string>

#include "ProgramOnDisplay.h"

namespace {

using e2e::GameOnDisplay;
using e2e::Shot;

// The menu's arrow with its tip at window pixel (x, y): its cream body fills the box below and
// right of the tip, where the lawn under it is green.
bool arrowAt(const Shot& s, int x, int y) {
  int cream = 0, n = 0;
  for (int dy = 6; dy < 14; ++dy)
    for (int dx = 3; dx < 7; ++dx, ++n) {
      const unsigned char* p = s.at(x + dx, y + dy);
      cream += p[0] > 230 && p[1] > 200 && p[2] > 100 && p[2] + 15 < p[0];
    }
  return cream * 4 >= n * 3;
}

class PointerProgram : public ::testing::TestWithParam<bool> {};

TEST_P(PointerProgram, TheDrawnPointerFollowsTheMouseWithNoButtonHeld) {
  if (!e2e::haveDisplayTools()) GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick";
  const bool is640 = GetParam();
  GameOnDisplay run;
  // Windowed, volume level 15, halves of 3 minutes, easy.
  std::string options("\x00\x00\x70\x41\x01\x01\x00\x00\x03\x00\x00\x00\x00\x00\x00\x00", 16);
  options[5] = is640 ? 1 : 0;
  ASSERT_TRUE(run.start(options)) << run.output();
  ASSERT_TRUE(run.waitFor(e2e::menuReady)) << "no menu; " << run.output();
  // Three places on the lawn, clear of its lines, in menu points.
  const int places[3][2] = {{60, 262}, {120, 440}, {300, 268}};
  for (const auto& p : places) {
    const int x = int(float(p[0]) * run.shot.scale()), y = int(float(p[1]) * run.shot.scale());
    ASSERT_TRUE(run.pointAt(x, y));
    EXPECT_TRUE(run.waitFor([&](const Shot& s) { return arrowAt(s, x, y); }, 20))
        << "no pointer at window pixel " << x << ", " << y << "; " << run.output();
  }
  ASSERT_TRUE(run.quitFromMenu()) << run.output();
  EXPECT_TRUE(WIFEXITED(run.game.status) && WEXITSTATUS(run.game.status) == 0) << run.output();
}

INSTANTIATE_TEST_SUITE_P(BothSizes, PointerProgram, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "At640x480" : "At800x600");
                         });

}  // namespace
