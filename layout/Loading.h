#pragma once
// The loading picture (data\gfx\loading.png): the word in x 0..146, the dots in 148..155 and
// 158..166. The match cuts it into three pieces side by side (0..146, 147..155, 156 to the
// right edge); the front end shows the word and one more dot for each step.
#include "layout/Rect.h"

namespace layout {

constexpr const char* kLoadingFile = "data\\gfx\\loading.png";
constexpr int kLoadingW = 167, kLoadingH = 40;
constexpr int kLoadingWordW = 147, kLoadingDotStep = 10;
constexpr int kLoadingPieces = 3;
constexpr int kLoadingPieceX[kLoadingPieces] = {0, 147, 156};

// Piece i of a loading picture of w x h pixels.
constexpr Cut loadingPiece(int i, int w, int h) {
  return {kLoadingPieceX[i], 0,
          i + 1 < kLoadingPieces ? kLoadingPieceX[i + 1] - kLoadingPieceX[i]
                                 : (w > kLoadingPieceX[i] ? w - kLoadingPieceX[i] : 0),
          h};
}

}  // namespace layout
