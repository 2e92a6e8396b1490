// The main menu's painting: a floodlit stadium at night seen from the main stand, the
// centre circle on the left (the menu bars take the right), darker towards the bottom where
// the credits and the bars stand.
#include <algorithm>
#include <cmath>

#include "core/Parallel.h"
#include "core/Rng.h"
#include "gen/MenuArt.h"

namespace ag {
namespace menu {
namespace {

constexpr int W = 640, H = 480;

// Bands from the top: sky, roof, upper tier, the ring of light boards, lower tier,
// pitch-side boards, pitch.
constexpr float kRoofTop = 40, kRoofBottom = 66, kUpperBottom = 176, kRingBottom = 205, kLowerBottom = 223,
                kBoardsBottom = 233;

// The pitch in perspective: y = horizon + depth / Z, x = 320 + focal * (X - cameraX) / Z
// (metres; X along the touch line, Z away from the camera).
constexpr float kHorizon = 110, kDepth = 9100, kFocal = 650, kCameraX = 5.5f;
constexpr float kFarLine = 74, kCentreZ = 40;

float smooth(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

float hash(int x, int y, int seed) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return float((h ^ (h >> 16)) & 0xffffff) / 16777216.f;
}

// Smooth value noise, 0..1.
float noise(float x, float y, int seed) {
  int ix = int(std::floor(x)), iy = int(std::floor(y));
  float fx = x - float(ix), fy = y - float(iy);
  fx = fx * fx * (3 - 2 * fx), fy = fy * fy * (3 - 2 * fy);
  float a = hash(ix, iy, seed), b = hash(ix + 1, iy, seed), c = hash(ix, iy + 1, seed), d = hash(ix + 1, iy + 1, seed);
  return a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy;
}

Color rgb(float r, float g, float b) {
  return Color::rgb(std::clamp(r, 0.f, 1.f), std::clamp(g, 0.f, 1.f), std::clamp(b, 0.f, 1.f));
}
Color mul(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Light over the whole picture: a floodlit middle, darker to the bottom and the right.
float lighting(float x, float y) {
  float pool = 0.78f + 0.34f * std::exp(-(std::pow((x - 250) / 330, 2.f) + std::pow((y - 290) / 190, 2.f)));
  float bottom = 1.f - 0.48f * smooth(350, 480, y);
  float right = 1.f - 0.30f * smooth(360, 640, x) * smooth(230, 320, y);
  float left = 1.f - 0.30f * smooth(330, 40, x) * smooth(340, 440, y);
  return pool * bottom * right * left;
}

// ---- Pitch ---------------------------------------------------------------------------------

// One white line: coverage from its distance in metres and how many metres one pixel spans
// across it; lines thinner than a pixel keep one pixel and fade instead.
float lineCover(float dist, float metresPerPixel, float width = 0.12f) {
  float wpx = width / metresPerPixel;
  float strength = std::min(1.f, wpx);
  wpx = std::max(wpx, 1.f);
  return std::clamp(wpx * 0.5f - std::fabs(dist) / metresPerPixel + 0.5f, 0.f, 1.f) * strength;
}

Color pitchColor(float x, float y) {
  float Z = kDepth / (y - kHorizon);
  float X = (x - 320.f) * Z / kFocal + kCameraX;
  float mx = Z / kFocal;      // metres per pixel along X
  float mz = Z * Z / kDepth;  // metres per pixel along Z
  // Mowing stripes across the pitch, 5.25 m wide, soft over about a pixel.
  float sp = X / 5.25f + 100.f;
  float frac = sp - std::floor(sp);
  float edge = std::min(frac, 1.f - frac) * 5.25f / mx;  // pixels to the nearest stripe edge
  bool light = int(std::floor(sp)) % 2 == 0;
  float t = 0.5f + (light ? 0.5f : -0.5f) * std::min(1.f, edge * 1.2f + 0.0f);
  float g = 0.92f + 0.10f * t;
  // Grass texture, calmer far away.
  float tex = (noise(X * 2.2f, Z * 2.2f, 7) - 0.5f) * 0.10f * std::clamp(2.f - Z / 40.f, 0.3f, 1.f);
  tex += (noise(X * 0.35f, Z * 0.35f, 9) - 0.5f) * 0.10f;
  g += tex;
  // Far grass takes on the haze of the stadium.
  float haze = smooth(40, 80, Z) * 0.25f;
  Color grass = rgb(0.19f * g, 0.53f * g, 0.20f * g);
  grass = lerp(grass, rgb(0.25f, 0.42f, 0.36f), haze);
  // Lines: far touch line, halfway line, centre circle and spot.
  float cover = 0;
  cover = std::max(cover, lineCover(Z - kFarLine, mz) * (std::fabs(X) < 52.5f ? 1.f : 0.f));
  if (Z < kFarLine + 0.2f) cover = std::max(cover, lineCover(X, mx));
  {
    float dx = X, dz = Z - kCentreZ;
    float r = std::sqrt(dx * dx + dz * dz);
    float nx = dx / std::max(r, 1e-3f), nz = dz / std::max(r, 1e-3f);
    float across = std::sqrt(nx * nx * mx * mx + nz * nz * mz * mz);
    cover = std::max(cover, lineCover(r - 9.15f, across));
    cover = std::max(cover, std::clamp((0.22f - r) / across + 0.5f, 0.f, 1.f));
  }
  Color lineCol = lerp(rgb(0.93f, 0.96f, 0.93f), rgb(0.60f, 0.70f, 0.66f), haze * 2.f);
  Color c = lerp(grass, lineCol, cover * 0.92f);
  // The stands' shadow along the far touch line.
  float shade = 1.f - 0.22f * smooth(kFarLine - 9.f, kFarLine + 1.f, Z);
  return mul(c, shade);
}

// ---- Stands -------------------------------------------------------------------------------

// Colours of the fans: the left end wears blue and white, the right end red and gold.
Color fanColor(Rng& rng, float x) {
  float side = std::clamp((x - 320.f) / 260.f, -1.f, 1.f);
  float pick = rng.uniform();
  float leftWeight = 0.5f - 0.45f * side;
  static const uint32_t left[] = {0x2a64d8, 0x2a64d8, 0xf2f2f2, 0x1c3c9a, 0x6fb0ff};
  static const uint32_t right[] = {0xd8302c, 0xd8302c, 0xffcc33, 0xf2f2f2, 0xa81c24};
  static const uint32_t neutral[] = {0x2c2f3a, 0x4a4f5c, 0x7a7f8c, 0xd9d4c7, 0x3a5a3a, 0x6a4a32};
  if (rng.uniform() < 0.3f) return Color::hex(neutral[rng.below(6)]);
  if (pick < leftWeight) return Color::hex(left[rng.below(5)]);
  return Color::hex(right[rng.below(5)]);
}

Color skinColor(Rng& rng) {
  static const uint32_t skins[] = {0xf1c7a5, 0xe0ac84, 0xc68a62, 0x8d5a3c, 0x5e3a26, 0xf5d6bc};
  return Color::hex(skins[rng.below(6)]);
}

// One tier of spectators between y0 and y1, rows getting taller towards the front.
void drawTier(Canvas& c, float y0, float y1, float rowTop, float rowBottom, float lightTop, float lightBottom,
              uint64_t seed, float aisleEvery, float aisleOffset) {
  const int ss = 3;
  int h = int(std::ceil(y1 - y0));
  Canvas big(W * ss, h * ss);
  // Concrete steps behind the people.
  big.fill(Color::hex(0x1a1f2c));
  Rng rng(seed);
  float y = 0;
  std::vector<float> rows;
  while (y < float(h)) {
    float t = y / float(h);
    float rh = rowTop + (rowBottom - rowTop) * t;
    rows.push_back(y);
    y += rh;
  }
  for (size_t r = 0; r < rows.size(); ++r) {
    float ry = rows[r];
    float t = ry / float(h);
    float rh = rowTop + (rowBottom - rowTop) * t;
    float light = lightTop + (lightBottom - lightTop) * t;
    // The step's lit edge.
    big.fillRect(0, (ry + rh - 0.6f) * ss, float(W * ss), (ry + rh) * ss, mul(Color::hex(0x3a4256), light));
    float seat = rh * 0.78f;
    for (float x = rng.uniform() * seat; x < W; x += seat * (0.85f + 0.3f * rng.uniform())) {
      float a = std::fmod(x - aisleOffset + aisleEvery * 10.f, aisleEvery);
      if (a < rh * 1.1f) continue;  // stairway
      if (rng.uniform() < 0.07f) {
        // An empty seat.
        big.fillRect((x + seat * 0.1f) * ss, (ry + rh * 0.45f) * ss, (x + seat * 0.8f) * ss, (ry + rh * 0.95f) * ss,
                     mul(Color::hex(0x22407a), light));
        continue;
      }
      float lift = rng.uniform() < 0.15f ? rh * 0.25f : 0.f;
      float jx = (rng.uniform() - 0.5f) * seat * 0.2f;
      Color shirt = mul(fanColor(rng, x), light * (0.85f + 0.25f * rng.uniform()));
      Color skin = mul(skinColor(rng), light);
      float cx = x + seat * 0.45f + jx;
      float top = ry - lift;
      float headR = rh * 0.21f;
      // Body: shoulders to the row below.
      big.fillEllipse(cx * ss, (top + rh * 0.80f) * ss, seat * 0.40f * ss, rh * 0.42f * ss, shirt);
      big.fillCircle(cx * ss, (top + rh * 0.30f) * ss, headR * ss, skin);
      if (rng.uniform() < 0.05f) {
        // Arms up.
        big.line((cx - seat * 0.3f) * ss, (top + rh * 0.6f) * ss, (cx - seat * 0.45f) * ss, (top - rh * 0.1f) * ss,
                 rh * 0.18f * ss, skin);
        big.line((cx + seat * 0.3f) * ss, (top + rh * 0.6f) * ss, (cx + seat * 0.45f) * ss, (top - rh * 0.1f) * ss,
                 rh * 0.18f * ss, skin);
      }
      // A camera flash now and then.
      if (rng.uniform() < 0.006f) big.fillCircle(cx * ss, (top + rh * 0.45f) * ss, rh * 0.25f * ss, rgb(1, 1, 0.95f));
    }
  }
  // Stairways: lit steps.
  for (float a = aisleOffset; a < W; a += aisleEvery) {
    for (size_t r = 0; r < rows.size(); ++r) {
      float ry = rows[r], t = ry / float(h);
      float rh = rowTop + (rowBottom - rowTop) * t;
      float light = lightTop + (lightBottom - lightTop) * t;
      big.fillRect((a + rh * 0.1f) * ss, ry * ss, (a + rh * 1.0f) * ss, (ry + rh) * ss,
                   mul(Color::hex(0x4a5064), light));
      big.fillRect((a + rh * 0.1f) * ss, (ry + rh * 0.8f) * ss, (a + rh * 1.0f) * ss, (ry + rh) * ss,
                   mul(Color::hex(0x6a7086), light));
    }
  }
  Canvas small = big.downsample(ss);
  c.draw(small, 0, int(y0));
}

// The ring of boards between the tiers, with the words of made-up sponsors: dark glowing
// panels at the ends, lit panels in the middle.
void drawRing(Canvas& c, Font& font, float y0, float y1) {
  struct Panel {
    float x0, x1;
    uint32_t top, bottom, ink;
    const char* text;
    bool glowing;
  };
  static const Panel panels[] = {
      {0, 112, 0x14285a, 0x0a1430, 0xffd24a, "GOAL!", true},
      {112, 216, 0xffe27a, 0xf2b63a, 0x7a2a08, "FAIR PLAY", false},
      {216, 424, 0xf2f6ff, 0xc8d4ea, 0xaabcdc, "", false},
      {424, 528, 0xb4ecff, 0x7ccbe8, 0x0a3a5a, "KICK OFF", false},
      {528, 640, 0x123a22, 0x08200f, 0xb8f28a, "GOAL!", true},
  };
  float ph = y1 - y0;
  c.fillRect(0, y0, W, y1, Color::hex(0x0c1020));
  for (const Panel& p : panels) {
    float x0 = p.x0 + 1.f, x1 = p.x1 - 1.f;
    for (int y = int(y0) + 2; y < int(y1) - 2; ++y) {
      float t = (float(y) - y0) / ph;
      c.fillRect(x0, float(y), x1, float(y + 1), lerp(Color::hex(p.top), Color::hex(p.bottom), t));
    }
    if (!p.text[0]) {
      // A plain lit panel with faint chevrons.
      for (float x = x0 + 8.f; x < x1 - 8.f; x += 14.f) {
        c.line(x, y0 + ph * 0.3f, x + 5.f, y0 + ph * 0.5f, 2.2f, Color::hex(p.ink, 0.45f));
        c.line(x + 5.f, y0 + ph * 0.5f, x, y0 + ph * 0.7f, 2.2f, Color::hex(p.ink, 0.45f));
      }
      continue;
    }
    float px = ph * 0.55f;
    while (font.advance(p.text, px) > (x1 - x0) - 16.f) px -= 0.5f;
    float wdt = font.advance(p.text, px);
    float tx = (x0 + x1) * 0.5f - wdt * 0.5f, base = y0 + ph * 0.5f + font.capHeight(px) * 0.5f;
    if (p.glowing) {
      // Letters of light: a soft halo under them.
      Canvas halo(W, int(ph) + 8);
      drawText(halo, font, p.text, px, tx, base - y0 + 4, Color::hex(p.ink));
      Mask m(halo.w, halo.h);
      for (size_t i = 0; i < m.v.size(); ++i) m.v[i] = halo.px[i].a;
      paint(c, scaled(blur(m, 2.5f), 0.7f), 0, int(y0) - 4, Color::hex(p.ink, 0.8f));
    }
    drawText(c, font, p.text, px, tx, base, Color::hex(p.ink));
  }
  c.fillRect(0, y0, W, y0 + 1.5f, Color::hex(0x2a3448));
  c.fillRect(0, y1 - 1.5f, W, y1, Color::hex(0x05070e));
}

// Boards round the pitch: blue with white lettering.
void drawBoards(Canvas& c, Font& font, float y0, float y1) {
  c.fillRect(0, y0, W, y1, Color::hex(0x0e1c44));
  static const char* words[] = {"PLONDER'", "SOCCER", "FAIR PLAY", "PLONDER'", "SOCCER", "GOAL!", "PLONDER'", "SOCCER"};
  float pw = 80.f;
  for (int i = 0; i < 8; ++i) {
    float x0 = float(i) * pw;
    Color bg = (i % 2) ? Color::hex(0x1a3a9a) : Color::hex(0x14307e);
    c.fillRect(x0 + 0.5f, y0 + 1, x0 + pw - 0.5f, y1 - 1, bg);
    float px = (y1 - y0) * 0.72f;
    float wdt = font.advance(words[i], px);
    drawText(c, font, words[i], px, x0 + pw * 0.5f - wdt * 0.5f, (y0 + y1) * 0.5f + font.capHeight(px) * 0.5f,
             Color::hex(0xe8eeff));
  }
  c.fillRect(0, y0, W, y0 + 1, Color::hex(0x4a5a8a));
}

// Sky, roof and floodlights.
void drawSky(Canvas& c) {
  for (int y = 0; y < int(kRoofBottom); ++y)
    for (int x = 0; x < W; ++x) {
      float t = float(y) / kRoofTop;
      Color sky = lerp(Color::hex(0x070c22), Color::hex(0x1a2a5a), std::min(1.f, t));
      // A few stars.
      if (hash(x, y, 3) > 0.9975f && y < 34) sky = lerp(sky, rgb(1, 1, 1), 0.5f * hash(x, y, 4) + 0.2f);
      c.at(x, y) = sky;
    }
  // The roof: its dark underside and a lit edge.
  c.fillRect(0, kRoofTop, W, kRoofBottom, Color::hex(0x0d111c));
  for (int y = int(kRoofTop); y < int(kRoofBottom); ++y) {
    float t = (float(y) - kRoofTop) / (kRoofBottom - kRoofTop);
    c.fillRect(0, float(y), W, float(y + 1), Color::rgb(0.10f + 0.10f * t, 0.12f + 0.11f * t, 0.18f + 0.12f * t));
  }
  c.fillRect(0, kRoofTop, W, kRoofTop + 2, Color::hex(0x5a6a8c));
  c.fillRect(0, kRoofTop + 2, W, kRoofTop + 3, Color::hex(0x2a3450));
  // Trusses under the roof.
  for (int i = 0; i < 17; ++i) {
    float x = 20.f + float(i) * 38.f;
    c.line(x, kRoofTop + 3, x + 19, kRoofBottom, 1.2f, Color::hex(0x2a3248, 0.9f));
    c.line(x + 38, kRoofTop + 3, x + 19, kRoofBottom, 1.2f, Color::hex(0x2a3248, 0.9f));
  }
  // Floodlight banks along the roof edge.
  for (int i = 0; i < 8; ++i) {
    float cx = 40.f + float(i) * 80.f;
    c.fillRect(cx - 14, kRoofTop + 6, cx + 14, kRoofTop + 14, Color::hex(0x202838));
    for (int j = 0; j < 6; ++j)
      for (int k = 0; k < 2; ++k)
        c.fillCircle(cx - 11.5f + float(j) * 4.6f, kRoofTop + 8.2f + float(k) * 3.6f, 1.5f, rgb(1, 1, 0.92f));
  }
}

// Adds light: a soft glow of colour col around (cx, cy).
void glow(Canvas& c, float cx, float cy, float rx, float ry, const Color& col, float strength) {
  for (int y = std::max(0, int(cy - 3 * ry)); y < std::min(H, int(cy + 3 * ry)); ++y)
    for (int x = std::max(0, int(cx - 3 * rx)); x < std::min(W, int(cx + 3 * rx)); ++x) {
      float dx = (float(x) + 0.5f - cx) / rx, dy = (float(y) + 0.5f - cy) / ry;
      float k = strength * std::exp(-(dx * dx + dy * dy));
      Color& d = c.at(x, y);
      d.r = std::min(1.f, d.r + col.r * k), d.g = std::min(1.f, d.g + col.g * k), d.b = std::min(1.f, d.b + col.b * k);
    }
}

}  // namespace

Canvas drawBackground() {
  Canvas c(W, H);
  c.fill(rgb(0, 0, 0));
  drawSky(c);
  Font bold(dejavuFont("DejaVuSansCondensed-Bold.ttf"));
  Font boldItalic(dejavuFont("DejaVuSansCondensed-BoldOblique.ttf"));
  // The upper tier in two parts, with a walkway between them.
  const float walkTop = 118, walkBottom = 124;
  drawTier(c, kRoofBottom, walkTop, 3.4f, 4.2f, 0.36f, 0.60f, 11, 107, 40);
  drawTier(c, walkBottom, kUpperBottom, 4.2f, 5.2f, 0.62f, 0.80f, 13, 107, 40);
  c.fillRect(0, walkTop, W, walkBottom, Color::hex(0x262c3a));
  c.fillRect(0, walkTop, W, walkTop + 1, Color::hex(0x6a7690));
  c.fillRect(0, walkBottom - 1.5f, W, walkBottom, Color::hex(0x121620));
  for (float x = 6; x < W; x += 12) c.fillRect(x, walkTop + 1, x + 1, walkTop + 3.5f, Color::hex(0x4a5468));
  drawTier(c, kRingBottom, kLowerBottom, 5.4f, 6.4f, 0.70f, 0.92f, 12, 128, 90);
  // The front of the upper tier's balcony, in shadow.
  c.fillRect(0, kUpperBottom - 2, W, kUpperBottom, Color::hex(0x1a2030));
  drawRing(c, boldItalic, kUpperBottom, kRingBottom);
  drawBoards(c, bold, kLowerBottom, kBoardsBottom);
  // The pitch, four samples per pixel.
  float farY = kHorizon + kDepth / kFarLine;
  int top = int(kBoardsBottom);
  parallelFor(H - top, [&](int row) {
    int y = top + row;
    for (int x = 0; x < W; ++x) {
      Color s;
      for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
          float sy = float(y) + 0.25f + 0.5f * float(j), sx = float(x) + 0.25f + 0.5f * float(i);
          Color p = sy < farY - 1.5f ? Color::hex(0x2a5a34) : pitchColor(sx, std::max(sy, farY - 1.5f));
          s = s + p * 0.25f;
        }
      c.at(x, y) = s;
    }
  });
  // A dark strip at the foot of the boards.
  c.fillRect(0, kBoardsBottom, W, kBoardsBottom + 1.5f, Color::hex(0x0c2010, 0.8f));
  // Floodlight glow: under the roof, around each bank, and a haze over the stands.
  for (int i = 0; i < 8; ++i) glow(c, 40.f + float(i) * 80.f, kRoofTop + 10, 26, 9, rgb(1, 0.97f, 0.85f), 0.55f);
  glow(c, 320, kRoofBottom + 12, 420, 30, rgb(0.55f, 0.62f, 0.80f), 0.12f);
  glow(c, 320, kRingBottom - 14, 520, 26, rgb(0.9f, 0.95f, 1.f), 0.10f);
  // Overall light.
  parallelFor(H, [&](int y) {
    for (int x = 0; x < W; ++x) {
      float k = y >= int(kRoofBottom) ? lighting(float(x), float(y)) : 1.f;
      Color& d = c.at(x, y);
      d = {std::min(1.f, d.r * k), std::min(1.f, d.g * k), std::min(1.f, d.b * k), 1.f};
    }
  });
  return c;
}

}  // namespace menu
}  // namespace ag
