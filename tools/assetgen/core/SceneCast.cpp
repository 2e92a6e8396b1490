#include "core/SceneCast.h"

#include <algorithm>
#include <cmath>

namespace ag {

namespace {

float comp(const V3& v, int a) { return a == 0 ? v.x : a == 1 ? v.y : v.z; }
V3 axisVec(int a, float s) { return {a == 0 ? s : 0.f, a == 1 ? s : 0.f, a == 2 ? s : 0.f}; }

// The ray of a screen point exactly: the world point at height z that shows there.
V3 rayAt(float sx, float sy, float z) { return {(sx + 0.643f * z) / (1.f + 0.001f * z), sy + 0.5f * z, z}; }

// Height at which the ray meets the plane where coordinate `axis` equals v.
bool planeZ(float sx, float sy, int axis, float v, float& z) {
  if (axis == 2) return z = v, true;
  if (axis == 1) return z = 2.f * (v - sy), true;
  float k = (v - 643.f) * 0.001f;
  if (std::fabs(k) < 1e-7f) return false;
  z = (sx - v) / k;
  return true;
}

// Visible surface of a box: of its faces that the ray meets, the one nearest the viewer.
bool hitBox(const SceneItem& it, float sx, float sy, SceneHit& h) {
  bool found = false;
  for (int a = 0; a < 3; ++a)
    for (int e = 0; e < 2; ++e) {
      float z;
      if (!planeZ(sx, sy, a, comp(e ? it.hi : it.lo, a), z)) continue;
      V3 p = rayAt(sx, sy, z);
      bool inside = true;
      for (int b = 0; b < 3 && inside; ++b)
        if (b != a && (comp(p, b) < comp(it.lo, b) - 1e-4f || comp(p, b) > comp(it.hi, b) + 1e-4f)) inside = false;
      if (!inside || (found && z <= h.z)) continue;
      found = true;
      h.z = z, h.p = p, h.n = axisVec(a, e ? 1.f : -1.f);
    }
  return found;
}

// A round bar along x: in the y-z plane the ray is a straight line whatever x it reaches.
bool hitBarX(const SceneItem& it, float sx, float sy, SceneHit& h) {
  // (oy + z / 2)^2 + (z - z0)^2 = r^2 with oy = sy - y0: 1.25 z^2 + (oy - 2 z0) z + c = 0.
  float oy = sy - it.lo.y, z0 = it.lo.z;
  float b = oy - 2.f * z0, c = oy * oy + z0 * z0 - it.radius * it.radius;
  float disc = b * b - 5.f * c;
  bool found = false;
  if (disc >= 0) {
    float z = (-b + std::sqrt(disc)) / 2.5f;
    V3 p = rayAt(sx, sy, z);
    if (p.x >= std::min(it.lo.x, it.hi.x) && p.x <= std::max(it.lo.x, it.hi.x)) {
      found = true;
      h.z = z, h.p = p, h.n = normalize(V3{0, p.y - it.lo.y, p.z - it.lo.z});
    }
  }
  for (int e = 0; e < 2; ++e) {
    float x = e ? std::max(it.lo.x, it.hi.x) : std::min(it.lo.x, it.hi.x), z;
    if (!planeZ(sx, sy, 0, x, z)) continue;
    V3 p = rayAt(sx, sy, z);
    float dy = p.y - it.lo.y, dz = p.z - it.lo.z;
    if (dy * dy + dz * dz <= it.radius * it.radius && (!found || z > h.z)) {
      found = true;
      h.z = z, h.p = p, h.n = axisVec(0, e ? 1.f : -1.f);
    }
  }
  return found;
}

// Round bars along y or z are thin in x: the projection's sideways shift is taken at the
// bar's own x, which is exact on its axis.
bool hitBarThin(const SceneItem& it, int axis, float sx, float sy, SceneHit& h) {
  GameRay r = gameRay(sx, sy, it.lo.x);
  int u = (axis + 1) % 3, v = (axis + 2) % 3;
  float ou = comp(r.o, u) - comp(it.lo, u), ov = comp(r.o, v) - comp(it.lo, v);
  float du = comp(r.d, u), dv = comp(r.d, v);
  float a = du * du + dv * dv, b = 2 * (ou * du + ov * dv), c = ou * ou + ov * ov - it.radius * it.radius;
  float lo = std::min(comp(it.lo, axis), comp(it.hi, axis)), hi = std::max(comp(it.lo, axis), comp(it.hi, axis));
  bool found = false;
  if (a > 1e-12f) {
    float disc = b * b - 4 * a * c;
    if (disc >= 0) {
      float t = (-b + std::sqrt(disc)) / (2 * a);
      V3 p = r.at(t);
      float along = comp(p, axis);
      if (along >= lo && along <= hi) {
        V3 n = p - it.lo;
        n = n - axisVec(axis, comp(n, axis));
        found = true, h.z = t, h.p = p, h.n = normalize(n);
      }
    }
  }
  for (int e = 0; e < 2; ++e) {
    float end = e ? hi : lo, d = comp(r.d, axis);
    if (std::fabs(d) < 1e-9f) continue;
    float t = (end - comp(r.o, axis)) / d;
    V3 p = r.at(t);
    float pu = comp(p, u) - comp(it.lo, u), pv = comp(p, v) - comp(it.lo, v);
    if (pu * pu + pv * pv <= it.radius * it.radius && (!found || t > h.z)) {
      found = true, h.z = t, h.p = p, h.n = axisVec(axis, e ? 1.f : -1.f);
    }
  }
  return found;
}

bool hitPanel(const SceneItem& it, float sx, float sy, SceneHit& h) {
  int flat = it.lo.x == it.hi.x ? 0 : it.lo.y == it.hi.y ? 1 : 2;
  float z;
  if (!planeZ(sx, sy, flat, comp(it.lo, flat), z)) return false;
  V3 p = rayAt(sx, sy, z);
  for (int a = 0; a < 3; ++a) {
    if (a == flat) continue;
    float lo = std::min(comp(it.lo, a), comp(it.hi, a)), hi = std::max(comp(it.lo, a), comp(it.hi, a));
    if (comp(p, a) < lo || comp(p, a) > hi) return false;
  }
  // Facing the viewer: the side towards larger height along the ray.
  V3 q = rayAt(sx, sy, z + 1.f);
  h.z = z, h.p = p, h.n = axisVec(flat, comp(q, flat) > comp(p, flat) ? 1.f : -1.f);
  return true;
}

}  // namespace

void castScene(const std::vector<SceneItem>& items, float sx, float sy, std::vector<SceneHit>& hits) {
  hits.clear();
  for (size_t i = 0; i < items.size(); ++i) {
    const SceneItem& it = items[i];
    SceneHit h;
    bool ok = false;
    switch (it.kind) {
      case SceneItem::Box: ok = hitBox(it, sx, sy, h); break;
      case SceneItem::BarX: ok = hitBarX(it, sx, sy, h); break;
      case SceneItem::BarY: ok = hitBarThin(it, 1, sx, sy, h); break;
      case SceneItem::BarZ: ok = hitBarThin(it, 2, sx, sy, h); break;
      case SceneItem::Panel: ok = hitPanel(it, sx, sy, h); break;
    }
    if (!ok || h.z < -0.001f) continue;
    h.item = int(i);
    hits.push_back(h);
  }
  std::sort(hits.begin(), hits.end(), [](const SceneHit& a, const SceneHit& b) { return a.z > b.z; });
}

}  // namespace ag
