/*
 * Builds coverage masks from polygons or distance functions, reshapes them and paints them onto a
 * canvas. Each operation returns a new mask, so calls can be chained. Growing and shrinking rest
 * on an exact distance transform that treats a pixel as covered from 0.5 up, run over columns and
 * then rows. Blur and relief lighting rest on repeated box passes. The paint calls hand each
 * covered pixel to Canvas::blend, which does the clipping.
 */
#include "core/Mask.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ag {

float Mask::sample(float x, float y) const {
  // Moves pixel centres onto whole numbers. At x = 1.0 this gives 0.5, an even mix of pixels 0 and
  // 1; near the border the read fades to 0, as get returns 0 outside.
  x -= 0.5f, y -= 0.5f;
  int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  float fx = x - float(x0), fy = y - float(y0);
  float a = get(x0, y0) + (get(x0 + 1, y0) - get(x0, y0)) * fx;
  float b = get(x0, y0 + 1) + (get(x0 + 1, y0 + 1) - get(x0, y0 + 1)) * fx;
  return a + (b - a) * fy;
}

Mask maskFromDistance(int w, int h, const std::function<float(float, float)>& sd) {
  Mask m(w, h);
  // An edge running exactly through a pixel centre gives 0.5, and a centre 0.25 inside gives 0.75.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) m.at(x, y) = std::clamp(0.5f - sd(x + 0.5f, y + 0.5f), 0.f, 1.f);
  return m;
}

Mask polygonsMask(int w, int h, const std::vector<std::vector<Vec2>>& polys, int ss) {
  Mask m(w, h);
  struct Cross {
    float x;
    int dir;
  };
  std::vector<Cross> xs;
  std::vector<float> row(size_t(w) + 1);
  const float rowWeight = 1.f / float(ss);
  for (int py = 0; py < h; ++py) {
    std::fill(row.begin(), row.end(), 0.f);
    for (int s = 0; s < ss; ++s) {
      // Only the vertical direction is sampled: with ss = 4 the scanlines lie at 0.125, 0.375,
      // 0.625 and 0.875 of the pixel row. Along x the spans are measured exactly.
      float y = float(py) + (float(s) + 0.5f) / float(ss);
      xs.clear();
      for (const auto& poly : polys) {
        size_t n = poly.size();
        for (size_t i = 0; i < n; ++i) {
          Vec2 a = poly[i], b = poly[(i + 1) % n];
          if (a.y == b.y) continue;
          int dir = a.y < b.y ? 1 : -1;
          if (dir < 0) std::swap(a, b);
          // The range is half-open so that a vertex shared by two edges going the same way counts
          // once. Counting it twice would upset the winding sum for the rest of the scanline.
          if (y < a.y || y >= b.y) continue;
          xs.push_back({a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y), dir});
        }
      }
      std::sort(xs.begin(), xs.end(), [](const Cross& p, const Cross& q) { return p.x < q.x; });
      int wind = 0;
      for (size_t i = 0; i < xs.size(); ++i) {
        wind += xs[i].dir;
        // Zero winding is a gap or a hole. Where two shapes of the same direction overlap the sum
        // is 2, which still fills just once.
        if (wind == 0 || i + 1 >= xs.size()) continue;
        // Span [xa, xb) is inside: exact horizontal coverage per pixel.
        float xa = std::clamp(xs[i].x, 0.f, float(w)), xb = std::clamp(xs[i + 1].x, 0.f, float(w));
        if (xb <= xa) continue;
        int ia = int(xa), ib = int(xb);
        if (ia == ib) {
          row[size_t(ia)] += (xb - xa) * rowWeight;
          continue;
        }
        // A span from 1.25 to 3.5 adds 0.75 of the row weight to pixel 1, all of it to pixel 2 and
        // 0.5 to pixel 3.
        row[size_t(ia)] += (float(ia + 1) - xa) * rowWeight;
        for (int k = ia + 1; k < ib; ++k) row[size_t(k)] += rowWeight;
        if (ib < w) row[size_t(ib)] += (xb - float(ib)) * rowWeight;
      }
    }
    for (int x = 0; x < w; ++x) m.at(x, py) = std::min(1.f, row[size_t(x)]);
  }
  return m;
}

Mask polygonMask(int w, int h, const std::vector<Vec2>& pts, int ss) { return polygonsMask(w, h, {pts}, ss); }

float roundRectDistance(float x, float y, float x0, float y0, float x1, float y1, float radius) {
  float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
  // Measures to a box shrunk by the radius, then takes the radius off again, which rounds the
  // corners. For a box from 0 to 10 with radius 2, the point (10, 5) gives qx = 2 and distance 0,
  // while the corner (10, 10) gives 2.83 - 2 = 0.83, outside.
  float hx = (x1 - x0) * 0.5f - radius, hy = (y1 - y0) * 0.5f - radius;
  float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
  float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - radius;
}

