// The menu sheet: every piece of the front end's screens, each drawn to the exact area the
// screens cut, with transparent gutters between pieces that are not meant to touch.
#include <algorithm>
#include <cmath>

#include "gen/MenuArt.h"

namespace ag {
namespace menu {
namespace {

Color mul(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color withAlpha(const Color& c, float a) { return c * a; }

// Fills a mask with a vertical gradient from `top` at y0 to `bottom` at y1 (mask pixels).
void paintVertical(Canvas& c, const Mask& m, int ox, int oy, const Color& top, const Color& bottom, float y0,
                   float y1) {
  paint(c, m, ox, oy,
        [&](int, int y) { return lerp(top, bottom, std::clamp((float(y) + 0.5f - y0) / (y1 - y0), 0.f, 1.f)); });
}

Mask roundRect(int w, int h, float x0, float y0, float x1, float y1, float r) {
  return maskFromDistance(w, h, [&](float x, float y) { return roundRectDistance(x, y, x0, y0, x1, y1, r); });
}

// A one-pixel ring just inside a mask's edge (for borders and highlights).
Mask innerRing(const Mask& m, float width) { return subtract(m, grow(m, -width)); }

// ---- Logo ---------------------------------------------------------------------------------

Canvas drawLogoTop() {
  Canvas c(kLogoTop.w(), kLogoTop.h());
  Font font(dejavuFont("DejaVuSans-BoldOblique.ttf"));
  const std::string word = "Plonder'";
  float px = 104.f;
  float wdt = font.advance(word, px);
  HeadingStyle st = goldHeading(5.f, 5.f);
  st.relief = 0.5f;
  drawHeading(c, font, word, px, 320.f - wdt * 0.5f - 6.f, 94.f, st);
  return c;
}

Canvas drawLogoBottom() {
  Canvas c(kLogoBottom.w(), kLogoBottom.h());
  int w = c.w, h = c.h;
  // A slanted green ribbon under the word.
  float x0 = 196, x1 = 452, y0 = 6, y1 = 54, slant = 10;
  std::vector<Vec2> ribbon = {{x0 + slant, y0}, {x1 + slant, y0}, {x1 - slant, y1}, {x0 - slant, y1}};
  Mask body = polygonMask(w, h, ribbon, 8);
  Mask edge = downsample(grow(polygonMask(w * 4, h * 4,
                                          {{(x0 + slant) * 4, y0 * 4},
                                           {(x1 + slant) * 4, y0 * 4},
                                           {(x1 - slant) * 4, y1 * 4},
                                           {(x0 - slant) * 4, y1 * 4}},
                                          4),
                              3.f * 4),
                         4);
  Mask shadow = blur(shifted(edge, 3, 4), 2.f);
  paint(c, shadow, 0, 0, Color::rgb(0, 0, 0, 0.5f));
  paint(c, edge, 0, 0, Color::hex(0x0c1430));
  paintVertical(c, body, 0, 0, Color::hex(0x3ed26a), Color::hex(0x0f7a34), y0, y1);
  // Gloss on the upper half.
  Mask gloss = intersect(body, maskFromDistance(w, h, [&](float, float y) { return y - (y0 + (y1 - y0) * 0.45f); }));
  paint(c, gloss, 0, 0, Color::rgb(1, 1, 1, 0.16f));
  paint(c, intersect(innerRing(body, 1.2f), maskFromDistance(w, h, [&](float, float y) { return y - (y0 + 4); })), 0, 0,
        Color::rgb(1, 1, 1, 0.5f));
  Font font(dejavuFont("DejaVuSans-BoldOblique.ttf"));
  const std::string word = "Soccer";
  float px = 40.f, track = 5.f;
  float wdt = font.advance(word, px, track);
  HeadingStyle st = whiteHeading(2.5f, 2.f, 2.f);
  st.relief = 0.3f;
  st.tracking = track;
  drawHeading(c, font, word, px, 324.f - wdt * 0.5f, 45.f, st);
  // Balls at both ends of the ribbon.
  drawBall(c, x0 - 26, 30, 15);
  drawBall(c, x1 + 28, 30, 15);
  return c;
}

// ---- Bars, buttons, panels ----------------------------------------------------------------

// The menu bar: a light, slanted bar with an orange end; the label goes at (+25, +3).
Canvas drawMenuBar() {
  Canvas c(kMenuBar.w(), kMenuBar.h());
  int w = c.w, h = c.h;
  // Body inside local x 5..340, y 4..32 (sheet from x 57 and y 813).
  float top = 4, bottom = 33, right = 341;
  std::vector<Vec2> shape = {{14, top}, {right, top}, {right, bottom}, {5, bottom}};
  Mask body = polygonMask(w, h, shape, 8);
  paint(c, body, 0, 0, [&](int, int y) {
    float t = (float(y) + 0.5f - top) / (bottom - top);
    Color a = Color::hex(0xffffff), b = Color::hex(0xdce4f2), d = Color::hex(0xaebbd6);
    return t < 0.5f ? lerp(a, b, t * 2) : lerp(b, d, (t - 0.5f) * 2);
  });
  // Orange end, slanted like the bar.
  std::vector<Vec2> cap = {{14, top}, {24, top}, {15, bottom}, {5, bottom}};
  Mask capMask = polygonMask(w, h, cap, 8);
  paintVertical(c, capMask, 0, 0, Color::hex(0xffb23a), Color::hex(0xe0560e), top, bottom);
  // Edges: a bright top line and a darker bottom line.
  c.fillRect(15, top, right, top + 1, Color::rgb(1, 1, 1, 0.9f));
  c.fillRect(6, bottom - 1, right, bottom, Color::hex(0x7a88a8, 0.9f));
  return c;
}

Canvas drawTitle() {
  Canvas c(kTitle.w(), kTitle.h());
  int w = c.w, h = c.h;
  // A tab hanging from the top of the screen.
  Mask plate = roundRect(w, h, 2, -20, float(w) - 2, float(h) - 4, 12);
  Mask shadow = blur(shifted(plate, 2, 2), 1.5f);
  paint(c, shadow, 0, 0, Color::rgb(0, 0, 0, 0.45f));
  paintVertical(c, plate, 0, 0, Color::hex(0x24407e), Color::hex(0x0e1a3c), 0, float(h) - 4);
  Mask rim = intersect(innerRing(plate, 1.5f), maskFromDistance(w, h, [](float, float y) { return 6.f - y; }));
  paint(c, rim, 0, 0, Color::hex(0x8cc4ff, 0.8f));
  // Orange underline.
  c.fillRect(40, float(h) - 10, float(w) - 40, float(h) - 8, Color::hex(0xff9a1f));
  Font font(dejavuFont("DejaVuSansCondensed-BoldOblique.ttf"));
  const std::string text = "choose your team";
  float px = 23.f;
  float wdt = font.advance(text, px);
  drawHeading(c, font, text, px, float(w) * 0.5f - wdt * 0.5f, 27.f, whiteHeading(0.f, 1.f, 2.f));
  return c;
}

Canvas drawVersus() {
  Canvas c(kVersus.w(), kVersus.h());
  Font font(dejavuFont("DejaVuSans-BoldOblique.ttf"));
  HeadingStyle st = goldHeading(2.5f, 2.f);
  float px = 22.f;
  float wdt = font.advance("VS", px);
  drawHeading(c, font, "VS", px, float(c.w) * 0.5f - wdt * 0.5f - 1.5f, 24.f, st);
  return c;
}

// The panel behind a side's skills, formation, shirt and name.
Canvas drawSidePanel() {
  Canvas c(kSidePanel.w(), kSidePanel.h());
  int w = c.w, h = c.h;
  Mask panel = roundRect(w, h, 1, 1, float(w) - 1, float(h) - 1, 10);
  paint(c, panel, 0, 0, [&](int x, int y) {
    float t = float(y) / float(h);
    Color col = lerp(Color::hex(0x1c3264), Color::hex(0x0a1430), std::sqrt(t));
    // A light from the upper left.
    col = lerp(col, Color::hex(0x2c4a8a), 0.25f * std::max(0.f, 1.f - (float(x) + float(y) * 0.5f) / 120.f));
    // Opaque: the menu background's banner lettering must not show through.
    return withAlpha(col, 1.f);
  });
  // A spotlight behind the shirt.
  Mask spot = maskFromDistance(w, h, [&](float x, float y) {
    float dx = (x - 65.f) / 52.f, dy = (y - 196.f) / 46.f;
    return (std::sqrt(dx * dx + dy * dy) - 1.f) * 40.f;
  });
  paint(c, spot, 0, 0, [&](int x, int y) {
    float dx = (float(x) - 62.f) / 56.f, dy = (float(y) - 190.f) / 50.f;
    float k = std::exp(-2.2f * (dx * dx + dy * dy));
    return Color::rgb(0.62f, 0.78f, 1.f, 0.55f * k);
  });
  // The name plate at the bottom.
  Mask plate = roundRect(w, h, 7, 231, float(w) - 7, 258, 6);
  paint(c, plate, 0, 0, Color::rgb(0.02f, 0.04f, 0.10f, 0.55f));
  // Rims: light at the top left, darker below.
  Mask rim = innerRing(panel, 1.4f);
  paint(c, rim, 0, 0, [&](int x, int y) {
    float k = std::clamp(1.f - (float(x) * 0.4f + float(y)) / 300.f, 0.25f, 1.f);
    return Color::hex(0x8cc4ff, 0.85f * k);
  });
  // Captions.
  Font font(dejavuFont("DejaVuSansCondensed-Bold.ttf"));
  Color cap = Color::hex(0xcfe2ff);
  drawText(c, font, "Speed", 12.f, 11.f, 20.f, cap);
  drawText(c, font, "Accuracy", 12.f, 11.f, 53.f, cap);
  float fw = font.advance("Formation", 12.f);
  drawText(c, font, "Formation", 12.f, 65.f - fw * 0.5f, 85.f, cap);
  // Thin dividers.
  c.fillRect(11, 43, float(w) - 11, 44, Color::hex(0x8cc4ff, 0.18f));
  c.fillRect(11, 74, float(w) - 11, 75, Color::hex(0x8cc4ff, 0.18f));
  return c;
}

// Colour of skill point k (0..15): green, then gold, then orange.
Color skillColor(int k) {
  float t = float(k) / 15.f;
  Color a = Color::hex(0x3cd25a), b = Color::hex(0xffd23a), d = Color::hex(0xff6a2a);
  return t < 0.55f ? lerp(a, b, t / 0.55f) : lerp(b, d, (t - 0.55f) / 0.45f);
}

// Sixteen points at a 7-pixel pitch, each 6 pixels wide, in rows 1..10 of a 12-row strip.
Canvas drawSkillBar(bool full) {
  Canvas c(kSkillFull.w(), kSkillFull.h());
  for (int k = 0; k < 16; ++k) {
    float x0 = float(k * kSkillPitch), x1 = x0 + 6.f;
    Mask seg = roundRect(c.w, c.h, x0, 1, x1, 11, 1.5f);
    if (full) {
      Color base = skillColor(k);
      paint(c, seg, 0, 0, [&](int, int y) {
        if (y <= 2) return lerp(base, Color::hex(0xffffff), 0.45f);
        if (y >= 9) return mul(base, 0.72f);
        return base;
      });
    } else {
      paint(c, seg, 0, 0, Color::rgb(0.02f, 0.04f, 0.10f, 0.75f));
      paint(c, innerRing(seg, 1.f), 0, 0, Color::hex(0x5a78b0, 0.6f));
    }
  }
  return c;
}

Canvas drawFormation(int f) {
  Rect r = formationRect(f);
  Canvas c(r.w(), r.h());
  Mask pill = roundRect(c.w, c.h, 1, 1, float(c.w) - 1, float(c.h) - 1, 6);
  paintVertical(c, pill, 0, 0, Color::hex(0x2c5aa8), Color::hex(0x142c62), 1, float(c.h) - 1);
  paint(c, innerRing(pill, 1.f), 0, 0, Color::hex(0x8cc4ff, 0.55f));
  Font font(dejavuFont("DejaVuSansCondensed-Bold.ttf"));
  float px = 11.f;
  float wdt = font.advance(kFormationNames[f], px);
  drawText(c, font, kFormationNames[f], px, float(c.w) * 0.5f - wdt * 0.5f, 11.f, Color::hex(0xffffff));
  return c;
}

// Icons for the side labels: a game pad and a screen.
void drawPad(Canvas& c, float cx, float cy, const Color& col) {
  Mask pad = maskFromDistance(c.w, c.h, [&](float x, float y) {
    float body = roundRectDistance(x, y, cx - 12, cy - 6, cx + 12, cy + 4, 5);
    float l = std::sqrt((x - (cx - 8)) * (x - (cx - 8)) + (y - (cy + 3)) * (y - (cy + 3))) - 5;
    float r = std::sqrt((x - (cx + 8)) * (x - (cx + 8)) + (y - (cy + 3)) * (y - (cy + 3))) - 5;
    return std::min(body, std::min(l, r));
  });
  paint(c, pad, 0, 0, col);
  Color hole = Color::hex(0x0c1430, 0.85f);
  c.fillRect(cx - 10, cy - 2, cx - 4, cy, hole);
  c.fillRect(cx - 8, cy - 4, cx - 6, cy + 2, hole);
  c.fillCircle(cx + 6, cy - 2, 1.3f, hole);
  c.fillCircle(cx + 9, cy, 1.3f, hole);
}

void drawScreen(Canvas& c, float cx, float cy, const Color& col) {
  Mask frame = roundRect(c.w, c.h, cx - 11, cy - 9, cx + 11, cy + 6, 2);
  paint(c, frame, 0, 0, col);
  c.fillRect(cx - 8.5f, cy - 6.5f, cx + 8.5f, cy + 3.5f, Color::hex(0x0c1430, 0.85f));
  c.fillRect(cx - 2, cy + 6, cx + 2, cy + 9, col);
  c.fillRect(cx - 6, cy + 9, cx + 6, cy + 11, col);
  // A little pitch on the screen.
  c.fillRect(cx - 6.5f, cy - 4.5f, cx + 6.5f, cy + 1.5f, Color::hex(0x2faa4a));
  c.fillRect(cx - 0.5f, cy - 4.5f, cx + 0.5f, cy + 1.5f, Color::hex(0xe8ffe8));
}

// A side's label: a coloured plate with an icon and the side's name.
Canvas drawLabel(const Rect& r, const char* text, uint32_t light, uint32_t dark, bool computer) {
  Canvas c(r.w(), r.h());
  int w = c.w, h = c.h;
  Mask plate = roundRect(w, h, 3, 3, float(w) - 6, float(h) - 6, 9);
  Mask shadow = blur(shifted(plate, 1, 2), 1.f);
  paint(c, shadow, 0, 0, Color::rgb(0, 0, 0, 0.45f));
  paintVertical(c, plate, 0, 0, Color::hex(light), Color::hex(dark), 3, float(h) - 6);
  Mask gloss = intersect(plate, maskFromDistance(w, h, [&](float, float y) { return y - float(h) * 0.45f; }));
  paint(c, gloss, 0, 0, Color::rgb(1, 1, 1, 0.14f));
  paint(c, intersect(innerRing(plate, 1.2f), maskFromDistance(w, h, [](float, float y) { return y - 9; })), 0, 0,
        Color::rgb(1, 1, 1, 0.55f));
  // Icon in a darker circle on the left.
  float icx = 22, icy = float(h) * 0.5f - 1.5f;
  Mask disc = maskFromDistance(w, h, [&](float x, float y) { return std::hypot(x - icx, y - icy) - 14.f; });
  paint(c, disc, 0, 0, Color::rgb(0, 0, 0, 0.22f));
  if (computer) drawScreen(c, icx, icy, Color::hex(0xffffff));
  else drawPad(c, icx, icy + 1, Color::hex(0xffffff));
  Font font(dejavuFont("DejaVuSansCondensed-BoldOblique.ttf"));
  float px = 21.f;
  float wdt = font.advance(text, px);
  float tx = 39.f + (float(w) - 7.f - 39.f) * 0.5f - wdt * 0.5f;
  drawHeading(c, font, text, px, tx, float(h) * 0.5f + font.capHeight(px) * 0.5f - 1.5f, whiteHeading(0.f, 1.f, 1.f));
  return c;
}

// A dark glass slab, as the options rows and the key boxes use it: body in rows y0..y1.
void drawSlab(Canvas& c, float x0, float y0, float x1, float y1, float radius) {
  int w = c.w, h = c.h;
  Mask body = roundRect(w, h, x0, y0, x1, y1, radius);
  paint(c, body, 0, 0, [&](int x, int y) {
    float t = (float(y) + 0.5f - y0) / (y1 - y0);
    Color col = lerp(Color::hex(0x2a4686), Color::hex(0x0c1836), std::sqrt(t));
    col = lerp(col, Color::hex(0x3a5aa0), 0.2f * std::max(0.f, 1.f - float(x) / 160.f));
    return withAlpha(col, 0.9f);
  });
  Mask gloss = intersect(body, maskFromDistance(w, h, [&](float, float y) { return y - (y0 + (y1 - y0) * 0.42f); }));
  paint(c, gloss, 0, 0, Color::rgb(1, 1, 1, 0.07f));
  Mask ring = innerRing(body, 1.2f);
  paint(c, ring, 0, 0, [&](int, int y) {
    float t = (float(y) - y0) / (y1 - y0);
    return t < 0.5f ? Color::hex(0x9ccaff, 0.75f) : Color::hex(0x050a18, 0.6f);
  });
}

Canvas drawRowPanel() {
  Canvas c(kRowPanel.w(), kRowPanel.h());
  // Body in sheet x 61..313, y 875..912.
  drawSlab(c, 1, 6, 253, 44, 5);
  return c;
}

// Square k of the volume (1..15): sheet x from kSquares[k - 1] + 1 to kSquares[k] - 1, rising.
struct Square {
  float x0, x1, y0, y1;
};
Square square(int k) {
  float height = 10.f + float(k - 1) * (18.f / 14.f);
  float bottom = float(kSquaresY2 - 2);
  return {float(kSquares[k - 1] + 1), float(kSquares[k] - 1), bottom - height, bottom};
}

Color volumeColor(int k) { return skillColor(int(std::lround(float(k - 1) * 15.f / 14.f))); }

Canvas drawVolumePanel() {
  Canvas c(kVolumePanel.w(), kVolumePanel.h());
  // Body in sheet rows 712..752.
  drawSlab(c, 1, 3, 253, 44, 6);
  // Unlit slots where the squares light up: the squares' area maps to panel x - 60, y - 56.
  for (int k = 1; k <= 15; ++k) {
    Square s = square(k);
    // Screen: panel at (200, 200), squares at (225, 207).
    float dx = float(kVolumePanel.x1), dy = float(kSquaresY1 - 7);
    Mask slot = roundRect(c.w, c.h, s.x0 - dx, s.y0 - dy, s.x1 - dx, s.y1 - dy, 2);
    paint(c, slot, 0, 0, Color::rgb(0.01f, 0.02f, 0.06f, 0.7f));
    paint(c, innerRing(slot, 1.f), 0, 0, Color::hex(0x4a64a0, 0.5f));
  }
  return c;
}

Canvas drawSquares() {
  Rect all{kSquaresX, kSquaresY1, kSquares[16], kSquaresY2};
  Canvas c(all.w(), all.h());
  for (int k = 1; k <= 15; ++k) {
    Square s = square(k);
    float x0 = s.x0 - float(all.x1), x1 = s.x1 - float(all.x1), y0 = s.y0 - float(all.y1), y1 = s.y1 - float(all.y1);
    Mask sq = roundRect(c.w, c.h, x0, y0, x1, y1, 2);
    Color base = volumeColor(k);
    paint(c, sq, 0, 0, [&](int, int y) {
      float t = (float(y) + 0.5f - y0) / (y1 - y0);
      return t < 0.25f ? lerp(base, Color::hex(0xffffff), 0.4f * (1.f - t * 4.f))
                       : lerp(base, mul(base, 0.7f), (t - 0.25f) / 0.75f);
    });
    paint(c, innerRing(sq, 1.f), 0, 0, withAlpha(mul(base, 0.5f), 0.8f));
  }
  return c;
}

// The mouse pointer: an arrow whose tip is at (6, 4).
Canvas drawPointer() {
  Canvas c(kPointer.w(), kPointer.h());
  int w = c.w, h = c.h;
  const float s = 4;
  // The outline's outer tip lands on the tip texel.
  float tx = float(kPointerTipX - kPointer.x1) + 1.5f, ty = float(kPointerTipY - kPointer.y1) + 1.6f;
  std::vector<Vec2> arrow = {{0, 0}, {0, 19}, {4.6f, 15}, {8.2f, 22.6f}, {11.6f, 21}, {8.2f, 13.8f}, {14, 13.8f}};
  std::vector<Vec2> big;
  for (auto p : arrow) big.push_back({(p.x * 0.92f + tx) * s, (p.y * 0.92f + ty) * s});
  Mask shape4 = polygonMask(w * 4, h * 4, big, 2);
  Mask fill = downsample(grow(shape4, -0.4f * s), 4);
  Mask edge = downsample(grow(shape4, 1.2f * s), 4);
  Mask shadow = blur(shifted(edge, 1, 2), 1.f);
  paint(c, shadow, 0, 0, Color::rgb(0, 0, 0, 0.45f));
  paint(c, edge, 0, 0, Color::hex(0x0c1430));
  paint(c, fill, 0, 0, [&](int x, int y) {
    float t = std::clamp((float(y) - ty) / 22.f + (float(x) - tx) / 60.f, 0.f, 1.f);
    return lerp(Color::hex(0xffffff), Color::hex(0xffd86a), t);
  });
  // Nothing above or left of the tip, nothing outside the key screen's cut of it.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int sx = kPointer.x1 + x, sy = kPointer.y1 + y;
      if (sx < kPointerTipX || sy < kPointerTipY || sx >= kKeysPointer.x2 || sy >= kKeysPointer.y2)
        c.at(x, y) = Color();
    }
  return c;
}

}  // namespace

Canvas drawStripes(int pattern) {
  Rect r = stripeRect(0);
  Canvas c(r.w(), r.h());
  int w = c.w, h = c.h;
  // Stripe frame = outline frame - (8, 10).
  float fdx = float(-kStripeDx), fdy = float(-kStripeDy);
  Mask all = shirtMask(w, h, fdx, fdy);
  Mask body = shirtBodyMask(w, h, fdx, fdy);
  auto frameX = [&](int x) { return float(x) + 0.5f + float(kStripeDx); };
  auto frameY = [&](int y) { return float(y) + 0.5f + float(kStripeDy); };
  if (pattern == 0) {
    // Plain: only a faint sheen on the chest.
    paint(c, all, 0, 0, [&](int x, int y) {
      float dx = (frameX(x) - 45.f) / 16.f, dy = (frameY(y) - 34.f) / 18.f;
      return Color::rgb(1, 1, 1, 0.14f * std::exp(-(dx * dx + dy * dy)));
    });
  } else if (pattern == 1) {
    // Vertical navy stripes on the body, following its roundness.
    Mask stripes = maskFromDistance(w, h, [&](float x, float) {
      float fx = x + float(kStripeDx);
      float u = std::clamp((fx - 55.f) / 27.f, -0.999f, 0.999f);
      float s = std::asin(u) * 27.f;  // distance round the body
      float period = 12.f;
      float m = std::fmod(s + period * 10.f + 3.f, period);  // 0..12, stripe in 0..6
      float d = std::min(std::fabs(m - 3.f) - 3.f, 0.f);
      if (m > 6.f) d = std::min(m - 6.f, period - m);
      float scale = std::sqrt(std::max(0.05f, 1.f - u * u));  // stripes narrow towards the sides
      return d * scale;
    });
    paint(c, intersect(body, stripes), 0, 0,
          [&](int x, int y) { return mul(Color::hex(0x1c2a5a), shirtShade(frameX(x), frameY(y))); });
  } else {
    // White hoops round body and sleeves, curving with the chest.
    Mask hoops = maskFromDistance(w, h, [&](float x, float y) {
      float fx = x + float(kStripeDx), fy = y + float(kStripeDy);
      float u = std::clamp((fx - 55.f) / 30.f, -1.f, 1.f);
      float yy = fy - 2.2f * (1.f - u * u);
      float period = 13.f;
      float m = std::fmod(yy - 24.f + period * 10.f, period);  // hoop in 0..6.5
      float half = period * 0.25f;
      return std::fabs(m - half) - half;
    });
    paint(c, intersect(all, hoops), 0, 0,
          [&](int x, int y) { return mul(Color::hex(0xf6f8fc), shirtShade(frameX(x), frameY(y))); });
  }
  return c;
}

Canvas drawMenuSheet() {
  Canvas sheet(kMenuSheetSize, kMenuSheetSize);
  auto put = [&](const Canvas& piece, const Rect& r) { sheet.draw(piece, r.x1, r.y1); };
  Canvas bg = drawBackground();
  put(bg, kMenuBackground);
  // Two more columns and rows of the background's edge, so that the screen's edge stays
  // opaque under linear filtering.
  for (int k = 0; k < 2; ++k)
    for (int y = 0; y < bg.h; ++y) sheet.at(bg.w + k, y) = bg.at(bg.w - 1, y);
  for (int k = 0; k < 2; ++k)
    for (int x = 0; x < bg.w + 2; ++x) sheet.at(x, bg.h + k) = sheet.at(x, bg.h - 1);
  put(drawLogoTop(), kLogoTop);
  put(drawLogoBottom(), kLogoBottom);
  put(drawMenuBar(), kMenuBar);
  Canvas title = drawTitle();
  put(title, kTitle);
  // The title hangs from the top of the screen: one more row above it keeps its top edge.
  for (int x = 0; x < title.w; ++x) sheet.at(kTitle.x1 + x, kTitle.y1 - 1) = title.at(x, 0);
  put(drawVersus(), kVersus);
  put(drawSidePanel(), kSidePanel);
  put(drawSkillBar(true), kSkillFull);
  put(drawSkillBar(false), kSkillEmpty);
  for (int f = 0; f < 6; ++f) put(drawFormation(f), formationRect(f));
  for (int s = 0; s < 3; ++s) put(drawStripes(s), stripeRect(s));
  put(drawLabel(kLabelPlayer1, "Player 1", 0x3a86ff, 0x1a4ab4, false), kLabelPlayer1);
  put(drawLabel(kLabelPlayer2, "Player 2", 0xff5a4a, 0xb41e22, false), kLabelPlayer2);
  put(drawLabel(kLabelComputer, "Computer", 0x4ab87a, 0x1a6a44, true), kLabelComputer);
  put(drawVolumePanel(), kVolumePanel);
  put(drawSquares(), {kSquaresX, kSquaresY1, kSquares[16], kSquaresY2});
  put(drawRowPanel(), kRowPanel);
  put(drawPointer(), kPointer);
  return sheet;
}

}  // namespace menu
}  // namespace ag
