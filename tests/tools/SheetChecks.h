#pragma once
// Checks of a drawn sheet against its layout (layout/): content inside every area the game
// cuts, and nothing visible outside them.
#include <string>
#include <vector>

#include "core/Image.h"
#include "layout/Rect.h"

namespace sheetcheck {

// An area of a sheet with a name for the failure messages.
struct Area {
  std::string what;
  layout::Cut cut;
};

inline layout::Cut cutOf(const layout::Rect& r) { return {r.x1, r.y1, r.w(), r.h()}; }

inline bool inside(const layout::Cut& c, int x, int y) {
  return x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
}

// Texels of the area with alpha above `min`.
inline int covered(const ag::Image& img, const layout::Cut& c, int min = 0) {
  int n = 0;
  for (int y = c.y; y < c.y + c.h; ++y)
    for (int x = c.x; x < c.x + c.w; ++x) n += img.at(x, y)[3] > min;
  return n;
}

// Visible texels that lie in none of the areas.
inline int strayTexels(const ag::Image& img, const std::vector<Area>& areas) {
  int stray = 0;
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      if (!img.at(x, y)[3]) continue;
      bool claimed = false;
      for (const Area& a : areas) claimed = claimed || inside(a.cut, x, y);
      stray += !claimed;
    }
  return stray;
}

// Every area lies on the sheet.
inline bool onSheet(const layout::Cut& c, int w, int h) {
  return c.x >= 0 && c.y >= 0 && c.x + c.w <= w && c.y + c.h <= h;
}

}  // namespace sheetcheck
