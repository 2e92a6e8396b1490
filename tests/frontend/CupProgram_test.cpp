// The knock-out cup in the real program: from the menu through the country choice to the
// bracket screen, and Esc back to the menu. Every step waits on what the window shows.
#include <gtest/gtest.h>

#include <string>

#include "ProgramOnDisplay.h"

namespace {

using e2e::GameOnDisplay;
using e2e::Shot;

// The country screen: its "Start" bar over the dimmed menu, no lawn in colour.
bool countryShown(const Shot& s) { return s.barAt(600, 456) && !s.lawnAt(320, 240) && !e2e::menuReady(s); }
// The cup screen: its deep blue backdrop on both sides of the bracket, and flags in the first round.
bool bracketShown(const Shot& s) {
  if (!(s.navyAt(60, 150) && s.navyAt(580, 150) && s.navyAt(320, 380))) return false;
  int coloured = 0;
  for (int x = 30; x < 610; x += 5) {
    const unsigned char* p = s.menu(x, 431);
    coloured += std::abs(int(p[0]) - int(p[2])) > 60 || p[0] + p[1] + p[2] > 600;
  }
  return coloured > 20;
}

TEST(CupProgram, TheCupShowsItsBracketAndEscLeavesForTheMenu) {
  if (!e2e::haveDisplayTools()) GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick";
  GameOnDisplay run;
  // Windowed at 640x480, volume level 15, halves of 3 minutes, easy.
  ASSERT_TRUE(run.start(std::string("\x00\x00\x70\x41\x01\x01\x00\x00\x03\x00\x00\x00\x00\x00\x00\x00", 16)))
      << run.output();
  ASSERT_TRUE(run.waitFor(e2e::menuReady)) << "no menu; " << run.output();
  // The menu's pointer stands 6 and 4 pixels from the mouse.
  ASSERT_TRUE(run.clickUntil(470 + 6, 324 + 4, e2e::menuReady, countryShown)) << "1 Player cup; " << run.output();
  ASSERT_TRUE(run.clickUntil(560, 456, countryShown, bracketShown)) << "Start; " << run.output();
  const std::string shot = testsupport::shotPath("cup-bracket.png");
  if (!shot.empty()) run.display.run("import -window " + run.window + " '" + shot + "'");
  ASSERT_TRUE(run.keyUntil("Escape", bracketShown, e2e::menuReady)) << "no menu after Esc; " << run.output();
  ASSERT_TRUE(run.quitFromMenu()) << run.output();
  ASSERT_TRUE(WIFEXITED(run.game.status)) << run.output();
  EXPECT_EQ(WEXITSTATUS(run.game.status), 0) << run.output();
}

}  // namespace
