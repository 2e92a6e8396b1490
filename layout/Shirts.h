#pragma once
// The country screen's shirt: the inside (data\gfx\menu\maillotin.tga), drawn tinted in the
// country's colour, and the outline over it (data\gfx\menu\maillot.tga); both square pictures of
// which the screen cuts the top-left 100 x 100. The inside stands at (+10, +13) in the outline's
// frame and the stripe overlays of the menu sheet at (+8, +10).
#include "layout/Rect.h"

namespace layout {

constexpr const char* kShirtInsideFile = "data\\gfx\\menu\\maillotin.tga";
constexpr const char* kShirtOutlineFile = "data\\gfx\\menu\\maillot.tga";
constexpr int kShirtTexSize = 128;
constexpr Rect kShirtCut{0, 0, 100, 100};
constexpr int kShirtInsideDx = 10, kShirtInsideDy = 13, kStripeDx = 8, kStripeDy = 10;

}  // namespace layout
