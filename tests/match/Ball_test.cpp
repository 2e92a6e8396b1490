/*
 * Checks the ball's motion tick by tick: friction, landing, reflection off walls, the forecast of
 * the next bounce, and what is queued for drawing. Most tests write position and velocity straight
 * into the ball, call Update() and compare its fields with numbers worked out by hand.
 * SetVelocity() is the other way in: on the ball that realball points to, it also runs a hidden
 * second ball ahead to find the next bounce. The last tests start a real match and compare that
 * forecast with where the match ball then goes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MatchHarness.h"
#include "StubPlayer.h"
#include "framework/Utils.h"
#include "layout/Ball.h"
#include "match/CBall.h"
#include "match/CObstacleList.h"
#include "match/CSoundMgr.h"
#include "match/CViewPort.h"

namespace {

using matchtest::MatchHarness;
using matchtest::StubPlayer;

// A run with the match's sound sets loaded and a loose ball, not part of any match.
struct BallTest : ::testing::Test {
  // Declared first, so it is built before the ball and destroyed after it.
  MatchHarness run;
  CSoundMgr soundSets;
  CBall ball;
  CObstacleList walls;

  // Writes the fields directly instead of through SetVelocity(), so no forecast is made and the
  // angle stays. The rolling phase, holder and touch flag also carry over from earlier steps of
  // the same test.
  void Place(float x, float y, float z, float vx, float vy, float vz) {
    ball.m_x = x;
    ball.m_y = y;
    ball.m_z = z;
    ball.m_vx = vx;
    ball.m_vy = vy;
    ball.m_vz = vz;
  }
  // The set names in the order they were played, since the start of the test or the last clear().
  std::vector<std::string> Sets() const {
    std::vector<std::string> out;
    for (const auto& s : run.sounds) out.push_back(s.set);
    return out;
  }
};

// Friction takes 0.1 off the length of the ground velocity, not off each axis: (0.6, -0.8) has
// length 1 and becomes 0.9 long, (0.54, -0.72). It comes before the move, so x grows by 0.54. A
// speed of 0.15 is low enough to be set to zero at once.
TEST_F(BallTest, GroundFriction) {
  Place(400, 400, 0, 0.15f, 0, 0);
  ball.Update();
  EXPECT_EQ(ball.m_vx, 0);
  EXPECT_EQ(ball.m_vy, 0);
  EXPECT_FLOAT_EQ(ball.m_x, 400);

  Place(400, 400, 0, 0.6f, -0.8f, 0);
  ball.Update();
  EXPECT_FLOAT_EQ(ball.m_vx, 0.54f);
  EXPECT_FLOAT_EQ(ball.m_vy, -0.72f);
  EXPECT_FLOAT_EQ(ball.m_x, 400.54f);
  EXPECT_FLOAT_EQ(ball.m_y, 399.28f);
}

TEST_F(BallTest, Landing) {
  // Slower than 2 per tick: the ball stops on the ground without a sound.
  Place(400, 400, 1, 4, 0, -1.9f);
  ball.Update();
  EXPECT_EQ(ball.m_z, 0);
  EXPECT_EQ(ball.m_vz, 0);
  // Unchanged: ground friction does not act in the tick of the landing.
  EXPECT_EQ(ball.m_vx, 4);
  EXPECT_TRUE(run.sounds.empty());

  // From 2 on it bounces back at half the speed and keeps 0.75 of its ground speed.
  Place(400, 400, 1, 4, -2, -2);
  ball.Update();
  EXPECT_EQ(ball.m_z, 0);
  EXPECT_FLOAT_EQ(ball.m_vz, 1);
  EXPECT_FLOAT_EQ(ball.m_vx, 3);
  EXPECT_FLOAT_EQ(ball.m_vy, -1.5f);
  EXPECT_TRUE(ball.m_touched);
  // The list was not cleared after the soft landing, so a single entry also shows that only the
  // second one made a sound.
  EXPECT_EQ(Sets(), std::vector<std::string>{"impact"});

  // In the air gravity takes 0.2 per tick.
  Place(400, 400, 10, 0, 0, 1);
  ball.Update();
  // The move uses the speed from before gravity: 10 + 1, and only then does 1 drop to 0.8.
  EXPECT_FLOAT_EQ(ball.m_z, 11);
  EXPECT_FLOAT_EQ(ball.m_vz, 0.8f);
}

// The wall's bounce factor scales both parts of the velocity, turns round the part that runs into
// the wall, and decides which sound is played.
TEST_F(BallTest, WallReflections) {
  struct Case {
    bool alongX;
    float bounce;
    const char* sound;  // null: silent
  } cases[] = {
      {true, 0.8f, "pub"},   {false, 0.8f, "pub"},   {true, 1, "uuu"},       {false, 1, "uuu"},
      {true, 0.5f, nullptr}, {false, 0.5f, nullptr}, {true, 0.01f, nullptr}, {false, 0.01f, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.alongX ? "along x, " : "along y, ") + std::to_string(c.bounce));
    StubPlayer owner;
    TObstacle wall = c.alongX ? TObstacle{0, 100, 200, 100, 0, 30, c.bounce, &owner}
                              : TObstacle{100, 0, 100, 200, 0, 30, c.bounce, &owner};
    CObstacleList list;
    list.m_obstacles.push_back(&wall);
    // The list and the wall live for one pass of the loop, so the pointer is set here and taken
    // back at the end of the pass.
    ball.m_walls = &list;
    ball.m_lasttouch = nullptr;
    // Sets() must hold this case's sound alone.
    run.sounds.clear();
    // In the air, so that friction does not change the speed; the move is half-way through.
    if (c.alongX) Place(50, 95, 10, 2, 10, 0);
    else Place(95, 50, 10, 10, 2, 0);
    ball.Update();
    const float b = c.bounce;
    if (c.alongX) {
      EXPECT_FLOAT_EQ(ball.m_vx, b * 2);
      EXPECT_FLOAT_EQ(ball.m_vy, -b * 10);
      // The ball is put at the point of contact and moved on by a hundredth of its new velocity;
      // the rest of the tick's move is dropped. With a factor of 0.8 it meets the wall at (51,
      // 100), leaves at (1.6, -8) and ends at (51.016, 99.92), clear of the line it has just hit.
      EXPECT_FLOAT_EQ(ball.m_x, 51 + 0.01f * b * 2);
      EXPECT_FLOAT_EQ(ball.m_y, 100 - 0.01f * b * 10);
    } else {
      EXPECT_FLOAT_EQ(ball.m_vx, -b * 10);
      EXPECT_FLOAT_EQ(ball.m_vy, b * 2);
      EXPECT_FLOAT_EQ(ball.m_x, 100 - 0.01f * b * 10);
      EXPECT_FLOAT_EQ(ball.m_y, 51 + 0.01f * b * 2);
    }
    EXPECT_FLOAT_EQ(ball.m_z, 10);
    // Gravity still acts in the tick of the reflection, and the bounce factor does not touch the
    // height.
    EXPECT_FLOAT_EQ(ball.m_vz, -0.2f);
    EXPECT_TRUE(ball.m_touched);
    EXPECT_EQ(ball.m_lasttouch, &owner);
    if (c.sound) EXPECT_EQ(Sets(), std::vector<std::string>{c.sound});
    else EXPECT_TRUE(run.sounds.empty());
    ball.m_walls = nullptr;
  }
}

TEST_F(BallTest, TheHiddenPredictionBallIsSilent) {
  // The forecast is made for the real ball alone, so the test ball has to take that role first.
  realball = &ball;
  TObstacle board = {0, 100, 200, 100, 0, 30, 0.8f, nullptr};
  walls.m_obstacles.push_back(&board);
  ball.m_walls = &walls;
  Place(50, 150, 0, 0, 0, 0);
  ball.SetVelocity(0, -5, 3);  // into the board and back down
  EXPECT_TRUE(run.sounds.empty());
  // The board is 50 px away and is met after about 10 ticks, long before the ball would come down.
  // The hidden ball is then set just in front of it, at 100 + 0.01 x 0.8 x 5 = 100.04, hence the
  // tolerance.
  EXPECT_NEAR(ball.m_nextbouncey, 100, 0.1f);
  // The board is local to this test while the list belongs to the fixture, so its pointer is
  // dropped before the board goes away.
  walls.m_obstacles.clear();
}

TEST_F(BallTest, SetVelocityKeepsTheAngleOfAStandingKickAndPredicts) {
  realball = &ball;
  Place(400, 400, 0, 0, 0, 0);
  ball.SetVelocity(0, -3, 0);  // straight up the screen
  EXPECT_FLOAT_EQ(ball.m_angle, 180);
  // -1000 stands for no forecast: a flat kick has no bounce to come.
  EXPECT_EQ(ball.m_nextbouncex, -1000);

  // With no ground speed there is no direction to take an angle from, so the one from the last
  // kick stays.
  ball.SetVelocity(0, 0, 3);
  EXPECT_FLOAT_EQ(ball.m_angle, 180);
  // Straight up, so it comes down where it stands.
  EXPECT_FLOAT_EQ(ball.m_nextbouncex, 400);
  EXPECT_FLOAT_EQ(ball.m_nextbouncey, 400);
  float x, y;
  ball.GetNextBallBounceOnActualVel(x, y);
  EXPECT_FLOAT_EQ(x, 400);
  ASSERT_NE(ball.m_prediction, nullptr);
  EXPECT_FALSE(ball.m_prediction->m_sounds);

  // Only the real ball predicts.
  realball = nullptr;
  // Reset by hand so that a new forecast would show; the launch below rises and would get one on
  // the real ball.
  ball.m_nextbouncex = ball.m_nextbouncey = -1000;
  ball.SetVelocity(1, 1, 3);
  EXPECT_EQ(ball.m_nextbouncex, -1000);
}

// What counts is being on the ground, not standing still: the first ball rolls at 1 and still
// loses its forecast. In the air the bounce is yet to come, so the value has to survive the tick.
TEST_F(BallTest, NextBounceIsResetWhileTheBallLiesStill) {
  ball.m_nextbouncex = ball.m_nextbouncey = 5;
  Place(400, 400, 0, 1, 0, 0);
  ball.Update();
  EXPECT_EQ(ball.m_nextbouncex, -1000);
  EXPECT_EQ(ball.m_nextbouncey, -1000);
  ball.m_nextbouncex = 5;
  Place(400, 400, 10, 0, 0, 0);
  ball.Update();
  EXPECT_EQ(ball.m_nextbouncex, 5);
}

// The phase runs backwards as the ball moves right, by half a frame per pixel but no more than one
// frame a tick, and wraps at 25. A move of 4.9 px from phase 0.5 gives 0.5 - 1 + 25 = 24.5.
TEST_F(BallTest, RollingPhase) {
  Place(400, 400, 0, 3.1f, 0, 0);  // 3 px after friction: one frame
  ball.m_roll = 10;
  ball.Update();
  EXPECT_FLOAT_EQ(ball.m_roll, 9);
  Place(400, 400, 0, 1.1f, 0, 0);  // 1 px: half a frame
  ball.Update();
  EXPECT_FLOAT_EQ(ball.m_roll, 8.5f);
  Place(400, 400, 0, 0, 0, 0);
  ball.m_roll = 0.25f;
  ball.Update();
  EXPECT_FLOAT_EQ(ball.m_roll, 0.25f);
  Place(400, 400, 0, 5, 0, 0);
  ball.m_roll = 0.5f;
  ball.Update();
  EXPECT_FLOAT_EQ(ball.m_roll, 24.5f);
}

TEST_F(BallTest, ARollingPhaseJustBelowZeroNeverNamesAFramePastTheLast) {
  // A move of a millionth of a pixel takes the phase from 0 to just below it, and adding 25
  // rounds to exactly 25 in float.
  Place(0.001f, 400, 10, 1e-6f, 0, 0);
  // The ball is in the air because friction would stop so slow a ball on the ground, and the phase
  // would never leave 0.
  ball.m_roll = 0;
  const float d = (0.001f + 1e-6f) - 0.001f;
  float wrapped = 0.f - 0.5f * d;
  wrapped += 25;
  // Proves that the chosen numbers do round up to 25; otherwise the checks below would pass
  // without reaching the edge case. The phase picks the sprite and the frames end at 24, so 25
  // must not come out.
  ASSERT_EQ(wrapped, 25.f);
  ball.Update();
  EXPECT_GE(ball.m_roll, 0);
  EXPECT_LT(ball.m_roll, 25);
}

TEST_F(BallTest, DrawCoordinates) {
  Place(843, 500, 100, 0, 0, 0);
  // Update() derives the scale from the height; no tick runs here, so it is set by hand.
  ball.m_scale = 0.27f + 0.005f * 100;
  int x, y, size, gx, gy;
  ball.GetDrawCoords(x, y, size, &gx, &gy);
  // The ground point lies 27 px left of and above the ball's position. From it the picture is
  // raised by half the height, 50, and pushed outwards: 20 px when the ball is 200 px right of the
  // centre line at 643 and 100 high.
  EXPECT_EQ(gx, 816);
  EXPECT_EQ(gy, 473);
  EXPECT_EQ(x, gx + 20);
  EXPECT_EQ(y, gy - 50);
  EXPECT_EQ(size, 41);
  // Left of the centre line the ball is pushed left.
  Place(443, 500, 100, 0, 0, 0);
  ball.GetDrawCoords(x, y, size, &gx, &gy);
  EXPECT_EQ(x, gx - 20);
  // One ground pointer alone receives nothing.
  gx = -7;
  ball.GetDrawCoords(x, y, size, &gx, nullptr);
  EXPECT_EQ(gx, -7);
}

TEST_F(BallTest, HeldAndFollowed) {
  StubPlayer holder;
  holder.ballvx = 1.5f;
  holder.ballvy = -2;
  Place(400, 400, 20, 0, 0, 3);
  ball.HoldingBy(&holder);
  EXPECT_EQ(ball.m_lasttouch, &holder);
  // A held ball moves by the velocity its holder gives it; its own vz of 3 is ignored.
  ball.Update();
  EXPECT_FLOAT_EQ(ball.m_x, 401.5f);
  EXPECT_FLOAT_EQ(ball.m_y, 398);
  EXPECT_FLOAT_EQ(ball.m_z, 20);  // a held ball keeps its height
  ball.HoldingBy(nullptr);
  EXPECT_EQ(ball.m_holder, nullptr);
  // Letting go does not erase who touched the ball last.
  EXPECT_EQ(ball.m_lasttouch, &holder);

  StubPlayer runner;
  runner.m_x = 100;
  runner.m_y = 900;
  ball.FollowPlayer(&runner);
  EXPECT_FALSE(ball.m_visible);
  Place(0, 0, 50, 9, 9, 9);
  // A following ball takes over the player's position and does no motion of its own: height and
  // velocity stay as they were.
  ball.Update();
  EXPECT_EQ(ball.m_x, 100);
  EXPECT_EQ(ball.m_y, 900);
  EXPECT_EQ(ball.m_z, 50);
  EXPECT_EQ(ball.m_vx, 9);
}

TEST_F(BallTest, BounceOnGoalKeeperAndStraightPrediction) {
  Place(400, 400, 10, 4, -6, 2);
  ball.BounceOnGoalKeeper();
  // All three speeds are halved and vy is also turned round, from -6 to 3.
  EXPECT_FLOAT_EQ(ball.m_vx, 2);
  EXPECT_FLOAT_EQ(ball.m_vy, 3);
  EXPECT_FLOAT_EQ(ball.m_vz, 1);
  float x, y;
  // A straight line with no friction, gravity or walls: 400 + 11 x 2 and 400 + 11 x 3.
  ball.GetPrediction(11, x, y);
  EXPECT_FLOAT_EQ(x, 422);
  EXPECT_FLOAT_EQ(y, 433);
}

TEST_F(BallTest, ClampedToTheWorld) {
  // The move would end at (1284, -4), outside the world on both axes.
  Place(1279, 1, 10, 5, -5, 0);
  ball.Update();
  EXPECT_EQ(ball.m_x, 1280);
  EXPECT_EQ(ball.m_y, 0);
}

// What the ball queues with the camera.
struct BallDrawTest : BallTest {
  // Draw() is not handed a camera; what it queues turns up in this one.
  CViewPort camera;
  // Copies the entries, because the queue holds pointers and camera.Draw() empties it.
  std::vector<TDrawable> Queued() {
    std::vector<TDrawable> out;
    for (TDrawable* d : camera.m_queue) out.push_back(*d);
    return out;
  }
};

TEST_F(BallDrawTest, OnTheGroundAndInTheAir) {
  Place(600, 500, 0, 0, 0, 0);
  ball.m_roll = 7.9f;
  ball.m_angle = 30;
  ball.Draw();
  auto q = Queued();
  ASSERT_EQ(q.size(), 2u);  // no shadow on the ground
  // The phase 7.9 is cut, not rounded, to frame 7. Draw() writes angle and blending into that
  // sprite just before queueing it, so they are checked on the ball's own sprites.
  EXPECT_EQ(q[0].blitbuf, &ball.m_sprites[7]);
  EXPECT_EQ(q[0].layer, LAYER_CHOOSE);
  EXPECT_EQ(q[0].x, 573);
  EXPECT_EQ(q[0].y, 473);
  EXPECT_EQ(ball.m_sprites[7].m_angle, 30);
  EXPECT_EQ(ball.m_sprites[7].m_alphamode, 1);
  EXPECT_EQ(q[1].blitbuf, &ball.m_overlay);
  EXPECT_EQ(ball.m_overlay.m_alphamode, 0);
  EXPECT_FLOAT_EQ(ball.m_overlay.m_blend, 0.22f);
  // Empties the queue, so that the next count covers one Draw() alone.
  camera.Draw();

  Place(843, 500, 100, 0, 0, 0);
  ball.Update();  // the scale follows the height
  Place(843, 500, 100, 0, 0, 0);
  ball.Draw();
  q = Queued();
  ASSERT_EQ(q.size(), 3u);
  EXPECT_EQ(q[0].x, 816 + 20);
  EXPECT_EQ(q[0].y, 473 - 50);
  EXPECT_FLOAT_EQ(q[0].height, 100);
  EXPECT_FLOAT_EQ(ball.m_sprites[int(ball.m_roll)].m_zoom, 0.77f);
  EXPECT_FLOAT_EQ(ball.m_overlay.m_zoom, 0.77f);
  EXPECT_EQ(q[2].blitbuf, &ball.m_shadow);
  EXPECT_EQ(q[2].layer, LAYER_GROUND);
  // The shadow stays at the ground point and at the ground zoom of 0.27, while the ball above it
  // is raised, pushed outwards and enlarged.
  EXPECT_EQ(q[2].x, 816);
  EXPECT_EQ(q[2].y, 473);
  EXPECT_FLOAT_EQ(ball.m_shadow.m_zoom, 0.27f);
  EXPECT_TRUE(ball.m_shadow.m_useblitcolor);
  EXPECT_FLOAT_EQ(ball.m_shadow.m_blitcolor[3], 0.5f);
  camera.Draw();

  ball.m_visible = false;
  ball.Draw();
  EXPECT_TRUE(camera.m_queue.empty());
}

TEST_F(BallDrawTest, TheBallBobsAheadOfARunningHolder) {
  StubPlayer holder;
  holder.running = true;
  ball.HoldingBy(&holder);
  CWindowHandler::m_ticks = 16;  // |sin(1.6)| x 5 is just under 5
  Place(600, 500, 0, 2, 0, 0);
  ball.Draw();
  auto q = Queued();
  ASSERT_FALSE(q.empty());
  // 5 x |sin(1.6)| is 4.998, cut to 4 whole pixels. The offset follows the ball's direction of
  // travel, here along x, so y does not change.
  EXPECT_EQ(q[0].x, 573 + 4);
  EXPECT_EQ(q[0].y, 473);
  camera.Draw();

  holder.running = false;
  ball.Draw();
  EXPECT_EQ(Queued()[0].x, 573);
  camera.Draw();
}

TEST_F(BallTest, ThePicturesComeFromTheSharedSheet) {
  auto& made = run.pictures->made;
  // Without this the comparisons below would also pass if every picture were null.
  ASSERT_FALSE(ball.m_sprites[0].m_graphic == nullptr);
  EXPECT_EQ(ball.m_sprites[24].m_graphic, ball.m_sprites[0].m_graphic);
  EXPECT_EQ(ball.m_overlay.m_graphic, ball.m_sprites[0].m_graphic);
  EXPECT_NE(ball.m_shadow.m_graphic, ball.m_sprites[0].m_graphic);  // its own copy
  for (int i = 0; i < layout::kBallFrames; ++i) {
    EXPECT_EQ(ball.m_sprites[i].m_srcx, layout::ballFrame(i).x) << i;
    EXPECT_EQ(ball.m_sprites[i].m_srcy, layout::ballFrame(i).y) << i;
    EXPECT_EQ(ball.m_sprites[i].m_width, layout::kBallCell) << i;
  }
  // Frame 7 sits in column 7 % 5 = 2 and row 7 / 5 = 1.
  EXPECT_EQ(ball.m_sprites[7].m_srcx, 2 * layout::kBallCell);  // five frames to a row
  EXPECT_EQ(ball.m_sprites[7].m_srcy, layout::kBallCell);
  EXPECT_EQ(ball.m_overlay.m_srcx, layout::kBallOverlay.x);
  EXPECT_EQ(ball.m_overlay.m_srcy, layout::kBallOverlay.y);
  EXPECT_EQ(ball.m_shadow.m_srcx, layout::kBallShadow.x);
  EXPECT_EQ(ball.m_shadow.m_width, layout::kBallShadow.w);
  EXPECT_GE(made.size(), 2u);
}

TEST_F(BallTest, APredictionAskedOfAnotherBallStopsTheProgram) {
  realball = nullptr;
  float x, y;
  // EXPECT_DEATH runs the call in a child process, so the test program itself goes on and only
  // looks for the message.
  EXPECT_DEATH(ball.GetNextBallBounceOnVel(1, 1, 3, x, y), "internal check failed");
}

TEST_F(BallTest, ANonFiniteLaunchEndsThePredictionWithAMessage) {
  realball = &ball;
  Place(400, 400, 0, 0, 0, 0);
  float x, y;
  EXPECT_DEATH(ball.GetNextBallBounceOnVel(0, 0, INFINITY, x, y), "internal check failed");
  EXPECT_DEATH(ball.GetNextBallBounceOnVel(0, 0, NAN, x, y), "internal check failed");
  // Finite, but so large that taking 0.2 off it is lost in float rounding: the ball would climb
  // for ever, just as with infinity.
  EXPECT_DEATH(ball.GetNextBallBounceOnVel(0, 0, 1e30f, x, y), "internal check failed");
}

// Kicks against the real pitch: where the hidden ball says the kick first comes down (or
// meets a wall) is where the match ball first does.
TEST(BallOnThePitch, PredictedLandingsAreWhereTheBallFirstTouches) {
  MatchHarness run;
  run.Start();
  CGame* game = run.Game();
  ASSERT_NE(game, nullptr);
  CBall& ball = game->m_ball;
  ASSERT_EQ(realball, &ball);
  struct Kick {
    const char* what;
    float x, y, vx, vy, vz;
  } kicks[] = {
      // clang-format off
      {"a lob in the open", 643, 902, 3, -4, 3},
      {"a shot into the top net", 640, 190, 0, -5, 2},
      {"a shot at the left post", 549, 200, 0, -6, 1},
      {"a high ball at the right board", 1100, 500, 6, 1, 2},
      {"over the left board", 100, 500, -6, 0, 5},
      {"over the crossbar into the far wall", 640, 300, 0, -8, 8},
      {"a chip at the bottom net", 640, 1600, 0, 4, 2.5f},
      // clang-format on
  };
  for (const Kick& k : kicks) {
    ball.m_x = k.x;
    ball.m_y = k.y;
    ball.m_z = 0;
    // A held ball would move with its holder instead of flying.
    ball.m_holder = nullptr;
    ball.SetVelocity(k.vx, k.vy, k.vz);
    // Copied before the first tick, because Update() can replace or reset the forecast.
    const float px = ball.m_nextbouncex, py = ball.m_nextbouncey;
    ball.m_touched = false;
    int ticks = 0;
    // Only the ball is ticked, not the match, so no player can get in its way. The limit turns a
    // ball that never touches anything into a failure instead of an endless loop.
    while (!ball.m_touched && ticks < 1000) {
      ball.Update();
      ++ticks;
    }
    EXPECT_LT(ticks, 1000) << k.what;
    // Compared exactly: the hidden ball has to go through the same float steps as the real one, so
    // even a rounding difference would mean that the two have drifted apart.
    EXPECT_EQ(ball.m_x, px) << k.what;
    EXPECT_EQ(ball.m_y, py) << k.what;
  }
  // The shot into the net is stopped by the net's back, not by the ground.
  ball.m_x = 640;
  ball.m_y = 190;
  ball.m_z = 0;
  ball.SetVelocity(0, -5, 2);
  // Without the net the ball would stay up for about 21 ticks and land near y = 85; the net's back
  // stops it after about 11.
  EXPECT_NEAR(ball.m_nextbouncey, 135, 0.1f);
  EXPECT_FLOAT_EQ(ball.m_nextbouncex, 640);
}

// With vz 3 and gravity 0.2 the ball climbs for 15 ticks, and each start is close enough to its
// wall to be met within that time.
TEST(BallOnThePitch, ARisingBallOffAWallPredictsItsLandingInsideThePitch) {
  MatchHarness run;
  run.Start();
  CBall& ball = run.Game()->m_ball;
  ASSERT_EQ(realball, &ball);
  struct Kick {
    const char* what;
    float x, y, vx, vy, vz;
  } kicks[] = {
      {"into the right board", 1150, 500, 10, 0, 3},        {"into the left board", 110, 1200, -10, 1, 3},
      {"into the top board", 400, 110, 1, -10, 3},          {"into the bottom board", 900, 1700, -1, 10, 3},
      {"at the top goal's left post", 549, 250, 0, -10, 3},
  };
  for (const Kick& k : kicks) {
    SCOPED_TRACE(k.what);
    ball.m_x = k.x;
    ball.m_y = k.y;
    ball.m_z = 0;
    ball.m_holder = nullptr;
    ball.SetVelocity(k.vx, k.vy, k.vz);
    const float kickPx = ball.m_nextbouncex, kickPy = ball.m_nextbouncey;
    // Up to the wall, met while still rising.
    ball.m_touched = false;
    int ticks = 0;
    while (!ball.m_touched && ticks < 100) {
      ball.Update();
      ++ticks;
    }
    // Makes sure that the first contact was the wall and not the ground; the next check, that the
    // ball had not begun to fall in earnest.
    ASSERT_GT(ball.m_z, 0);
    ASSERT_GT(ball.m_vz, -0.2f);
    // The rebound set a new velocity: the sprite turned and the landing was predicted again,
    // inside the pitch, off the wall.
    EXPECT_FLOAT_EQ(ball.m_angle, vectortoangle(ball.m_vx, -ball.m_vy) + 90);
    // Read after the contact, so this is the forecast made for the rebound.
    const float px = ball.m_nextbouncex, py = ball.m_nextbouncey;
    EXPECT_GT(px, 61.5f);
    EXPECT_LT(px, 1201.5f);
    EXPECT_GT(py, 57.5f);
    EXPECT_LT(py, 1759.5f);
    // The kick itself had predicted the wall: the rebound replaced that.
    EXPECT_TRUE(px != kickPx || py != kickPy);
  }
}

}  // namespace
