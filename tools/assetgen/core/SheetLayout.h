#pragma once
// The player and keeper sheets, composed cell by cell on the game's own layout.
#include <functional>

#include "core/Image.h"
#include "layout/GoalKeeper.h"
#include "layout/Players.h"

namespace ag {

using namespace layout;

// The sheet with every cell that exists drawn by `cell` (60x60 images).
Image composePlayerSheet(const std::function<Image(int facing, int column)>& cell);

}  // namespace ag
