// The player and keeper sheets are laid out where the match cuts them.
#include <gtest/gtest.h>

#include <set>

#include "core/SheetLayout.h"

namespace {

using ag::Image;
using ag::RGBA8;

// One colour per (facing, column).
RGBA8 marker(int facing, int column) { return {uint8_t(10 + facing * 30), uint8_t(5 + column * 12), 77, 255}; }

// The match's cut: one running sequence of 60x60 cells, 15 to a sheet row 67 px apart;
// facings 0..7 in turn, each through columns 0..20, the odd facings skipping 15 and 16,
// which they then borrow from the facing before.
struct Cut {
  int x, y;
};
Cut matchCut(int facing, int column) {
  int k = 0;
  for (int f = 0; f < 8; ++f)
    for (int c = 0; c < 21; ++c) {
      if (f % 2 == 1 && (c == 15 || c == 16)) continue;
      if (f == facing && c == column) return {67 * (k % 15), 60 * (k / 15)};
      ++k;
    }
  ADD_FAILURE() << "no cell for " << facing << "/" << column;
  return {0, 0};
}

TEST(PlayerSheetLayout, MarkerRenderLandsEveryFacingAndColumnOnItsOwnCell) {
  Image sheet = ag::composePlayerSheet([](int f, int c) {
    Image cell(60, 60);
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x) cell.set(x, y, marker(f, c));
    return cell;
  });
  EXPECT_GE(sheet.w, 998);
  EXPECT_GE(sheet.h, 660);
  for (int f = 0; f < 8; ++f)
    for (int c = 0; c < 21; ++c) {
      // Odd facings draw columns 15 and 16 from the facing before.
      int from = (f % 2 == 1 && (c == 15 || c == 16)) ? f - 1 : f;
      Cut cut = matchCut(from, c);
      ASSERT_LE(cut.x + 60, sheet.w);
      ASSERT_LE(cut.y + 60, sheet.h);
      RGBA8 want = marker(from, c);
      // The whole cell, corners included, holds that one marker.
      for (int y : {0, 30, 59})
        for (int x : {0, 30, 59}) {
          RGBA8 got = sheet.get(cut.x + x, cut.y + y);
          ASSERT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b && got.a == 255)
              << "facing " << f << " column " << c << " at " << x << "," << y;
        }
    }
  // The gaps between cells stay empty.
  for (int col = 0; col < 14; ++col)
    for (int y = 0; y < sheet.h; y += 7) EXPECT_EQ(sheet.get(67 * col + 63, y).a, 0) << col;
}

TEST(PlayerSheetLayout, OddFacingsHaveNoOwnCelebrationCells) {
  std::set<int> used;
  for (int f = 0; f < 8; ++f)
    for (int c = 0; c < 21; ++c) {
      int n = ag::playerCellIndex(f, c);
      if (f % 2 == 1 && (c == 15 || c == 16)) {
        EXPECT_EQ(n, -1);
        continue;
      }
      EXPECT_TRUE(used.insert(n).second) << "cell " << n << " used twice";
    }
  EXPECT_EQ(used.size(), 160u);
  EXPECT_EQ(*used.begin(), 0);
  EXPECT_EQ(*used.rbegin(), 159);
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
    EXPECT_LE(c.x + 67, ag::kKeeperSheetW);
    EXPECT_LE(c.y + 60, ag::kKeeperSheetH);
    // The top goal's keeper faces down the screen, the bottom goal's up.
    if (c.y < 120) {
      EXPECT_EQ(c.view, ag::KeeperCell::Down);
    } else if (c.y < 240) {
      EXPECT_EQ(c.view, ag::KeeperCell::Up);
    }
  }
  EXPECT_EQ(got, want);
}

}  // namespace