void appendBezier(std::vector<Vec2>& out, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, int steps) {
  for (int i = 1; i <= steps; ++i) {
    float t = float(i) / float(steps), u = 1.f - t;
    float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    out.push_back({a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y});
  }
}

std::vector<Vec2> mirrored(const std::vector<Vec2>& pts, float axis) {
  std::vector<Vec2> out;
  // Reversed, the points can be appended to the original half and carry on round the outline from
  // where it ended.
  for (auto it = pts.rbegin(); it != pts.rend(); ++it) out.push_back({2 * axis - it->x, it->y});
  return out;
}

Mask downsample(const Mask& m, int f) {
  Mask out(m.w / f, m.h / f);
  float k = 1.f / float(f * f);
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) {
      float s = 0;
      for (int j = 0; j < f; ++j)
        for (int i = 0; i < f; ++i) s += m.v[size_t(y * f + j) * size_t(m.w) + size_t(x * f + i)];
      out.at(x, y) = s * k;
    }
  return out;
}

namespace {

// One box pass of half-width r along rows (horizontal) or columns; outside counts as 0.
void boxPass(const std::vector<float>& src, std::vector<float>& dst, int w, int h, int r, bool horizontal) {
  int n = horizontal ? w : h, lines = horizontal ? h : w;
  float k = 1.f / float(2 * r + 1);
  for (int l = 0; l < lines; ++l) {
    auto idx = [&](int i) {
      return horizontal ? size_t(l) * size_t(w) + size_t(i) : size_t(i) * size_t(w) + size_t(l);
    };
    float sum = 0;
    for (int i = 0; i <= std::min(r, n - 1); ++i) sum += src[idx(i)];
    for (int i = 0; i < n; ++i) {
      dst[idx(i)] = sum * k;
      int add = i + r + 1, sub = i - r;
      if (add < n) sum += src[idx(add)];
      if (sub >= 0) sum -= src[idx(sub)];
    }
  }
}

// Squared distance transform of one line (Felzenszwalb and Huttenlocher).
void distance1d(const float* f, float* d, int n, std::vector<int>& v, std::vector<float>& z) {
  const float inf = std::numeric_limits<float>::infinity();
  int k = 0;
  v[0] = 0;
  z[0] = -inf;
  z[1] = inf;
  for (int q = 1; q < n; ++q) {
    // Infinite entries never join the envelope, since subtracting two of them below would give
    // NaN. The first finite one replaces the placeholder at position 0.
    if (f[q] == inf) continue;
    if (f[v[size_t(k)]] == inf) {
      v[size_t(k)] = q;
      continue;
    }
    float s;
    while (true) {
      int p = v[size_t(k)];
      // Where the two parabolas cross. Zeros at 0 and 3 cross at 9 / 6 = 1.5, so positions 1 and 2
      // both get squared distance 1.
      s = ((f[q] + float(q) * float(q)) - (f[p] + float(p) * float(p))) / (2.f * float(q - p));
      if (s <= z[size_t(k)] && k > 0) {
        --k;
        continue;
      }
      break;
    }
    ++k;
    v[size_t(k)] = q;
    z[size_t(k)] = s;
    z[size_t(k) + 1] = inf;
  }
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[size_t(k) + 1] < float(q)) ++k;
    int p = v[size_t(k)];
    d[q] = f[p] == inf ? inf : float(q - p) * float(q - p) + f[p];
  }
}

// Distances to the nearest covered pixel, or to the nearest uncovered one when `covered` is false.
// If there is no such pixel, every result is infinite.
std::vector<float> distanceTo(const Mask& m, bool covered) {
  const float inf = std::numeric_limits<float>::infinity();
  int w = m.w, h = m.h, n = std::max(w, h);
  std::vector<float> g(size_t(w) * size_t(h));
  for (size_t i = 0; i < g.size(); ++i) g[i] = ((m.v[i] >= 0.5f) == covered) ? 0.f : inf;
  const size_t len = static_cast<size_t>(n);
  std::vector<float> f(len), d(len), z(len + 1);
  std::vector<int> v(len);
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) f[size_t(y)] = g[size_t(y) * size_t(w) + size_t(x)];
    distance1d(f.data(), d.data(), h, v, z);
    for (int y = 0; y < h; ++y) g[size_t(y) * size_t(w) + size_t(x)] = d[size_t(y)];
  }
  // The rows start from the squared column distances, so the root must wait until both passes are
  // done.
  for (int y = 0; y < h; ++y) {
    distance1d(&g[size_t(y) * size_t(w)], d.data(), w, v, z);
    for (int x = 0; x < w; ++x) g[size_t(y) * size_t(w) + size_t(x)] = std::sqrt(d[size_t(x)]);
  }
  return g;
}

}  // namespace

