#pragma once
#include <vector>

#include "match/TObstacle.h"

// The walls of one match. A move from one point to another is tested against them in the
// order they were added, and the first wall it meets is the answer, not the nearest one.
class CObstacleList {
 public:
  CObstacleList();
  ~CObstacleList();
  CObstacleList(const CObstacleList&) = delete;
  CObstacleList& operator=(const CObstacleList&) = delete;

  // A wall along x at the fixed y ("horizontal on the screen"), owned by the list.
  void AddObstacleXH(float y, float x1, float zmin, float x2, float zmax, float bounce);
  // A wall along y at the fixed x ("vertical on the screen"), owned by the list.
  void AddObstacleYH(float x, float y1, float zmin, float y2, float zmax, float bounce);

  // The move against one wall: 0 no contact, 1 a wall along x (the move is stopped in y),
  // 2 a wall along y (stopped in x); t receives the fraction of the move at the wall's line.
  static int CheckCollision(float x1, float y1, float z1, float x2, float y2, float z2, float& t,
                            const TObstacle* wall);
  // The first wall in list order that the move meets, skipping ignore's own walls. bounce and
  // owner (when given) receive that wall's values. A sent-off owner's wall gives 0 and ends
  // the search.
  int ObjectCollides(float x1, float y1, float z1, float x2, float y2, float z2, float& t, float& bounce,
                     CPlayer* ignore, CPlayer** owner = nullptr);
  // A field player's step along the ground: as ObjectCollides with the mover ignored, except that
  // the walls of a body that already holds the step's start (its edges included) are passed too,
  // so two bodies pressed into one another come apart instead of locking together.
  int StepCollides(float x1, float y1, float x2, float y2, float& t, CPlayer* mover, CPlayer** owner);

  // Every wall tested, in the order added. Walls owned elsewhere (players' bodies) are appended
  // here directly and stay their owner's.
  std::vector<TObstacle*> m_obstacles;
  // The walls this list allocated and deletes.
  std::vector<TObstacle*> m_ownedObstacles;

 private:
  void AddOwned(const TObstacle& wall);
  int FirstWallMet(float x1, float y1, float z1, float x2, float y2, float z2, float& t, float& bounce,
                   const CPlayer* ignore, CPlayer** owner, bool passOutOfBodies);
};
