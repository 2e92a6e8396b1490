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
