// The pitch: six lawn tiles, and the field sheet with the line markings, advertising boards,
// goal frames, cards and the mini-map's lines.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Figure.h"
#include "core/Mask.h"
#include "core/Output.h"
#include "core/Parallel.h"
#include "core/Preview.h"
#include "core/SceneCast.h"
#include "core/Text.h"
#include "core/Writers.h"
#include "gen/Art.h"
#include "layout/Pitch.h"

namespace ag {
namespace {

// ---- Seamless noise on a torus ----

float hash2(int x, int y, uint32_t seed) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xffffff) / 16777216.f;
}

// Value noise over a grid of gx x gy cells that repeats across a tile of size w x h.
float tileNoise(float x, float y, int w, int h, int gx, int gy, uint32_t seed) {
  float fx = x / w * gx, fy = y / h * gy;
  int ix = int(std::floor(fx)), iy = int(std::floor(fy));
  float tx = fx - ix, ty = fy - iy;
  tx = tx * tx * (3 - 2 * tx), ty = ty * ty * (3 - 2 * ty);
  auto at = [&](int i, int j) { return hash2(((i % gx) + gx) % gx, ((j % gy) + gy) % gy, seed); };
  float a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// A square wave of period 2 * band, antialiased over a pixel: +1 and -1.
float bandWave(float v, float band) {
  float s = 0;
  for (int k = 0; k < 4; ++k) {
    float p = std::fmod(v + (k + 0.5f) / 4.f + 4096.f * band, 2.f * band);
    s += p < band ? 1.f : -1.f;
  }
  return s / 4.f;
}

// ---- Lawn ----

Image lawnTile(int k) {
  const int n = layout::kLawnTile;
  Image img(n, n);
  int type = k / 2;  // 0 mowing bands, 1 checks, 2 plain
  bool dark = k % 2 == 1;
  V3 base = dark ? V3{0.28f, 0.55f, 0.22f} : V3{0.34f, 0.63f, 0.26f};
  uint32_t seed = 100 + uint32_t(k);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float f = 1.f;
      if (type == 0) f += 0.055f * bandWave(float(y + 64), 128.f);
      if (type == 1) f += 0.04f * bandWave(float(y + 64), 128.f) + 0.04f * bandWave(float(x + 64), 128.f);
      // Blades: short streaks along the mowing direction, then patches and grain.
      float blades = tileNoise(float(x), float(y), n, n, 128, 32, seed) - 0.5f;
      float patches = tileNoise(float(x), float(y), n, n, 8, 8, seed + 7) - 0.5f;
      float wide = tileNoise(float(x), float(y), n, n, 4, 4, seed + 13) - 0.5f;
      float grain = hash2(x, y, seed + 29) - 0.5f;
      f += 0.07f * blades + 0.06f * patches + 0.05f * wide + 0.05f * grain;
      // Darker grass leans blue, lighter leans yellow.
      V3 c = base * f + V3{0.02f, 0.01f, -0.01f} * ((f - 1.f) * 6.f);
      img.set(x, y,
              {uint8_t(std::lround(clamp01(c.x) * 255)), uint8_t(std::lround(clamp01(c.y) * 255)),
               uint8_t(std::lround(clamp01(c.z) * 255)), 255});
    }
  return img;
}

// ---- Line markings: one quarter, mirrored four times by the match ----

// World geometry of the markings (layout/Pitch.h): the quarter covers x 136..642, y 145..901,
// and the match mirrors it about x 642.5 and y 901. Each line is kLine wide, drawn inwards from
// where the pitch has it; the area lines end on the area's last row.
const float kLine = 5.f;
const float kMidX = layout::kMarkingsMirrorX, kMidY = layout::kMarkingsMirrorY;
const float kSpotY = layout::kPenaltySpotTopY;
const int kGoalLineEnd = layout::kGoalLineTop + 1;
const int kPenaltyAreaEnd = layout::kPenaltyAreaTopFront + 1, kGoalAreaEnd = layout::kGoalAreaTopFront + 1;

