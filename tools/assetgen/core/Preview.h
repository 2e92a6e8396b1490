#pragma once
// Helpers for contact sheets: pictures laid on a background, cut rectangles outlined,
// enlargements with visible pixels.
#include "core/Image.h"

namespace ag {

struct CutRect {
  int x, y, w, h;
};

// The picture composited over a plain background colour (0xRRGGBB), opaque.
Image onBackground(const Image& img, uint32_t rgb);
// A one-pixel outline just inside the rectangle.
void outlineRect(Image& img, const CutRect& r, RGBA8 c);
// Each pixel becomes a k x k block.
Image enlarge(const Image& img, int k);
// Pastes `src` composited over what is there (straight alpha).
void drawOver(Image& dst, const Image& src, int x, int y);

}  // namespace ag

namespace ag {
// Scaled to w x h by averaging (premultiplied), as a picture looks when drawn smaller.
Image shrink(const Image& img, int w, int h);
}  // namespace ag
