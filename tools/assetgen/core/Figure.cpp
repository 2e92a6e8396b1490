#include "core/Figure.h"

#include <algorithm>
#include <cmath>

namespace ag {

namespace {

const V3 kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1}, kDown{0, 0, -1};

// Body parts, for the contour lines between overlapping parts.
enum Part : uint8_t { kTorso = 1, kHead, kArmL, kArmR, kLegL, kLegR, kBallPart };

struct Frame {
  V3 o;
  M3 r;
  V3 at(float x, float y, float z) const { return o + r * V3{x, y, z}; }
};

// Directions of a limb's two segments and the axis its middle joint turns about, in the
// parent's axes.
void limb(const Limb& l, bool right, bool leg, V3& upper, V3& lower, V3& hinge) {
  M3 base = M3::axisAngle(kX, l.swing) * M3::axisAngle(kY, right ? -l.spread : l.spread);
  upper = base * kDown;
  hinge = base * kX;
  hinge = M3::axisAngle(upper, right ? l.twist : -l.twist) * hinge;
  lower = M3::axisAngle(hinge, leg ? -l.bend : l.bend) * upper;
}

M3 axesFrom(const V3& fwd, const V3& upHint) {
  V3 y = normalize(fwd);
  V3 z = normalize(upHint - y * dot(upHint, y));
  M3 m;
  m.c[0] = cross(y, z), m.c[1] = y, m.c[2] = z;
  return m;
}

// The whole body, the upper body on the hips and the head on the upper body, as posed.
struct Skeleton {
  Frame body, chest, head;
};

Skeleton posedSkeleton(const Pose& pose, float s) {
  Frame body{{0, 0, 0},
             M3::axisAngle(kZ, pose.turn) * M3::axisAngle(kX, -pose.lean) * M3::axisAngle(kY, pose.roll) *
                 M3::axisAngle(kZ, pose.spin)};
  Frame chest{body.at(0, 0, 1.8f * s), body.r * M3::axisAngle(kX, -pose.spineLean) *
                                           M3::axisAngle(kZ, pose.spineTwist) * M3::axisAngle(kY, pose.spineRoll)};
  Frame head{chest.at(0, 0.6f * s, 17.6f * s),
             chest.r * M3::axisAngle(kX, -pose.headLean) * M3::axisAngle(kZ, pose.headTurn)};
  return {body, chest, head};
}

// The hips in the shorts, the upper body in two parts and the neck.
void addTorso(SdfModel& m, const Skeleton& sk, float s) {
  const Frame &body = sk.body, &chest = sk.chest;
  m.add(sdfEllipsoid(body.at(0, -0.3f * s, 0.4f * s), body.r, V3{6.0f, 4.3f, 4.4f} * s, kMatShorts, kTorso));
  m.add(sdfEllipsoid(chest.at(0, 0.1f * s, 4.2f * s), chest.r, V3{5.0f, 3.7f, 5.2f} * s, kMatShirt, kTorso, 2.0f * s));
  m.add(sdfEllipsoid(chest.at(0, 0.2f * s, 10.8f * s), chest.r, V3{6.3f, 4.1f, 5.8f} * s, kMatShirt, kTorso, 2.5f * s));
  m.add(sdfCone(chest.at(0, 0.3f * s, 14.0f * s), chest.at(0, 0.6f * s, 17.8f * s), 1.95f * s, 1.8f * s, kMatSkin,
                kTorso, 1.0f * s));
}

// The head with its hair (a slightly larger shell behind the face) and the nose.
void addHead(SdfModel& m, const Frame& head, float s) {
  V3 headC = head.at(0, 0.5f * s, 4.0f * s);
  m.add(sdfEllipsoid(headC, head.r, V3{4.0f, 4.2f, 4.5f} * s, kMatSkin, kHead, 1.2f * s));
  SdfPrim hair = sdfEllipsoid(head.at(0, -0.35f * s, 4.6f * s), head.r, V3{4.4f, 4.55f, 4.45f} * s, kMatHair, kHead);
  hair.clipped = true, hair.clipAt = headC, hair.clipNormal = head.r * normalize(V3{0, 1.f, -0.3f});
  hair.clipOffset = 1.3f * s;
  m.add(hair);
  m.add(sdfSphere(head.at(0, 4.55f * s, 3.5f * s), 0.75f * s, kMatSkin, kHead, 0.5f * s));
}

// One arm's shoulder, elbow and wrist (world), and the directions of its two segments.
struct ArmJoints {
  V3 shoulder, elbow, wrist, upper, lower;
  uint8_t part;
};

ArmJoints armJoints(const Limb& arm, int k, const Frame& chest, float s) {
  float sg = k == 0 ? -1.f : 1.f;
  ArmJoints a;
  a.part = k == 0 ? kArmL : kArmR;
  V3 hinge;
  limb(arm, k == 1, false, a.upper, a.lower, hinge);
  a.upper = chest.r * a.upper, a.lower = chest.r * a.lower;
  a.shoulder = chest.at(sg * 6.0f * s, 0, 13.4f * s);
  a.elbow = a.shoulder + a.upper * (9.0f * s), a.wrist = a.elbow + a.lower * (8.2f * s);
  return a;
}

// A keeper's arm: the long sleeve down to the wrist and a big glove. Returns the hand.
V3 addKeeperArm(SdfModel& m, const ArmJoints& a, float s) {
  m.add(sdfCone(a.shoulder, a.elbow, 2.45f * s, 2.15f * s, kMatSleeve, a.part, 0.6f * s));
  m.add(sdfCone(a.elbow, a.wrist, 2.1f * s, 1.85f * s, kMatSleeve, a.part, 0.8f * s));
  V3 hand = a.wrist + a.lower * (1.6f * s);
  m.add(sdfSphere(hand, 2.5f * s, kMatGloves, a.part, 0.8f * s));
  return hand;
}

// A field player's arm: bare, with a short sleeve over the top of the upper arm. Returns the hand.
V3 addFieldPlayerArm(SdfModel& m, const ArmJoints& a, float s) {
  m.add(sdfCone(a.shoulder, a.elbow, 2.1f * s, 1.8f * s, kMatSkin, a.part, 0.6f * s));
  m.add(sdfCone(a.shoulder, a.shoulder + a.upper * (4.5f * s), 2.55f * s, 2.35f * s, kMatSleeve, a.part, 0.6f * s));
  m.add(sdfCone(a.elbow, a.wrist, 1.75f * s, 1.4f * s, kMatSkin, a.part, 0.8f * s));
  V3 hand = a.wrist + a.lower * (1.3f * s);
  m.add(sdfSphere(hand, 1.75f * s, kMatSkin, a.part, 0.6f * s));
  return hand;
}

// Both arms, each with its shoulder (part of the torso, so no contour line there); `hands` gets
// where the hands are.
void addArms(SdfModel& m, const Pose& pose, bool keeper, const Frame& chest, float s, V3 hands[2]) {
  for (int k = 0; k < 2; ++k) {
    ArmJoints a = armJoints(pose.arm[k], k, chest, s);
    m.add(sdfSphere(a.shoulder, 2.45f * s, kMatSleeve, kTorso, 1.6f * s));
    hands[k] = keeper ? addKeeperArm(m, a, s) : addFieldPlayerArm(m, a, s);
  }
}

// One leg ([0] left, [1] right) from the hip: the leg of the shorts, thigh, knee, sock and boot.
void addLeg(SdfModel& m, const Pose& pose, int k, const Frame& body, float s) {
  float sg = k == 0 ? -1.f : 1.f;
  uint8_t part = k == 0 ? kLegL : kLegR;
  V3 u, lo, hinge;
  limb(pose.leg[k], k == 1, true, u, lo, hinge);
  V3 footLocal = M3::axisAngle(hinge, 90.f - pose.toe[k]) * lo;
  u = body.r * u, lo = body.r * lo;
  V3 foot = body.r * footLocal;
  V3 hip = body.at(sg * 3.1f * s, 0, -1.0f * s);
  V3 knee = hip + u * (13.4f * s), ankle = knee + lo * (13.0f * s);
  m.add(sdfCone(hip, hip + u * (5.6f * s), 3.4f * s, 3.25f * s, kMatShorts, part, 1.2f * s));
  m.add(sdfCone(hip, knee, 2.85f * s, 2.25f * s, kMatSkin, part, 0.8f * s));
  m.add(sdfSphere(knee, 2.3f * s, kMatSkin, part, 0.5f * s));
  m.add(sdfCone(knee, ankle, 2.2f * s, 1.55f * s, kMatSocks, part, 0.6f * s));
  V3 bootC = ankle + foot * (1.7f * s) + lo * (0.7f * s);
  m.add(sdfEllipsoid(bootC, axesFrom(foot, -lo), V3{1.95f, 3.5f, 1.65f} * s, kMatBoots, part, 0.8f * s));
}

void addLegs(SdfModel& m, const Pose& pose, const Frame& body, float s) {
  for (int k = 0; k < 2; ++k) addLeg(m, pose, k, body, s);
}

// The ball held between the hands, a little higher along the upper body.
void addHeldBall(FigureModel& out, const V3 hands[2], const M3& chestAxes, float s) {
  out.ballRadius = 5.4f * s;
  V3 mid = (hands[0] + hands[1]) * 0.5f;
  out.ballCentre = mid + chestAxes * V3{0, 0, 0.6f * s};
  out.model.add(sdfSphere(out.ballCentre, out.ballRadius, kMatBall, kBallPart));
}

// Turns the figure to the facing: its forward is (fx, fy), its right (-fy, fx).
void turnToFacing(FigureModel& out, float fx, float fy) {
  M3 w;
  w.c[0] = {-fy, fx, 0}, w.c[1] = {fx, fy, 0}, w.c[2] = kZ;
  M3 wt = w.transposed();
  for (auto& p : out.model.prims) {
    p.a = w * p.a, p.b = w * p.b, p.clipAt = w * p.clipAt, p.clipNormal = w * p.clipNormal;
    p.toLocal = p.toLocal * wt;
    p.computeBounds();
  }
  out.chestOrigin = w * out.chestOrigin;
  out.chestAxes = w * out.chestAxes;
  out.ballCentre = w * out.ballCentre;
}

// Puts the figure on the ground, then lifts it and moves it along its facing (and, for a
// figure that stands between its feet, under the anchor).
void placeOnGround(FigureModel& out, const Pose& pose, float fx, float fy) {
  SdfModel& m = out.model;
  float low = pose.ground == Pose::OnFeet ? m.lowestZ(kMatBoots) : m.lowestZ();
  V3 move = V3{fx, fy, 0} * pose.forward + V3{-fy, fx, 0} * pose.side + V3{0, 0, pose.lift - low};
  if (pose.feetAtAnchor) {
    V3 feet;
    int n = 0;
    for (const auto& p : m.prims)
      if (p.material == kMatBoots) feet += p.a, ++n;
    if (n) move -= V3{feet.x / n, feet.y / n, 0};
  }
  m.translate(move);
  out.chestOrigin += move;
  out.ballCentre += move;
}

}  // namespace

