#pragma once
// The two ways the game names a sheet area: by its corners, as the front-end screens blit it,
// and by its top-left corner and size, as the blit buffers cut it.
namespace layout {

// x1, y1 inclusive, x2, y2 exclusive.
struct Rect {
  int x1, y1, x2, y2;
  constexpr int w() const { return x2 - x1; }
  constexpr int h() const { return y2 - y1; }
};

struct Cut {
  int x, y, w, h;
};

}  // namespace layout