bool onMarking(float x, float y) {
  using layout::kTouchLeft, layout::kEndLineTop, layout::kPenaltyAreaLeft, layout::kGoalAreaLeft;
  auto in = [](float v, float lo, float hi) { return v >= lo && v < hi; };
  auto ring = [](float x, float y, float cx, float cy, float r) {
    float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
    return d >= r - kLine * 0.5f && d < r + kLine * 0.5f;
  };
  if (in(x, kTouchLeft, kTouchLeft + kLine)) return true;                                     // touch line
  if (in(y, kEndLineTop, kGoalLineEnd)) return true;                                          // goal line, to the posts
  if (in(y, kMidY - 2, kMidY + 1)) return true;                                               // halfway line (mirrored)
  if (in(x, kPenaltyAreaLeft, kPenaltyAreaLeft + kLine) && y < kPenaltyAreaEnd) return true;  // penalty area side
  if (in(y, kPenaltyAreaEnd - kLine, kPenaltyAreaEnd) && x >= kPenaltyAreaLeft) return true;  // penalty area front
  if (in(x, kGoalAreaLeft, kGoalAreaLeft + kLine) && y < kGoalAreaEnd) return true;           // goal area side
  if (in(y, kGoalAreaEnd - kLine, kGoalAreaEnd) && x >= kGoalAreaLeft) return true;           // goal area front
  if (ring(x, y, kMidX, kMidY, layout::kCentreCircleRadius)) return true;                     // centre circle
  if ((x - kMidX) * (x - kMidX) + (y - kMidY) * (y - kMidY) < 16.f) return true;              // centre spot
  if ((x - kMidX) * (x - kMidX) + (y - kSpotY) * (y - kSpotY) < 14.f) return true;            // penalty spot
  if (y >= kPenaltyAreaEnd && ring(x, y, kMidX, kSpotY, layout::kPenaltyArcRadius)) return true;  // penalty arc
  if (ring(x, y, kTouchLeft, kEndLineTop, layout::kCornerArcRadius)) return true;                 // corner arc
  return false;
}

Image lineQuarter() {
  const int w = layout::kLineQuarter.w, h = layout::kLineQuarter.h;
  Image img(w, h);
  parallelFor(h, [&](int py) {
    for (int px = 0; px < w; ++px) {
      int cover = 0;
      for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
          cover += onMarking(float(layout::kLineQuarterAt[0].x) + px + (i + 0.5f) / 4.f,
                             float(layout::kLineQuarterAt[0].y) + py + (j + 0.5f) / 4.f);
      if (!cover) continue;
      // Painted chalk: a little uneven.
      float paint = 0.9f + 0.1f * tileNoise(float(px), float(py), 512, 768, 64, 96, 77);
      img.set(px, py, {255, 255, 255, uint8_t(std::lround(cover / 16.f * paint * 255.f))});
    }
  });
  return img;
}

// ---- Mini-map lines ----

// Where a world point lands in the 76x113 overlay: the match maps the world onto its box
// (layout/Pitch.h) and draws the overlay over it, zoomed about the overlay's centre.
const float kOverlayMidU = layout::kMiniMap.w / 2.f, kOverlayMidV = layout::kMiniMap.h / 2.f;  // 38, 56.5
// The overlay's centre in the box's own coordinates.
const float kBoxMidU = float(layout::kMiniMapLinesX - layout::kMiniMapLeft) + kOverlayMidU;  // 49
const float kBoxMidV = float(layout::kMiniMapTop - layout::kMiniMapLinesY) + kOverlayMidV;   // 74.5
const float kMapScale = layout::kMiniMapScale;

float mapU(float x) { return kOverlayMidU + ((x - layout::kTouchLeft) / kMapScale - kBoxMidU) / layout::kMiniMapZoom; }
float mapV(float y) { return kOverlayMidV + ((y - layout::kEndLineTop) / kMapScale - kBoxMidV) / layout::kMiniMapZoom; }

