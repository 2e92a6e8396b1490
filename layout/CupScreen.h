#pragma once
// The cup's screen (data\gfx\cupscreen.bmp): the bracket with a 35-pixel place for each flag at
// each level; magenta (255, 0, 255) in the cut-off corners is keyed out. The champion's players
// are cut from their sheet at (67, 67) and (0, 67) in turn.
#include "layout/Rect.h"

namespace layout {

constexpr const char* kCupScreenFile = "data\\gfx\\cupscreen.bmp";
constexpr int kCupScreenW = 640, kCupScreenH = 480;
constexpr int kCupLevels = 5, kCupFlag = 35;
// Each corner is cut off along a diagonal this many pixels long on each edge.
constexpr int kCupCornerCut = 9;

// Top-left of the flag in slot s at level l (0 the sixteen entrants .. 4 the champion), on the picture.
constexpr int cupSlotX(int level, int s) {
  constexpr int x0[kCupLevels] = {26, 44, 84, 155, 303}, dx[kCupLevels] = {37, 74, 148, 296, 0};
  return x0[level] + dx[level] * s;
}
constexpr int cupSlotY(int level) {
  constexpr int ys[kCupLevels] = {414, 320, 226, 132, 38};
  return ys[level];
}

constexpr Cut kChampionCuts[2] = {{67, 67, 60, 60}, {0, 67, 60, 60}};

}  // namespace layout