V3 artLight() { return normalize(V3{-0.55f, -0.3f, 0.8f}); }

V3 rgbHex(uint32_t rgb) { return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f}; }

FigureModel buildFigure(const Pose& pose, const BodyBuild& build, float fx, float fy) {
  FigureModel out;
  const float s = build.scale;
  Skeleton sk = posedSkeleton(pose, s);
  addTorso(out.model, sk, s);
  addHead(out.model, sk.head, s);
  V3 hands[2];
  addArms(out.model, pose, build.keeper, sk.chest, s, hands);
  addLegs(out.model, pose, sk.body, s);
  if (pose.ball) addHeldBall(out, hands, sk.chest.r, s);
  out.chestOrigin = sk.chest.o;
  out.chestAxes = sk.chest.r;
  turnToFacing(out, fx, fy);
  placeOnGround(out, pose, fx, fy);
  return out;
}

float ballPatch(const V3& dir) {
  // Twelve dark pentagons at the corners of an icosahedron.
  static const V3* centres = [] {
    static V3 c[12];
    const float g = 1.618034f;
    int n = 0;
    for (int a = -1; a <= 1; a += 2)
      for (int b = -1; b <= 1; b += 2) {
        c[n++] = normalize(V3{0, float(a), b * g});
        c[n++] = normalize(V3{float(a), b * g, 0});
        c[n++] = normalize(V3{b * g, 0, float(a)});
      }
    return c;
  }();
  float best = 0;
  for (int i = 0; i < 12; ++i) {
    const V3& c = centres[i];
    float cosang = dot(dir, c);
    if (cosang < 0.8f) continue;
    // A rounded pentagon: its radius swings with the angle around the centre.
    V3 ref = std::fabs(c.z) < 0.9f ? kZ : kX;
    V3 e1 = normalize(cross(ref, c)), e2 = cross(c, e1);
    V3 q = dir - c * cosang;
    float ang = std::atan2(dot(q, e2), dot(q, e1));
    float radius = 0.41f * (0.93f + 0.07f * std::cos(5.f * ang));
    float d = std::acos(std::min(1.f, cosang));
    best = std::max(best, 1.f - smoothstep(radius - 0.08f, radius + 0.08f, d));
  }
  return best;
}