Image miniMap() {
  const int w = layout::kMiniMap.w, h = layout::kMiniMap.h;
  Canvas c(w, h);
  Color white = Color::rgb(1, 1, 1);
  auto col = [&](float x) { return std::min(w - 1, int(std::lround(mapU(x)))); };
  auto row = [&](float y) { return std::min(h - 1, int(std::lround(mapV(y)))); };
  auto hline = [&](int x0, int x1, int y) {
    for (int x = x0; x <= x1; ++x) c.at(x, y) = white;
  };
  auto vline = [&](int x, int y0, int y1) {
    for (int y = y0; y <= y1; ++y) c.at(x, y) = white;
  };
  using layout::kMarkingsMirrorX, layout::kMarkingsMirrorY;
  int l = col(layout::kTouchLeft), r = col(layout::kTouchRight);
  int t = row(layout::kEndLineTop), b = row(layout::kMarkingsBottom), mid = row(kMarkingsMirrorY);
  hline(l, r, t), hline(l, r, b), vline(l, t, b), vline(r, t, b), hline(l, r, mid);
  // Penalty and goal areas at both ends.
  int pl = col(layout::kPenaltyAreaLeft), pr = col(layout::kPenaltyAreaRight);
  int gl = col(layout::kGoalAreaLeft), gr = col(layout::kGoalAreaRight);
  int pt = row(layout::kPenaltyAreaTopFront), pb = row(layout::kPenaltyAreaBottomFront);
  int gt = row(layout::kGoalAreaTopFront), gb = row(layout::kGoalAreaBottomFront);
  vline(pl, t, pt), vline(pr, t, pt), hline(pl, pr, pt);
  vline(pl, pb, b), vline(pr, pb, b), hline(pl, pr, pb);
  vline(gl, t, gt), vline(gr, t, gt), hline(gl, gr, gt);
  vline(gl, gb, b), vline(gr, gb, b), hline(gl, gr, gb);
  // Centre circle, one pixel wide; its radius at the map's scale and the overlay's zoom (13.6
  // world pixels to a texel).
  float cx = mapU(kMarkingsMirrorX) + 0.5f, cy = mapV(kMarkingsMirrorY) + 0.5f;
  float rad = float(layout::kCentreCircleRadius) / 13.6f;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float d = std::sqrt((x + 0.5f - cx) * (x + 0.5f - cx) + (y + 0.5f - cy) * (y + 0.5f - cy));
      float a = clamp01(1.f - std::fabs(d - rad));
      if (a > 0) c.blend(x, y, white, a);
    }
  return c.toImage();
}

// ---- Cards ----

Image card(int boxW, int boxH, V3 colour, float tilt) {
  const int ss = 4;
  const float cw = 46, ch = 70, corner = 5;
  Canvas big(boxW * ss, boxH * ss);
  float ca = std::cos(radians(tilt)), sa = std::sin(radians(tilt));
  float cx = boxW * 0.5f - 1.f, cy = boxH * 0.5f - 1.f;
  // Distance to the card's outline, in the card's own (tilted) axes.
  auto dist = [&](float x, float y, float ox, float oy) {
    float dx = x - cx - ox, dy = y - cy - oy;
    float u = dx * ca + dy * sa, v = -dx * sa + dy * ca;
    return roundRectDistance(u, v, -cw * 0.5f, -ch * 0.5f, cw * 0.5f, ch * 0.5f, corner);
  };
  for (int j = 0; j < big.h; ++j)
    for (int i = 0; i < big.w; ++i) {
      float x = (i + 0.5f) / ss, y = (j + 0.5f) / ss;
      // Soft drop shadow below and to the right.
      float sd = dist(x, y, 2.5f, 3.5f);
      float shadow = 0.35f * (1.f - smoothstep(-2.5f, 2.5f, sd));
      Color px = Color::rgb(0, 0, 0, shadow);
      float d = dist(x, y, 0, 0);
      if (d < 0) {
        float dx = x - cx, dy = y - cy;
        float u = (dx * ca + dy * sa) / cw + 0.5f, v = (-dx * sa + dy * ca) / ch + 0.5f;
        V3 c = colour * (1.08f - 0.22f * (0.5f * u + 0.5f * v));
        // A glossy streak across the upper part and a darker rim.
        float gloss = smoothstep(0.02f, 0.0f, std::fabs(v + 0.55f * u - 0.42f) - 0.06f) * 0.35f;
        c = c + (V3{1, 1, 1} - c) * gloss;
        if (d > -1.4f) c = c * 0.75f;
        px = Color::rgb(clamp01(c.x), clamp01(c.y), clamp01(c.z));
      }
      big.at(i, j) = px;
    }
  return big.downsample(ss).toImage();
}

// ---- Advertising ----

struct Advert {
  const char* text;
  uint32_t ground, letters;
  int font;  // 0 sans bold, 1 condensed bold, 2 serif bold
};

