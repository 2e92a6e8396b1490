#pragma once
// The match's pictures as the generators build them, shared with the preview that lays a
// match scene out of them.
#include <vector>

#include "../core/Image.h"

namespace ag {

Image buildLawn();            // data/gfx/lawn.tga
Image buildFieldbase();       // data/gfx/fieldbase.tga
Image buildBall();            // data/gfx/ball.tga
Image buildShadow();          // data/gfx/shadow.tga
Image buildKeeperSheet();     // data/gfx/goalkeeper.tga
std::vector<Image> buildPlayerSheets();  // data/gfx/players/player1.png .. player16.png
Image buildCupScreen();      // data/gfx/cupscreen.bmp
Image buildPenaltyBoard();   // data/gfx/penalty.png

// Cut rectangles of the field sheet (x, y, w, h).
struct FieldRects {
  static constexpr int endTop[4] = {5, 5, 946, 33}, endBottom[4] = {5, 43, 946, 33};
  static constexpr int sideLeftLower[4] = {9, 77, 35, 658}, sideLeftUpper[4] = {67, 77, 35, 658};
  static constexpr int sideRightLower[4] = {120, 77, 35, 658}, sideRightUpper[4] = {184, 77, 35, 658};
  static constexpr int goalTop[4] = {227, 77, 252, 75}, goalBottom[4] = {227, 179, 252, 75};
  static constexpr int quarter[4] = {491, 80, 507, 757};
  static constexpr int yellowCard[4] = {0, 750, 90, 120}, redCard[4] = {90, 750, 60, 120};
  static constexpr int miniMap[4] = {311, 777, 76, 113};
};

}  // namespace ag
