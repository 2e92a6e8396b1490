// Pieces the front end's pictures share: colours, styled text, the ball and the shirt shape.
#include <algorithm>
#include <cmath>

#include "gen/MenuArt.h"

namespace ag {
namespace menu {

const char* const kFormationNames[6] = {"4-4-2", "1-4-4-1", "4-4-1-1", "1-4-3-2", "3-4-1-2", "4-3-3"};

namespace palette {
const Color navy = Color::hex(0x16244a);
const Color navyDeep = Color::hex(0x0a1228);
const Color panelEdge = Color::hex(0x8cc4ff);
const Color accent = Color::hex(0xff9a1f);
const Color accentDeep = Color::hex(0xe0560e);
const Color gold = Color::hex(0xffd84a);
const Color ink = Color::hex(0x0c1226);
const Color white = Color::hex(0xffffff);
}  // namespace palette

// The text is rendered at four times its size and averaged down, so originX and baseline come back
// in enlarged pixels and are divided by s before use. With x at 10 and originX at 8, the mask is
// placed at 10 - 8 / 4 = 8.
void drawText(Canvas& c, const Font& font, const std::string& text, float px, float x, float baseline, const Color& col,
              float tracking) {
  const int s = 4;
  TextLine l = font.render(text, px, s, tracking, 1);
  Mask m = downsample(l.mask, s);
  // Whole-pixel placement keeps the glyphs as FreeType shaped them.
  int ox = int(std::lround(x - l.originX / s)), oy = int(std::lround(baseline - l.baseline / s));
  paint(c, m, ox, oy, col);
}

HeadingStyle goldHeading(float outline, float shadow) {
  HeadingStyle st;
  st.top = Color::hex(0xfffad0);
  st.middle = Color::hex(0xffc43a);
  st.bottom = Color::hex(0xff6a12);
  st.outline = outline;
  st.outlineColor = Color::hex(0x0c1430);
  // A shadow of 2 gives offsets of 1.6 and 2 and a blur of 1. drawHeading rounds the offsets to
  // whole pixels, so 1.6 is drawn as 2.
  st.shadowDx = shadow * 0.8f, st.shadowDy = shadow, st.shadowBlur = shadow * 0.5f;
  st.shadow = Color::rgb(0, 0, 0, 0.55f);
  st.relief = 0.45f;
  return st;
}

// Sets no middle colour. drawHeading tests that colour's alpha to choose between a gradient of two
// colours and one of three.
HeadingStyle whiteHeading(float outline, float dx, float dy) {
  HeadingStyle st;
  st.top = Color::hex(0xffffff);
  st.bottom = Color::hex(0xdfe8f6);
  st.outline = outline;
  st.outlineColor = Color::hex(0x0c1430);
  // The floor of 0.8 keeps the shadow soft even when dy is zero or negative.
  st.shadowDx = dx, st.shadowDy = dy, st.shadowBlur = std::max(0.8f, dy * 0.5f);
  st.shadow = Color::rgb(0, 0, 0, 0.55f);
  st.relief = 0.2f;
  return st;
}

void drawHeading(Canvas& c, const Font& font, const std::string& text, float px, float x, float baseline,
                 const HeadingStyle& st) {
  const int s = 4;
  // Room round the glyphs for everything drawn outside them, taking three times the blur as its
  // reach. An outline of 1.6 with a shadow of 1.6, 2 and blur 1 needs 6.6, which rounds up to 7
  // and becomes 9.
  int pad =
      int(std::ceil(st.outline + std::max(std::fabs(st.shadowDx), std::fabs(st.shadowDy)) + 3 * st.shadowBlur)) + 2;
  TextLine l = font.render(text, px, s, st.tracking, pad);
  Mask fill = downsample(l.mask, s);
  // Growing happens on the enlarged mask, hence the radius times s. The result still covers the
  // glyphs' insides, so the order of painting must stay shadow, outline, fill. Without an outline
  // the shadow is cast by the fill.
  Mask outline = st.outline > 0 ? downsample(grow(l.mask, st.outline * s), s) : fill;
  int ox = int(std::lround(x - l.originX / s)), oy = int(std::lround(baseline - l.baseline / s));
  if (st.shadow.a > 0) {
    Mask sh = blur(shifted(outline, int(std::lround(st.shadowDx)), int(std::lround(st.shadowDy))), st.shadowBlur);
    paint(c, sh, ox, oy, st.shadow);
  }
  if (st.outline > 0) paint(c, outline, ox, oy, st.outlineColor);
  std::vector<float> light = reliefLight(fill, std::max(1.f, px / 28.f));
  // The gradient runs over the capital height above the baseline.
  float cap = font.capHeight(px);
  float base = l.baseline / s;
  paint(c, fill, ox, oy, [&](int mx, int my) {
    // t is 0 at the top of the capitals and 1 at the baseline; descenders clamp to the bottom
    // colour. With base 20 and cap 10, row 14 gives (14.5 - 10) / 10 = 0.45, which is nine tenths
    // of the way from top to middle.
    float t = std::clamp((float(my) + 0.5f - (base - cap)) / std::max(1.f, cap), 0.f, 1.f);
    Color col = st.middle.a > 0 ? (t < 0.5f ? lerp(st.top, st.middle, t * 2) : lerp(st.middle, st.bottom, t * 2 - 1))
                                : lerp(st.top, st.bottom, t);
    // The sign of the relief picks the direction, positive towards white and negative towards
    // black. Both targets carry col.a, so relief never alters transparency.
    float k = light[size_t(my) * size_t(fill.w) + size_t(mx)] * st.relief;
    if (k > 0) return lerp(col, Color::rgb(1, 1, 1, col.a), k);
    return lerp(col, Color::rgb(0, 0, 0, col.a), -k);
  });
}

// Each pixel takes 16 samples. A sample is lifted onto the front of a unit sphere, turned into the
// ball's frame to find its patch, and lit in the viewer's frame, so turning the ball leaves the
// highlight where it is. r must be above zero because the samples are divided by it.
void drawBall(Canvas& c, float cx, float cy, float r) {
  // Pentagon centres: the twelve vertices of an icosahedron.
  static const float g = 1.618034f;
  static const float v[12][3] = {{-1, g, 0},  {1, g, 0},  {-1, -g, 0}, {1, -g, 0}, {0, -1, g},  {0, 1, g},
                                 {0, -1, -g}, {0, 1, -g}, {g, 0, -1},  {g, 0, 1},  {-g, 0, -1}, {-g, 0, 1}};
  const int ss = 4;
  int x0 = int(std::floor(cx - r - 1)), x1 = int(std::ceil(cx + r + 1));
  int y0 = int(std::floor(cy - r - 1)), y1 = int(std::ceil(cy + r + 1));
  // A turn so a pentagon faces the viewer a little off centre.
  const float ca = std::cos(0.5f), sa = std::sin(0.5f), cb = std::cos(0.3f), sb = std::sin(0.3f);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      float rs = 0, gs = 0, bs = 0, as = 0;
      for (int j = 0; j < ss; ++j)
        for (int i = 0; i < ss; ++i) {
          float px = (x + (i + 0.5f) / ss - cx) / r, py = (y + (j + 0.5f) / ss - cy) / r;
          float d2 = px * px + py * py;
          if (d2 > 1.f) continue;
          float pz = std::sqrt(1.f - d2);
          // Rotate the point into the ball's own frame.
          float qx = px * ca + pz * sa, qz = -px * sa + pz * ca;
          // qy needs the qz of the first turn, so it has to be worked out before the next line
          // overwrites qz.
          float qy = py * cb + qz * sb;
          qz = -py * sb + qz * cb;
          float best = -2;
          for (const auto& p : v) {
            // The vertices have length sqrt(1 + g * g), so this division makes d the cosine of the
            // angle to the patch's centre.
            float d = (qx * p[0] + qy * p[1] + qz * p[2]) / std::sqrt(1 + g * g);
            best = std::max(best, d);
          }
          // A cosine of 0.93 is about 21.6 degrees, so each patch is a round spot of that radius.
          bool patch = best > 0.93f;
          float lambert = std::clamp(-0.45f * px - 0.55f * py + 0.70f * pz, 0.f, 1.f);
          float spec = std::pow(std::max(0.f, -0.40f * px - 0.50f * py + 0.77f * pz), 40.f);
          float base = patch ? 0.13f : 0.97f;
          float l = base * (0.35f + 0.7f * lambert) + spec * 0.5f;
          float bl = patch ? l * 1.15f : l;  // shadows lean blue
          rs += std::min(1.f, l), gs += std::min(1.f, l), bs += std::min(1.f, bl), as += 1;
        }
      if (as <= 0) continue;
      float n = float(ss * ss);
      // Dividing by all 16 samples, not just those that hit, leaves the colour already multiplied
      // by coverage: 8 hits of 0.8 give colour 0.4 with alpha 0.5.
      c.blend(x, y, Color{rs / n, gs / n, bs / n, as / n});
    }
}

namespace {

// The shirt's outline in the outline frame (100 x 100, centred on x 55), left half from the
// back of the collar round to the middle of the hem.
std::vector<Vec2> shirtHalf() {
  // y runs downwards. The first and last points must lie on x 55, because whole() joins the halves
  // there.
  std::vector<Vec2> p;
  p.push_back({55, 13.5f});
  appendBezier(p, {55, 13.5f}, {50, 13.5f}, {46, 14.2f}, {43, 15.6f}, 6);        // back of the collar
  appendBezier(p, {43, 15.6f}, {38, 17.5f}, {33, 18.6f}, {28.5f, 20.4f}, 6);     // shoulder
  appendBezier(p, {28.5f, 20.4f}, {22, 24}, {17, 32}, {12.5f, 40.5f}, 8);        // top of the sleeve
  p.push_back({23.5f, 50.5f});                                                   // cuff
  appendBezier(p, {23.5f, 50.5f}, {26.5f, 46}, {29.5f, 42}, {31.8f, 38.5f}, 6);  // under the sleeve
  appendBezier(p, {31.8f, 38.5f}, {30.6f, 52}, {30.8f, 70}, {31.8f, 85.5f}, 8);  // side
  appendBezier(p, {31.8f, 85.5f}, {40, 87}, {48, 87.2f}, {55, 87.2f}, 8);        // hem
  return p;
}

// The shirt without its sleeves. Collar, shoulder, side and hem repeat shirtHalf's curves and must
// change with them, since drawShirtOutline subtracts this shape from the full shirt to find the
// sleeves.
std::vector<Vec2> bodyHalf() {
  std::vector<Vec2> p;
  p.push_back({55, 13.5f});
  appendBezier(p, {55, 13.5f}, {50, 13.5f}, {46, 14.2f}, {43, 15.6f}, 6);
  appendBezier(p, {43, 15.6f}, {38, 17.5f}, {33, 18.6f}, {28.5f, 20.4f}, 6);
  appendBezier(p, {28.5f, 20.4f}, {30.5f, 27}, {31.6f, 33}, {31.8f, 38.5f}, 6);  // armhole seam
  appendBezier(p, {31.8f, 38.5f}, {30.6f, 52}, {30.8f, 70}, {31.8f, 85.5f}, 8);
  appendBezier(p, {31.8f, 85.5f}, {40, 87}, {48, 87.2f}, {55, 87.2f}, 8);
  return p;
}

std::vector<Vec2> whole(const std::vector<Vec2>& half, float dx, float dy, float k) {
  std::vector<Vec2> all = half;
  std::vector<Vec2> right = mirrored(half, 55);
  // The two end points mirror onto themselves, so the copies are dropped to avoid duplicates.
  all.insert(all.end(), right.begin() + 1, right.end() - 1);
  // The offset is applied before the scale, so dx and dy are in outline units: x 55 with dx -5 and
  // k 4 lands on 200.
  for (auto& p : all) p = {(p.x + dx) * k, (p.y + dy) * k};
  return all;
}

}  // namespace

Mask shirtMask(int w, int h, float dx, float dy, float scale) {
  return polygonMask(w, h, whole(shirtHalf(), dx, dy, scale), 4);
}

Mask shirtBodyMask(int w, int h, float dx, float dy, float scale) {
  return polygonMask(w, h, whole(bodyHalf(), dx, dy, scale), 4);
}

// Takes outline-frame coordinates, so callers that shift the shirt must undo the shift first, as
// drawShirtInside does. The result is a grey factor from 0.6 to 1.
float shirtShade(float fx, float fy) {
  // u runs from -1 at x 30 to 1 at x 80; anything beyond counts as sleeve.
  float u = (fx - 55.f) / 25.f;
  float shade;
  if (std::fabs(u) <= 1.f) {
    // The body as a soft cylinder lit from the upper left.
    shade = 0.90f - 0.07f * u - 0.10f * u * u;
  } else {
    // Sleeves: a little darker, lighter along their top.
    float side = u < 0 ? 1.f : -1.f;
    // One flat value per sleeve, 0.89 on the left and 0.79 on the right.
    shade = 0.84f + 0.05f * side;
  }
  // Darkens steadily down the shirt, from nothing at y 20 to 0.07 at y 86.
  shade -= 0.07f * std::clamp((fy - 20.f) / 66.f, 0.f, 1.f);
  // Soft folds from the armpits towards the middle of the body.
  auto fold = [](float x, float y, float ax, float ay, float bx, float by) {
    // Finds the nearest point on the segment from a to b, which must differ or len2 is zero.
    // Strength is 1 at a, fades to nothing at b, and drops to about 0.45 two units to the side at
    // a.
    float vx = bx - ax, vy = by - ay, len2 = vx * vx + vy * vy;
    float t = std::clamp(((x - ax) * vx + (y - ay) * vy) / len2, 0.f, 1.f);
    float ex = x - (ax + t * vx), ey = y - (ay + t * vy);
    return std::exp(-(ex * ex + ey * ey) / 5.f) * (1.f - t);
  };
  shade -= 0.07f * fold(fx, fy, 33, 41, 47, 60);
  // Mirrors the fold above about x 55, slightly deeper on the side away from the light.
  shade -= 0.09f * fold(fx, fy, 77, 41, 63, 60);
  shade += 0.05f * fold(fx, fy, 40, 24, 50, 45);
  // The collar's shadow on the chest.
  float neck = 15.6f + (1.f - std::pow(std::fabs(fx - 55.f) / 12.f, 2.f)) * 8.5f;
  // neck is the same front neckline curve drawShirtInside uses, 24.1 at the centre and 15.6 at 12
  // units either side, so a change to one needs the other. The shadow starts at 0.10 and falls to
  // about 0.037 after 2.5 units.
  if (std::fabs(fx - 55.f) < 12.f && fy > neck) shade -= 0.10f * std::exp(-(fy - neck) / 2.5f);
  return std::clamp(shade, 0.6f, 1.f);
}

}  // namespace menu
}  // namespace ag
