#pragma once
// Signed distances to flat shapes, in pixels (negative inside), for drawing with soft edges.
#include <algorithm>
#include <cmath>

namespace ag {

// A rectangle from (x0, y0) to (x1, y1) with corners rounded by r.
inline float roundRectDistance(float x, float y, float x0, float y0, float x1, float y1, float r) {
  float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
  float qx = std::fabs(x - cx) - ((x1 - x0) * 0.5f - r), qy = std::fabs(y - cy) - ((y1 - y0) * 0.5f - r);
  float out = std::sqrt(std::max(qx, 0.f) * std::max(qx, 0.f) + std::max(qy, 0.f) * std::max(qy, 0.f));
  return out + std::min(std::max(qx, qy), 0.f) - r;
}

// Distance to the segment from (ax, ay) to (bx, by).
inline float segmentDistance(float x, float y, float ax, float ay, float bx, float by) {
  float vx = bx - ax, vy = by - ay, px = x - ax, py = y - ay;
  float t = std::clamp((px * vx + py * vy) / (vx * vx + vy * vy), 0.f, 1.f);
  float dx = px - vx * t, dy = py - vy * t;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace ag
