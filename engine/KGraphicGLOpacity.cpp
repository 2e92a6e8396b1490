// Which parts of a picture have no transparent texel, so that a blended member drawing only
// those at full alpha can leave blending off, and which hold nothing but fully transparent
// ones, which a blended member need not draw at all: the same pixels for less work (on a
// software rasteriser every blended pixel reads the frame back).
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/KGraphicGL.h"

namespace {
constexpr int kTile = 8;  // texels per side of one opacity tile
}

void KGraphicGL::recordOpacity(const unsigned char* rgba, int w, int h) {
  allOpaque = false;
  tileColumns = (w + kTile - 1) / kTile;
  tileRows = (h + kTile - 1) / kTile;
  // clearTiles holds, for each tile corner (c, r), how many tiles above and left of it hold a
  // transparent texel.
  const size_t stride = size_t(tileColumns) + 1;
  clearTiles.assign(stride * (size_t(tileRows) + 1), 0);
  std::vector<unsigned char> clear(size_t(tileColumns) * size_t(tileRows), 0);
  visibleTiles.assign(size_t(tileColumns) * size_t(tileRows), 0);
  bool any = false;
  for (int y = 0; y < h; ++y) {
    const unsigned char* a = rgba + size_t(y) * size_t(w) * 4 + 3;
    for (int x = 0; x < w; ++x, a += 4) {
      const size_t tile = size_t(y / kTile) * size_t(tileColumns) + size_t(x / kTile);
      if (*a != 255) {
        clear[tile] = 1;
        any = true;
      }
      if (*a != 0) visibleTiles[tile] = 1;
    }
  }
  if (std::find(visibleTiles.begin(), visibleTiles.end(), 0) == visibleTiles.end()) visibleTiles.clear();
  if (!any) {
    recordOpaque();
    return;
  }
  for (int r = 0; r < tileRows; ++r)
    for (int c = 0; c < tileColumns; ++c)
      clearTiles[size_t(r + 1) * stride + size_t(c + 1)] =
          clearTiles[size_t(r) * stride + size_t(c + 1)] + clearTiles[size_t(r + 1) * stride + size_t(c)] -
          clearTiles[size_t(r) * stride + size_t(c)] + clear[size_t(r) * size_t(tileColumns) + size_t(c)];
}

void KGraphicGL::recordOpaque() {
  allOpaque = true;
  clearTiles.clear();
  visibleTiles.clear();
  tileColumns = tileRows = 0;
}

void KGraphicGL::forgetOpacity() {
  allOpaque = false;
  clearTiles.clear();
  visibleTiles.clear();
  tileColumns = tileRows = 0;
}

