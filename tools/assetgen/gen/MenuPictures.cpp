// The country screen's own pictures (flags and the shirt) and the loading picture.
#include <algorithm>
#include <cmath>

#include "gen/MenuArt.h"
#include "gen/Teams.h"

namespace ag {
namespace menu {
namespace {

Color mul(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

bool inPolygon(const std::vector<Vec2>& p, float x, float y) {
  bool in = false;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
    if ((p[i].y > y) != (p[j].y > y) && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x) in = !in;
  return in;
}

std::vector<Vec2> star(float cx, float cy, float r) {
  std::vector<Vec2> p;
  for (int i = 0; i < 10; ++i) {
    float a = -1.5707963f + float(i) * 0.62831853f;
    float rr = (i % 2) ? r * 0.40f : r;
    p.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
  }
  return p;
}

// The colour of a flag at (x, y) in flag pixels (0..33, 0..23), by its design. The designs
// are the game's own: none is any real country's flag.
Color flagAt(int style, const uint32_t col[3], float x, float y) {
  const float fw = float(kFlagW), fh = float(kFlagH);
  Color c0 = Color::hex(col[0]), c1 = Color::hex(col[1]), c2 = Color::hex(col[2]);
  float u = x / fw, v = y / fh;
  float cx = fw * 0.5f, cy = fh * 0.5f;
  auto dist = [](float ax, float ay, float bx, float by) { return std::hypot(ax - bx, ay - by); };
  switch (style) {
    case 0: {  // vertical tricolour with a ring on the middle band
      float r = dist(x, y, cx, cy);
      if (r > 3.2f && r < 5.0f) return c0;
      return u < 1.f / 3 ? c0 : (u < 2.f / 3 ? c1 : c2);
    }
    case 1:  // wide pale with a star
      if (u < 0.25f || u >= 0.75f) return c0;
      return inPolygon(star(cx, cy, 6.2f), x, y) ? c2 : c1;
    case 2: {  // off-centre cross with a ringed disc where the arms meet
      float vx = 12.5f;
      float r = dist(x, y, vx, cy);
      if (r < 3.0f) return c2;
      if (r < 4.6f) return c1;
      return (std::fabs(x - vx) < 2.2f || std::fabs(y - cy) < 2.2f) ? c1 : c0;
    }
    case 3: {  // diagonal band from the lower left to the upper right
      float d = (x / fw + y / fh - 1.f) * fh * 0.8f;
      if (std::fabs(d) < 2.8f) return c1;
      if (std::fabs(d) < 4.3f) return c2;
      return c0;
    }
    case 4: {  // saltire with a disc at its crossing
      float r = dist(x, y, cx, cy);
      if (r < 2.6f) return c0;
      if (r < 4.4f) return c1;
      float d1 = std::fabs(y * fw - x * fh) / std::hypot(fw, fh);
      float d2 = std::fabs((fh - y) * fw - x * fh) / std::hypot(fw, fh);
      return std::min(d1, d2) < 2.2f ? c1 : c0;
    }
    case 5: {  // two halves parted by a wavy band
      float wave = cy + 2.2f * std::sin(x / fw * 6.2832f);
      if (std::fabs(y - wave) < 3.2f) return c1;
      return y < wave ? c0 : c2;
    }
    case 6: {  // a cross of the first colour inside a border of it, on the second
      if (x < 2.5f || y < 2.5f || x > fw - 2.5f || y > fh - 2.5f) return c0;
      float dx = std::fabs(x - cx), dy = std::fabs(y - cy);
      return ((dx < 2.0f && dy < 6.5f) || (dy < 2.0f && dx < 6.5f)) ? c0 : c1;
    }
    case 7:  // band at the hoist and three stripes
      if (u < 0.28f) return c2;
      return v < 1.f / 3 ? c0 : (v < 2.f / 3 ? c1 : c0);
    case 8: {  // a target near the hoist between edge stripes
      if (v < 0.11f || v > 0.89f) return c1;
      float r = dist(x, y, fw * 0.36f, cy);
      if (r < 2.8f || (r > 4.4f && r < 6.4f)) return c1;
      return c0;
    }
    case 9: {  // two halves with a diamond over the line
      float d = std::fabs(x - cx) / 9.f + std::fabs(y - cy) / 7.f;
      if (d < 0.45f) return c0;
      if (d < 1.f) return c1;
      return v < 0.5f ? c0 : c2;
    }
    case 10: {  // chequers at the hoist
      if (u < 0.3f) {
        int i = int(x / (fw * 0.15f)), j = int(y / (fh * 0.25f));
        return ((i + j) % 2) ? c2 : c1;
      }
      return c0;
    }
    case 11:  // five stripes
      return (int(v * 5.f) % 2) ? c1 : c0;
    case 12: {  // a bend and a sun in the upper fly
      float r = dist(x, y, fw * 0.80f, fh * 0.26f);
      if (r < 2.6f) return c2;
      float a = std::atan2(y - fh * 0.26f, x - fw * 0.80f);
      if (r < 4.0f && std::cos(a * 8.f) > 0.2f) return c2;
      float d = (y / fh - x / fw) * fh * 0.8f;
      return std::fabs(d) < 3.4f ? c1 : c0;
    }
    case 13: {  // a wedge from the fly and a star at the hoist
      float tri = std::fabs(y - cy) / cy;
      if (u > 0.45f + 0.55f * tri) return c1;
      return inPolygon(star(fw * 0.22f, cy, 4.6f), x, y) ? c1 : c0;
    }
    case 14: {  // quarters with a disc
      float r = dist(x, y, cx, cy);
      if (r < 4.8f) return r < 3.6f ? c2 : Color::hex(0xffffff);
      bool left = u < 0.5f, topHalf = v < 0.5f;
      return (left == topHalf) ? c0 : c1;
    }
    default: {  // canton with a star, and a stripe
      if (u < 0.45f && v < 0.52f) return inPolygon(star(fw * 0.225f, fh * 0.26f, 4.2f), x, y) ? c2 : c1;
      if (v > 0.66f && v < 0.78f) return c1;
      return c0;
    }
  }
}

}  // namespace

Canvas drawFlagSheet() {
  Canvas c(kFlagCell * kFlagCols, kFlagCell * kFlagRows);
  const int ss = 4;
  for (const TeamDef& t : teams()) {
    int cell = t.flag - 1;
    int ox = (cell % kFlagCols) * kFlagCell + (kFlagCell - kFlagW) / 2;
    int oy = (cell / kFlagCols) * kFlagCell + (kFlagCell - kFlagH) / 2;
    for (int y = 0; y < kFlagH; ++y)
      for (int x = 0; x < kFlagW; ++x) {
        Color s;
        for (int j = 0; j < ss; ++j)
          for (int i = 0; i < ss; ++i)
            s = s +
                flagAt(t.flagStyle, t.flagColors, float(x) + (float(i) + 0.5f) / ss, float(y) + (float(j) + 0.5f) / ss);
        s = s * (1.f / float(ss * ss));
        // Cloth: a gentle wave and light from the upper left.
        float u = float(x) / float(kFlagW), v = float(y) / float(kFlagH);
        float light = 1.04f - 0.10f * (u * 0.6f + v * 0.4f) + 0.05f * std::sin(u * 9.f + 0.6f) * (0.6f + 0.4f * v);
        s = Color{std::min(1.f, s.r * light), std::min(1.f, s.g * light), std::min(1.f, s.b * light), 1.f};
        bool edge = x == 0 || y == 0 || x == kFlagW - 1 || y == kFlagH - 1;
        if (edge) s = lerp(s, Color::hex(0x0c1020), 0.72f);
        c.at(ox + x, oy + y) = s;
      }
  }
  return c;
}

Canvas drawShirtInside() {
  const int n = kShirtTexSize;
  Canvas c(n, n);
  float dx = float(-kShirtInsideDx), dy = float(-kShirtInsideDy);
  Mask shape = shirtMask(n, n, dx, dy);
  paint(c, shape, 0, 0, [&](int x, int y) {
    float fx = float(x) + 0.5f - dx, fy = float(y) + 0.5f - dy;
    // The inside of the back, seen through the collar.
    float ax = std::fabs(fx - 55.f) / 12.f;
    if (ax < 1.f) {
      float back = 13.5f + 2.1f * ax * ax, front = 15.6f + (1.f - ax * ax) * 8.5f;
      if (fy > back && fy < front) return Color::rgb(0.50f, 0.50f, 0.52f);
    }
    float s = shirtShade(fx, fy);
    return Color::rgb(s, s, s * 1.01f > 1.f ? 1.f : s * 1.01f);
  });
  return c;
}

Canvas drawShirtOutline() {
  const int n = kShirtTexSize, s = 4;
  Canvas c(n, n);
  Mask big = shirtMask(n * s, n * s, 0, 0, float(s));
  Mask shape = downsample(big, s);
  Mask stroke = downsample(subtract(grow(big, 1.1f * s), grow(big, -0.9f * s)), s);
  // Collar: a trim along the front neckline and the back's inner edge.
  Mask collar = maskFromDistance(n, n, [&](float x, float y) {
    float ax = (x - 55.f) / 12.4f;
    if (std::fabs(ax) >= 1.f) return 10.f;
    float front = 15.6f + (1.f - ax * ax) * 8.5f, back = 13.5f + 2.1f * ax * ax;
    float dFront = std::max(front - 0.3f - y, y - (front + 3.0f));
    float dBack = std::max(back - y, y - (back + 1.8f));
    return std::min(dFront, dBack);
  });
  collar = intersect(collar, grow(shape, 0.5f));
  // Cuffs: bands across the end of each sleeve.
  // (ax, ay) is a corner of the sleeve's end, (nx, ny) the unit normal pointing up the sleeve.
  Mask sleeves = subtract(shape, grow(shirtBodyMask(n, n, 0, 0), 0.5f));
  auto cuff = [&](float ax, float ay, float nx, float ny) {
    return intersect(sleeves, maskFromDistance(n, n, [=](float x, float y) {
                       float d = (x - ax) * nx + (y - ay) * ny;
                       return std::fabs(d - 1.7f) - 1.7f;
                     }));
  };
  float inv = 1.f / std::hypot(10.f, 11.f);
  Mask cuffs = unite(cuff(12.5f, 40.5f, 10.f * inv, -11.f * inv), cuff(97.5f, 40.5f, -10.f * inv, -11.f * inv));
  // A stitched hem above the bottom edge.
  Mask hem = downsample(subtract(grow(big, -2.2f * s), grow(big, -3.0f * s)), s);
  hem = intersect(hem, maskFromDistance(n, n, [](float, float y) { return 80.f - y; }));
  Color dark = Color::hex(0x121a2e);
  Color trim = Color::hex(0xf6f8fc);
  paint(c, hem, 0, 0, Color::rgb(0.07f, 0.1f, 0.18f, 0.35f));
  // Armhole seams.
  for (int side = 0; side < 2; ++side) {
    std::vector<Vec2> seam = {{28.5f, 20.4f}};
    appendBezier(seam, {28.5f, 20.4f}, {30.5f, 27}, {31.6f, 33}, {31.8f, 38.5f}, 8);
    for (size_t i = 0; i + 1 < seam.size(); ++i) {
      float x0 = side ? 110.f - seam[i].x : seam[i].x, x1 = side ? 110.f - seam[i + 1].x : seam[i + 1].x;
      c.line(x0, seam[i].y, x1, seam[i + 1].y, 0.9f, Color::rgb(0.07f, 0.1f, 0.18f, 0.35f));
    }
  }
  paint(c, cuffs, 0, 0, [&](int x, int y) { return mul(trim, shirtShade(float(x) + 0.5f, float(y) + 0.5f) + 0.08f); });
  paint(c, collar, 0, 0,
        [&](int x, int y) { return mul(trim, std::min(1.f, shirtShade(float(x) + 0.5f, float(y) + 0.5f) + 0.12f)); });
  // Dark edges round the trims.
  Mask trims = unite(collar, cuffs);
  paint(c, subtract(grow(trims, 0.6f), trims), 0, 0, Color::rgb(0.07f, 0.1f, 0.18f, 0.5f));
  // A small crest on the chest.
  std::vector<Vec2> shield = {{63.5f, 28.5f}, {70.5f, 28.5f}, {70.5f, 33.5f}, {67, 37.5f}, {63.5f, 33.5f}};
  Mask crest = polygonMask(n, n, shield, 8);
  paint(c, grow(crest, 0.7f), 0, 0, Color::rgb(0.07f, 0.1f, 0.18f, 0.8f));
  paint(c, crest, 0, 0,
        [&](int, int y) { return lerp(Color::hex(0xffe68a), Color::hex(0xd09a20), (float(y) - 28.5f) / 9.f); });
  paint(c, stroke, 0, 0, dark);
  return c;
}

Canvas drawLoading() {
  Canvas c(kLoadingW, kLoadingH);
  Font font(dejavuFont("DejaVuSansCondensed-BoldOblique.ttf"));
  const std::string word = "LOADING";
  // Fit the word with its outline and shadow into x 0..146.
  float px = 30.f, track = 1.f;
  while (px > 10.f && font.advance(word, px, track) > 136.f) px -= 0.5f;
  HeadingStyle st = goldHeading(1.6f, 2.f);
  st.tracking = track;
  float baseline = 20.f + font.capHeight(px) * 0.5f;
  drawHeading(c, font, word, px, 3.f, baseline, st);
  // Two dots, each inside its own piece.
  for (float cx : {151.5f, 162.f}) {
    float cy = baseline - 3.f;
    c.fillCircle(cx, cy + 1.f, 3.4f, Color::rgb(0, 0, 0, 0.4f));
    c.fillCircle(cx, cy, 3.4f, Color::hex(0x0c1430));
    c.fillCircle(cx, cy, 2.4f, Color::hex(0xffb23a));
    c.fillCircle(cx - 0.7f, cy - 0.8f, 1.0f, Color::hex(0xfff6b0, 0.9f));
  }
  return c;
}

}  // namespace menu
}  // namespace ag
