#pragma once
// The posed footballer of the player and keeper sheets: the material buffer of every cell the
// match cuts, before a kit colours it (so the sheets and the checks of their kits share it).
#include "core/Figure.h"
#include "layout/GoalKeeper.h"

namespace ag {

// The field player of sheet column `column` in facing `facing` (0 down, then clockwise on the
// screen: down-left, left, up-left, up, up-right, right, down-right), in a 60x60 cell.
FigureBuffer playerCellFigure(int facing, int column);

// The goalkeeper of one cell of the keeper sheet, in a 67x60 cell.
FigureBuffer keeperCellFigure(const layout::KeeperCell& cell);

}  // namespace ag
