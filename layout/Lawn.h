#pragma once
// The lawn sheet (data\gfx\lawn.tga): six tiles, two to a row; the pitch cuts them from the
// sheet's own size and lays the chosen one every 256 pixels.
#include "layout/Rect.h"

namespace layout {

constexpr const char* kLawnFile = "data\\gfx\\lawn.tga";
constexpr int kLawnTile = 256, kLawnTiles = 6, kLawnCols = 2, kLawnRows = 3;
constexpr int kLawnW = kLawnTile * kLawnCols, kLawnH = kLawnTile * kLawnRows;  // 512 x 768

// Tile k of a lawn sheet of w x h pixels.
constexpr Cut lawnTile(int k, int w, int h) {
  return {(k % kLawnCols) * (w / kLawnCols), (k / kLawnCols) * (h / kLawnRows), w / kLawnCols, h / kLawnRows};
}

}  // namespace layout
