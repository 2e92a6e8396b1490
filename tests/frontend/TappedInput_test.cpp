// Taps in the real program, at both window sizes: a click whose press and release are sent at
// once (as a touchpad's tap-to-click delivers them) and keys let go as soon as they are
// pressed, each in a single event round. Every one acts once, as a held press does.
#include <gtest/gtest.h>

#include <string>

#include "ProgramOnDisplay.h"

namespace {

using e2e::GameOnDisplay;
using e2e::Shot;

// The match paused: its text over the lawn, which fills the window with nothing else drawn.
bool pausedShown(const Shot& s) {
  if (!e2e::pitchShown(s)) return false;
  int white = 0;
  for (int y = s.h / 5; y < s.h / 2; ++y)
    for (int x = s.w / 4; x < s.w * 3 / 4; ++x) {
      const unsigned char* p = s.at(x, y);
      white += p[0] > 240 && p[1] > 240 && p[2] > 240;
    }
  return white > 150;
}
bool playingShown(const Shot& s) { return e2e::pitchShown(s) && !pausedShown(s); }

class TappedInput : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (!e2e::haveDisplayTools()) GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick";
    ASSERT_TRUE(run.start(e2e::windowedOptions(GetParam()))) << run.output();
    ASSERT_TRUE(run.waitFor(e2e::menuReady)) << "no menu; " << run.output();
  }
  float k() const { return run.shot.scale(); }
  // The window pixel that puts the pointer of the main menu and the options screen (its
  // picture's corner, (6, 4) from the mouse) on menu point (x, y).
  int pointerX(float x) const { return int(x * k()) + 6; }
  int pointerY(float y) const { return int(y * k()) + 4; }
  bool tapKeyUntil(const std::string& key, const e2e::Seen& seen) {
    return run.display.run("xdotool key --delay 0 " + key) && run.waitFor(seen);
  }
  // Into a match by held clicks: "1 Player arcade", then "Start".
  void reachAMatch() {
    ASSERT_TRUE(run.clickUntil(pointerX(470), pointerY(289), e2e::countryShown)) << run.output();
    ASSERT_TRUE(run.clickUntil(int(560 * k()), int(456 * k()), e2e::pitchShown)) << run.output();
  }
  void quitAndExpectStatus0() {
    ASSERT_TRUE(run.waitFor(e2e::menuReady)) << run.output();
    ASSERT_TRUE(run.quitFromMenu()) << run.output();
    ASSERT_TRUE(WIFEXITED(run.game.status)) << run.output();
    EXPECT_EQ(WEXITSTATUS(run.game.status), 0) << run.output();
  }

  GameOnDisplay run;
};

TEST_P(TappedInput, ATapOnAMenuBarOpensItsScreenAndOnStartStartsTheMatch) {
  ASSERT_TRUE(run.tapUntil(pointerX(470), pointerY(289), e2e::countryShown)) << "no country screen; " << run.output();
  ASSERT_TRUE(run.tapUntil(int(560 * k()), int(456 * k()), e2e::pitchShown)) << "no match; " << run.output();
  ASSERT_TRUE(run.keyUntil("Escape", e2e::menuReady)) << run.output();
  quitAndExpectStatus0();
}

TEST_P(TappedInput, TappedPPausesAndResumesAndATappedEscLeavesTheMatch) {
  reachAMatch();
  ASSERT_TRUE(tapKeyUntil("p", pausedShown)) << "not paused; " << run.output();
  ASSERT_TRUE(tapKeyUntil("p", playingShown)) << "not resumed; " << run.output();
  ASSERT_TRUE(tapKeyUntil("Escape", e2e::menuReady)) << "the match went on; " << run.output();
  quitAndExpectStatus0();
}

// The half length's row steps once a press, 3 minutes to 5: a tap is one press, not two.
TEST_P(TappedInput, ATapOnAnOptionsRowStepsItOnce) {
  ASSERT_TRUE(run.tapUntil(pointerX(470), pointerY(390), e2e::optionsShown)) << "no options; " << run.output();
  const Shot before = run.shot;
  auto halfLengthChanged = [&before](const Shot& s) { return s.differenceIn(before, 405, 330, 428, 354) > 4; };
  ASSERT_TRUE(run.tapUntil(pointerX(440), pointerY(340), halfLengthChanged))
      << "the row did not change; " << run.output();
  ASSERT_TRUE(run.framesPass()) << run.output();
  ASSERT_TRUE(run.tapUntil(pointerX(560), pointerY(446), e2e::menuReady)) << "Back; " << run.output();
  quitAndExpectStatus0();
  const std::string saved = run.settingsFile("options.raw");
  ASSERT_EQ(saved.size(), 16u);
  EXPECT_EQ(saved[8], 5);
}

// Left Shift and F6 tapped together, as a quick chord on a slow frame comes: one screenshot, in
// the menu and in a match, and no second one in the frames after.
TEST_P(TappedInput, ATappedShiftF6WritesOneScreenshotInTheMenuAndInAMatch) {
  auto oneScreenshot = [this](const char* where) {
    ASSERT_TRUE(run.display.run("xdotool key --delay 0 shift+F6"));
    ASSERT_TRUE(run.nextScreenshotWritten()) << "none " << where << "; " << run.output();
    ASSERT_TRUE(run.framesPass()) << run.output();
    EXPECT_NE(access(run.screenshotFile(run.screenshots + 1).c_str(), F_OK), 0) << "a second one " << where;
  };
  oneScreenshot("in the menu");
  if (HasFatalFailure()) return;
  reachAMatch();
  oneScreenshot("in a match");
  ASSERT_TRUE(run.keyUntil("Escape", e2e::menuReady)) << run.output();
  quitAndExpectStatus0();
}

INSTANTIATE_TEST_SUITE_P(BothSizes, TappedInput, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "At640x480" : "At800x600"; });

}  // namespace
