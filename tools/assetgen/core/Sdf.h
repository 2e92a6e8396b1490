#pragma once
// Solid shapes as signed distance functions, blended into one model, and rays cast through it
// in the match's projection: a world point (x, y, z) shows on screen at
//   (x + (x - 643) * 0.001 * z, y - 0.5 * z).
#include <cstdint>
#include <vector>

#include "core/Vec3.h"

namespace ag {

// The line of world points that show on the screen point (sx, sy): p(z) = o + d * z. The
// sideways shift of the projection is taken as constant around `xAround`, which is exact
// for planes of constant x and off by well under a pixel for small objects.
struct GameRay {
  V3 o, d;
  V3 at(float z) const { return o + d * z; }
};
GameRay gameRay(float sx, float sy, float xAround = 643.f);
// Where a world point shows on the screen.
inline float screenX(const V3& p) { return p.x + (p.x - 643.f) * 0.001f * p.z; }
inline float screenY(const V3& p) { return p.y - 0.5f * p.z; }

struct SdfPrim {
  enum Kind : uint8_t { Sphere, Ellipsoid, Cone };
  Kind kind = Sphere;
  V3 a, b;               // centre, or the two ends of a cone
  float ra = 1, rb = 1;  // radius, or the radii at the two ends of a cone
  V3 radii{1, 1, 1};     // ellipsoid radii along its own axes
  M3 toLocal;            // world to ellipsoid axes
  bool clipped = false;  // keeps only the side where dot(p - clipAt, clipNormal) <= clipOffset
  V3 clipAt, clipNormal;
  float clipOffset = 0;
  float blend = 0;  // smooth-union radius with the shapes before it
  uint8_t material = 0;
  uint8_t part = 0;  // which body part (contour lines are drawn between parts)
  V3 boundC;         // bounding sphere
  float boundR = 0;

  float distance(const V3& p) const;
  void computeBounds();
};

SdfPrim sdfSphere(V3 c, float r, uint8_t material, uint8_t part, float blend = 0);
// An ellipsoid with its radii along the columns of `axes` (orthonormal).
SdfPrim sdfEllipsoid(V3 c, const M3& axes, V3 radii, uint8_t material, uint8_t part, float blend = 0);
// A capsule whose radius runs linearly from ra at `a` to rb at `b`.
SdfPrim sdfCone(V3 a, V3 b, float ra, float rb, uint8_t material, uint8_t part, float blend = 0);

struct SdfHit {
  bool hit = false;
  float depth = 0;  // distance along the viewing direction from the top of the scene
  V3 p, n;          // point and unit normal
  uint8_t material = 0, part = 0;
  float occlusion = 1;  // 1 open, towards 0 in creases
};

class SdfModel {
 public:
  std::vector<SdfPrim> prims;

  void add(SdfPrim p) {
    p.computeBounds();
    prims.push_back(p);
  }
  // Distance to the model over the given primitives (indices), and the nearest one.
  float eval(const V3& p, const int* active, int count, int* nearest) const;
  // Casts the ray of screen point (sx, sy) (projection without sideways shift) from above.
  SdfHit trace(float sx, float sy) const;
  // Casts any ray (unit direction) from o.
  SdfHit traceRay(const V3& o, const V3& dir) const;
  // Screen-space bounds of the whole model (conservative).
  void screenBounds(float& x0, float& y0, float& x1, float& y1) const;
  // Lowest z of the model's bounding spheres that belong to the given material (or all
  // materials when material is 0), measured on the shapes themselves.
  float lowestZ(uint8_t material = 0) const;
  void translate(const V3& by);
};

}  // namespace ag