// Made-up sponsors only.
const std::vector<Advert>& adverts() {
  static const std::vector<Advert> a = {
      {"PLONDER SOCCER", 0x1b3f9e, 0xffd23c, 0}, {"FLORZA COLA", 0xd9232d, 0xffffff, 2},
      {"VELTRIX TYRES", 0xffd23c, 0x1a1a1a, 1},  {"ORBANO BANK", 0x0f6e4a, 0xffffff, 0},
      {"GLIMMO TV", 0xffffff, 0xd9232d, 0},      {"QUORRA AIR", 0x2a8fd6, 0xffffff, 1},
      {"SNAPPLO CRISPS", 0xf28c1c, 0x2a1a0a, 1}, {"KROVEL WATCHES", 0x1a1a22, 0xe8c35a, 2},
      {"BRISKA FOODS", 0x7bc043, 0x0f3a12, 0},   {"NORBAK MOTORS", 0xe8e8e8, 0x1b3f9e, 1},
  };
  return a;
}

const char* kFonts[3] = {"DejaVuSans-Bold.ttf", "DejaVuSansCondensed-Bold.ttf", "DejaVuSerif-Bold.ttf"};

// A strip of advertising panels, `len` world pixels long and 30 high, at `tpu` texels per
// world pixel; the letters are drawn taller than wide to read well seen from above, and
// slanted by `shear(u)` (along the strip per unit of height) where the camera slants them back.
template <class Shear>
Canvas advertStrip(float len, int tpu, int first, Shear shear) {
  const float height = 30.f, panel = 230.f, gap = 2.f;
  Canvas c(int(len * tpu), int(height * tpu));
  Font fonts[3] = {Font(dejavuFont(kFonts[0])), Font(dejavuFont(kFonts[1])), Font(dejavuFont(kFonts[2]))};
  const auto& ads = adverts();
  int count = std::max(1, int(std::lround(len / panel)));
  float pw = len / count;
  for (int p = 0; p < count; ++p) {
    const Advert& ad = ads[size_t(first + p) % ads.size()];
    float x0 = p * pw + gap * 0.5f, x1 = (p + 1) * pw - gap * 0.5f;
    V3 g = rgbHex(ad.ground), l = rgbHex(ad.letters);
    c.fillRect(x0 * tpu, 0, x1 * tpu, height * tpu, Color::rgb(g.x, g.y, g.z));
    // A lighter band along the top and a darker one along the bottom, like a lit panel.
    c.fillRect(x0 * tpu, 0, x1 * tpu, 2.f * tpu, Color::rgb(1, 1, 1, 0.25f));
    c.fillRect(x0 * tpu, (height - 3.f) * tpu, x1 * tpu, height * tpu, Color::rgb(0, 0, 0, 0.2f));
    // Lettering at twice the height, squeezed back by drawing into a tall canvas.
    const Font& f = fonts[ad.font];
    float px = 21.f * tpu * 0.5f;
    float tw = f.advance(ad.text, px, px * 0.04f);
    float maxW = (x1 - x0 - 16.f) * tpu;
    if (tw > maxW) px *= maxW / tw;
    TextLine line = f.render(ad.text, px, 1, px * 0.04f);
    Canvas t(line.mask.w, int(height * tpu * 0.5f));
    int oy = int(std::lround((t.h + f.capHeight(px)) * 0.5f - line.baseline));
    paint(t, line.mask, 0, oy, Color::rgb(l.x, l.y, l.z));
    float ox = (x0 + x1) * 0.5f * tpu - t.w * 0.5f;
    float slant = shear((x0 + x1) * 0.5f);
    for (int y = 0; y < c.h; ++y) {
      int sy = y / 2;
      if (sy >= t.h) continue;
      float z = height - (y + 0.5f) / tpu;
      int shift = int(std::lround(slant * (z - height * 0.5f) * tpu));
      for (int x = 0; x < t.w; ++x) {
        const Color& s = t.at(x, sy);
        if (s.a > 0) c.blend(int(ox) + x + shift, y, s);
      }
    }
  }
  return c;
}

Color sampleTexture(const Canvas& t, float u, float v) {
  int x = std::clamp(int(u), 0, t.w - 1), y = std::clamp(int(v), 0, t.h - 1);
  return t.at(x, y);
}

// ---- Scenery shading ----

V3 shadeSolid(V3 base, const V3& n, float soft) {
  float l = dot(n, artLight());
  float band = 0.5f * smoothstep(-0.3f, 0.0f, l) + 0.5f * smoothstep(0.5f, 0.72f, l);
  V3 dark{base.x * 0.55f, base.y * 0.58f, base.z * 0.72f};
  V3 lite = base + (V3{1, 1, 1} - base) * 0.25f;
  V3 c = band < 0.5f ? mix(dark, base, band * 2.f) : mix(base, lite, band * 2.f - 1.f);
  return mix(c, base, soft);
}

