/*
 * Draws anti-aliased shapes on a float canvas and converts between that canvas and 8-bit images.
 * The filled shapes and lines work out how much of each pixel they cover and pass it to
 * Canvas::blend, which clips and composites. Canvas colours are premultiplied while Image holds
 * straight alpha, so toImage divides by alpha and fromImage multiplies it back in. Bleeding
 * therefore belongs after the last conversion: a trip back through a Canvas loses any colour
 * stored under zero alpha.
 */
#include "core/Image.h"

#include <algorithm>
#include <cmath>

namespace ag {

// Alpha is copied too, not blended, so a transparent source pixel erases what was there.
void Image::paste(const Image& src, int x, int y) {
  for (int j = 0; j < src.h; ++j) {
    int ty = y + j;
    if (ty < 0 || ty >= h) continue;
    for (int i = 0; i < src.w; ++i) {
      int tx = x + i;
      if (tx < 0 || tx >= w) continue;
      const uint8_t* s = src.at(i, j);
      uint8_t* d = at(tx, ty);
      d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = s[3];
    }
  }
}

Image Image::crop(int x, int y, int cw, int ch) const {
  Image out(cw, ch);
  for (int j = 0; j < ch; ++j)
    for (int i = 0; i < cw; ++i) {
      int sx = x + i, sy = y + j;
      if (sx >= 0 && sy >= 0 && sx < w && sy < h) out.set(i, j, get(sx, sy));
    }
  return out;
}

Color lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void Canvas::blend(int x, int y, const Color& c, float coverage) {
  if (!inside(x, y) || coverage <= 0.f) return;
  if (coverage > 1.f) coverage = 1.f;
  // Premultiplied colour scales in all four components. White at coverage 0.5 over opaque black
  // gives s = 0.5 throughout and k = 0.5, so the pixel ends as 0.5 grey with alpha 0.5 + 0.5 = 1.
  Color s = c * coverage;
  Color& d = at(x, y);
  float k = 1.f - s.a;
  d.r = s.r + d.r * k;
  d.g = s.g + d.g * k;
  d.b = s.b + d.b * k;
  d.a = s.a + d.a * k;
}

void Canvas::fill(const Color& c) { std::fill(px.begin(), px.end(), c); }

void Canvas::fillRect(float x0, float y0, float x1, float y1, const Color& c) {
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  // The last column is ceil(x1) - 1, so an edge on a whole number leaves the next pixel alone. For
  // x from 1.25 to 3.5 the columns are 1 to 3, with cx 0.75, 1 and 0.5.
  int ix0 = std::max(0, int(std::floor(x0))), ix1 = std::min(w - 1, int(std::ceil(x1)) - 1);
  int iy0 = std::max(0, int(std::floor(y0))), iy1 = std::min(h - 1, int(std::ceil(y1)) - 1);
  for (int y = iy0; y <= iy1; ++y) {
    float cy = std::min(float(y + 1), y1) - std::max(float(y), y0);
    for (int x = ix0; x <= ix1; ++x) {
      float cx = std::min(float(x + 1), x1) - std::max(float(x), x0);
      blend(x, y, c, cx * cy);
    }
  }
}

void Canvas::fillEllipse(float cx, float cy, float rx, float ry, const Color& c) {
  if (rx <= 0 || ry <= 0) return;
  int x0 = std::max(0, int(std::floor(cx - rx - 1))), x1 = std::min(w - 1, int(std::ceil(cx + rx + 1)));
  int y0 = std::max(0, int(std::floor(cy - ry - 1))), y1 = std::min(h - 1, int(std::ceil(cy + ry + 1)));
  // Turns the normalised distance back into pixels. In a circle of radius 4, a pixel centre 3.75
  // out has d = 0.9375 and coverage 0.0625 * 4 + 0.5 = 0.75.
  float rmin = std::min(rx, ry);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
      float d = std::sqrt(dx * dx + dy * dy);
      // Signed distance in pixels, roughly, for a one-pixel soft edge.
      float edge = (1.f - d) * rmin + 0.5f;
      blend(x, y, c, std::clamp(edge, 0.f, 1.f));
    }
}