Mask blur(const Mask& m, float radius) {
  if (radius <= 0.f) return m;
  // Chosen so that three box passes have a standard deviation of about `radius`: their variance is
  // r * (r + 1). Radius 4 gives 3.53, rounded to 4.
  int r = std::max(1, int(std::lround((std::sqrt(4.f * radius * radius + 1.f) - 1.f) * 0.5f)));
  Mask out = m;
  std::vector<float> tmp(out.v.size());
  for (int pass = 0; pass < 3; ++pass) {
    boxPass(out.v, tmp, m.w, m.h, r, true);
    boxPass(tmp, out.v, m.w, m.h, r, false);
  }
  return out;
}

std::vector<float> distanceToShape(const Mask& m) { return distanceTo(m, true); }

Mask grow(const Mask& m, float r) {
  Mask out(m.w, m.h);
  if (r >= 0.f) {
    std::vector<float> d = distanceTo(m, true);
    // With r = 2, a pixel at distance 2 is full, at 2.5 half and at 3 empty. An empty mask stays
    // empty, as its distances are infinite.
    for (size_t i = 0; i < d.size(); ++i) out.v[i] = std::max(m.v[i], std::clamp(r + 1.f - d[i], 0.f, 1.f));
  } else {
    std::vector<float> d = distanceTo(m, false);
    // Only uncovered pixels within the mask count, so a shape is not eaten away from the mask's
    // own border.
    for (size_t i = 0; i < d.size(); ++i) out.v[i] = std::min(m.v[i], std::clamp(d[i] + r, 0.f, 1.f));
  }
  return out;
}

Mask shifted(const Mask& m, int dx, int dy) {
  Mask out(m.w, m.h);
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x) out.at(x, y) = m.get(x - dx, y - dy);
  return out;
}

// Here and in the next two functions both masks must have the same size, because b is read with
// a's indices.
Mask intersect(const Mask& a, const Mask& b) {
  Mask out(a.w, a.h);
  for (size_t i = 0; i < out.v.size(); ++i) out.v[i] = a.v[i] * b.v[i];
  return out;
}

Mask subtract(const Mask& a, const Mask& b) {
  Mask out(a.w, a.h);
  for (size_t i = 0; i < out.v.size(); ++i) out.v[i] = a.v[i] * (1.f - b.v[i]);
  return out;
}

Mask unite(const Mask& a, const Mask& b) {
  Mask out(a.w, a.h);
  for (size_t i = 0; i < out.v.size(); ++i) out.v[i] = std::max(a.v[i], b.v[i]);
  return out;
}

Mask scaled(const Mask& m, float k) {
  Mask out(m.w, m.h);
  for (size_t i = 0; i < out.v.size(); ++i) out.v[i] = std::clamp(m.v[i] * k, 0.f, 1.f);
  return out;
}

std::vector<float> reliefLight(const Mask& m, float radius, float lx, float ly) {
  Mask b = blur(m, radius);
  float len = std::sqrt(lx * lx + ly * ly);
  // The light direction must not be zero, or this divides by zero.
  lx /= len, ly /= len;
  // The steepest slope of a blurred edge is about 0.4 / radius.
  float k = radius * 2.5f;
  std::vector<float> out(m.v.size());
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x) {
      float gx = (b.get(x + 1, y) - b.get(x - 1, y)) * 0.5f;
      float gy = (b.get(x, y + 1) - b.get(x, y - 1)) * 0.5f;
      // The gradient points into the shape, against the light on the lit side, hence the minus
      // sign.
      out[size_t(y) * size_t(m.w) + size_t(x)] = std::clamp(-(gx * lx + gy * ly) * k, -1.f, 1.f);
    }
  return out;
}

void paint(Canvas& c, const Mask& m, int ox, int oy, const Color& col) {
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x) {
      float a = m.v[size_t(y) * size_t(m.w) + size_t(x)];
      if (a > 0.f) c.blend(ox + x, oy + y, col, a);
    }
}

void paint(Canvas& c, const Mask& m, int ox, int oy, const std::function<Color(int, int)>& col) {
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x) {
      float a = m.v[size_t(y) * size_t(m.w) + size_t(x)];
      // The colour function is called only for pixels with some coverage.
      if (a > 0.f) c.blend(ox + x, oy + y, col(x, y), a);
    }
}

}  // namespace ag
