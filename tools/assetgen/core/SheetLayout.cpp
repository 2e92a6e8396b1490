/*
 * Draws each facing and column through the callback and pastes it at its cell's origin, skipping
 * combinations whose cell index is negative.
 */
#include "core/SheetLayout.h"

namespace ag {

Image composePlayerSheet(const std::function<Image(int facing, int column)>& cell) {
  Image sheet(kPlayerSheetW, kPlayerSheetH);
  for (int f = 0; f < kPlayerFacings; ++f)
    for (int c = 0; c < kPlayerColumns; ++c) {
      const int n = playerCellIndex(f, c);
      if (n < 0) continue;
      int x, y;
      playerCellOrigin(n, x, y);
      sheet.paste(cell(f, c), x, y);
    }
  return sheet;
}

}  // namespace ag