// Renders scenery into a picture whose top-left lies at world (wx, wy), 4x4 samples a pixel;
// `shade` gives each hit's colour with its alpha (premultiplied not), `ground` may add a
// ground colour (shadows) under everything.
template <class Shade, class Ground>
Image renderScenery(const std::vector<SceneItem>& items, float wx, float wy, int w, int h, Shade shade, Ground ground) {
  const int ss = 4;
  Canvas big(w * ss, h * ss);
  parallelFor(big.h, [&](int j) {
    std::vector<SceneHit> hits;
    for (int i = 0; i < big.w; ++i) {
      float sx = wx + (i + 0.5f) / ss, sy = wy + (j + 0.5f) / ss;
      castScene(items, sx, sy, hits);
      Color acc;
      for (const SceneHit& hit : hits) {
        Color c = shade(hit);
        acc = acc + c * (1.f - acc.a);
        if (acc.a > 0.995f) break;
      }
      if (acc.a < 0.995f) acc = acc + ground(sx, sy) * (1.f - acc.a);
      big.at(i, j) = acc;
    }
  });
  return big.downsample(ss).toImage();
}

// ---- Boards ----

enum BoardSide { kTop, kBottom, kLeft, kRight };

Image board(BoardSide side, const layout::Cut& cut, const layout::Place& at, int firstAd) {
  const int w = cut.w, h = cut.h;
  const float wx = float(at.x), wy = float(at.y);
  const int tpu = 4;
  // The box of the board (world), and the run of its face.
  SceneItem box;
  float faceLen;
  // Its face stands on the wall's line (layout/Pitch.h), the box kDepth deep behind it.
  using layout::kBoardTopY, layout::kBoardBottomY, layout::kBoardLeftX, layout::kBoardRightX, layout::kBoardHeight;
  const int kDepth = 4;
  switch (side) {
    case kTop: box.lo = {184, kBoardTopY - kDepth, 0}, box.hi = {1099, kBoardTopY, kBoardHeight}; break;
    case kBottom: box.lo = {184, kBoardBottomY, 0}, box.hi = {1099, kBoardBottomY + kDepth, kBoardHeight}; break;
    case kLeft: box.lo = {kBoardLeftX - kDepth, wy + 16, 0}, box.hi = {kBoardLeftX, wy + h - 1, kBoardHeight}; break;
    default: box.lo = {kBoardRightX, wy + 16, 0}, box.hi = {kBoardRightX + kDepth, wy + h - 1, kBoardHeight}; break;
  }
  faceLen = (side == kTop || side == kBottom) ? box.hi.x - box.lo.x : box.hi.y - box.lo.y;
  // Lettering drawn slanted against the camera's slant, so it reads upright on screen: the
  // side boards lean with the height (y - z/2), the end boards away from the centre line.
  float x0 = box.lo.x;
  auto shear = [side, x0](float u) {
    if (side == kLeft) return -0.5f;
    if (side == kRight) return 0.5f;
    return -(x0 + u - float(layout::kCentreX)) * 0.001f;
  };
  Canvas ads = advertStrip(faceLen, tpu, firstAd, shear);
  std::vector<SceneItem> items{box};
  const V3 frame{0.16f, 0.18f, 0.22f};
  V3 light = artLight();
  auto shade = [&](const SceneHit& hit) {
    // The printed face: the one that faces the camera along the board's length.
    bool face = (side == kTop && hit.n.y > 0.5f) || (side == kBottom && hit.n.y > 0.5f) ||
                (side == kLeft && hit.n.x > 0.5f) || (side == kRight && hit.n.x < -0.5f);
    if (face) {
      float u = side == kTop || side == kBottom ? hit.p.x - box.lo.x
                : side == kLeft                 ? box.hi.y - hit.p.y
                                                : hit.p.y - box.lo.y;
      float v = 30.f - hit.p.z;
      Color c = sampleTexture(ads, u * tpu, v * tpu);
      // Lit boards: bright whatever the sun, a little darker towards the bottom.
      float k = 0.92f + 0.08f * (hit.p.z / 30.f);
      return Color{c.r * k, c.g * k, c.b * k, 1.f};
    }
    V3 c = shadeSolid(frame, hit.n, 0.3f);
    if (hit.n.z > 0.5f) c = frame * 1.6f;
    return Color::rgb(c.x, c.y, c.z);
  };
  // The board's shadow on the grass, away from the light.
  V3 sh{-light.x / light.z, -light.y / light.z, 0};
  auto ground = [&](float x, float y) {
    // Walk back up towards the light: the ground point is shaded when the line to the sun
    // passes through the board's box.
    float best = 0;
    for (int k = 1; k <= 12; ++k) {
      float z = 30.f * k / 12.f;
      float px = x - sh.x * z, py = y - sh.y * z;
      if (px >= box.lo.x && px <= box.hi.x && py >= box.lo.y && py <= box.hi.y)
        best = std::max(best, 1.f - (k - 1) / 14.f);
    }
    return Color::rgb(0, 0, 0, 0.3f * best);
  };
  return renderScenery(items, wx, wy, w, h, shade, ground);
}

