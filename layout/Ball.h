#pragma once
// The ball sheet (data\gfx\ball.tga): 54-pixel cells, the 25 rolling frames five to a row, the
// highlight in the sixth row's first cell. The ball's shadow is frame 0.
#include "layout/Rect.h"

namespace layout {

constexpr const char* kBallFile = "data\\gfx\\ball.tga";
constexpr int kBallCell = 54, kBallFrames = 25, kBallPerRow = 5;
constexpr int kBallSheetW = kBallCell * kBallPerRow, kBallSheetH = kBallCell * 6;  // 270 x 324
constexpr Cut kBallOverlay{0, 5 * kBallCell, kBallCell, kBallCell};
constexpr Cut kBallShadow{0, 0, kBallCell, kBallCell};

constexpr Cut ballFrame(int i) {
  return {kBallCell * (i % kBallPerRow), kBallCell * (i / kBallPerRow), kBallCell, kBallCell};
}

}  // namespace layout
