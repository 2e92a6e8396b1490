#include "frontend/CountryChoice.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "FrontEndTestKit.h"
#include "engine/KTrueText.h"

namespace {

using fetest::Blit;
using fetest::RecordingGraphic;

class CountryTest : public fetest::ScreenTest {
 protected:
  void TearDown() override {
    if (open) screen.tearDown();
    ScreenTest::TearDown();
  }
  void enter(long mode) {
    screen.setUp(sheet, nullptr, mode);
    open = true;
  }
  CountryScreen::Result frame() {
    for (RecordingGraphic* g : RecordingGraphic::live()) g->drawn.clear();
    return screen.frame();
  }
  // Runs frames while the screen keeps running; returns how many ran.
  int framesUntilDone(int limit, CountryScreen::Result& r) {
    for (int n = 1; n <= limit; ++n) {
      r = frame();
      if (r != CountryScreen::kRunning) return n;
    }
    return -1;
  }
  // The mouse on slot i of a side's grid, where it is shown when the flags stand in place.
  void pointAtSlot(int side, int i) {
    input.atMenuPoint(float((side == 0 ? 45 : 530) + 40 * (i % 2) + 17), float(100 + 40 * (i / 2) + 17));
  }
  RecordingGraphic* flags() { return RecordingGraphic::find("menu/flags.png"); }

