/*
 * Describes solids by signed distance and finds where viewing rays meet them. Shapes from the sdf
 * builders enter through add, whose computeBounds gives each the sphere by which traceRay discards
 * shapes the ray misses. traceRay then steps along the ray with eval, which merges the remaining
 * shapes in list order, and samples eval again around the hit for the normal and the occlusion.
 * Blend and sizes must be set before add, or the bounds won't match them.
 */
#include "core/Sdf.h"

#include <algorithm>
#include <cmath>

namespace ag {

GameRay gameRay(float sx, float sy, float xAround) {
  // x + (x - 643) * 0.001 * z = sx  and  y - 0.5 z = sy, with the shift frozen at xAround.
  float k = (xAround - 643.f) * 0.001f;
  // The parameter is height, so d is not of unit length: for xAround = 743, k is 0.1 and x falls
  // by 0.1 per unit of z.
  return {{sx, sy, 0.f}, {-k, 0.5f, 1.f}};
}

namespace {

// Equals the plain minimum once a and b differ by k or more; where they are equal the result dips
// by k / 4, which fills the seam.
float smin(float a, float b, float k) {
  float h = std::max(k - std::fabs(a - b), 0.f) / k;
  return std::min(a, b) - h * h * k * 0.25f;
}

}  // namespace

float SdfPrim::distance(const V3& p) const {
  float d;
  switch (kind) {
    case Sphere: d = length(p - a) - ra; break;
    case Ellipsoid: {
      V3 q = toLocal * (p - a);
      V3 s{q.x / radii.x, q.y / radii.y, q.z / radii.z};
      V3 s2{s.x / radii.x, s.y / radii.y, s.z / radii.z};
      float k0 = length(s), k1 = length(s2);
      // An estimate rather than the true distance; at the centre, where k1 vanishes, it falls back
      // to minus the smallest radius.
      d = k1 > 1e-6f ? k0 * (k0 - 1.f) / k1 : -std::min(radii.x, std::min(radii.y, radii.z));
      break;
    }
    default: {
      V3 pa = p - a, ba = b - a;
      float l2 = dot(ba, ba);
      // The clamp rounds off both ends, and coinciding ends give a sphere of radius ra. Halfway
      // between radii 2 and 4 the radius subtracted is 3.
      float h = l2 > 0 ? clamp01(dot(pa, ba) / l2) : 0.f;
      d = length(pa - ba * h) - (ra + (rb - ra) * h);
      break;
    }
  }
  // Taking the larger distance intersects the shape with the kept half-space.
  if (clipped) d = std::max(d, dot(p - clipAt, clipNormal) - clipOffset);
  return d;
}

void SdfPrim::computeBounds() {
  // smin lowers a distance by at most blend / 4, so the sphere grows by that plus a small margin.
  float grow = blend * 0.25f + 0.1f;
  switch (kind) {
    case Sphere: boundC = a, boundR = ra + grow; break;
    case Ellipsoid: boundC = a, boundR = std::max(radii.x, std::max(radii.y, radii.z)) + grow; break;
    default:
      boundC = (a + b) * 0.5f;
      boundR = length(b - a) * 0.5f + std::max(ra, rb) + grow;
      break;
  }
}

SdfPrim sdfSphere(V3 c, float r, uint8_t material, uint8_t part, float blend) {
  SdfPrim s;
  s.kind = SdfPrim::Sphere, s.a = c, s.ra = r, s.material = material, s.part = part, s.blend = blend;
  return s;
}

SdfPrim sdfEllipsoid(V3 c, const M3& axes, V3 radii, uint8_t material, uint8_t part, float blend) {
  SdfPrim s;
  // For orthonormal axes the transpose is the inverse, which takes world offsets into the
  // ellipsoid's frame.
  s.kind = SdfPrim::Ellipsoid, s.a = c, s.toLocal = axes.transposed(), s.radii = radii;
  s.material = material, s.part = part, s.blend = blend;
  return s;
}

SdfPrim sdfCone(V3 a, V3 b, float ra, float rb, uint8_t material, uint8_t part, float blend) {
  SdfPrim s;
  s.kind = SdfPrim::Cone, s.a = a, s.b = b, s.ra = ra, s.rb = rb, s.material = material, s.part = part;
  s.blend = blend;
  return s;
}

float SdfModel::eval(const V3& p, const int* active, int count, int* nearest) const {
  float d = 1e9f, best = 1e9f;
  int who = -1;
  for (int i = 0; i < count; ++i) {
    const SdfPrim& s = prims[size_t(active[i])];
    float di = s.distance(p);
    // The nearest shape is judged on its own distance, before blending, so a hit in a blended seam
    // still gets one definite material and part.
    if (di < best) best = di, who = active[i];
    d = (s.blend > 0 && d < 1e8f) ? smin(d, di, s.blend) : std::min(d, di);
  }
  if (nearest) *nearest = who;
  return d;
}

SdfHit SdfModel::trace(float sx, float sy) const {
  const float top = 140.f;
  // Starting y is raised by half the height, and y and z then fall in the ratio 1 to 2, so y - 0.5
  // * z stays sy along the whole ray.
  return traceRay(V3{sx, sy + 0.5f * top, top}, normalize(V3{0.f, -0.5f, -1.f}));
}

SdfHit SdfModel::traceRay(const V3& o, const V3& dir) const {
  SdfHit hit;
  int active[96];
  int count = 0;
  float s0 = 1e9f, s1 = -1e9f;
  for (size_t i = 0; i < prims.size() && count < 96; ++i) {
    V3 oc = o - prims[i].boundC;
    float b = dot(oc, dir), c = dot(oc, oc) - prims[i].boundR * prims[i].boundR;
    float h = b * b - c;
    if (h < 0) continue;
    h = std::sqrt(h);
    // Indices are kept in list order because blending depends on which shapes came before.
    active[count++] = int(i);
    s0 = std::min(s0, -b - h);
    s1 = std::max(s1, -b + h);
  }
  if (!count) return hit;
  // Skips the empty space before the first bounding sphere, but never starts behind the origin.
  float s = std::max(0.f, s0);
  int who = -1;
  bool found = false;
  for (int step = 0; step < 200 && s <= s1; ++step) {
    float d = eval(o + dir * s, active, count, &who);
    if (d < 0.004f) {
      found = true;
      break;
    }
    // Steps fall short of the reported distance, since ellipsoid and blended distances are not
    // exact and a full step could jump through the surface.
    s += std::max(d * 0.8f, 0.002f);
  }
  if (!found) return hit;
  hit.hit = true;
  hit.depth = s;
  hit.p = o + dir * s;
  hit.material = prims[size_t(who)].material;
  hit.part = prims[size_t(who)].part;
  // Normal from four samples on a tetrahedron.
  const float e = 0.03f;
  const V3 k0{1, -1, -1}, k1{-1, -1, 1}, k2{-1, 1, -1}, k3{1, 1, 1};
  // The four offsets sum to zero, so the constant part of the distance cancels and the gradient
  // direction remains; normalize removes its scale.
  V3 n = k0 * eval(hit.p + k0 * e, active, count, nullptr) + k1 * eval(hit.p + k1 * e, active, count, nullptr) +
         k2 * eval(hit.p + k2 * e, active, count, nullptr) + k3 * eval(hit.p + k3 * e, active, count, nullptr);
  hit.n = normalize(n);
  // Creases: how much the model closes in along the normal.
  float occ = 0;
  const float hs[3] = {0.8f, 1.8f, 3.2f}, ws[3] = {0.45f, 0.35f, 0.2f};
  for (int i = 0; i < 3; ++i) {
    // Over an open flat surface d equals hs[i] and adds nothing. If d is only 0.9 at 1.8, the
    // sample adds 0.35 * 0.5 = 0.175.
    float d = eval(hit.p + hit.n * hs[i], active, count, nullptr);
    occ += ws[i] * std::max(0.f, hs[i] - d) / hs[i];
  }
  hit.occlusion = clamp01(1.f - occ);
  return hit;
}

void SdfModel::screenBounds(float& x0, float& y0, float& x1, float& y1) const {
  x0 = y0 = 1e9f, x1 = y1 = -1e9f;
  for (const auto& s : prims) {
    float sx = s.boundC.x, sy = s.boundC.y - 0.5f * s.boundC.z;
    // On screen y - 0.5 * z of a sphere reaches radius * sqrt(1.25), here rounded up. Without
    // shapes the bounds stay inverted, x0 > x1.
    float ry = s.boundR * 1.1181f;
    x0 = std::min(x0, sx - s.boundR), x1 = std::max(x1, sx + s.boundR);
    y0 = std::min(y0, sy - ry), y1 = std::max(y1, sy + ry);
  }
}

float SdfModel::lowestZ(uint8_t material) const {
  // Returned unchanged when no shape has the material.
  float z = 1e9f;
  for (const auto& s : prims) {
    if (material && s.material != material) continue;
    float lo;
    switch (s.kind) {
      case SdfPrim::Sphere: lo = s.a.z - s.ra; break;
      case SdfPrim::Ellipsoid: {
        // The axes are the rows of toLocal; the z extent is the length of (r_i * axis_i.z).
        float ex = s.toLocal.c[2].x * s.radii.x, ey = s.toLocal.c[2].y * s.radii.y, ez = s.toLocal.c[2].z * s.radii.z;
        lo = s.a.z - std::sqrt(ex * ex + ey * ey + ez * ez);
        break;
      }
      default: lo = std::min(s.a.z - s.ra, s.b.z - s.rb); break;
    }
    z = std::min(z, lo);
  }
  return z;
}

void SdfModel::translate(const V3& by) {
  for (auto& s : prims) {
    // Clip point and bounding centre move along, so neither the clip offset nor the bounds need
    // recomputing.
    s.a += by, s.b += by, s.clipAt += by, s.boundC += by;
  }
}

}  // namespace ag
