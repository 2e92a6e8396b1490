// The shared layouts (layout/): the player sheet is composed on the cells the match cuts, and
// every sheet's areas lie on the sheet without overlapping.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "SheetChecks.h"
#include "core/SheetLayout.h"
#include "layout/Ball.h"
#include "layout/FieldSheet.h"
#include "layout/MenuSheet.h"
#include "layout/PenaltyBoard.h"

namespace {

using ag::Image;
using ag::RGBA8;
using sheetcheck::Area;

// One colour per (facing, column).
RGBA8 marker(int facing, int column) { return {uint8_t(10 + facing * 30), uint8_t(5 + column * 12), 77, 255}; }

// Top-left of (facing, column); odd facings draw columns 15 and 16 from the facing before.
void cellOf(int facing, int column, int& x, int& y) {
  const int from = (facing % 2 == 1 && (column == 15 || column == 16)) ? facing - 1 : facing;
  ag::playerCellOrigin(ag::playerCellIndex(from, column), x, y);
}

TEST(PlayerSheetLayout, SequenceRunsFifteenCellsToASheetRow) {
  // Cell k of a sheet row at x = 67 k; after cell 14 the next row starts 60 px lower at x 0.
  struct Case {
    int n, x, y;
  } cases[] = {{0, 0, 0}, {1, 67, 0}, {14, 938, 0}, {15, 0, 60}, {21, 402, 60}, {159, 603, 600}};
  for (const Case& c : cases) {
    int x, y;
    ag::playerCellOrigin(c.n, x, y);
    EXPECT_EQ(x, c.x) << c.n;
    EXPECT_EQ(y, c.y) << c.n;
  }
  // Facing 1 starts after facing 0's 21 cells; facing 2 after facing 1's 19.
  EXPECT_EQ(ag::playerCellIndex(1, 0), 21);
  EXPECT_EQ(ag::playerCellIndex(1, 17), 36);
  EXPECT_EQ(ag::playerCellIndex(2, 0), 40);
  EXPECT_EQ(ag::playerCellIndex(7, 20), 159);
}

TEST(PlayerSheetLayout, MarkerRenderLandsEveryFacingAndColumnOnItsOwnCell) {
  Image sheet = ag::composePlayerSheet([](int f, int c) {
    Image cell(layout::kPlayerCell, layout::kPlayerCell);
    for (int y = 0; y < cell.h; ++y)
      for (int x = 0; x < cell.w; ++x) cell.set(x, y, marker(f, c));
    return cell;
  });
  EXPECT_EQ(sheet.w, layout::kPlayerSheetW);
  EXPECT_EQ(sheet.h, layout::kPlayerSheetH);
  std::vector<Area> cells;
  for (int f = 0; f < layout::kPlayerFacings; ++f)
    for (int c = 0; c < layout::kPlayerColumns; ++c) {
      int from = (f % 2 == 1 && (c == 15 || c == 16)) ? f - 1 : f;
      int x, y;
      cellOf(f, c, x, y);
      cells.push_back({"cell", {x, y, layout::kPlayerCell, layout::kPlayerCell}});
      ASSERT_TRUE(sheetcheck::onSheet(cells.back().cut, sheet.w, sheet.h));
      RGBA8 want = marker(from, c);
      // The whole cell, corners included, holds that one marker.
      for (int dy : {0, 30, 59})
        for (int dx : {0, 30, 59}) {
          RGBA8 got = sheet.get(x + dx, y + dy);
          ASSERT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b && got.a == 255)
              << "facing " << f << " column " << c << " at " << dx << "," << dy;
        }
    }
  // The gaps between cells stay empty.
  EXPECT_EQ(sheetcheck::strayTexels(sheet, cells), 0);
}

TEST(PlayerSheetLayout, OddFacingsHaveNoOwnCelebrationCells) {
  std::set<int> used;
  for (int f = 0; f < layout::kPlayerFacings; ++f)
    for (int c = 0; c < layout::kPlayerColumns; ++c) {
      int n = ag::playerCellIndex(f, c);
      if (f % 2 == 1 && (c == 15 || c == 16)) {
        EXPECT_EQ(n, -1);
        continue;
      }
      EXPECT_TRUE(used.insert(n).second) << "cell " << n << " used twice";
    }
  EXPECT_EQ(used.size(), size_t(layout::kPlayerCells));
  EXPECT_EQ(*used.begin(), 0);
  EXPECT_EQ(*used.rbegin(), layout::kPlayerCells - 1);
}

