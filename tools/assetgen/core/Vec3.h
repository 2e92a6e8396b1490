#pragma once
// Small 3D vector and rotation types for the data tool's ray casting.
// World axes as the match uses them: x to the right, y down the screen, z up from the ground.
#include <algorithm>
#include <cmath>

namespace ag {

struct V3 {
  float x = 0, y = 0, z = 0;
  constexpr V3() = default;
  constexpr V3(float x, float y, float z) : x(x), y(y), z(z) {}
  V3 operator+(const V3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  V3 operator-(const V3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  V3 operator-() const { return {-x, -y, -z}; }
  V3 operator*(float k) const { return {x * k, y * k, z * k}; }
  V3 operator/(float k) const { return {x / k, y / k, z / k}; }
  V3& operator+=(const V3& o) { return *this = *this + o; }
  V3& operator-=(const V3& o) { return *this = *this - o; }
};

inline float dot(const V3& a, const V3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline V3 cross(const V3& a, const V3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(const V3& a) { return std::sqrt(dot(a, a)); }
inline V3 normalize(const V3& a) {
  float l = length(a);
  return l > 0 ? a / l : V3{0, 0, 1};
}
inline V3 mix(const V3& a, const V3& b, float t) { return a + (b - a) * t; }

inline float radians(float deg) { return deg * 0.017453292f; }
inline float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
inline float smoothstep(float e0, float e1, float v) {
  float t = clamp01((v - e0) / (e1 - e0));
  return t * t * (3.f - 2.f * t);
}

// A rotation (or any linear map) as three columns: the images of the x, y and z axes.
struct M3 {
  V3 c[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  V3 operator*(const V3& v) const { return c[0] * v.x + c[1] * v.y + c[2] * v.z; }
  M3 operator*(const M3& o) const {
    M3 r;
    for (int i = 0; i < 3; ++i) r.c[i] = *this * o.c[i];
    return r;
  }
  // For a rotation, the inverse.
  M3 transposed() const {
    M3 r;
    r.c[0] = {c[0].x, c[1].x, c[2].x};
    r.c[1] = {c[0].y, c[1].y, c[2].y};
    r.c[2] = {c[0].z, c[1].z, c[2].z};
    return r;
  }
  // Rotation by `deg` degrees about a unit axis (right-handed in x, y, z).
  static M3 axisAngle(const V3& axis, float deg) {
    float a = radians(deg), s = std::sin(a), k = 1.f - std::cos(a);
    V3 n = normalize(axis);
    M3 r;
    for (int i = 0; i < 3; ++i) {
      V3 e{i == 0 ? 1.f : 0.f, i == 1 ? 1.f : 0.f, i == 2 ? 1.f : 0.f};
      // Rodrigues: v cos + (n x v) sin + n (n . v)(1 - cos)
      r.c[i] = e * (1.f - k) + cross(n, e) * s + n * (dot(n, e) * k);
    }
    return r;
  }
};

}  // namespace ag