bool KGraphicGL::viewShiftsByWholePixels() {
  GLfloat m[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  return m[0] == 1 && m[1] == 0 && m[4] == 0 && m[5] == 1 && m[12] == std::floor(m[12]) && m[13] == std::floor(m[13]);
}

bool KGraphicGL::texelsOpaque(float l, float t, float r, float b) const {
  if (allOpaque) return true;
  if (clearTiles.empty()) return false;
  l = std::max(l, 0.0f), t = std::max(t, 0.0f), r = std::min(r, width), b = std::min(b, height);
  if (!(r > l && b > t)) return false;
  const int c0 = int(l) / kTile, r0 = int(t) / kTile;
  // Texels l .. r - 1 and t .. b - 1.
  const int c1 = std::min(tileColumns, (int(std::ceil(r)) + kTile - 1) / kTile);
  const int r1 = std::min(tileRows, (int(std::ceil(b)) + kTile - 1) / kTile);
  const size_t stride = size_t(tileColumns) + 1;
  auto at = [&](int c, int rr) { return clearTiles[size_t(rr) * stride + size_t(c)]; };
  return at(c1, r1) - at(c0, r1) - at(c1, r0) + at(c0, r0) == 0;
}

bool KGraphicGL::drawsOpaque(float x1, float y1, float x2, float y2, float alpha, bool untransformed) {
  if (alpha != 1.0f || blendSource != GL_SRC_ALPHA || blendDestination != GL_ONE_MINUS_SRC_ALPHA) return false;
  if (!allOpaque && clearTiles.empty()) return false;
  float l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
  if (!(l >= -32768.0f && r <= 32768.0f && t >= -32768.0f && b <= 32768.0f)) return false;
  if (linearFilter) {
    // Pixel centres land on texel centres when nothing scales, turns or shifts by a fraction;
    // otherwise the filter reaches one texel further, and past the picture's edge it reaches the
    // transparent border.
    const bool onCentres = untransformed && l == std::floor(l) && t == std::floor(t) && r == std::floor(r) &&
                           b == std::floor(b) && viewShiftsByWholePixels();
    if (!onCentres) {
      l -= 1, t -= 1, r += 1, b += 1;
      if (l < 0 || t < 0 || r > width || b > height || wrap) return false;
    }
  }
  // A repeating texture wraps what lies outside the picture round to its other side.
  if (wrap && (l < 0 || t < 0 || r > width || b > height)) return false;
  return texelsOpaque(l, t, r, b);
}

void KGraphicGL::blendUnless(bool opaque) {
  if (opaque) glDisable(GL_BLEND);
  else blendOn();
}

bool KGraphicGL::currentAxisMaps(AxisMap& mx, AxisMap& my) {
  GLfloat m[16], p[16];
  GLint vp[4];
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  glGetFloatv(GL_PROJECTION_MATRIX, p);
  glGetIntegerv(GL_VIEWPORT, vp);
  if (m[1] != 0 || m[4] != 0 || p[1] != 0 || p[4] != 0 || p[3] != 0 || p[7] != 0 || p[15] != 1 || m[3] != 0 ||
      m[7] != 0 || m[15] != 1)
    return false;
  mx.a = double(p[0]) * m[0] * vp[2] / 2;
  mx.b = (double(p[0]) * m[12] + p[12] + 1) * vp[2] / 2 + vp[0];
  my.a = double(p[5]) * m[5] * vp[3] / 2;
  my.b = (double(p[5]) * m[13] + p[13] + 1) * vp[3] / 2 + vp[1];
  return mx.a > 0 && my.a > 0;
}

namespace {
// Pixels whose centres lie in [from, to] window units, one pixel in from each side for rounding.
void innerPixels(double from, double to, int& first, int& last) {
  first = int(std::ceil(from - 0.5)) + 1;
  last = int(std::floor(to - 0.5)) - 1;
}
}  // namespace

bool KGraphicGL::drawOpaqueInside(float x1, float y1, float x2, float y2, int X, int Y,
                                  const std::function<void()>& draw) {
  // Worth two passes only for a large, scaled, linearly filtered, opaque rectangle.
  if (!linearFilter || wrap || (x2 - x1) * (y2 - y1) < 4096.0f || glIsEnabled(GL_SCISSOR_TEST)) return false;
  const float w = x2 - x1, h = y2 - y1;
  if (w != std::floor(w) || h != std::floor(h) || x1 < 0 || y1 < 0 || x2 > width || y2 > height) return false;
  if (blendSource != GL_SRC_ALPHA || blendDestination != GL_ONE_MINUS_SRC_ALPHA || !texelsOpaque(x1, y1, x2, y2))
    return false;
  AxisMap mx, my;
  if (!currentAxisMaps(mx, my)) return false;
  // A sample half a texel in from the rectangle's edge reads only the rectangle's texels; the
  // quad runs X..X+w right and Y down to Y-h, one unit a texel.
  int left, right, bottom, top;
  innerPixels(mx.a * (X + 0.5) + mx.b, mx.a * (X + w - 0.5) + mx.b, left, right);
  innerPixels(my.a * (Y - h + 0.5) + my.b, my.a * (Y - 0.5) + my.b, bottom, top);
  if (right < left || top < bottom) return false;
  int outL, outR, outB, outT;  // every pixel the quad can touch
  outL = int(std::floor(mx.a * X + mx.b)) - 1;
  outR = int(std::ceil(mx.a * (X + w) + mx.b)) + 1;
  outB = int(std::floor(my.a * (Y - h) + my.b)) - 1;
  outT = int(std::ceil(my.a * Y + my.b)) + 1;
  glEnable(GL_SCISSOR_TEST);
  glScissor(left, bottom, right - left + 1, top - bottom + 1);
  glDisable(GL_BLEND);
  draw();
  // The rim, blended as ever: below, above, left and right of the inside.
  blendOn();
  const int strips[4][4] = {{outL, outB, outR - outL, bottom - outB},
                            {outL, top + 1, outR - outL, outT - top},
                            {outL, bottom, left - outL, top - bottom + 1},
                            {right + 1, bottom, outR - right, top - bottom + 1}};
  for (const auto& s : strips) {
    if (s[2] < 1 || s[3] < 1) continue;
    glScissor(s[0], s[1], s[2], s[3]);
    draw();
  }
  glDisable(GL_SCISSOR_TEST);
  return true;
}

namespace {
// A rectangle of tiles, columns c0 .. c1 - 1 and rows r0 .. r1 - 1.
struct TileRect {
  int c0, c1, r0, r1;
};
}  // namespace

bool KGraphicGL::drawVisibleParts(float x1, float y1, float x2, float y2, bool flipX, bool flipY, float left,
                                  float top) {
  // Worth cutting only a large picture with empty parts, and only where an empty part changes
  // nothing: blended with the source's alpha (which is 0 there) against one minus it or the
  // frame's alpha (1, the frame has none), read inside the picture.
  if (visibleTiles.empty() || (x2 - x1) * (y2 - y1) < 16384.0f || !glIsEnabled(GL_BLEND)) return false;
  if (blendSource != GL_SRC_ALPHA || (blendDestination != GL_ONE_MINUS_SRC_ALPHA && blendDestination != GL_DST_ALPHA))
    return false;
  if (x1 < 0 || y1 < 0 || x2 > width || y2 > height || x2 <= x1 || y2 <= y1) return false;
  AxisMap mx, my;
  if (!currentAxisMaps(mx, my)) return false;

  // Rectangles of tiles holding a visible texel: runs along each tile row, a run continuing
  // the same columns of the row above extending that rectangle.
  const int c0 = int(x1) / kTile, c1 = (int(x2) + kTile - 1) / kTile;
  const int r0 = int(y1) / kTile, r1 = (int(y2) + kTile - 1) / kTile;
  std::vector<TileRect> rects, open;
  size_t visible = 0;
  for (int r = r0; r < r1; ++r) {
    std::vector<TileRect> next;
    const unsigned char* row = &visibleTiles[size_t(r) * size_t(tileColumns)];
    for (int c = c0; c < c1;) {
      if (!row[c]) {
        ++c;
        continue;
      }
      const int start = c;
      while (c < c1 && row[c]) ++c;
      visible += size_t(c - start);
      TileRect run{start, c, r, r + 1};
      for (TileRect& o : open)
        if (o.c0 == start && o.c1 == c) {
          run.r0 = o.r0;
          o.c0 = o.c1 = -1;  // continued
          break;
        }
      next.push_back(run);
    }
    for (const TileRect& o : open)
      if (o.c0 >= 0) rects.push_back(o);
    open.swap(next);
  }
  rects.insert(rects.end(), open.begin(), open.end());
  // Most of the picture must be empty for the cuts to pay for their extra quads.
  if (visible * 2 > size_t(c1 - c0) * size_t(r1 - r0)) return false;

  for (const TileRect& t : rects) {
    // The rectangle in picture pixels, within the source, and where it lands (y up), mirrored
    // as the flips mirror the source.
    const float sx0 = std::max(x1, float(t.c0 * kTile)), sx1 = std::min(x2, float(t.c1 * kTile));
    const float sy0 = std::max(y1, float(t.r0 * kTile)), sy1 = std::min(y2, float(t.r1 * kTile));
    const float l = flipX ? left + (x2 - sx1) : left + (sx0 - x1);
    const float tp = flipY ? top - (y2 - sy1) : top - (sy0 - y1);
    const float r = l + (sx1 - sx0), b = tp - (sy1 - sy0);
    // Off the window, nothing to draw.
    if (mx.a * r + mx.b <= 0 || mx.a * l + mx.b >= screenWidth || my.a * tp + my.b <= 0 ||
        my.a * b + my.b >= screenHeight)
      continue;
    plainQuad(sx0, sy0, sx1, sy1, flipX, flipY, l, tp, r, b);
  }
  return true;
}