  CountryScreen screen;
  bool open = false;
};

TEST_F(CountryTest, EqualTeamsAreSeparatedExceptInTheCup) {
  selectedTeam[0] = selectedTeam[1] = 3;
  enter(1);
  frame();
  EXPECT_EQ(selectedTeam[0], 0);
  EXPECT_EQ(selectedTeam[1], 1);
  screen.tearDown();

  selectedTeam[0] = selectedTeam[1] = 3;
  enter(2);
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(selectedTeam[0], 3);
  EXPECT_EQ(selectedTeam[1], 3);
  // Only side 1 is drawn: eight rows of two flags.
  EXPECT_EQ(flags()->drawn.size(), 16u);
  // Out of range entries are brought back into 0..15.
  selectedTeam[0] = 40;
  selectedTeam[1] = -2;
  frame();
  EXPECT_EQ(selectedTeam[0], 15);
  EXPECT_EQ(selectedTeam[1], 0);
}

TEST_F(CountryTest, DraggingAcrossFlagsChoosesEachWithOneSoundPerChange) {
  selectedTeam[0] = 10;
  selectedTeam[1] = 4;
  enter(1);
  for (int i = 0; i < 20; ++i) frame();
  ASSERT_EQ(flagArrival, 0.0f);
  input.button = true;
  // Down the first column of side 1: teams 0, 2, 4 (side 2's, skipped), 6, 8.
  const int slots[] = {0, 2, 4, 6, 8};
  const int expected[] = {0, 2, 2, 6, 8};
  for (int k = 0; k < 5; ++k) {
    pointAtSlot(0, slots[k]);
    for (int f = 0; f < 3; ++f) frame();
    EXPECT_EQ(selectedTeam[0], expected[k]);
  }
  EXPECT_EQ(menuSelectPlays, 4);
  EXPECT_EQ(selectedTeam[1], 4);

  // The chosen flag is drawn bright, the others dim.
  frame();
  auto b = flags()->drawn;
  ASSERT_EQ(b.size(), 32u);
  int bright = 0;
  for (const Blit& x : b) bright += x.color[0] == 1.0f;
  EXPECT_EQ(bright, 2);
}

TEST_F(CountryTest, FlagsAndStartAreHitWhereTheyAreShownAtBothSizes) {
  for (bool is640 : {true, false}) {
    SCOPED_TRACE(is640 ? "640x480" : "800x600");
    gResolution640 = is640;
    selectedTeam[0] = 0;
    selectedTeam[1] = 1;
    enter(1);
    for (int i = 0; i < 25; ++i) frame();
    // Side 2's slot 9 (its second column, fifth row) as it is shown.
    pointAtSlot(1, 9);
    input.button = true;
    frame();
    input.button = false;
    frame();
    EXPECT_EQ(selectedTeam[1], 9);
    // At 800x600 window pixel (600, 450) shows side 2's panel, not "Start": a press there
    // starts nothing; a press where "Start" is seen starts.
    input.x = 600;
    input.y = 450;
    input.button = true;
    CountryScreen::Result r = frame();
    if (!is640) {
      EXPECT_EQ(r, CountryScreen::kRunning);
      input.button = false;
      frame();
      input.atMenuPoint(600, 456);
      input.button = true;
      r = frame();
    }
    EXPECT_EQ(r, CountryScreen::kStart);
    input.button = false;
    screen.tearDown();
    open = false;
  }
}

TEST_F(CountryTest, ButtonHeldFromTheMenuIsIgnoredUntilReleased) {
  // Held over a flag slot of side 2 and over Start while both arrive.
  selectedTeam[0] = 0;
  selectedTeam[1] = 1;
  input.button = true;
  pointAtSlot(1, 6);
  enter(1);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(frame(), CountryScreen::kRunning);
  EXPECT_EQ(selectedTeam[1], 1);
  input.x = 600;
  input.y = 450;
  for (int i = 0; i < 40; ++i) EXPECT_EQ(frame(), CountryScreen::kRunning);
  // Released and pressed again inside the screen: it counts.
  input.button = false;
  frame();
  input.button = true;
  const int flipsBefore = window.flips;
  EXPECT_EQ(frame(), CountryScreen::kStart);
  EXPECT_EQ(window.flips, flipsBefore);  // the frame that starts is not presented
}

TEST_F(CountryTest, PressingStartWhileItSlidesInStartsAtOnce) {
  enter(0);
  frame();
  input.x = 600;
  input.y = 450;
  input.button = true;
  CountryScreen::Result r;
  // The button's edge moves 10 per frame from 640: it reaches x 600 in the fifth frame.
  const int n = framesUntilDone(20, r);
  EXPECT_EQ(r, CountryScreen::kStart);
  EXPECT_EQ(n, 4);
}

TEST_F(CountryTest, EscapeLeavesAfter65FramesWithFalse) {
  enter(1);
  for (int i = 0; i < 25; ++i) frame();
  input.keys.insert(K_VK_ESCAPE);
  CountryScreen::Result r;
  EXPECT_EQ(framesUntilDone(200, r), 65);
  EXPECT_EQ(r, CountryScreen::kBack);
  EXPECT_EQ(flagArrival, 650.0f);
}

TEST_F(CountryTest, ClosingTheWindowGoesBack) {
  window.quitAfterFlips = 5;
  EXPECT_FALSE(chooseCountry(sheet, nullptr, 1));
  EXPECT_EQ(window.flips, 5);
  EXPECT_EQ(surf_flags, nullptr);
  EXPECT_EQ(kttChooseSmall, nullptr);
}

TEST_F(CountryTest, MissingOrNarrowFlagsAndBadFlagNumbersDrawNoFlag) {
  // A sheet narrower than one cell, then none at all: no flags, no crash, clicks still work.
  for (float width : {30.0f, -1.0f}) {
    auto& sizes = pictures->sizeOf;
    if (width < 0) sizes.erase("menu/flags.png");
    else sizes["menu/flags.png"] = {width, 210};
    selectedTeam[0] = 0;
    selectedTeam[1] = 1;
    enter(1);
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_TRUE(flags() == nullptr || flags()->drawn.empty());
    EXPECT_EQ(getFlagLeft(5), 0);
    EXPECT_EQ(getFlagTop(5), 0);
    input.button = true;
    pointAtSlot(0, 3);
    frame();
    input.button = false;
    EXPECT_EQ(selectedTeam[0], 3);
    screen.tearDown();
    open = false;
  }

  // Flag numbers at or below 0 or beyond the 30 cells draw nothing; the last cell draws.
  pictures->sizeOf["menu/flags.png"] = {175, 210};
  teamInfo[2].flag = 0;
  teamInfo[3].flag = -7;
  teamInfo[4].flag = 31;
  teamInfo[5].flag = 30;
  enter(2);
  for (int i = 0; i < 21; ++i) frame();  // in place from the 21st frame
  auto b = flags()->drawn;
  EXPECT_EQ(b.size(), 13u);
  bool lastCell = false;
  for (const Blit& x : b) lastCell |= x.x1 == 140 && x.y1 == 175 && x.dx == 85 && x.dy == 180;
  EXPECT_TRUE(lastCell);
  EXPECT_EQ(getFlagLeft(6), 35);
  EXPECT_EQ(getFlagTop(6), 35);
}

TEST_F(CountryTest, DetailsClampSkillsAndFormationForDrawingOnly) {
  teamInfo[0].speed = 20;
  teamInfo[0].accuracy = -3;
  teamInfo[0].formation = 7;
  teamInfo[1].speed = 5;
  teamInfo[1].accuracy = 16;
  teamInfo[1].formation = 2;
  selectedTeam[0] = 0;
  selectedTeam[1] = 1;
  enter(1);
  for (int i = 0; i < 25; ++i) frame();
  ASSERT_EQ(shifty, 0.0f);
  // Side 1: a full speed bar, an empty accuracy bar, formation 5's picture.
  const layout::Rect &fullBar = layout::kSkillFull, &emptyBar = layout::kSkillEmpty;
  auto full = sheet->of(fullBar);
  auto empty = sheet->of(emptyBar);
  ASSERT_EQ(full.size(), 2u);  // side 1's speed, side 2's accuracy
  EXPECT_EQ(full[0].dx, 151);
  EXPECT_EQ(full[0].dy, 159);
  ASSERT_GE(empty.size(), 1u);
  EXPECT_EQ(empty[0].dx, 151);
  EXPECT_EQ(empty[0].dy, 192);
  ASSERT_EQ(sheet->of(layout::formationRect(5)).size(), 1u);
  EXPECT_EQ(sheet->of(layout::formationRect(5))[0].dx, 180);
  EXPECT_EQ(teamInfo[0].formation, 7);
  EXPECT_EQ(teamInfo[0].speed, 20);
  // Side 2: five points of speed, 35 pixels filled and the rest empty beside them.
  const int five = 5 * layout::kSkillPitch;
  auto filled5 = sheet->of(fullBar.x1, fullBar.y1, fullBar.x1 + five, fullBar.y2);
  auto rest5 = sheet->of(emptyBar.x1 + five, emptyBar.y1, emptyBar.x2, emptyBar.y2);
  ASSERT_EQ(filled5.size(), 1u);
  ASSERT_EQ(rest5.size(), 1u);
  EXPECT_EQ(filled5[0].dx, 391);
  EXPECT_EQ(rest5[0].dx, 426);
  EXPECT_EQ(sheet->of(layout::formationRect(2)).size(), 1u);
}

TEST_F(CountryTest, PanelsDropInAndTheGreyCopyRises) {
  enter(0);
  RecordingGraphic* grey = nullptr;
  for (RecordingGraphic* g : RecordingGraphic::live())
    if (g->grabbed) grey = g;
  ASSERT_NE(grey, nullptr);
  EXPECT_EQ(grey->grabFilter, &blackNWhiteProc);
  // The capture was taken of the background drawn in the default view.
  ASSERT_EQ(sheet->of(layout::kMenuBackground).size(), 1u);
  float blend = 0;
  RecordingGraphic* backdrop = nullptr;
  for (int i = 0; i < 50; ++i) {
    frame();
    if (!backdrop) {
      ASSERT_EQ(grey->drawn.size(), 1u);
      blend = grey->drawn[0].blend;
      // Risen, the background under the grey copy is captured with it, once.
      for (RecordingGraphic* g : RecordingGraphic::live())
        if (g->grabbed && g != grey) backdrop = g;
    } else {
      // And drawn in their place from then on: 1:1, whole.
      EXPECT_TRUE(grey->drawn.empty());
      EXPECT_TRUE(sheet->of(layout::kMenuBackground).empty());
      ASSERT_EQ(backdrop->drawn.size(), 1u);
      EXPECT_EQ(backdrop->drawn[0].x2, 640.0f);
      EXPECT_EQ(backdrop->drawn[0].dx, 0);
    }
    if (i == 24) {
      EXPECT_EQ(shifty, 0.0f);
      EXPECT_EQ(sheet->of(layout::kTitle)[0].dy, 0);
    }
  }
  EXPECT_FLOAT_EQ(blend, 0.8f);
  EXPECT_NE(backdrop, nullptr);
  EXPECT_EQ(sheet->of(layout::kLabelPlayer2).size(), 1u);  // mode 0: the player-2 label
  EXPECT_EQ(sheet->of(layout::kLabelComputer).size(), 0u);
  // The Start button rests at 450 with blend 0.5.
  auto start = sheet->of(layout::kMenuBar);
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(start[0].dx, 450);
  EXPECT_EQ(start[0].dy, 440);
  EXPECT_EQ(start[0].blend, 0.5f);
}

}  // namespace
