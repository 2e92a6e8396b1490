#pragma once
class CPlayer;

// One solid wall of the pitch: an axis-aligned segment in world pixels (either x1 = x2, a wall
// along y at a fixed x, or y1 = y2, a wall along x at a fixed y) covering a range of heights.
struct TObstacle {
  float x1, y1;
  float x2, y2;
  float zmin, zmax;
  float bounce;    // share of the speed across the wall that a ball keeps when it rebounds
  CPlayer* owner;  // the field player whose body this wall is; none for the pitch's walls
};
