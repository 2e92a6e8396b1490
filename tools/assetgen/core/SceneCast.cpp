#include "SceneCast.h"

#include <algorithm>
#include <cmath>

namespace ag {

namespace {

float comp(const V3& v, int a) { return a == 0 ? v.x : a == 1 ? v.y : v.z; }
V3 axisVec(int a, float s) { return {a == 0 ? s : 0.f, a == 1 ? s : 0.f, a == 2 ? s : 0.f}; }

// Visible surface of a box: the point where the ray leaves it towards the viewer.
bool hitBox(const SceneItem& it, const GameRay& r, SceneHit& h) {
  float t0 = -1e9f, t1 = 1e9f;
  int exitAxis = -1;
  float exitSign = 0;
  for (int a = 0; a < 3; ++a) {
    float o = comp(r.o, a), d = comp(r.d, a), lo = comp(it.lo, a), hi = comp(it.hi, a);
    if (std::fabs(d) < 1e-9f) {
      if (o < lo || o > hi) return false;
      continue;
    }
    float ta = (lo - o) / d, tb = (hi - o) / d;
    float sa = -1, sb = 1;  // outward normal sign at lo / hi
    if (ta > tb) std::swap(ta, tb), std::swap(sa, sb);
    t0 = std::max(t0, ta);
    if (tb < t1) t1 = tb, exitAxis = a, exitSign = sb;
  }
  if (t0 > t1 || exitAxis < 0) return false;
  h.z = t1, h.p = r.at(t1), h.n = axisVec(exitAxis, exitSign);
  return true;
}

bool hitBar(const SceneItem& it, int axis, const GameRay& r, SceneHit& h) {
  int u = (axis + 1) % 3, v = (axis + 2) % 3;
  float ou = comp(r.o, u) - comp(it.lo, u), ov = comp(r.o, v) - comp(it.lo, v);
  float du = comp(r.d, u), dv = comp(r.d, v);
  float a = du * du + dv * dv, b = 2 * (ou * du + ov * dv), c = ou * ou + ov * ov - it.radius * it.radius;
  float lo = std::min(comp(it.lo, axis), comp(it.hi, axis)), hi = std::max(comp(it.lo, axis), comp(it.hi, axis));
  bool found = false;
  float best = -1e9f;
  V3 bestN;
  if (a > 1e-12f) {
    float disc = b * b - 4 * a * c;
    if (disc >= 0) {
      float t = (-b + std::sqrt(disc)) / (2 * a);
      V3 p = r.at(t);
      float along = comp(p, axis);
      if (along >= lo && along <= hi) {
        V3 n = p - it.lo;
        n = n - axisVec(axis, comp(n, axis));
        found = true, best = t, bestN = normalize(n);
      }
    }
  }
  // The flat ends.
  for (int e = 0; e < 2; ++e) {
    float end = e ? hi : lo, d = comp(r.d, axis);
    if (std::fabs(d) < 1e-9f) continue;
    float t = (end - comp(r.o, axis)) / d;
    V3 p = r.at(t);
    float pu = comp(p, u) - comp(it.lo, u), pv = comp(p, v) - comp(it.lo, v);
    if (pu * pu + pv * pv <= it.radius * it.radius && t > best) found = true, best = t, bestN = axisVec(axis, e ? 1.f : -1.f);
  }
  if (!found) return false;
  h.z = best, h.p = r.at(best), h.n = bestN;
  return true;
}

bool hitPanel(const SceneItem& it, const GameRay& r, SceneHit& h) {
  int flat = it.lo.x == it.hi.x ? 0 : it.lo.y == it.hi.y ? 1 : 2;
  float d = comp(r.d, flat);
  if (std::fabs(d) < 1e-9f) return false;
  float t = (comp(it.lo, flat) - comp(r.o, flat)) / d;
  V3 p = r.at(t);
  for (int a = 0; a < 3; ++a) {
    if (a == flat) continue;
    float lo = std::min(comp(it.lo, a), comp(it.hi, a)), hi = std::max(comp(it.lo, a), comp(it.hi, a));
    if (comp(p, a) < lo || comp(p, a) > hi) return false;
  }
  h.z = t, h.p = p, h.n = axisVec(flat, d > 0 ? 1.f : -1.f);
  return true;
}

}  // namespace

void castScene(const std::vector<SceneItem>& items, float sx, float sy, std::vector<SceneHit>& hits) {
  hits.clear();
  for (size_t i = 0; i < items.size(); ++i) {
    const SceneItem& it = items[i];
    GameRay r = gameRay(sx, sy, (it.lo.x + it.hi.x) * 0.5f);
    SceneHit h;
    bool ok = false;
    switch (it.kind) {
      case SceneItem::Box: ok = hitBox(it, r, h); break;
      case SceneItem::BarX: ok = hitBar(it, 0, r, h); break;
      case SceneItem::BarY: ok = hitBar(it, 1, r, h); break;
      case SceneItem::BarZ: ok = hitBar(it, 2, r, h); break;
      case SceneItem::Panel: ok = hitPanel(it, r, h); break;
    }
    if (!ok || h.z < -0.001f) continue;
    h.item = int(i);
    hits.push_back(h);
  }
  std::sort(hits.begin(), hits.end(), [](const SceneHit& a, const SceneHit& b) { return a.z > b.z; });
}

}  // namespace ag
