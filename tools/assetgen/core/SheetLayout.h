#pragma once
// Where the match cuts its players and keepers from their sheets.
#include <functional>
#include <vector>

#include "Image.h"

namespace ag {

// Field players: 60x60 cells in one running sequence, 15 to a sheet row 67 px apart; eight
// facings of 21 columns, the odd facings without columns 15 and 16 (they borrow them from
// the facing before).
constexpr int kPlayerCell = 60, kPlayerStep = 67, kPlayerPerRow = 15;
constexpr int kPlayerFacings = 8, kPlayerColumns = 21, kPlayerCells = 160;
constexpr int kPlayerSheetW = kPlayerStep * (kPlayerPerRow - 1) + kPlayerCell;  // 998
constexpr int kPlayerSheetH = kPlayerCell * ((kPlayerCells + kPlayerPerRow - 1) / kPlayerPerRow);  // 660
constexpr float kPlayerAnchorX = 30.f, kPlayerAnchorY = 40.f;

// The sequence number of (facing, column), or -1 when the sheet has no own cell for it.
int playerCellIndex(int facing, int column);
// The top-left corner of cell n of the sequence.
void playerCellOrigin(int n, int& x, int& y);
// The sheet with every cell that exists drawn by `cell` (60x60 images).
Image composePlayerSheet(const std::function<Image(int facing, int column)>& cell);

// Goalkeepers: 67x60 cells; front rows for the top goal's keeper (R = 0, faces down the
// screen) and the bottom goal's (R = 120, faces up), side rows shared by both.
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
const std::vector<KeeperCell>& keeperCells();

}  // namespace ag
