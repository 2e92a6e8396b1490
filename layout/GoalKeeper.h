#pragma once
// The goalkeepers' sheet (data\gfx\goalkeeper.tga): 67x60 cells; front rows for the top goal's
// keeper (R = 0, faces down the screen) and the bottom goal's (R = 120, faces up), side rows
// shared by both.
#include <vector>

namespace layout {

constexpr const char* kKeeperFile = "data\\gfx\\goalkeeper.tga";
constexpr int kKeeperCellW = 67, kKeeperCellH = 60;
constexpr int kKeeperSheetW = 7 * kKeeperCellW, kKeeperSheetH = 6 * kKeeperCellH;  // 469 x 360
constexpr float kKeeperAnchorX = 33.5f, kKeeperAnchorY = 40.f;

struct KeeperCell {
  enum Kind { Standing, Walking, DiveFront, Holding, DiveSide };
  enum View { Down, Up, Left, Right };  // where the keeper faces
  int x, y;
  View view;
  Kind kind;
  int frame;  // walking frame 0..5 or dive phase 0..3
};

// Every cell the match cuts from the keeper sheet.
inline const std::vector<KeeperCell>& keeperCells() {
  static const std::vector<KeeperCell> cells = [] {
    std::vector<KeeperCell> v;
    const int w = kKeeperCellW, h = kKeeperCellH;
    for (int r = 0; r < 2; ++r) {
      const int base = r * 2 * h;
      const KeeperCell::View view = r == 0 ? KeeperCell::Down : KeeperCell::Up;
      v.push_back({0, base, view, KeeperCell::Standing, 0});
      for (int k = 0; k < 6; ++k) v.push_back({w * (k + 1), base, view, KeeperCell::Walking, k});
      for (int p = 0; p < 4; ++p) v.push_back({2 * w + w * p, base + h, view, KeeperCell::DiveFront, p});
      v.push_back({6 * w, base + h, view, KeeperCell::Holding, 0});
    }
    for (int side = 0; side < 2; ++side) {
      const int y = (4 + side) * h;
      const KeeperCell::View view = side == 0 ? KeeperCell::Left : KeeperCell::Right;
      v.push_back({0, y, view, KeeperCell::Standing, 0});
      for (int p = 0; p < 4; ++p) v.push_back({3 * w + w * p, y, view, KeeperCell::DiveSide, p});
    }
    return v;
  }();
  return cells;
}

}  // namespace layout