FigureBuffer renderFigure(const FigureModel& fig, int cellW, int cellH, float anchorX, float anchorY, int ss) {
  FigureBuffer buf;
  buf.w = cellW * ss, buf.h = cellH * ss, buf.ss = ss;
  buf.s.assign(size_t(buf.w) * size_t(buf.h), FigureSample{});
  std::vector<float> depth(buf.s.size(), 0.f);
  std::vector<uint8_t> part(buf.s.size(), 0);

  float bx0, by0, bx1, by1;
  fig.model.screenBounds(bx0, by0, bx1, by1);
  int i0 = std::max(0, int(std::floor((anchorX + bx0) * ss)) - 1),
      i1 = std::min(buf.w - 1, int(std::ceil((anchorX + bx1) * ss)) + 1);
  int j0 = std::max(0, int(std::floor((anchorY + by0) * ss)) - 1),
      j1 = std::min(buf.h - 1, int(std::ceil((anchorY + by1) * ss)) + 1);
  const V3 light = artLight();
  const M3 toChest = fig.chestAxes.transposed();

  for (int j = j0; j <= j1; ++j)
    for (int i = i0; i <= i1; ++i) {
      float sx = (i + 0.5f) / ss - anchorX, sy = (j + 0.5f) / ss - anchorY;
      SdfHit h = fig.model.trace(sx, sy);
      if (!h.hit) continue;
      size_t k = size_t(j) * size_t(buf.w) + size_t(i);
      FigureSample& o = buf.s[k];
      o.material = h.material;
      o.light = dot(h.n, light);
      o.occlusion = h.occlusion;
      if (h.material == kMatShirt || h.material == kMatSleeve) {
        V3 q = toChest * (h.p - fig.chestOrigin);
        o.around = std::atan2(q.y, q.x) / 6.2831853f + 0.5f;
        o.height = q.z;
      }
      if (h.material == kMatBall && fig.ballRadius > 0) {
        V3 d = normalize(h.p - fig.ballCentre);
        if (ballPatch(d) > 0.5f) o.material = kMatBallPatch;
      }
      depth[k] = h.depth;
      part[k] = h.part;
    }

  // Contour lines on the far side of an edge where one body part passes over another.
  const float jump = 2.2f;
  for (int j = j0; j <= j1; ++j)
    for (int i = i0; i <= i1; ++i) {
      size_t k = size_t(j) * size_t(buf.w) + size_t(i);
      if (!buf.s[k].material) continue;
      bool edge = false;
      for (int r = 1; r <= 2 && !edge; ++r) {
        const int nx[4] = {i - r, i + r, i, i}, ny[4] = {j, j, j - r, j + r};
        for (int q = 0; q < 4 && !edge; ++q) {
          if (nx[q] < 0 || ny[q] < 0 || nx[q] >= buf.w || ny[q] >= buf.h) continue;
          size_t n = size_t(ny[q]) * size_t(buf.w) + size_t(nx[q]);
          if (buf.s[n].material && part[n] != part[k] && depth[n] < depth[k] - jump) edge = true;
        }
      }
      buf.s[k].contour = edge;
    }
  return buf;
}

