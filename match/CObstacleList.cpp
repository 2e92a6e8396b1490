/*
 * Tests a straight move against upright walls that run along the x or y axis. ObjectCollides asks
 * with heights, StepCollides for a step on the ground, and both go through FirstWallMet, which
 * tries the walls in list order and does not compare their distances.
 */
#include "match/CObstacleList.h"

#include <cmath>

#include "framework/Utils.h"
#include "match/CPlayer.h"

CObstacleList::CObstacleList() {}

CObstacleList::~CObstacleList() {
  // Each owned wall is in both lists, so deleting through this one alone frees it once.
  for (TObstacle* wall : m_ownedObstacles) delete wall;
  m_ownedObstacles.clear();
  m_obstacles.clear();
}

void CObstacleList::AddOwned(const TObstacle& wall) {
  auto* w = new TObstacle(wall);
  m_ownedObstacles.push_back(w);
  m_obstacles.push_back(w);
}

void CObstacleList::AddObstacleXH(float y, float x1, float zmin, float x2, float zmax, float bounce) {
  AddOwned({x1, y, x2, y, zmin, zmax, bounce, nullptr});
}

void CObstacleList::AddObstacleYH(float x, float y1, float zmin, float y2, float zmax, float bounce) {
  AddOwned({x, y1, x, y2, zmin, zmax, bounce, nullptr});
}

int CObstacleList::CheckCollision(float x1, float y1, float z1, float x2, float y2, float z2, float& t,
                                  const TObstacle* wall) {
  if (!isinsquaredisordered(x1, y1, x2, y2, wall->x1, wall->y1, wall->x2, wall->y2)) return 0;
  float zlo = z1 < z2 ? z1 : z2;
  float zhi = z1 < z2 ? z2 : z1;
  if (!(zlo <= wall->zmax && zhi >= wall->zmin)) return 0;
  int kind;
  if (wall->x1 == wall->x2) {
    // The share of the move made before the wall's line: from x 90 to 110 with a wall at 100, t is
    // 0.5. A move along the wall would divide by zero and counts as touching at once.
    t = x1 == x2 ? 0.f : (wall->x1 - x1) / (x2 - x1);
    kind = 2;
  } else {
    t = y1 == y2 ? 0.f : (wall->y1 - y1) / (y2 - y1);
    kind = 1;
  }
  // The box test put the wall's line between the move's ends; only non-finite input fails here.
  myassert(t >= 0.f && t <= 1.f);
  return kind;
}

namespace {

bool BodyHolds(const CPlayer& body, float x, float y) {
  return std::fabs(x - body.m_x) <= 5 && std::fabs(y - body.m_y) <= 5;
}

}  // namespace

int CObstacleList::ObjectCollides(float x1, float y1, float z1, float x2, float y2, float z2, float& t, float& bounce,
                                  CPlayer* ignore, CPlayer** owner) {
  return FirstWallMet(x1, y1, z1, x2, y2, z2, t, bounce, ignore, owner, false);
}

int CObstacleList::StepCollides(float x1, float y1, float x2, float y2, float& t, CPlayer* mover, CPlayer** owner) {
  float bounce = 0;
  return FirstWallMet(x1, y1, 0, x2, y2, 0, t, bounce, mover, owner, true);
}

int CObstacleList::FirstWallMet(float x1, float y1, float z1, float x2, float y2, float z2, float& t, float& bounce,
                                const CPlayer* ignore, CPlayer** owner, bool passOutOfBodies) {
  if (x1 == x2 && y1 == y2 && z1 == z2) return 0;
  for (TObstacle* wall : m_obstacles) {
    if (ignore && wall->owner == ignore) continue;
    // A mover who already stands inside another body must be able to leave it; its walls would
    // otherwise hold him there.
    if (passOutOfBodies && wall->owner && BodyHolds(*wall->owner, x1, y1)) continue;
    int kind = CheckCollision(x1, y1, z1, x2, y2, z2, t, wall);
    if (kind == 0) continue;
    bounce = wall->bounce;
    if (owner) *owner = wall->owner;
    if (wall->owner && wall->owner->m_card == 2) return 0;
    return kind;
  }
  return 0;
}
