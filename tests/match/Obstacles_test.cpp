#include <gtest/gtest.h>

#include <cmath>

#include "StubPlayer.h"
#include "match/CObstacleList.h"

namespace {

using matchtest::StubPlayer;

struct Move {
  float x1, y1, z1, x2, y2, z2;
};

// A wall along x at y 100 (x 0..200) and one along y at x 100 (y 0..200), both 0..30 high.
const TObstacle kAlongX = {0, 100, 200, 100, 0, 30, 0.8f, nullptr};
const TObstacle kAlongY = {100, 0, 100, 200, 0, 30, 0.5f, nullptr};

TEST(Walls, OneMoveAgainstOneWall) {
  struct Case {
    const char* what;
    Move move;
    const TObstacle* wall;
    int kind;
    float t;
  } cases[] = {
      {"crossing", {50, 90, 0, 50, 110, 0}, &kAlongX, 1, 0.5f},
      {"ending on the line", {50, 90, 0, 50, 100, 0}, &kAlongX, 1, 1},
      {"starting on the line", {50, 100, 0, 50, 110, 0}, &kAlongX, 1, 0},
      {"touching an end point", {200, 90, 0, 200, 100, 0}, &kAlongX, 1, 1},
      {"past the end", {201, 90, 0, 201, 110, 0}, &kAlongX, 0, 0},
      {"along the wall's line", {50, 100, 0, 150, 100, 0}, &kAlongX, 1, 0},
      {"height partly overlapping", {50, 90, 25, 50, 110, 35}, &kAlongX, 1, 0.5f},
      {"touching the top", {50, 90, 30, 50, 110, 40}, &kAlongX, 1, 0.5f},
      {"over the top", {50, 90, 31, 50, 110, 40}, &kAlongX, 0, 0},
      {"short of the line", {50, 80, 0, 50, 99, 0}, &kAlongX, 0, 0},
      {"crossing a wall along y", {90, 50, 0, 110, 50, 0}, &kAlongY, 2, 0.5f},
      {"backwards across a wall along y", {110, 50, 0, 95, 50, 0}, &kAlongY, 2, 10.f / 15.f},
      {"along a wall along y", {100, 20, 0, 100, 60, 0}, &kAlongY, 2, 0},
  };
  for (const Case& c : cases) {
    CObstacleList list;
    list.m_obstacles.push_back(const_cast<TObstacle*>(c.wall));
    float t = -1, bounce = -1;
    CPlayer* owner = nullptr;
    const Move& m = c.move;
    int kind = list.ObjectCollides(m.x1, m.y1, m.z1, m.x2, m.y2, m.z2, t, bounce, nullptr, &owner);
    EXPECT_EQ(kind, c.kind) << c.what;
    if (c.kind != 0) {
      EXPECT_FLOAT_EQ(t, c.t) << c.what;
      EXPECT_FLOAT_EQ(bounce, c.wall->bounce) << c.what;
    }
    list.m_obstacles.clear();
  }
}

TEST(Walls, AZeroMoveMeetsNothingAndLeavesTheOutputsAlone) {
  CObstacleList list;
  list.AddObstacleXH(100, 0, 0, 200, 30, 0.8f);
  float t = -1, bounce = -1;
  CPlayer* owner = reinterpret_cast<CPlayer*>(&list);
  EXPECT_EQ(list.ObjectCollides(50, 100, 0, 50, 100, 0, t, bounce, nullptr, &owner), 0);
  EXPECT_EQ(t, -1);
  EXPECT_EQ(bounce, -1);
  EXPECT_EQ(owner, reinterpret_cast<CPlayer*>(&list));
  // The wall alone would report it.
  EXPECT_EQ(CObstacleList::CheckCollision(50, 100, 0, 50, 100, 0, t, list.m_obstacles[0]), 1);
}

TEST(Walls, TheFirstWallInListOrderWinsOverANearerOne) {
  CObstacleList list;
  list.AddObstacleXH(150, 0, 0, 200, 30, 0.5f);  // farther from the start, added first
  list.AddObstacleXH(110, 0, 0, 200, 30, 0.8f);
  float t, bounce;
  EXPECT_EQ(list.ObjectCollides(50, 100, 0, 50, 200, 0, t, bounce, nullptr), 1);
  EXPECT_FLOAT_EQ(t, 0.5f);
  EXPECT_FLOAT_EQ(bounce, 0.5f);
}

// A wall of a player's body, registered from outside the list.
TObstacle BodyWall(CPlayer* owner, float y) { return {0, y, 200, y, 0, 30, 0.5f, owner}; }

TEST(Walls, OwnersOfWalls) {
  StubPlayer mover, other;
  CObstacleList list;
  TObstacle mine = BodyWall(&mover, 110), theirs = BodyWall(&other, 150);
  list.m_obstacles.push_back(&mine);
  list.m_obstacles.push_back(&theirs);
  float t, bounce;
  CPlayer* owner = nullptr;

  // The ball ignores nobody: the first body on the list stops it, and names its owner.
  EXPECT_EQ(list.ObjectCollides(50, 100, 0, 50, 200, 0, t, bounce, nullptr, &owner), 1);
  EXPECT_EQ(owner, &mover);
  EXPECT_FLOAT_EQ(t, 0.1f);

  // A player's own walls never stop its own steps.
  EXPECT_EQ(list.ObjectCollides(50, 100, 0, 50, 200, 0, t, bounce, &mover, &owner), 1);
  EXPECT_EQ(owner, &other);
  EXPECT_FLOAT_EQ(t, 0.5f);

  // A sent-off player's wall gives no hit and ends the search there.
  mover.m_card = 2;
  owner = nullptr;
  t = -1;
  EXPECT_EQ(list.ObjectCollides(50, 100, 0, 50, 200, 0, t, bounce, nullptr, &owner), 0);
  EXPECT_EQ(owner, &mover);
  EXPECT_FLOAT_EQ(t, 0.1f);
  // A booked one still counts.
  mover.m_card = 1;
  EXPECT_EQ(list.ObjectCollides(50, 100, 0, 50, 200, 0, t, bounce, nullptr, &owner), 1);
}

// A player's step passes the walls of a body that holds its start, edges included, and meets the
// next wall on the list; the ball's move meets them all.
TEST(Walls, AStepPassesTheWallsOfABodyHoldingItsStart) {
  StubPlayer mover, holding, beyond;
  holding.SetXY(50, 100);
  beyond.SetXY(50, 150);
  CObstacleList list;
  TObstacle holdingWall = BodyWall(&holding, 105), beyondWall = BodyWall(&beyond, 145);
  list.m_obstacles.push_back(&holdingWall);
  list.m_obstacles.push_back(&beyondWall);
  struct Case {
    float y1;
    const CPlayer* met;
  } cases[] = {{100, &beyond}, {95, &beyond}, {94, &holding}};
  for (const Case& c : cases) {
    float t = -1;
    CPlayer* owner = nullptr;
    EXPECT_EQ(list.StepCollides(50, c.y1, 50, 200, t, &mover, &owner), 1) << c.y1;
    EXPECT_EQ(owner, c.met) << c.y1;
  }
  float t, bounce;
  CPlayer* owner = nullptr;
  EXPECT_EQ(list.ObjectCollides(50, 100, 0, 50, 200, 0, t, bounce, nullptr, &owner), 1);
  EXPECT_EQ(owner, &holding);
}

TEST(Walls, TheListFreesOnlyTheWallsItMade) {
  StubPlayer player;
  TObstacle body = BodyWall(&player, 120);
  {
    CObstacleList list;
    list.AddObstacleXH(100, 0, 0, 200, 30, 0.8f);
    list.AddObstacleYH(100, 0, 0, 200, 30, 0.8f);
    list.m_obstacles.push_back(&body);
    ASSERT_EQ(list.m_obstacles.size(), 3u);
    ASSERT_EQ(list.m_ownedObstacles.size(), 2u);
    const TObstacle& xh = *list.m_obstacles[0];
    EXPECT_EQ(xh.x1, 0);
    EXPECT_EQ(xh.y1, 100);
    EXPECT_EQ(xh.x2, 200);
    EXPECT_EQ(xh.y2, 100);
    const TObstacle& yh = *list.m_obstacles[1];
    EXPECT_EQ(yh.x1, 100);
    EXPECT_EQ(yh.x2, 100);
    EXPECT_EQ(yh.y2, 200);
    EXPECT_EQ(yh.owner, nullptr);
  }
  // The body wall lives on untouched (deleting it would have freed stack memory).
  EXPECT_EQ(body.owner, &player);
  EXPECT_EQ(body.y1, 120);
}

TEST(WallsDeathTest, ANonFiniteMoveStopsTheProgram) {
  CObstacleList list;
  list.AddObstacleXH(100, 0, 0, 200, 30, 0.8f);
  float t, bounce;
  EXPECT_DEATH(list.ObjectCollides(50, -INFINITY, 0, 50, INFINITY, 0, t, bounce, nullptr), "internal check failed");
}

}  // namespace
