#include "SheetLayout.h"

namespace ag {

int playerCellIndex(int facing, int column) {
  if (facing < 0 || facing >= kPlayerFacings || column < 0 || column >= kPlayerColumns) return -1;
  bool odd = facing % 2 == 1;
  if (odd && (column == 15 || column == 16)) return -1;
  int base = 40 * (facing / 2) + (odd ? 21 : 0);
  return base + ((odd && column > 16) ? column - 2 : column);
}

void playerCellOrigin(int n, int& x, int& y) {
  x = kPlayerStep * (n % kPlayerPerRow);
  y = kPlayerCell * (n / kPlayerPerRow);
}

Image composePlayerSheet(const std::function<Image(int facing, int column)>& cell) {
  Image sheet(kPlayerSheetW, kPlayerSheetH);
  for (int f = 0; f < kPlayerFacings; ++f)
    for (int c = 0; c < kPlayerColumns; ++c) {
      int n = playerCellIndex(f, c);
      if (n < 0) continue;
      int x, y;
      playerCellOrigin(n, x, y);
      sheet.paste(cell(f, c), x, y);
    }
  return sheet;
}

const std::vector<KeeperCell>& keeperCells() {
  static const std::vector<KeeperCell> cells = [] {
    std::vector<KeeperCell> v;
    const int w = kKeeperCellW, h = kKeeperCellH;
    for (int r = 0; r < 2; ++r) {
      int base = r * 2 * h;
      KeeperCell::View view = r == 0 ? KeeperCell::Down : KeeperCell::Up;
      v.push_back({0, base, view, KeeperCell::Standing, 0});
      for (int k = 0; k < 6; ++k) v.push_back({w * (k + 1), base, view, KeeperCell::Walking, k});
      for (int p = 0; p < 4; ++p) v.push_back({2 * w + w * p, base + h, view, KeeperCell::DiveFront, p});
      v.push_back({6 * w, base + h, view, KeeperCell::Holding, 0});
    }
    for (int side = 0; side < 2; ++side) {
      int y = (4 + side) * h;
      KeeperCell::View view = side == 0 ? KeeperCell::Left : KeeperCell::Right;
      v.push_back({0, y, view, KeeperCell::Standing, 0});
      for (int p = 0; p < 4; ++p) v.push_back({3 * w + w * p, y, view, KeeperCell::DiveSide, p});
    }
    return v;
  }();
  return cells;
}

}  // namespace ag