namespace {

V3 mul(const V3& a, const V3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

V3 shade(const V3& base, float light, float occlusion) {
  float band = 0.5f * smoothstep(-0.3f, 0.0f, light) + 0.5f * smoothstep(0.5f, 0.72f, light);
  V3 dark = mul(base, V3{0.5f, 0.53f, 0.68f});
  V3 lite = base + (V3{1, 1, 1} - base) * 0.28f;
  V3 c = band < 0.5f ? mix(dark, base, band * 2.f) : mix(base, lite, band * 2.f - 1.f);
  return c * (0.62f + 0.38f * occlusion);
}

}  // namespace

Canvas colourFigure(const FigureBuffer& buf, const Kit& kit) {
  Canvas big(buf.w, buf.h);
  const V3 ballWhite{0.96f, 0.96f, 0.93f}, ballDark{0.13f, 0.14f, 0.18f};
  for (int j = 0; j < buf.h; ++j)
    for (int i = 0; i < buf.w; ++i) {
      const FigureSample& s = buf.at(i, j);
      if (!s.material) continue;
      V3 base;
      switch (s.material) {
        case kMatSkin: base = kit.skin; break;
        case kMatHair: base = kit.hair; break;
        case kMatShirt:
          base = kit.shirt;
          // Six stripes round the body, one down the middle of the chest.
          if (kit.pattern == Kit::Stripes && std::fmod(s.around * 6.f - 0.25f + 100.f, 1.f) < 0.5f) base = kit.trim;
          if (kit.pattern == Kit::Hoops && std::fmod((s.height + 1.5f) / 7.f + 100.f, 1.f) < 0.5f) base = kit.trim;
          break;
        case kMatSleeve: base = kit.shirt; break;
        case kMatShorts: base = kit.shorts; break;
        case kMatSocks: base = kit.socks; break;
        case kMatBoots: base = kit.boots; break;
        case kMatGloves: base = kit.gloves; break;
        case kMatBall: base = ballWhite; break;
        default: base = ballDark; break;
      }
      V3 c = shade(base, s.light, s.occlusion);
      if (s.contour) c = c * 0.5f;
      big.at(i, j) = Color::rgb(clamp01(c.x), clamp01(c.y), clamp01(c.z));
    }
  Canvas small = big.downsample(buf.ss);
  addOutline(small);
  return small;
}

void addOutline(Canvas& c, float strength) {
  Canvas out = c;
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      float a = 0, wsum = 0;
      V3 col;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          if ((!dx && !dy) || !c.inside(x + dx, y + dy)) continue;
          const Color& n = c.at(x + dx, y + dy);
          float w = (dx && dy) ? 0.6f : 1.f;
          a = std::max(a, n.a * w);
          if (n.a > 0) col += V3{n.r, n.g, n.b} * w, wsum += n.a * w;
        }
      const Color& p = c.at(x, y);
      if (a <= p.a || wsum <= 0) continue;
      V3 edge = col / wsum * 0.28f;
      float oa = (a - p.a) * strength;
      Color q = Color::rgb(edge.x, edge.y, edge.z, oa);
      out.at(x, y) = p + q * (1.f - p.a);
    }
  c = out;
}

}  // namespace ag
