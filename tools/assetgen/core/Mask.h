#pragma once
// Coverage masks (0..1 per pixel) for shapes and text: anti-aliased polygons and distance
// shapes, growing and blurring, and painting a mask onto a canvas in a colour or gradient.
#include <functional>
#include <vector>

#include "core/Image.h"

namespace ag {

struct Vec2 {
  float x = 0, y = 0;
};

class Mask {
 public:
  Mask() = default;
  Mask(int w, int h) : w(w), h(h), v(size_t(w) * size_t(h), 0.f) {}

  float& at(int x, int y) { return v[size_t(y) * size_t(w) + size_t(x)]; }
  // 0 outside the mask.
  float get(int x, int y) const {
    return (x < 0 || y < 0 || x >= w || y >= h) ? 0.f : v[size_t(y) * size_t(w) + size_t(x)];
  }
  // Bilinear read at a pixel-centre position (0.5, 0.5 is the first pixel's centre).
  float sample(float x, float y) const;

  int w = 0, h = 0;
  std::vector<float> v;
};

// A shape given by its signed distance in pixels (negative inside), sampled at pixel centres.
Mask maskFromDistance(int w, int h, const std::function<float(float x, float y)>& sd);
// A closed polygon (non-zero winding), ss x ss samples per pixel.
Mask polygonMask(int w, int h, const std::vector<Vec2>& pts, int ss = 4);
// Several closed polygons filled together (holes by opposite winding).
Mask polygonsMask(int w, int h, const std::vector<std::vector<Vec2>>& polys, int ss = 4);

// Signed distance of a point to a rounded rectangle (negative inside).
float roundRectDistance(float x, float y, float x0, float y0, float x1, float y1, float radius);

// Points along a cubic Bezier curve, the start point excluded.
void appendBezier(std::vector<Vec2>& out, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, int steps = 12);
// Mirrors points about the vertical line x = axis, in reverse order (for symmetric outlines).
std::vector<Vec2> mirrored(const std::vector<Vec2>& pts, float axis);

// Box-averages factor x factor blocks.
Mask downsample(const Mask& m, int factor);
// Gaussian-like blur (three box passes) of about the given radius in pixels.
Mask blur(const Mask& m, float radius);
// Distance in pixels from each pixel to the nearest pixel covered at least half.
std::vector<float> distanceToShape(const Mask& m);
// The shape grown by r pixels (shrunk when r < 0), edges soft over one pixel. Works best
// on a mask drawn several times larger than its final size.
Mask grow(const Mask& m, float r);
// The mask moved by whole pixels (what moves out is lost).
Mask shifted(const Mask& m, int dx, int dy);
// Per pixel: a * b, a * (1 - b), max(a, b).
Mask intersect(const Mask& a, const Mask& b);
Mask subtract(const Mask& a, const Mask& b);
Mask unite(const Mask& a, const Mask& b);
// Scales every value (and clamps to 0..1).
Mask scaled(const Mask& m, float k);

// Lighting of a mask's relief: for each pixel, how much the surface of the blurred mask
// faces a light from the upper left (-1 facing away .. 1 facing it); flat parts give 0.
std::vector<float> reliefLight(const Mask& m, float radius, float lx = -0.6f, float ly = -0.8f);

// Composites `col` over the canvas with the mask's coverage, the mask's top-left at (ox, oy).
void paint(Canvas& c, const Mask& m, int ox, int oy, const Color& col);
// The same with a colour per mask pixel (x, y in mask pixels).
void paint(Canvas& c, const Mask& m, int ox, int oy, const std::function<Color(int x, int y)>& col);

}  // namespace ag
