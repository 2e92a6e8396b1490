/*
 * Tests the match display: the half's countdown, the leading side and the sides' names, the
 * cutting of a flag from its sheet, and what a drawn frame puts where. The clock tests need no
 * match: they move a fake clock, call Update and read the text back. The drawing tests start a
 * match with recording pictures and count the blits that land in parts of the screen. The tests
 * write to the global prefs, selectedTeam and teamInfo, so each one that does so puts the old
 * values back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "MatchHarness.h"
#include "StubPlayer.h"
#include "engine/KTrueText.h"
#include "match/CHud.h"
#include "match/GameSettings.h"

namespace {

using matchtest::MatchHarness;
using testsupport::RecordingGraphic;

// A display on its own, with halves of three minutes and the fake clock.
struct HudClock : ::testing::Test {
  void SetUp() override {
    // prefs outlives the test, so it is copied whole. The half length has to be set before a test
    // builds its CHud, which shows 3:00 from construction on.
    saved = prefs;
    prefs.halfMinutes = 3;
  }
  void TearDown() override { prefs = saved; }
  // The clock after the game clock moved by ms.
  std::string After(CHud& hud, uint32_t ms) {
    clock.advance(ms);
    hud.Update();
    return hud.GetStringTime();
  }
  TOptions saved;
  testsupport::FakeClock clock;
};

TEST_F(HudClock, CountsTheHalfDownToZeroAndStaysThere) {
  CHud hud;
  EXPECT_EQ(hud.GetStringTime(), "3:00");
  EXPECT_EQ(After(hud, 0), "3:00");
  EXPECT_EQ(After(hud, 999), "3:00");
  EXPECT_EQ(After(hud, 1), "2:59");
  // 1000 ms were played before this, so 179000 of the half's 180000 ms are gone and one second is
  // left. Only full seconds played are taken off, which is why 999 ms still showed 3:00.
  EXPECT_EQ(After(hud, 178000), "0:01");
  EXPECT_EQ(After(hud, 999), "0:01");
  EXPECT_EQ(After(hud, 1), "0:00");
  // Ten minutes past the end the time stays at zero instead of going negative.
  EXPECT_EQ(After(hud, 600000), "0:00");
  EXPECT_EQ(hud.m_minutes, 0);
  EXPECT_EQ(hud.m_seconds, 0);
}

TEST_F(HudClock, TimeWhileStoppedIsNotCounted) {
  CHud hud;
  EXPECT_EQ(After(hud, 10000), "2:50");
  hud.StartPause();
  EXPECT_EQ(After(hud, 5000), "2:50");  // frozen while stopped
  hud.EndPause();
  // EndPause adds the length of the stop to the total. Of the 15000 ms on the clock 5000 are taken
  // off, leaving 10000 played, so 2:50 stays.
  EXPECT_EQ(hud.m_pausedtotal, 5000u);
  EXPECT_EQ(After(hud, 0), "2:50");

  // A second stop while stopped starts the stop again: the time between counts as played.
  hud.StartPause();
  clock.advance(2000);
  hud.StartPause();
  clock.advance(3000);
  hud.EndPause();
  // 5000 from the first stop and 3000 since the second StartPause; the 2000 ms between the two
  // StartPause calls are not in it.
  EXPECT_EQ(hud.m_pausedtotal, 8000u);
  // Running already: nothing changes.
  clock.advance(4000);
  hud.EndPause();
  EXPECT_EQ(hud.m_pausedtotal, 8000u);
  EXPECT_FALSE(hud.m_paused);
}

TEST_F(HudClock, ResetStartsANewHalfRunning) {
  CHud hud;
  hud.StartPause();
  clock.advance(70000);
  // Reset in the middle of a stop: it ends the stop and forgets the 70000 ms, so no EndPause is
  // needed.
  hud.ResetTime();
  EXPECT_FALSE(hud.m_paused);
  EXPECT_EQ(hud.m_pausedtotal, 0u);
  // 180 - 111 = 69 seconds, shown as 1:09 with the seconds padded to two digits.
  EXPECT_EQ(After(hud, 111000), "1:09");
  EXPECT_EQ(After(hud, 0), "1:09");
  // GetStringTime formats these two fields as they stand; no Update comes between to work them out
  // from the clock.
  hud.m_minutes = 1;
  hud.m_seconds = 10;
  EXPECT_EQ(hud.GetStringTime(), "1:10");
  // A changed half length is picked up by ResetTime.
  prefs.halfMinutes = 7;
  hud.ResetTime();
  EXPECT_EQ(hud.GetStringTime(), "7:00");
}

TEST(Hud, WinnerAndNames) {
  const int32_t chosen[2] = {selectedTeam[0], selectedTeam[1]};
  const TTeamInfo first = teamInfo[3], second = teamInfo[7];
  std::strcpy(teamInfo[3].name, "Borsk");
  std::memset(teamInfo[7].name, 'x', sizeof teamInfo[7].name);  // no terminating zero
  selectedTeam[0] = 3;
  selectedTeam[1] = 7;
  {
    testsupport::FakeClock clock;
    CHud hud;
    EXPECT_EQ(hud.m_name, "hud");
    EXPECT_EQ(hud.GetTeamWinning(), 0);
    hud.m_score1 = 3;
    hud.m_score2 = 1;
    EXPECT_EQ(hud.GetTeamWinning(), 1);
    // A winner that is set outranks the score: side 2 wins here although side 1 leads 3 to 1.
    hud.m_winner = 2;
    EXPECT_EQ(hud.GetTeamWinning(), 2);
    hud.m_winner = 0;
    hud.m_score1 = hud.m_score2 = 2;
    EXPECT_EQ(hud.GetTeamWinning(), 0);
    hud.m_score2 = 4;
    EXPECT_EQ(hud.GetTeamWinning(), 2);

    std::string name;
    for (Control c : {CTRL_SINGLE, CTRL_PLAYER1}) {
      hud.GetStringController(c, name);
      EXPECT_EQ(name, "Borsk") << c;
    }
    // Values other than the two above give the second side's name, even those that may name no
    // control.
    for (int c : {0, 3, 7, -1}) {
      hud.GetStringController(Control(c), name);
      // The expected text is as long as the whole array, so the copy has to stop at the array's
      // end by itself.
      EXPECT_EQ(name, std::string(sizeof teamInfo[7].name, 'x')) << c;
    }
    // A chosen entry off the table names nobody.
    selectedTeam[1] = 16;
    // The string still holds the x's from the loop above, so an empty result shows that it was
    // overwritten.
    hud.GetStringController(CTRL_COMPUTER, name);
    EXPECT_EQ(name, "");
  }
  teamInfo[3] = first;
  teamInfo[7] = second;
  selectedTeam[0] = chosen[0];
  selectedTeam[1] = chosen[1];
}

TEST(Hud, FlagCellsOfTheFiveBySixGrid) {
  struct Case {
    int flag, x, y;
  } cases[] = {{1, 0, 0}, {5, 400, 0}, {6, 0, 51}, {17, 100, 153}, {30, 400, 255}};
  for (const Case& c : cases) {
    int x, y, w, h;
    ASSERT_TRUE(CHud::FlagCell(c.flag, 502, 309, x, y, w, h)) << c.flag;
    EXPECT_EQ(x, c.x) << c.flag;
    EXPECT_EQ(y, c.y) << c.flag;
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 51);
  }
  for (int flag : {0, -1, 31, 1000}) {
    // The -7 shows that a refused flag leaves the output untouched.
    int x = -7, y, w, h;
    EXPECT_FALSE(CHud::FlagCell(flag, 502, 309, x, y, w, h)) << flag;
    EXPECT_EQ(x, -7);
  }
}

// The display of a running match, drawn once with recording pictures.
struct HudDrawing : ::testing::Test {
  void SetUp() override {
    chosen[0] = selectedTeam[0];
    chosen[1] = selectedTeam[1];
    saved[0] = teamInfo[0];
    saved[1] = teamInfo[1];
    selectedTeam[0] = 0;
    selectedTeam[1] = 1;
    // Five by six cells of this sheet are 100 by 50 each.
    run.pictures->sizeOf["flags.png"] = {500, 300};
  }
  void TearDown() override {
    selectedTeam[0] = chosen[0];
    selectedTeam[1] = chosen[1];
    teamInfo[0] = saved[0];
    teamInfo[1] = saved[1];
  }
  // Fill teamInfo before calling this, since the flag cells are already set when it returns. The
  // display belongs to the run's match.
  CHud& Start() {
    run.Start();
    EXPECT_NE(run.Game(), nullptr);
    return run.Game()->m_hud;
  }
  static RecordingGraphic* Atlas(KTrueText* font) { return static_cast<RecordingGraphic*>(font->getAtlas()); }
  // The glyph blits of a font on a line that starts at y, between x1 and x2 (a glyph stands
  // at most a line below the line's top).
  static int LineBlits(KTrueText* font, int y, int x1 = 0, int x2 = 10000) {
    RecordingGraphic* atlas = Atlas(font);
    if (!atlas) return 0;
    int n = 0;
    for (const auto& b : atlas->blits) n += b.dy >= y && b.dy < y + font->getHeightPix() && b.dx >= x1 && b.dx < x2;
    return n;
  }
  // Empties the glyph lists first, so that LineBlits counts one frame only. The flag sheet's list
  // is not emptied here.
  void Draw(CHud& hud) {
    for (KTrueText* f : {hud.m_namefont, hud.m_bigfont, hud.m_smallfont})
      if (Atlas(f)) Atlas(f)->blits.clear();
    hud.Draw();
  }
  MatchHarness run;
  int32_t chosen[2];
  TTeamInfo saved[2];
};

TEST_F(HudDrawing, FlagsScoresNamesAndClockInTheirPlaces) {
  teamInfo[0].flag = 7;
  teamInfo[1].flag = 30;
  std::strcpy(teamInfo[0].name, "Alda");
  std::strcpy(teamInfo[1].name, "Borsk");
  CHud& hud = Start();
  auto* flag1 = static_cast<RecordingGraphic*>(hud.m_flag1.m_graphic);
  ASSERT_NE(flag1, nullptr);
  EXPECT_EQ(hud.m_flag1.m_graphic, hud.m_flag2.m_graphic);  // one shared sheet
  // Flag 7 has index 6: column 1, row 1. Flag 30 has index 29: column 4, row 5.
  EXPECT_EQ(hud.m_flag1.m_srcx, 100);
  EXPECT_EQ(hud.m_flag1.m_srcy, 50);
  EXPECT_EQ(hud.m_flag2.m_srcx, 400);
  EXPECT_EQ(hud.m_flag2.m_srcy, 250);
  EXPECT_EQ(hud.m_flag1.m_width, 100);
  EXPECT_EQ(hud.m_flag1.m_height, 50);
  flag1->blits.clear();
  Draw(hud);
  ASSERT_EQ(flag1->blits.size(), 2u);
  EXPECT_EQ(flag1->blits[0].dx, 10);
  EXPECT_EQ(flag1->blits[0].dy, 10);
  EXPECT_EQ(flag1->blits[0].x1, 100);
  EXPECT_EQ(flag1->blits[1].dx, 10);
  EXPECT_EQ(flag1->blits[1].dy, 50);
  EXPECT_EQ(flag1->blits[1].x1, 400);

  // The flag checks above hold without fonts; the glyph counts below need them.
  if (!hud.m_bigfont->getHeightPix()) GTEST_SKIP() << "no fonts in the build";
  EXPECT_EQ(LineBlits(hud.m_namefont, 20, 55, 150), 4);          // "Alda"
  EXPECT_EQ(LineBlits(hud.m_namefont, 60, 55, 150), 5);          // "Borsk"
  EXPECT_EQ(LineBlits(hud.m_bigfont, 15, 155, 180), 1);          // side 1's score
  EXPECT_EQ(LineBlits(hud.m_bigfont, 55, 155, 180), 1);          // side 2's
  EXPECT_EQ(LineBlits(hud.m_bigfont, 10, 300, 500), 4);          // "3:00", centred
  EXPECT_EQ(LineBlits(hud.m_smallfont, SCREEN_HEIGHT - 30), 0);  // nobody holds the ball

  // The holder's name at the bottom; the clock not in the shoot-out.
  matchtest::StubPlayer holder;
  holder.m_playername = "Kowalczyk";
  run.Game()->m_ball.m_holder = &holder;
  // The state is set by hand and no tick runs, so only the drawing reacts to it.
  run.Game()->m_state = GS_SHOOTOUT;
  Draw(hud);
  EXPECT_EQ(LineBlits(hud.m_smallfont, SCREEN_HEIGHT - 30), 9);
  EXPECT_EQ(LineBlits(hud.m_bigfont, 10, 300, 500), 0);
  EXPECT_EQ(LineBlits(hud.m_bigfont, 55, 155, 180), 1);  // the scores stay
  run.Game()->m_state = GS_SETPIECE;
  // A set piece hides the clock only when it is a shoot-out kick; the corner below shows it again.
  run.Game()->m_freekicktype = FK_SHOOTOUT;
  Draw(hud);
  EXPECT_EQ(LineBlits(hud.m_bigfont, 10, 300, 500), 0);
  run.Game()->m_freekicktype = FK_CORNERKICK;
  Draw(hud);
  EXPECT_EQ(LineBlits(hud.m_bigfont, 10, 300, 500), 4);
  // The holder is a local that dies before the fixture's match does, so the ball must let go of it
  // here.
  run.Game()->m_ball.m_holder = nullptr;
}

TEST_F(HudDrawing, AFlagNumberOffTheSheetDrawsNoFlag) {
  // 31 and 0 lie just outside the sheet's 1 to 30.
  teamInfo[0].flag = 31;
  teamInfo[1].flag = 0;
  CHud& hud = Start();
  EXPECT_EQ(hud.m_flag1.m_graphic, nullptr);
  EXPECT_EQ(hud.m_flag2.m_graphic, nullptr);
  hud.Draw();  // and nothing breaks
}

}  // namespace
