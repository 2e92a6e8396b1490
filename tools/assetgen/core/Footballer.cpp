#include "core/Footballer.h"

#include <algorithm>
#include <cmath>

#include "layout/Players.h"

namespace ag {
namespace {

using layout::KeeperCell;

const float kPi = 3.14159265f;

// Facing directions of the match: down, down-left, left, up-left, up, up-right, right, down-right.
void facingVector(int f, float& fx, float& fy) {
  static const float d = 0.70710677f;
  static const float v[8][2] = {{0, 1}, {-d, d}, {-1, 0}, {-d, -d}, {0, -1}, {d, -d}, {1, 0}, {d, d}};
  fx = v[f][0], fy = v[f][1];
}

Limb L(float swing, float spread = 0, float bend = 0, float twist = 0) { return {swing, spread, bend, twist}; }

// ---- Field player poses, by sheet column ----

Pose runPose(int frame) {
  float ph = 2.f * kPi * frame / 8.f, s = std::sin(ph);
  Pose p;
  p.spineLean = 7, p.headLean = -13;
  p.spineTwist = -9 * s;
  for (int k = 0; k < 2; ++k) {
    float side = k == 0 ? s : -s;  // > 0 while this leg is ahead
    float behind = std::max(0.f, -side);
    p.leg[k] = L(side > 0 ? 36 * side : 24 * side, 2, 6 + 48 * std::pow(behind, 0.8f));
    p.toe[k] = 20 * behind;
    // Arms against the legs: forearm level when the arm is forward, bent more behind.
    float armAhead = -side;
    p.arm[k] = L(35 * armAhead, 12, 80 - 22 * armAhead, 10);
  }
  p.lift = 1.2f * std::fabs(s);
  return p;
}

Pose playerPose(int column) {
  Pose p;
  switch (column) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7: return runPose(column);
    case 8: return runPose(0);
    case 9:  // header: airborne, head first
      p.lean = 38, p.headLean = 8, p.lift = 10;
      p.leg[0] = L(-22, 4, 55), p.leg[1] = L(-8, 4, 70);
      p.toe[0] = p.toe[1] = 30;
      p.arm[0] = p.arm[1] = L(-35, 45, 25);
      return p;
    case 10:  // throw-in, ball held behind the head
      p.spineLean = -16, p.headLean = -6, p.ball = true;
      p.leg[0] = L(14, 3, 12), p.leg[1] = L(-12, 3, 10);
      p.arm[0] = p.arm[1] = L(160, 22, 70);
      return p;
    case 11:  // release
      p.spineLean = 14;
      p.leg[0] = L(14, 3, 12), p.leg[1] = L(-12, 3, 10);
      p.arm[0] = p.arm[1] = L(140, 14, 15);
      return p;
    case 12:  // follow-through
      p.spineLean = 26, p.headLean = -10;
      p.leg[0] = L(16, 3, 14), p.leg[1] = L(-14, 3, 12);
      p.arm[0] = p.arm[1] = L(85, 12, 8);
      return p;
    case 13:  // slide start: dropping onto the hip, leading leg out
      p.lean = -22, p.headLean = 12, p.ground = Pose::OnLowest, p.lift = 3;
      p.leg[1] = L(48, 4, 8), p.leg[0] = L(-4, 8, 65);
      p.toe[1] = -15;
      p.arm[0] = L(-35, 45, 20), p.arm[1] = L(35, 60, 35);
      return p;
    case 14:  // sliding on the hip, leading leg along the ground, a hand behind
      p.lean = -55, p.headLean = 30, p.spineLean = 12, p.ground = Pose::OnLowest;
      p.leg[1] = L(52, 3, 0), p.leg[0] = L(-4, 14, 110);
      p.toe[1] = -20;
      p.arm[0] = L(-55, 30, 10), p.arm[1] = L(40, 70, 40);
      return p;
    case 15:  // celebrating, arms up
      p.spineLean = -6, p.headLean = -14;
      p.leg[0] = p.leg[1] = L(0, 5, 4);
      p.arm[0] = p.arm[1] = L(165, 32, 12);
      return p;
    case 16:  // celebrating, jumping
      p.lift = 6, p.headLean = -10;
      p.leg[0] = L(18, 4, 55), p.leg[1] = L(8, 4, 45);
      p.toe[0] = p.toe[1] = 30;
      p.arm[0] = p.arm[1] = L(172, 18, 40);
      return p;
    case 17:  // falling forward
      p.lean = 48, p.headLean = -25, p.ground = Pose::OnLowest, p.lift = 5;
      p.leg[0] = L(-5, 4, 30), p.leg[1] = L(-25, 6, 60);
      p.arm[0] = L(105, 35, 25), p.arm[1] = L(115, 30, 20);
      return p;
    case 18:  // never drawn: copies of the neighbouring frames
      return playerPose(17);
    case 19: return playerPose(20);
    default:  // 20: down on the ground, curled on the side holding a leg
      p.lean = 90, p.spin = 90, p.headLean = 15, p.spineLean = 20, p.ground = Pose::OnLowest;
      p.leg[0] = L(80, 4, 115), p.leg[1] = L(55, 8, 80);
      p.toe[0] = p.toe[1] = 30;
      p.arm[0] = L(55, 8, 70), p.arm[1] = L(65, 14, 60);
      return p;
  }
}

// ---- Goalkeeper poses ----

Pose keeperReady() {
  Pose p;
  p.feetAtAnchor = true;
  p.spineLean = 16, p.headLean = -12;
  p.leg[0] = p.leg[1] = L(16, 9, 32);
  p.arm[0] = p.arm[1] = L(45, 34, 60);
  return p;
}

// Out to the side, full length, off the ground.
Pose keeperSideDive(int phase) {
  Pose d;
  d.headLean = -25;
  switch (phase) {
    case 0: d.lean = 30, d.leg[0] = d.leg[1] = L(30, 10, 65), d.arm[0] = d.arm[1] = L(75, 22, 15); break;
    case 1:
      d.lean = 62, d.lift = 12, d.ground = Pose::OnLowest;
      d.leg[0] = L(-15, 6, 30), d.leg[1] = L(-30, 6, 55);
      d.arm[0] = d.arm[1] = L(150, 16, 8);
      break;
    case 2:
      d.lean = 84, d.lift = 9, d.ground = Pose::OnLowest;
      d.leg[0] = L(-5, 6, 15), d.leg[1] = L(-18, 6, 35);
      d.arm[0] = d.arm[1] = L(170, 12, 4);
      break;
    default:
      d.lean = 90, d.ground = Pose::OnLowest;
      d.leg[0] = L(0, 6, 15), d.leg[1] = L(-5, 8, 30);
      d.arm[0] = d.arm[1] = L(165, 20, 20);
      d.toe[0] = d.toe[1] = 40;
      break;
  }
  return d;
}

// Forward at the striker's feet: down on one side across the ball's path, arms reaching out
// towards the field (so it fits the cell when it comes straight at the camera).
Pose keeperFrontDive(int phase) {
  Pose d;
  d.ground = Pose::OnLowest;
  switch (phase) {
    case 0:
      d.spineLean = 30, d.headLean = -20;
      d.leg[0] = d.leg[1] = L(45, 12, 90);
      d.arm[0] = d.arm[1] = L(60, 18, 20);
      break;
    case 1:
      d.roll = 45, d.spineLean = 20, d.headLean = -20, d.lift = 4;
      d.leg[0] = L(30, 10, 50), d.leg[1] = L(20, 14, 40);
      d.arm[0] = d.arm[1] = L(80, 15, 15);
      break;
    case 2:
      d.roll = 78, d.spineLean = 10, d.headLean = -15, d.lift = 3;
      d.leg[0] = L(20, 12, 30), d.leg[1] = L(10, 18, 25);
      d.arm[0] = L(95, 10, 10), d.arm[1] = L(85, 25, 10);
      break;
    default:
      d.roll = 90, d.spineLean = 10, d.headLean = -10;
      d.leg[0] = L(25, 10, 40), d.leg[1] = L(10, 16, 30);
      d.arm[0] = L(90, 12, 25), d.arm[1] = L(80, 28, 20);
      break;
  }
  return d;
}

Pose keeperPose(const KeeperCell& c) {
  Pose p = keeperReady();
  switch (c.kind) {
    case KeeperCell::Standing: return p;
    case KeeperCell::Walking: {
      // A sideways shuffle: the feet open and close, the body bobs with them.
      float open = 0.5f - 0.5f * std::cos(2.f * kPi * c.frame / 6.f);
      p.leg[0] = L(16, 4 + 17 * open, 32 - 8 * open);
      p.leg[1] = L(16, 4 + 17 * open, 32 - 8 * open);
      p.lift = 0.6f * open;
      p.spineRoll = c.frame < 3 ? 3.f * open : -3.f * open;
      return p;
    }
    case KeeperCell::Holding:
      p.spineLean = 6, p.headLean = -6, p.ball = true;
      p.leg[0] = p.leg[1] = L(6, 7, 14);
      p.arm[0] = p.arm[1] = L(35, 6, 95, -20);
      return p;
    default: return c.kind == KeeperCell::DiveSide ? keeperSideDive(c.frame) : keeperFrontDive(c.frame);
  }
}
// Renders a pose into a cell, moving it along the ground where it would leave the cell's
// drawable area (rows 8..57 and columns 2..cellW-3: the first rows, the last row and the
// cell's border stay clear even with the outline).
FigureBuffer renderCell(Pose pose, const BodyBuild& build, int facing, int cellW, int cellH, float ax, float ay) {
  float fx, fy;
  facingVector(facing, fx, fy);
  for (int attempt = 0; attempt < 3; ++attempt) {
    FigureModel fig = buildFigure(pose, build, fx, fy);
    FigureBuffer buf = renderFigure(fig, cellW, cellH, ax, ay);
    int x0 = buf.w, y0 = buf.h, x1 = -1, y1 = -1;
    for (int j = 0; j < buf.h; ++j)
      for (int i = 0; i < buf.w; ++i)
        if (buf.at(i, j).material)
          x0 = std::min(x0, i), x1 = std::max(x1, i), y0 = std::min(y0, j), y1 = std::max(y1, j);
    if (x1 < 0) return buf;
    float ss = float(buf.ss);
    float left = x0 / ss, right = (x1 + 1) / ss, top = y0 / ss, bottom = (y1 + 1) / ss;
    float dx = 0, dy = 0;
    if (left < 2.f) dx = 2.f - left;
    if (right > cellW - 2.f) dx = (cellW - 2.f) - right;
    if (top < 8.f) dy = 8.f - top;
    if (bottom > cellH - 2.f) dy = (cellH - 2.f) - bottom;
    if (dx == 0 && dy == 0) return buf;
    // Screen x and y follow world x and y on the ground: move along the figure's own axes.
    float dxr = std::ceil(std::fabs(dx) * 4.f) / 4.f * (dx < 0 ? -1.f : 1.f);
    float dyr = std::ceil(std::fabs(dy) * 4.f) / 4.f * (dy < 0 ? -1.f : 1.f);
    pose.forward += dxr * fx + dyr * fy;
    pose.side += dxr * -fy + dyr * fx;
  }
  // Still too big: keep the cell's clear rows and border clear regardless.
  FigureBuffer buf = renderFigure(buildFigure(pose, build, fx, fy), cellW, cellH, ax, ay);
  for (int j = 0; j < buf.h; ++j)
    for (int i = 0; i < buf.w; ++i) {
      float x = (i + 0.5f) / buf.ss, y = (j + 0.5f) / buf.ss;
      if (x < 2.f || x > cellW - 2.f || y < 8.f || y > cellH - 2.f) buf.at(i, j) = FigureSample{};
    }
  return buf;
}
}  // namespace

FigureBuffer playerCellFigure(int facing, int column) {
  BodyBuild build;
  build.scale = 0.95f;
  return renderCell(playerPose(column), build, facing, layout::kPlayerCell, layout::kPlayerCell, layout::kPlayerAnchorX,
                    layout::kPlayerAnchorY);
}

FigureBuffer keeperCellFigure(const KeeperCell& c) {
  BodyBuild build;
  build.keeper = true;
  build.scale = 0.97f;
  const int facing = c.view == KeeperCell::Down ? 0 : c.view == KeeperCell::Up ? 4 : c.view == KeeperCell::Left ? 2 : 6;
  return renderCell(keeperPose(c), build, facing, layout::kKeeperCellW, layout::kKeeperCellH, layout::kKeeperAnchorX,
                    layout::kKeeperAnchorY);
}

}  // namespace ag