// ---- Goals ----

// Which pieces of a goal a picture holds.
enum class GoalPieces { Whole, Frame, Net };

Image goal(bool top, GoalPieces pieces = GoalPieces::Whole) {
  const int w = layout::kGoalTop.w, h = layout::kGoalTop.h;
  const layout::Place at = top ? layout::kGoalTopAt : layout::kGoalBottomAt;
  float wx = float(at.x), wy = float(at.y);
  float line = float(top ? layout::kGoalLineTop : layout::kGoalLineBottom);
  float back = float(top ? layout::kNetBackTop : layout::kNetBackBottom);
  float dir = top ? -1.f : 1.f;  // from the goal line towards the back of the net
  float left = 549, right = 740, nl = 544, nr = 739;
  enum { kPost = 1, kNet, kStay };
  std::vector<SceneItem> items;
  auto add = [&](SceneItem::Kind k, V3 a, V3 b, float r, int id) {
    const bool frame = id == kPost;
    if ((pieces == GoalPieces::Frame && !frame) || (pieces == GoalPieces::Net && frame)) return;
    SceneItem it;
    it.kind = k, it.lo = a, it.hi = b, it.radius = r, it.id = id;
    items.push_back(it);
  };
  add(SceneItem::BarZ, {left, line, 0}, {left, line, 60}, 5.5f, kPost);
  add(SceneItem::BarZ, {right, line, 0}, {right, line, 60}, 5.5f, kPost);
  add(SceneItem::BarX, {left, line, 55}, {right, line, 55}, 5.0f, kPost);
  // The frame that holds the net up at the back.
  float by = back - dir * 1.5f;
  add(SceneItem::BarZ, {nl + 1.5f, by, 0}, {nl + 1.5f, by, 58}, 1.4f, kStay);
  add(SceneItem::BarZ, {nr - 1.5f, by, 0}, {nr - 1.5f, by, 58}, 1.4f, kStay);
  add(SceneItem::BarX, {nl + 1.5f, by, 58}, {nr - 1.5f, by, 58}, 1.3f, kStay);
  add(SceneItem::BarX, {nl + 1.5f, by, 1.2f}, {nr - 1.5f, by, 1.2f}, 1.2f, kStay);
  add(SceneItem::BarY, {nl + 1.5f, std::min(line, by), 58}, {nl + 1.5f, std::max(line, by), 58}, 1.2f, kStay);
  add(SceneItem::BarY, {nr - 1.5f, std::min(line, by), 58}, {nr - 1.5f, std::max(line, by), 58}, 1.2f, kStay);
  // Nets: back, both sides, roof.
  add(SceneItem::Panel, {nl, back, 0}, {nr, back, 59}, 0, kNet);
  add(SceneItem::Panel, {nl, std::min(line, back), 0}, {nl, std::max(line, back), 59}, 0, kNet);
  add(SceneItem::Panel, {nr, std::min(line, back), 0}, {nr, std::max(line, back), 59}, 0, kNet);
  add(SceneItem::Panel, {nl, std::min(line, back), 59}, {nr, std::max(line, back), 59}, 0, kNet);

  const V3 white{0.97f, 0.97f, 0.97f}, grey{0.75f, 0.77f, 0.8f};
  auto shade = [&](const SceneHit& hit) {
    const SceneItem& it = items[size_t(hit.item)];
    if (it.id == kNet) {
      // A mesh of 5-pixel squares: which two coordinates run along this panel.
      float a, b;
      if (it.lo.y == it.hi.y) a = hit.p.x, b = hit.p.z;
      else if (it.lo.x == it.hi.x) a = hit.p.y, b = hit.p.z;
      else a = hit.p.x, b = hit.p.y;
      auto cord = [](float v) {
        float f = std::fmod(v + 1000.f, 5.f);
        return 1.f - smoothstep(0.35f, 0.75f, std::min(f, 5.f - f));
      };
      float m = std::max(cord(a), cord(b));
      float alpha = 0.07f + 0.5f * m;
      return Color::rgb(0.95f, 0.96f, 0.98f, alpha);
    }
    V3 c = shadeSolid(it.id == kPost ? white : grey, hit.n, 0.1f);
    return Color::rgb(c.x, c.y, c.z);
  };
  auto ground = [](float, float) { return Color{}; };
  return renderScenery(items, wx, wy, w, h, shade, ground);
}

