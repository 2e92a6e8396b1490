/*
 * Composites, outlines and rescales pictures pixel by pixel. Blending goes through drawOver, which
 * onBackground calls on a canvas it has first filled with opaque colour. shrink weights colour by
 * alpha instead, so see-through pixels don't tint the average.
 */
#include "core/Preview.h"

namespace ag {

Image onBackground(const Image& img, uint32_t rgb) {
  Image out(img.w, img.h);
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) out.set(x, y, {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255});
  drawOver(out, img, 0, 0);
  return out;
}

void outlineRect(Image& img, const CutRect& r, RGBA8 c) {
  auto put = [&](int x, int y) {
    if (x >= 0 && y >= 0 && x < img.w && y < img.h) img.set(x, y, c);
  };
  for (int x = r.x; x < r.x + r.w; ++x) put(x, r.y), put(x, r.y + r.h - 1);
  for (int y = r.y; y < r.y + r.h; ++y) put(r.x, y), put(r.x + r.w - 1, y);
}

Image enlarge(const Image& img, int k) {
  Image out(img.w * k, img.h * k);
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) out.set(x, y, img.get(x / k, y / k));
  return out;
}

void drawOver(Image& dst, const Image& src, int x0, int y0) {
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < src.w; ++x) {
      int tx = x0 + x, ty = y0 + y;
      if (tx < 0 || ty < 0 || tx >= dst.w || ty >= dst.h) continue;
      RGBA8 s = src.get(x, y), d = dst.get(tx, ty);
      float a = s.a / 255.f, da = d.a / 255.f;
      // Half-opaque over half-opaque covers 0.5 + 0.5 * 0.5 = 0.75; colours are divided by that to
      // become straight alpha again.
      float oa = a + da * (1 - a);
      if (oa <= 0) continue;
      auto ch = [&](uint8_t sc, uint8_t dc) { return uint8_t((sc * a + dc * da * (1 - a)) / oa + 0.5f); };
      dst.set(tx, ty, {ch(s.r, d.r), ch(s.g, d.g), ch(s.b, d.b), uint8_t(oa * 255.f + 0.5f)});
    }
}

}  // namespace ag

namespace ag {

Image shrink(const Image& img, int w, int h) {
  Image out(w, h);
  float sx = float(img.w) / w, sy = float(img.h) / h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float r = 0, g = 0, b = 0, a = 0, n = 0;
      // Box edges are truncated so that neighbours share no pixel: 5 columns shrunk to 2 split
      // into 0-1 and 2-4.
      for (int j = int(y * sy); j < int((y + 1) * sy) && j < img.h; ++j)
        for (int i = int(x * sx); i < int((x + 1) * sx) && i < img.w; ++i) {
          RGBA8 p = img.get(i, j);
          float pa = p.a / 255.f;
          r += p.r * pa, g += p.g * pa, b += p.b * pa, a += pa, n += 1;
        }
      // Also catches the empty boxes that arise when w or h exceeds the source, where n is 0.
      if (a <= 0) continue;
      out.set(x, y, {uint8_t(r / a), uint8_t(g / a), uint8_t(b / a), uint8_t(a / n * 255.f)});
    }
  return out;
}

}  // namespace ag
