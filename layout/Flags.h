#pragma once
// The flag sheet (data\gfx\menu\flags.png): 5 x 6 cells of 35 pixels, flag f (from 1) in cell
// f - 1 in reading order, the flag itself 33 x 23 in the cell's middle. The country screen cuts
// 35-pixel cells; the head-up display and the cup cut a 5 x 6 grid of the sheet's own size.
#include "layout/Rect.h"

namespace layout {

constexpr const char* kFlagsFile = "data\\gfx\\menu\\flags.png";
constexpr int kFlagCell = 35, kFlagCols = 5, kFlagRows = 6;
constexpr int kFlagSheetW = kFlagCell * kFlagCols, kFlagSheetH = kFlagCell * kFlagRows;  // 175 x 210
constexpr int kFlagW = 33, kFlagH = 23;

// Cell `cell` (from 0) of a grid of `columns` 35-pixel cells, as the country screen cuts it.
constexpr Rect flagCellRect(int cell, int columns) {
  return {kFlagCell * (cell % columns), kFlagCell * (cell / columns), kFlagCell * (cell % columns) + kFlagCell,
          kFlagCell * (cell / columns) + kFlagCell};
}

// Flag f (from 1) in the 5 x 6 grid of a sheet of that size, as the head-up display and the cup cut it.
constexpr Cut flagGridCut(int flag, int sheetW, int sheetH) {
  const int w = sheetW / kFlagCols, h = sheetH / kFlagRows, n = flag - 1;
  return {(n % kFlagCols) * w, (n / kFlagCols) * h, w, h};
}

}  // namespace layout
