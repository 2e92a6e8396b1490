#pragma once
// The field players' sheets (data\gfx\players\playerN.png): 60x60 cells in one running sequence,
// 15 to a sheet row 67 px apart; eight facings of 21 columns, the odd facings without columns 15
// and 16 (they borrow them from the facing before).
namespace layout {

// The folder of the sheets; each team's file name (its "filename" entry) follows it.
constexpr const char* kPlayerSheetFolder = "data\\gfx\\players\\";

constexpr int kPlayerCell = 60, kPlayerStep = 67, kPlayerPerRow = 15;
constexpr int kPlayerFacings = 8, kPlayerColumns = 21, kPlayerCells = 160;
constexpr int kPlayerSheetW = kPlayerStep * (kPlayerPerRow - 1) + kPlayerCell;                     // 998
constexpr int kPlayerSheetH = kPlayerCell * ((kPlayerCells + kPlayerPerRow - 1) / kPlayerPerRow);  // 660
// Where the feet stand in a cell.
constexpr float kPlayerAnchorX = 30.f, kPlayerAnchorY = 40.f;

// The sequence number of (facing, column), or -1 when the sheet has no own cell for it.
constexpr int playerCellIndex(int facing, int column) {
  if (facing < 0 || facing >= kPlayerFacings || column < 0 || column >= kPlayerColumns) return -1;
  const bool odd = facing % 2 == 1;
  if (odd && (column == 15 || column == 16)) return -1;
  const int base = 40 * (facing / 2) + (odd ? 21 : 0);
  return base + ((odd && column > 16) ? column - 2 : column);
}

// The top-left corner of cell n of the sequence.
constexpr void playerCellOrigin(int n, int& x, int& y) {
  x = kPlayerStep * (n % kPlayerPerRow);
  y = kPlayerCell * (n / kPlayerPerRow);
}

}  // namespace layout
