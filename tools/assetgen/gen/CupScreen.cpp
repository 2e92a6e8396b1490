// The cup's screen: the bracket of a sixteen-side knock-out with framed places for the flags,
// the lines that carry each pair's winner up a level, and the trophy by the final place.
// 24-bit BMP; magenta (255, 0, 255) only in the cut-off corners, which the game keys out: each a
// 45-degree cut along whole pixels, so the keyed edge is a clean diagonal at 1:1.
#include <algorithm>
#include <cmath>

#include "core/Figure.h"
#include "core/Mask.h"
#include "core/Output.h"
#include "core/Parallel.h"
#include "core/Preview.h"
#include "core/Sdf.h"
#include "core/Writers.h"
#include "gen/Art.h"

namespace ag {
namespace {

const int kW = layout::kCupScreenW, kH = layout::kCupScreenH, kFlag = layout::kCupFlag;

// Top-left of the flag at each level and place, relative to the picture.
void slotPos(int level, int s, int& x, int& y) { x = layout::cupSlotX(level, s), y = layout::cupSlotY(level); }

// ---- The trophy, ray-cast from the front and a little above ----

enum { kGold = 1, kPlinth = 2 };

SdfModel trophyModel() {
  SdfModel m;
  M3 id;
  m.add(sdfEllipsoid({0, 0, 5}, id, {15, 15, 5.5f}, kPlinth, 0));
  m.add(sdfEllipsoid({0, 0, 12.5f}, id, {11, 11, 4}, kPlinth, 0, 1.f));
  m.add(sdfEllipsoid({0, 0, 17}, id, {7.5f, 7.5f, 2.2f}, kGold, 0, 1.f));
  m.add(sdfCone({0, 0, 17}, {0, 0, 34}, 3.4f, 2.0f, kGold, 0, 2.f));
  m.add(sdfSphere({0, 0, 27}, 3.6f, kGold, 0, 1.5f));
  SdfPrim bowl = sdfEllipsoid({0, 0, 50}, id, {14, 14, 17}, kGold, 0, 3.f);
  bowl.clipped = true, bowl.clipAt = {0, 0, 50}, bowl.clipNormal = {0, 0, 1}, bowl.clipOffset = 11.f;
  m.add(bowl);
  m.add(sdfEllipsoid({0, 0, 61}, id, {12.8f, 12.8f, 1.4f}, kGold, 0, 1.f));
  // Handles: a loop on each side.
  for (int sgn = -1; sgn <= 1; sgn += 2) {
    const V3 pts[5] = {{11.5f * sgn, 0, 56},
                       {19.5f * sgn, 0, 55},
                       {22 * sgn + 0.f, 0, 47},
                       {17 * sgn + 0.f, 0, 40},
                       {10.5f * sgn, 0, 39}};
    for (int i = 0; i < 4; ++i) m.add(sdfCone(pts[i], pts[i + 1], 1.9f, 1.9f, kGold, 0, 0.8f));
  }
  return m;
}

// The trophy picture at the given size (pixels), centred, 4x4 samples a pixel.
Canvas trophy(int w, int h) {
  SdfModel m = trophyModel();
  const int ss = 4;
  Canvas big(w * ss, h * ss);
  V3 dir = normalize(V3{0, -1, -0.3f});
  V3 right{1, 0, 0}, up = normalize(cross(right, dir));
  if (up.z < 0) up = -up;
  const float scale = 66.f / h;  // model units per pixel: the trophy is about 66 tall
  V3 light = normalize(V3{-0.6f, 0.5f, 0.8f});
  parallelFor(big.h, [&](int j) {
    for (int i = 0; i < big.w; ++i) {
      float u = ((i + 0.5f) / ss - w * 0.5f) * scale, v = (h * 0.5f - (j + 0.5f) / ss) * scale;
      V3 o = V3{0, 0, 33} + right * u + up * v - dir * 80.f;
      SdfHit hit = m.traceRay(o, dir);
      if (!hit.hit) continue;
      V3 n = hit.n;
      V3 r = dir - n * (2.f * dot(dir, n));
      float diff = std::max(0.f, dot(n, light));
      float spec = std::pow(std::max(0.f, dot(r, light)), 24.f);
      V3 c;
      if (hit.material == kGold) {
        V3 gold{1.0f, 0.78f, 0.3f};
        float env = smoothstep(-0.3f, 0.7f, r.z);
        c = gold * (0.3f + 0.6f * env + 0.45f * diff);
        c = c * (0.6f + 0.4f * hit.occlusion) + V3{1, 0.95f, 0.8f} * spec;
      } else {
        c = V3{0.12f, 0.09f, 0.08f} * (0.6f + 0.8f * diff) + V3{0.5f, 0.45f, 0.4f} * spec;
      }
      big.at(i, j) = Color::rgb(clamp01(c.x), clamp01(c.y), clamp01(c.z));
    }
  });
  Canvas small = big.downsample(ss);
  addOutline(small, 0.6f);
  return small;
}

// ---- The screen ----

void drawLine(Canvas& c, float x0, float y0, float x1, float y1) {
  c.line(x0 + 1, y0 + 1, x1 + 1, y1 + 1, 3.f, Color::rgb(0, 0, 0, 0.45f));
  c.line(x0, y0, x1, y1, 3.f, Color::rgb(0.93f, 0.8f, 0.45f));
  c.line(x0 - 0.5f, y0 - 0.5f, x1 - 0.5f, y1 - 0.5f, 1.f, Color::rgb(1.f, 0.95f, 0.75f, 0.6f));
}

// A bevelled gold frame round the flag's 35x35 place, dark inside. The first round's places stand
// 37 px apart, so their frames reach out above and below only and a gap stays between them.
void drawSlot(Canvas& c, int x, int y, float frameX, float frameY) {
  const float radius = std::min(frameX, frameY);
  for (int j = -4; j < kFlag + 4; ++j)
    for (int i = -4; i < kFlag + 4; ++i) {
      float px = x + i + 0.5f, py = y + j + 0.5f;
      float d = roundRectDistance(px, py, x - frameX, y - frameY, x + kFlag + frameX, y + kFlag + frameY, radius);
      if (d > 0.5f) continue;
      bool inside = i >= 0 && j >= 0 && i < kFlag && j < kFlag;
      V3 col;
      if (inside) {
        col = mix(V3{0.03f, 0.06f, 0.13f}, V3{0.06f, 0.1f, 0.2f}, float(j) / kFlag);
      } else {
        float t = ((i + 4) + (j + 4)) / float(2 * (kFlag + 8));
        col = mix(V3{1.f, 0.88f, 0.55f}, V3{0.55f, 0.4f, 0.15f}, t);
      }
      c.blend(x + i, y + j, Color::rgb(col.x, col.y, col.z), clamp01(0.5f - d));
    }
}

}  // namespace

Image buildCupScreen() {
  Canvas c(kW, kH);
  const float corner = 22.f;
  const int cut = layout::kCupCornerCut;
  // Backdrop: deep blue with a glow behind the final's place and faint pitch markings.
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      float t = float(y) / kH;
      V3 col = mix(V3{0.07f, 0.16f, 0.32f}, V3{0.03f, 0.08f, 0.17f}, t);
      float gx = (x - 320.f) / 260.f, gy = (y - 60.f) / 200.f;
      col = col + V3{0.12f, 0.16f, 0.22f} * std::exp(-(gx * gx + gy * gy) * 2.f);
      // Light beams from the top corners.
      for (int s = -1; s <= 1; s += 2) {
        float bx = x - (320.f + 330.f * s), by = float(y) + 40.f;
        float ang = std::atan2(bx, by);
        col =
            col + V3{0.05f, 0.06f, 0.07f} * std::pow(std::max(0.f, std::cos((ang + 0.55f * s) * 5.f)), 8.f) * (1.f - t);
      }
      // Centre circle and halfway line, barely there.
      float r = std::sqrt((x - 320.f) * (x - 320.f) + (y - 280.f) * (y - 280.f));
      float mark = std::max(clamp01(1.5f - std::fabs(r - 120.f)), clamp01(1.5f - std::fabs(y - 280.f)));
      col = col + V3{1, 1, 1} * (0.035f * mark);
      c.at(x, y) = Color::rgb(clamp01(col.x), clamp01(col.y), clamp01(col.z));
    }
  // A thin gold frame inside the edge.
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      float d = roundRectDistance(x + 0.5f, y + 0.5f, 6, 6, kW - 6.f, kH - 6.f, corner - 6.f);
      float a = clamp01(1.2f - std::fabs(d));
      if (a > 0) c.blend(x, y, Color::rgb(0.85f, 0.68f, 0.3f, 0.8f), a);
    }
  // Bracket lines from each pair up to its winner's place.
  for (int level = 0; level < 4; ++level) {
    int pairs = 8 >> level;
    for (int k = 0; k < pairs; ++k) {
      int ax, ay, bx, by, px, py;
      slotPos(level, 2 * k, ax, ay);
      slotPos(level, 2 * k + 1, bx, by);
      slotPos(level + 1, k, px, py);
      float acx = ax + kFlag * 0.5f, bcx = bx + kFlag * 0.5f, pcx = px + kFlag * 0.5f;
      float top = ay - 4.f, bottom = py + kFlag + 4.f, mid = std::round((top + bottom) * 0.5f);
      drawLine(c, acx, top, acx, mid);
      drawLine(c, bcx, top, bcx, mid);
      drawLine(c, acx, mid, bcx, mid);
      drawLine(c, pcx, mid, pcx, bottom);
    }
  }
  for (int level = 0; level < 5; ++level)
    for (int s = 0; s < (16 >> level); ++s) {
      int x, y;
      slotPos(level, s, x, y);
      drawSlot(c, x, y, level == 0 ? 0.f : 3.f, level == 0 ? 2.f : 3.f);
    }
  // The trophy beside the final's place, on a soft glow.
  const int tw = 54, th = 88, tx = 351, ty = 6;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      float gx = (x - (tx + tw * 0.5f)) / 40.f, gy = (y - (ty + th * 0.55f)) / 46.f;
      float g = std::exp(-(gx * gx + gy * gy) * 2.5f);
      if (g > 0.01f) c.blend(x, y, Color::rgb(1.f, 0.85f, 0.45f, 0.22f * g));
    }
  c.draw(trophy(tw, th), tx, ty);

  Image img = c.toImage();
  avoidMagenta(img);
  // Cut the corners off with the key colour.
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      RGBA8 p = img.get(x, y);
      p.a = 255;
      const int cx = std::min(x, kW - 1 - x), cy = std::min(y, kH - 1 - y);
      if (cx + cy < cut) p = {255, 0, 255, 255};
      img.set(x, y, p);
    }
  return img;
}

namespace {

void generate(Output& out) {
  Image img = buildCupScreen();
  out.addGameFile(layout::kCupScreenFile, encodeBMP24(img));
  if (!out.previewing()) return;
  Image p = img;
  for (int level = 0; level < 5; ++level)
    for (int s = 0; s < (16 >> level); ++s) {
      int x, y;
      slotPos(level, s, x, y);
      outlineRect(p, {x, y, kFlag, kFlag}, {255, 255, 0, 255});
    }
  outlineRect(p, {80, 100, 320 - 60, 60}, {0, 255, 255, 255});
  outlineRect(p, {460, 100, 640 - 460, 60}, {0, 255, 255, 255});
  out.writePreview("cupscreen", p);
}

Generator reg("cupscreen", generate);

}  // namespace
}  // namespace ag