void Canvas::line(float x0, float y0, float x1, float y1, float width, const Color& c) {
  float r = width * 0.5f;
  int bx0 = std::max(0, int(std::floor(std::min(x0, x1) - r - 1)));
  int bx1 = std::min(w - 1, int(std::ceil(std::max(x0, x1) + r + 1)));
  int by0 = std::max(0, int(std::floor(std::min(y0, y1) - r - 1)));
  int by1 = std::min(h - 1, int(std::ceil(std::max(y0, y1) + r + 1)));
  float vx = x1 - x0, vy = y1 - y0, len2 = vx * vx + vy * vy;
  for (int y = by0; y <= by1; ++y)
    for (int x = bx0; x <= bx1; ++x) {
      float px_ = x + 0.5f - x0, py_ = y + 0.5f - y0;
      // Clamping t to the segment's ends makes the round caps; a zero-length line takes t = 0 and
      // becomes a dot.
      float t = len2 > 0 ? std::clamp((px_ * vx + py_ * vy) / len2, 0.f, 1.f) : 0.f;
      float dx = px_ - t * vx, dy = py_ - t * vy;
      float d = std::sqrt(dx * dx + dy * dy);
      blend(x, y, c, std::clamp(r - d + 0.5f, 0.f, 1.f));
    }
}

void Canvas::outlineRect(int x0, int y0, int x1, int y1, const Color& c) {
  for (int x = x0; x <= x1; ++x) blend(x, y0, c), blend(x, y1, c);
  // Stays one row inside at both ends, so a translucent colour is not blended twice at the
  // corners.
  for (int y = y0 + 1; y < y1; ++y) blend(x0, y, c), blend(x1, y, c);
}

void Canvas::draw(const Canvas& src, int x, int y) {
  for (int j = 0; j < src.h; ++j)
    for (int i = 0; i < src.w; ++i) blend(x + i, y + j, src.at(i, j));
}

Image Canvas::toImage() const {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Color& c = at(x, y);
      float a = std::clamp(c.a, 0.f, 1.f);
      RGBA8 o;
      o.a = uint8_t(std::lround(a * 255.f));
      // Zero alpha leaves no colour to recover and would divide by zero, so such a texel stays
      // black.
      if (a > 0.f) {
        o.r = uint8_t(std::lround(std::clamp(c.r / a, 0.f, 1.f) * 255.f));
        o.g = uint8_t(std::lround(std::clamp(c.g / a, 0.f, 1.f) * 255.f));
        o.b = uint8_t(std::lround(std::clamp(c.b / a, 0.f, 1.f) * 255.f));
      }
      img.set(x, y, o);
    }
  return img;
}

Canvas Canvas::fromImage(const Image& img) {
  Canvas c(img.w, img.h);
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      RGBA8 p = img.get(x, y);
      c.at(x, y) = Color::rgb(p.r / 255.f, p.g / 255.f, p.b / 255.f, p.a / 255.f);
    }
  return c;
}

Canvas Canvas::downsample(int f) const {
  // Leftover columns and rows are dropped: width 10 with f = 4 gives 2 columns, from pixels 0 to
  // 7.
  Canvas out(w / f, h / f);
  float k = 1.f / float(f * f);
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) {
      Color s;
      for (int j = 0; j < f; ++j)
        for (int i = 0; i < f; ++i) s = s + at(x * f + i, y * f + j);
      out.at(x, y) = s * k;
    }
  return out;
}

void bleedTransparent(Image& img, int passes) {
  std::vector<uint8_t> known(size_t(img.w) * img.h);
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) known[size_t(y) * img.w + x] = img.at(x, y)[3] > 0;
  for (int pass = 0; pass < passes; ++pass) {
    // Texels filled in this pass are marked only in the copy, so they do not feed their neighbours
    // until the next pass. The colour spreads one ring per pass, whatever the scan order.
    std::vector<uint8_t> next = known;
    bool changed = false;
    for (int y = 0; y < img.h; ++y)
      for (int x = 0; x < img.w; ++x) {
        if (known[size_t(y) * img.w + x]) continue;
        int r = 0, g = 0, b = 0, n = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= img.w || ny >= img.h || !known[size_t(ny) * img.w + nx]) continue;
            const uint8_t* p = img.at(nx, ny);
            r += p[0], g += p[1], b += p[2], ++n;
          }
        if (!n) continue;
        uint8_t* d = img.at(x, y);
        d[0] = uint8_t(r / n), d[1] = uint8_t(g / n), d[2] = uint8_t(b / n), d[3] = 0;
        next[size_t(y) * img.w + x] = 1;
        changed = true;
      }
    known.swap(next);
    if (!changed) break;
  }
  avoidMagenta(img);
}

void avoidMagenta(Image& img) {
  for (size_t i = 0; i + 3 < img.px.size(); i += 4)
    if (img.px[i] == 255 && img.px[i + 1] == 0 && img.px[i + 2] == 255) img.px[i + 1] = 1;
}

}  // namespace ag
