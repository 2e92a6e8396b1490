// The knock-out cup in the real program: from the menu through the country choice to the
// bracket screen, and Esc back to the menu. Every step waits on what the window shows.
#include <gtest/gtest.h>

#include <string>

#include "ProgramOnDisplay.h"

namespace {

using e2e::bracketShown;
using e2e::countryShown;
using e2e::GameOnDisplay;

TEST(CupProgram, TheCupShowsItsBracketAndEscLeavesForTheMenu) {
  if (!e2e::haveDisplayTools()) GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick";
  GameOnDisplay run;
  // Windowed at 640x480, volume level 15, halves of 3 minutes, easy.
  ASSERT_TRUE(run.start(std::string("\x00\x00\x70\x41\x01\x01\x00\x00\x03\x00\x00\x00\x00\x00\x00\x00", 16)))
      << run.output();
  ASSERT_TRUE(run.waitFor(e2e::menuReady)) << "no menu; " << run.output();
  // The menu's pointer stands 6 and 4 pixels from the mouse.
  ASSERT_TRUE(run.clickUntil(470 + 6, 324 + 4, countryShown)) << "1 Player cup; " << run.output();
  ASSERT_TRUE(e2e::startTheCup(run)) << "Start; " << run.output();
  ASSERT_TRUE(run.waitFor(bracketShown)) << "no bracket; " << run.output();
  const std::string shot = testsupport::shotPath("cup-bracket.png");
  if (!shot.empty()) run.display.run("import -window " + run.window + " '" + shot + "'");
  ASSERT_TRUE(run.keyUntil("Escape", e2e::menuReady)) << "no menu after Esc; " << run.output();
  ASSERT_TRUE(run.quitFromMenu()) << run.output();
  ASSERT_TRUE(WIFEXITED(run.game.status)) << run.output();
  EXPECT_EQ(WEXITSTATUS(run.game.status), 0) << run.output();
}

}  // namespace

namespace {

using e2e::PairingBlinks;
using e2e::pitchShown;
using e2e::Shot;

// The cup's clicks and keys at both window sizes: a click acts on the screen it was made on,
// and a key does the same tapped or held.
class CupInput : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (!e2e::haveDisplayTools()) GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick";
    ASSERT_TRUE(run.start(e2e::windowedOptions(GetParam()))) << run.output();
    ASSERT_TRUE(run.waitFor(e2e::menuReady)) << "no menu; " << run.output();
    const float k = run.shot.scale();
    // "1 Player cup", the menu's pointer 6 and 4 pixels from the mouse.
    ASSERT_TRUE(run.clickUntil(int(470 * k) + 6, int(324 * k) + 4, countryShown)) << run.output();
    startX = int(560 * k);
    startY = int(456 * k);
  }
  // The fixture's pitch, awaited shot by shot, each shot seen by `blinks` first.
  static e2e::Seen pitchCounting(PairingBlinks& blinks) {
    return [&blinks](const Shot& s) {
      blinks.see(s);
      return pitchShown(s);
    };
  }
  void expectMenuAndQuit() {
    ASSERT_TRUE(run.waitFor(e2e::menuReady)) << "not back on the menu; " << run.output();
    ASSERT_TRUE(run.quitFromMenu()) << run.output();
    ASSERT_TRUE(WIFEXITED(run.game.status)) << run.output();
    EXPECT_EQ(WEXITSTATUS(run.game.status), 0) << run.output();
  }

  GameOnDisplay run;
  int startX = 0, startY = 0;
};

// The second click of a double-click on Start comes as the country screen fades out; the cup's
// pairing, which a click ends, must not take it. The pairing blinks on: four changes are three
// halves of its blink and more, 45 ticks, where the fixture would have begun on the first.
TEST_P(CupInput, ADoubleClickOnStartStillShowsThePairing) {
  ASSERT_TRUE(run.pointAt(startX, startY));
  ASSERT_TRUE(run.display.run("xdotool click --repeat 2 --delay 120 1"));
  ASSERT_TRUE(run.waitFor(bracketShown)) << "no bracket; " << run.output();
  PairingBlinks blinks;
  bool fixture = false;
  ASSERT_TRUE(run.waitFor([&](const Shot& s) {
    blinks.see(s);
    fixture = pitchShown(s);
    return fixture || blinks.changes >= 4;
  })) << run.output();
  EXPECT_FALSE(fixture) << "the fixture began after " << blinks.changes << " changes of the pairing";
}

// A button held from Start into the cup is held when the pairing shows: the fixture begins at
// once, and the pairing never blinks.
TEST_P(CupInput, AClickHeldAcrossTheChangeStartsTheFixtureAtOnce) {
  PairingBlinks blinks;
  ASSERT_TRUE(run.pointAt(startX, startY));
  ASSERT_TRUE(run.holdUntil("mousedown 1", "mouseup 1", pitchCounting(blinks))) << "no fixture; " << run.output();
  EXPECT_EQ(blinks.changes, 0) << "the pairing showed";
}

// A tap on the pairing starts the fixture before the pairing's own 400 ticks are out.
TEST_P(CupInput, ATapOnThePairingStartsTheFixture) {
  ASSERT_TRUE(e2e::startTheCup(run)) << "Start; " << run.output();
  ASSERT_TRUE(run.waitFor(bracketShown)) << "no bracket; " << run.output();
  ASSERT_TRUE(run.display.run("xdotool click 1"));
  PairingBlinks blinks;
  ASSERT_TRUE(run.waitFor(pitchCounting(blinks))) << "no fixture; " << run.output();
  EXPECT_LE(blinks.changes, 2) << "the fixture began when the pairing's time was out, not at the tap";
}

// Esc tapped in a fixture ends it and the cup with it, as a held one does: back to the menu,
// with no "GAME OVER" on the way.
TEST_P(CupInput, ATappedEscInAFixtureReturnsToTheMenu) {
  ASSERT_TRUE(e2e::startTheCup(run)) << "Start; " << run.output();
  ASSERT_TRUE(run.waitFor(bracketShown)) << "no bracket; " << run.output();
  ASSERT_TRUE(run.display.run("xdotool click 1"));
  ASSERT_TRUE(run.waitFor(pitchShown)) << "no fixture; " << run.output();
  ASSERT_TRUE(run.display.run("xdotool key --delay 0 Escape"));
  expectMenuAndQuit();
}

INSTANTIATE_TEST_SUITE_P(BothSizes, CupInput, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "At640x480" : "At800x600"; });

}  // namespace