TEST(KeeperSheetLayout, CellsAreTheOnesTheMatchCuts) {
  // (x, y) of every picture the keeper cuts, for both goals and both sides.
  std::set<std::pair<int, int>> want;
  for (int r : {0, 120}) {
    want.insert({0, r});
    for (int k = 0; k < 6; ++k) want.insert({67 * (k + 1), r});
    for (int p = 0; p < 4; ++p) want.insert({134 + 67 * p, r + 60});
    want.insert({402, r + 60});
  }
  for (int y : {240, 300}) {
    want.insert({0, y});
    for (int p = 0; p < 4; ++p) want.insert({201 + 67 * p, y});
  }
  std::set<std::pair<int, int>> got;
  for (const auto& c : ag::keeperCells()) {
    EXPECT_TRUE(got.insert({c.x, c.y}).second);
    EXPECT_TRUE(
        sheetcheck::onSheet({c.x, c.y, ag::kKeeperCellW, ag::kKeeperCellH}, ag::kKeeperSheetW, ag::kKeeperSheetH));
    // The top goal's keeper faces down the screen, the bottom goal's up.
    if (c.y < 120) {
      EXPECT_EQ(c.view, ag::KeeperCell::Down);
    } else if (c.y < 240) {
      EXPECT_EQ(c.view, ag::KeeperCell::Up);
    }
  }
  EXPECT_EQ(got, want);
}

bool overlap(const layout::Cut& a, const layout::Cut& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Every area on its sheet, and no two sharing a texel.
void expectApart(const std::vector<Area>& areas, int w, int h, const std::string& sheet) {
  for (size_t i = 0; i < areas.size(); ++i) {
    EXPECT_TRUE(sheetcheck::onSheet(areas[i].cut, w, h)) << sheet << ": " << areas[i].what;
    for (size_t j = 0; j < i; ++j)
      EXPECT_FALSE(overlap(areas[i].cut, areas[j].cut)) << sheet << ": " << areas[i].what << " and " << areas[j].what;
  }
}

TEST(SheetLayouts, AreasLieOnTheirSheetApart) {
  using namespace layout;
  std::vector<Area> field;
  for (const Cut& c : kFieldSheetCuts) field.push_back({"field " + std::to_string(field.size()), c});
  expectApart(field, kFieldSheetSize, kFieldSheetSize, "field sheet");

  expectApart({{"board", kPenaltyBoard},
               {"blank", kPenaltyBlank},
               {"miss top", kPenaltyMissTop},
               {"miss bottom", kPenaltyMissBottom},
               {"goal top", kPenaltyGoalTop},
               {"goal bottom", kPenaltyGoalBottom}},
              kPenaltySheetW, kPenaltySheetH, "penalty board");

  std::vector<Area> ball = {{"highlight", kBallOverlay}};
  for (int i = 0; i < kBallFrames; ++i) ball.push_back({"frame " + std::to_string(i), ballFrame(i)});
  expectApart(ball, kBallSheetW, kBallSheetH, "ball");

  // The menu sheet's areas; the key screen's back and pointer and the options' restore box are
  // cut out of bigger areas.
  std::vector<Area> menu;
  // clang-format off
  for (const auto& [what, r] : std::vector<std::pair<const char*, Rect>>{
           {"background", kMenuBackground}, {"logo top", kLogoTop},       {"logo bottom", kLogoBottom},
           {"bar", kMenuBar},               {"title", kTitle},            {"versus", kVersus},
           {"side panel", kSidePanel},      {"skill full", kSkillFull},   {"skill empty", kSkillEmpty},
           {"player 1", kLabelPlayer1},     {"player 2", kLabelPlayer2},  {"computer", kLabelComputer},
           {"volume", kVolumePanel},        {"squares", squaresRect(16)}, {"rows", kRowPanel},
           {"pointer", kPointer}})
    menu.push_back({what, sheetcheck::cutOf(r)});
  // clang-format on
  for (int f = 0; f < kFormations; ++f)
    menu.push_back({"formation " + std::to_string(f), sheetcheck::cutOf(formationRect(f))});
  for (int s = 0; s < kStripePatterns; ++s)
    menu.push_back({"stripes " + std::to_string(s), sheetcheck::cutOf(stripeRect(s))});
  expectApart(menu, kMenuSheetSize, kMenuSheetSize, "menu sheet");
  auto within = [](const Rect& in, const Rect& out) {
    return in.x1 >= out.x1 && in.y1 >= out.y1 && in.x2 <= out.x2 && in.y2 <= out.y2;
  };
  EXPECT_TRUE(within(kKeysBack, kMenuBar));
  EXPECT_TRUE(within(kKeysPointer, kPointer));
  EXPECT_TRUE(within(kRestore, kRowPanel));
  EXPECT_TRUE(within(kKeyBoxLeft, kRowPanel));
}

}  // namespace
