// Which parts of a picture have no transparent texel, so that a blended member drawing only
// those at full alpha can leave blending off: the same pixels in a cheaper pass (on a software
// rasteriser every blended pixel reads the frame back).
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>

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
  bool any = false;
  for (int y = 0; y < h; ++y) {
    const unsigned char* a = rgba + size_t(y) * size_t(w) * 4 + 3;
    for (int x = 0; x < w; ++x, a += 4)
      if (*a != 255) {
        clear[size_t(y / kTile) * size_t(tileColumns) + size_t(x / kTile)] = 1;
        any = true;
      }
  }
  if (!any) {
    recordOpaque();
    return;
  }
  for (int r = 0; r < tileRows; ++r)
    for (int c = 0; c < tileColumns; ++c)
      clearTiles[size_t(r + 1) * stride + size_t(c + 1)] = clearTiles[size_t(r) * stride + size_t(c + 1)] +
                                                           clearTiles[size_t(r + 1) * stride + size_t(c)] -
                                                           clearTiles[size_t(r) * stride + size_t(c)] +
                                                           clear[size_t(r) * size_t(tileColumns) + size_t(c)];
}

void KGraphicGL::recordOpaque() {
  allOpaque = true;
  clearTiles.clear();
  tileColumns = tileRows = 0;
}

void KGraphicGL::forgetOpacity() {
  allOpaque = false;
  clearTiles.clear();
  tileColumns = tileRows = 0;
}

bool KGraphicGL::viewShiftsByWholePixels() {
  GLfloat m[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  return m[0] == 1 && m[1] == 0 && m[4] == 0 && m[5] == 1 && m[12] == std::floor(m[12]) &&
         m[13] == std::floor(m[13]);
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
  if (allOpaque) return true;
  l = std::max(l, 0.0f), t = std::max(t, 0.0f), r = std::min(r, width), b = std::min(b, height);
  if (!(r > l && b > t)) return false;
  const int c0 = int(l) / kTile, r0 = int(t) / kTile;
  const int c1 = std::min(tileColumns, int(std::ceil(r)) / kTile + 1);
  const int r1 = std::min(tileRows, int(std::ceil(b)) / kTile + 1);
  const size_t stride = size_t(tileColumns) + 1;
  auto at = [&](int c, int rr) { return clearTiles[size_t(rr) * stride + size_t(c)]; };
  return at(c1, r1) - at(c0, r1) - at(c1, r0) + at(c0, r0) == 0;
}

void KGraphicGL::blendUnless(bool opaque) {
  if (opaque)
    glDisable(GL_BLEND);
  else
    blendOn();
}