// ---- The sheets ----

void put(Image& sheet, const Image& part, const layout::Cut& r) { sheet.paste(part, r.x, r.y); }

}  // namespace

Image buildLawn() {
  Image img(layout::kLawnW, layout::kLawnH);
  for (int k = 0; k < layout::kLawnTiles; ++k) {
    const layout::Cut t = layout::lawnTile(k, img.w, img.h);
    img.paste(lawnTile(k), t.x, t.y);
  }
  return img;
}

Image buildFieldbase() {
  Image sheet(layout::kFieldSheetSize, layout::kFieldSheetSize);
  put(sheet, board(kTop, layout::kEndBoardTop, layout::kEndBoardTopAt, 0), layout::kEndBoardTop);
  put(sheet, board(kBottom, layout::kEndBoardBottom, layout::kEndBoardBottomAt, 4), layout::kEndBoardBottom);
  put(sheet, board(kLeft, layout::kSideBoardLeftUpper, layout::kSideBoardLeftUpperAt, 1), layout::kSideBoardLeftUpper);
  put(sheet, board(kLeft, layout::kSideBoardLeftLower, layout::kSideBoardLeftLowerAt, 5), layout::kSideBoardLeftLower);
  put(sheet, board(kRight, layout::kSideBoardRightUpper, layout::kSideBoardRightUpperAt, 2),
      layout::kSideBoardRightUpper);
  put(sheet, board(kRight, layout::kSideBoardRightLower, layout::kSideBoardRightLowerAt, 7),
      layout::kSideBoardRightLower);
  put(sheet, goal(true, GoalPieces::Frame), layout::kGoalTop);
  put(sheet, goal(true, GoalPieces::Net), layout::kGoalTopNet);
  put(sheet, goal(false), layout::kGoalBottom);
  put(sheet, lineQuarter(), layout::kLineQuarter);
  put(sheet, card(layout::kYellowCard.w, layout::kYellowCard.h, V3{0.99f, 0.82f, 0.12f}, -4.f), layout::kYellowCard);
  put(sheet, card(layout::kRedCard.w, layout::kRedCard.h, V3{0.86f, 0.1f, 0.12f}, 4.f), layout::kRedCard);
  put(sheet, miniMap(), layout::kMiniMap);
  bleedTransparent(sheet, 4);
  return sheet;
}

namespace {

void generate(Output& out) {
  Image lawn = buildLawn();
  out.addGameFile(layout::kLawnFile, encodeTGA(lawn));
  Image field = buildFieldbase();
  out.addGameFile(layout::kFieldSheetFile, encodeTGA(field));
  if (!out.previewing()) return;
  Image lp = lawn;
  for (int k = 0; k < layout::kLawnTiles; ++k)
    outlineRect(
        lp,
        {layout::lawnTile(k, lp.w, lp.h).x, layout::lawnTile(k, lp.w, lp.h).y, layout::kLawnTile, layout::kLawnTile},
        {255, 255, 0, 255});
  out.writePreview("lawn", lp);
  Image fp = onBackground(field, 0x3a7a34);
  for (const layout::Cut& r : layout::kFieldSheetCuts) outlineRect(fp, {r.x, r.y, r.w, r.h}, {255, 255, 0, 255});
  out.writePreview("fieldbase", fp);
}

Generator reg("pitch", generate);

}  // namespace
}  // namespace ag
