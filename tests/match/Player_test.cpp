// Field players in a headless match: directions, speeds, animation timing, the step and its
// walls, scripted walks, kicks, headers, tackles, fouls and the sprite cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

#include "MatchHarness.h"
#include "ScriptedPlayer.h"
#include "framework/CWindowHandler.h"
#include "framework/Utils.h"
#include "layout/Players.h"
#include "match/CBall.h"
#include "match/CGame.h"
#include "match/CPlayer.h"
#include "match/CTeam.h"

namespace {

using matchtest::Keys;
using matchtest::MatchHarness;
using matchtest::PitchPlayers;
using matchtest::ScriptedPlayer;

float GroundSpeed(const CBall& b) { return sqrtf(b.m_vx * b.m_vx + b.m_vy * b.m_vy); }
float Distance(float x1, float y1, float x2, float y2) { return sqrtf((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1)); }

// A match in open play with the players a test puts on the pitch.
struct PlayerTest : ::testing::Test {
  void SetUp() override {
    run.Start();
    game = run.Game();
    ASSERT_NE(game, nullptr);
    game->m_state = GS_PLAYING;
    ball = &game->m_ball;
    players.reset(new PitchPlayers(game));
  }
  void TearDown() override { players.reset(); }

  ScriptedPlayer& Add(float x, float y, int facing, Control c = CTRL_COMPUTER) { return players->Add(x, y, facing, c); }
  // Ticks with these keys held by p.
  void Hold(ScriptedPlayer& p, Keys k, int ticks) {
    p.keys = k;
    run.Tick(ticks);
  }

  MatchHarness run;
  CGame* game = nullptr;
  CBall* ball = nullptr;
  std::unique_ptr<PitchPlayers> players;
};

Keys Button1() { return Keys::Only(&Keys::button1); }
Keys Button2() { return Keys::Only(&Keys::button2); }

TEST(PlayerDirections, VectorToDirFacesAgainstTheVector) {
  EXPECT_EQ(CPlayer::VectorToDir(0, 0), DIR_DOWN);
  EXPECT_EQ(CPlayer::VectorToDir(1, 0), DIR_LEFT);
  EXPECT_EQ(CPlayer::VectorToDir(0, 1), DIR_UP);
  EXPECT_EQ(CPlayer::VectorToDir(-1, 0), DIR_RIGHT);
  EXPECT_EQ(CPlayer::VectorToDir(0, -1), DIR_DOWN);
  EXPECT_EQ(CPlayer::VectorToDir(1, 1), DIR_UPLEFT);
  EXPECT_EQ(CPlayer::VectorToDir(-1, -1), DIR_DOWNRIGHT);
  // Just below 22.5 degrees off the +x axis the sector is still the axis's; just above, the next.
  const float below = 22.f * 3.14159265f / 180, above = 23.f * 3.14159265f / 180;
  EXPECT_EQ(CPlayer::VectorToDir(cosf(below), sinf(below)), DIR_LEFT);
  EXPECT_EQ(CPlayer::VectorToDir(cosf(above), sinf(above)), DIR_UPLEFT);
  // Facing the target: (own position - target).
  EXPECT_EQ(CPlayer::VectorToDir(100 - 200, 100 - 100), DIR_RIGHT);
}

TEST(PlayerDirections, DifferencesAndOpposites) {
  const struct {
    int a, b, steps;
  } cases[] = {{0, 0, 0}, {0, 1, 1}, {1, 0, 1}, {0, 7, 1}, {7, 0, 1}, {2, 6, 4},
               {6, 2, 4}, {1, 4, 3}, {7, 2, 3}, {3, 0, 3}, {5, 2, 3}};
  for (const auto& c : cases) {
    EXPECT_EQ(CPlayer::DifferenceDirections(c.a, c.b), c.steps) << c.a << " " << c.b;
    EXPECT_EQ(CPlayer::IsOppositeDir(c.a, c.b), c.steps == 4) << c.a << " " << c.b;
  }
  float dx = 5, dy = 5;
  CPlayer::DirToScreenCoords(8, dx, dy);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 0);
  CPlayer::DirToScreenCoords(DIR_DOWNLEFT, dx, dy);
  EXPECT_EQ(dx, -0.70710677f);
  EXPECT_EQ(dy, 0.70710677f);
}

TEST(PlayerDirections, AngleToShoot) {
  ScriptedPlayer p;
  const struct {
    int facing, dir;
    float angle;
  } cases[] = {
      // clang-format off
      {DIR_RIGHT, DIR_RIGHT, 0},      {DIR_UP, DIR_UP, 90},
      {DIR_RIGHT, DIR_UP, 67.5f},     {DIR_UP, DIR_RIGHT, 22.5f},   // three quarters towards the input
      {DIR_UP, DIR_LEFT, 157.5f},     {DIR_LEFT, DIR_UP, 112.5f},
      {DIR_LEFT, DIR_DOWN, 247.5f},   {DIR_DOWN, DIR_LEFT, 202.5f},
      {DIR_RIGHT, DIR_DOWN, 315},     {DIR_DOWN, DIR_RIGHT, 315},   // across the seam
      {DIR_RIGHT, DIR_LEFT, 90},      {DIR_LEFT, DIR_RIGHT, 90},    // opposite pairs
      {DIR_UP, DIR_DOWN, 180},        {DIR_DOWN, DIR_UP, 180},
      // clang-format on
  };
  for (const auto& c : cases) {
    p.m_facing = c.facing;
    EXPECT_FLOAT_EQ(p.GetAngleToShoot(c.dir), c.angle) << c.facing << " " << c.dir;
  }
  p.m_facing = DIR_UPRIGHT;
  EXPECT_NEAR(p.GetAngleToShoot(DIR_UPRIGHT), 45.02f, 0.01f);
  p.m_facing = DIR_RIGHT;
  EXPECT_NEAR(p.GetAngleToShoot(DIR_DOWNRIGHT), (314.98f + 360) / 2, 0.01f);
}

TEST(PlayerDirections, FlagsGiveDirectionsDiagonalsFirst) {
  ScriptedPlayer p;
  auto dir = [&](bool u, bool d, bool l, bool r) {
    p.m_up = u;
    p.m_down = d;
    p.m_left = l;
    p.m_right = r;
    return p.DirectionFromFlags();
  };
  EXPECT_EQ(dir(false, false, false, false), kNoDirection);
  EXPECT_EQ(dir(false, false, true, true), DIR_RIGHT);  // right over left
  EXPECT_EQ(dir(true, true, false, false), DIR_DOWN);   // down over up
  EXPECT_EQ(dir(true, false, true, false), DIR_UPLEFT);
  EXPECT_EQ(dir(true, false, true, true), DIR_UPRIGHT);
  EXPECT_EQ(dir(true, true, true, false), DIR_DOWNLEFT);
  EXPECT_EQ(dir(true, true, true, true), DIR_DOWNRIGHT);
  p.m_button1 = true;
  p.m_left = true;
  EXPECT_EQ(p.PressingButton(), 1);
  EXPECT_EQ(p.PressingDir(), 1);
}

TEST(PlayerBody, ConstructionDrawsYThenX) {
  std::srand(77);
  const int y = 800 + std::rand() % 400;
  const int x = 400 + std::rand() % 800;
  std::srand(77);
  ScriptedPlayer p;
  EXPECT_EQ(p.m_y, float(y));
  EXPECT_EQ(p.m_x, float(x));
  EXPECT_EQ(p.m_basex, p.m_x);
  EXPECT_EQ(p.m_aitype, AI_FORWARD);
  EXPECT_TRUE(p.m_released);
  EXPECT_EQ(p.m_name, "player");
}

TEST(PlayerBody, BodyWallsAndSentOffPlayers) {
  ScriptedPlayer p;
  p.SetXY(100, 200);
  const TObstacle& bottom = p.m_body[0];
  EXPECT_EQ(bottom.x1, 95);
  EXPECT_EQ(bottom.y1, 205);
  EXPECT_EQ(bottom.x2, 105);
  EXPECT_EQ(bottom.y2, 205);
  EXPECT_EQ(p.m_body[1].x1, 95);   // left
  EXPECT_EQ(p.m_body[2].y1, 195);  // top
  EXPECT_EQ(p.m_body[3].x2, 105);  // right
  for (const TObstacle& w : p.m_body) {
    EXPECT_EQ(w.zmax, 30);
    EXPECT_EQ(w.bounce, 0.5f);
    EXPECT_EQ(w.owner, &p);
  }
  // Sent off, it stays put unless walking off.
  p.m_card = 2;
  p.SetXY(300, 300);
  EXPECT_EQ(p.m_x, 100);
  p.AddPointToGo(-50, 902);
  p.SetXY(300, 300);
  EXPECT_EQ(p.m_x, 300);
}

TEST(PlayerBody, SpeedsFromStateAndFatigue) {
  ScriptedPlayer p;
  CBall ball;
  CPlayer::m_ball = &ball;
  EXPECT_FLOAT_EQ(p.GetRunningSpeed(), 2.0f);
  ball.HoldingBy(&p);
  EXPECT_FLOAT_EQ(p.GetRunningSpeed(), 1.7f);
  p.m_fatigue = 1000;
  EXPECT_FLOAT_EQ(p.GetRunningSpeed(), 1.19f);
  p.m_fatigue = 5000;
  EXPECT_FLOAT_EQ(p.GetRunningSpeed(), 1.19f);
  ball.HoldingBy(nullptr);
  p.m_fatigue = 500;
  EXPECT_FLOAT_EQ(p.GetRunningSpeed(), 2.0f * 0.85f);
  CPlayer::m_ball = nullptr;

  const float tackle[] = {3, 3, 3, 3, 3, 3, 3, 3, 2, 1, 0, 0, 0, 0, 0};
  for (int f = 0; f < 15; ++f) EXPECT_EQ(CPlayer::CalculateTackleSpeed(f, 7), tackle[f]) << f;
}

// Per-tick steps of a state left to run out from the start of a frame.
std::vector<float> StepsUntilIdle(PlayerTest& t, ScriptedPlayer& p, State s, int& ticksInState) {
  p.SetState(s);
  p.m_tickcount = 0;
  std::vector<float> steps;
  ticksInState = 0;
  while (p.m_state != ST_IDLE && ticksInState < 500) {
    const float x = p.m_x;
    t.run.Tick();
    steps.push_back(p.m_x - x);
    ++ticksInState;
  }
  return steps;
}

TEST_F(PlayerTest, SlideAndGroundTiming) {
  ScriptedPlayer& p = Add(300, 900, DIR_RIGHT);
  int ticks = 0;
  std::vector<float> steps = StepsUntilIdle(*this, p, ST_TACKLE, ticks);
  // Fifteen frames of four ticks; the state ends on the 60th tick.
  EXPECT_EQ(ticks, 60);
  std::vector<float> want;
  for (int i = 0; i < 31; ++i) want.push_back(3);
  for (float v : {2.f, 1.f})
    for (int i = 0; i < 4; ++i) want.push_back(v);
  while (want.size() < 60) want.push_back(0);
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(steps[i], want[i], 1e-3f) << "tick " << i + 1;

  steps = StepsUntilIdle(*this, p, ST_GROUND, ticks);
  EXPECT_EQ(ticks, 80);
  for (int i = 0; i < 31; ++i) EXPECT_NEAR(steps[i], 1.5f, 1e-3f) << i;
  EXPECT_NEAR(steps[32], 1.f, 1e-3f);
  EXPECT_NEAR(steps[36], 0.5f, 1e-3f);
  EXPECT_NEAR(steps[50], 0.f, 1e-3f);
}

TEST_F(PlayerTest, HeaderJumpKeepsItsSpeedThenLiesDown) {
  ScriptedPlayer& p = Add(300, 900, DIR_RIGHT);
  p.m_speed = 2;
  p.SetState(ST_HEADER);
  p.m_tickcount = 0;
  for (int i = 1; i <= 15; ++i) {
    const float x = p.m_x;
    run.Tick();
    EXPECT_NEAR(p.m_x - x, 2.f, 1e-3f);
    EXPECT_EQ(p.m_state, ST_HEADER) << i;
  }
  run.Tick();
  EXPECT_EQ(p.m_state, ST_GROUND);
  run.Tick(79);
  EXPECT_EQ(p.m_state, ST_GROUND);
  run.Tick();
  EXPECT_EQ(p.m_state, ST_IDLE);
}

TEST_F(PlayerTest, ThrowInWaitsForTheReleaseThenTwelveTicks) {
  ScriptedPlayer& p = Add(1180, 900, DIR_LEFT);
  p.SetState(ST_THROWIN);
  p.TryToStickBall(ball, true);
  ball->m_z = 30;
  const Keys up = Keys::Only(&Keys::up);
  Hold(p, up, 40);
  EXPECT_EQ(p.m_state, ST_THROWIN);
  EXPECT_EQ(p.m_frame, 0);
  EXPECT_EQ(p.m_facing, DIR_UPLEFT);  // aims within the half it faces
  EXPECT_EQ(ball->m_holder, &p);
  p.m_tickcount = 0;
  Keys throwing = up;
  throwing.button1 = true;
  Hold(p, throwing, 1);
  EXPECT_EQ(ball->m_holder, nullptr);
  EXPECT_FLOAT_EQ(ball->m_vx, -3.535534f);
  EXPECT_FLOAT_EQ(ball->m_vy, -3.535534f);
  EXPECT_FLOAT_EQ(ball->m_vz, 4);
  EXPECT_TRUE(ball->m_visible);
  Hold(p, Keys(), 10);
  EXPECT_EQ(p.m_state, ST_THROWIN);
  run.Tick();
  EXPECT_EQ(p.m_state, ST_IDLE);
}

// A throw goes off on the tick the button is pressed; a button held on through the follow-
// through does not throw the ball again, so the ball comes to rest where a tap's does.
TEST_F(PlayerTest, AHeldButtonThrowsTheBallOnce) {
  struct Case {
    int held;  // ticks the button is held from the throw on
    bool button2;
  } cases[] = {{1, false}, {10, false}, {12, false}, {30, false}, {10, true}};
  float tapx = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.held << " ticks, button " << (c.button2 ? 2 : 1));
    ball->HoldingBy(nullptr);
    ball->m_lasttouch = nullptr;
    players->Clear();
    ScriptedPlayer& p = Add(1100, 900, DIR_LEFT);
    p.SetState(ST_THROWIN);
    ball->SetVelocity(0, 0, 0);
    p.TryToStickBall(ball, true);
    ball->m_z = 20;
    const float x0 = ball->m_x;
    const Keys button = c.button2 ? Button2() : Button1();
    Hold(p, button, 1);
    ASSERT_EQ(ball->m_holder, nullptr);
    Hold(p, button, c.held - 1);
    Hold(p, Keys(), 300 - c.held);
    ASSERT_EQ(GroundSpeed(*ball), 0);
    if (c.held == 1) tapx = ball->m_x;
    EXPECT_EQ(ball->m_x, tapx) << x0 - ball->m_x << " px";
    EXPECT_EQ(ball->m_y, 900);
  }
}

TEST_F(PlayerTest, OpenPlayStepsSkipTheWalls) {
  // Nobody is near (no sides), so inside the box the runner goes through another body.
  ScriptedPlayer& runner = Add(500, 500, DIR_RIGHT);
  Add(512, 500, DIR_DOWN);
  const Keys right = Keys::Only(&Keys::right);
  Hold(runner, right, 10);
  EXPECT_NEAR(runner.m_x, 520, 1e-3f);
  EXPECT_FALSE(runner.m_blocked);
}

TEST_F(PlayerTest, AtTheBoxEdgeABodyStopsTheStepAndTheHeldBall) {
  ScriptedPlayer& runner = Add(1142, 600, DIR_UP);
  Add(1142, 560, DIR_DOWN);
  runner.TryToStickBall(ball, true);
  const Keys up = Keys::Only(&Keys::up);
  Hold(runner, up, 30);
  // The step from 1142 to the other body's bottom wall at 565 is cancelled.
  EXPECT_TRUE(runner.m_blocked);
  EXPECT_GT(runner.m_y, 565);
  EXPECT_LT(runner.m_y, 567.1f);
  EXPECT_EQ(runner.m_state, ST_RUNNING);
  float vx = 1, vy = 1;
  runner.GetBallVelocity(vx, vy);
  EXPECT_EQ(vx, 0);
  EXPECT_EQ(vy, 0);
}

TEST_F(PlayerTest, ASlideIntoARunnerKnocksHimDownAndHeDropsTheBall) {
  ScriptedPlayer& tackler = Add(1142, 700, DIR_UP);
  ScriptedPlayer& victim = Add(1142, 660, DIR_UP);
  victim.TryToStickBall(ball, true);
  const Keys up = Keys::Only(&Keys::up);
  victim.keys = up;
  tackler.SetState(ST_TACKLE);
  run.RunUntil([&] { return victim.m_state == ST_GROUND; }, 60);
  EXPECT_EQ(victim.m_state, ST_GROUND);
  EXPECT_NE(ball->m_holder, &victim);
  // The slide goes on through him.
  const float y = tackler.m_y;
  run.Tick(4);
  EXPECT_LT(tackler.m_y, y);
  // However it was bumped, the slide ends.
  run.RunUntil([&] { return tackler.m_state == ST_IDLE; }, 200);
  EXPECT_FALSE(tackler.m_bumped);

  // A slide into a thrower is an ordinary wall hit.
  ScriptedPlayer& thrower = Add(1150, 300, DIR_RIGHT);
  thrower.SetState(ST_THROWIN);
  ScriptedPlayer& slider = Add(1150, 330, DIR_UP);
  slider.SetState(ST_TACKLE);
  run.Tick(10);
  EXPECT_EQ(thrower.m_state, ST_THROWIN);
  EXPECT_TRUE(slider.m_blocked);
  EXPECT_GT(slider.m_y, 305);
}

TEST(PlayerWalks, ReachEveryTargetFromAnyStart) {
  std::mt19937 rng(2026);
  std::uniform_real_distribution<float> coord(150, 1150);
  for (int trial = 0; trial < 300; ++trial) {
    ScriptedPlayer p;
    p.SetXY(coord(rng), coord(rng));
    p.m_facing = int(rng() % 8);
    p.m_tickcount = int(rng() % 40);
    if (trial % 3 == 0) {
      p.SetState(ST_GROUND);
      p.m_frame = 19;  // walks start from any state, the last frame on the ground included
    }
    const float tx = coord(rng), ty = coord(rng);
    p.AddPointToGo(tx, ty);
    const int limit = int(Distance(p.m_x, p.m_y, tx, ty)) + 500;
    int ticks = 0;
    while (!p.m_path.empty() && ticks < limit) {
      p.Update();
      ++ticks;
      ASSERT_LT(p.m_frame, 20) << "trial " << trial;
      ASSERT_LE(p.SpriteColumn(), 20);
    }
    ASSERT_TRUE(p.m_path.empty()) << "trial " << trial << " never arrived";
    EXPECT_EQ(p.m_x, tx);
    EXPECT_EQ(p.m_y, ty);
    EXPECT_EQ(p.m_state, ST_RUNNING);
    EXPECT_LT(p.m_frame, 8);
  }
}

TEST(PlayerWalks, ReAimEveryTwelveTicksAndSnapWithinSix) {
  ScriptedPlayer p;
  p.SetXY(100, 100);
  p.m_facing = DIR_DOWN;
  EXPECT_FALSE(p.GoToAnim(200, 100));
  EXPECT_EQ(p.m_y, 102);  // keeps its old facing until the 12th tick
  for (int i = 2; i <= 12; ++i) p.GoToAnim(200, 100);
  EXPECT_EQ(p.m_facing, DIR_RIGHT);
  EXPECT_EQ(p.m_tickcount, 0);
  p.SetXY(195, 100);
  EXPECT_TRUE(p.GoToAnim(200, 100));
  EXPECT_EQ(p.m_x, 200);
  p.AddPointToGo(300, 300);
  p.AddPointToGo(400, 350);
  p.ClearPoints();
  EXPECT_EQ(p.m_x, 400);
  EXPECT_EQ(p.m_y, 350);
}

// Charges with one button for some ticks, then lets go.
struct KickCase {
  const char* what;
  bool lob;
  int ticks;
  float speed, vz;
};

TEST_F(PlayerTest, KicksByChargeAndButton) {
  const KickCase cases[] = {
      {"a tap passes", false, 15, 8, 0},
      {"from 16 ticks it shoots", false, 16, 2, 3.2f},
      {"at full charge it fires by itself", false, 54, 5.5625f, 8.9f},
      {"a short lob", true, 1, 9 * (0.3f + 0.01875f), 2.3f * (0.3f + 0.01875f)},
      {"a long lob", true, 40, 9 * (0.3f + 0.75f), 2.3f * (0.3f + 0.75f)},
  };
  ScriptedPlayer& p = Add(640, 1000, DIR_UP);
  for (const KickCase& c : cases) {
    SCOPED_TRACE(c.what);
    p.SetXY(640, 1000);
    p.m_facing = DIR_UP;
    ball->SetVelocity(0, 0, 0);
    ball->m_z = 0;
    p.TryToStickBall(ball, true);
    p.m_released = true;
    CPlayer* marked = &p;
    game->m_offside.insert(marked);
    const size_t kicksBefore = run.SoundsOf("kick").size();
    Hold(p, c.lob ? Button2() : Button1(), c.ticks);
    if (c.ticks < 54) {
      EXPECT_EQ(ball->m_holder, &p);
      Hold(p, Keys(), 1);
    }
    EXPECT_EQ(ball->m_holder, nullptr);
    EXPECT_EQ(p.m_kickpower, 0);
    EXPECT_NEAR(GroundSpeed(*ball), c.speed, 1e-4f);
    EXPECT_NEAR(ball->m_vz, c.vz, 1e-4f);
    EXPECT_LT(ball->m_vy, 0);  // along the facing, up the screen
    EXPECT_EQ(run.SoundsOf("kick").size(), kicksBefore + 1);
    // A lob marks no offside positions; a pass or a shot marks them afresh.
    EXPECT_EQ(game->m_offside.count(marked), c.lob ? 1u : 0u);
    game->m_offside.clear();
    run.Tick(100);
  }
}

TEST_F(PlayerTest, AWaitingTakerAimsWithTheKeysAndIsIdleAfterTheKick) {
  ScriptedPlayer& p = Add(640, 1000, DIR_UP);
  p.TryToStickBall(ball, true);
  p.SetState(ST_WAITING);
  Keys k = Button1();
  k.right = true;
  Hold(p, k, 20);
  EXPECT_EQ(p.m_facing, DIR_UP);
  EXPECT_EQ(p.m_state, ST_WAITING);
  EXPECT_NEAR(p.m_x, 640, 1e-3f);
  k.button1 = false;
  Hold(p, k, 1);
  EXPECT_EQ(ball->m_holder, nullptr);
  // Three quarters of the way from up towards right, and the shot's speed for 20 ticks.
  EXPECT_NEAR(vectortoangle(ball->m_vx, -ball->m_vy), 22.5f, 0.05f);
  EXPECT_NEAR(GroundSpeed(*ball), 5 * (20 * 0.01875f + 0.1f), 1e-4f);
  EXPECT_EQ(p.m_state, ST_IDLE);
}

// With a body right in front the ball is kept on the taker's own spot, which counts as at his
// feet when he faces down; the kick still charges and goes off.
TEST_F(PlayerTest, ATakerWithABodyInFrontStillChargesAndKicks) {
  ScriptedPlayer& p = Add(640, 1000, DIR_DOWN);
  players->Stand(game->m_team2, 0, 640, 1008);
  p.TryToStickBall(ball, true);
  ASSERT_NEAR(Distance(p.m_x, p.m_y, ball->m_x, ball->m_y), 0, 1e-3f);
  p.SetState(ST_WAITING);
  Hold(p, Button1(), 20);
  EXPECT_NEAR(p.m_kickpower, 20 * 0.01875f, 1e-4f);
  Hold(p, Keys(), 1);
  EXPECT_EQ(ball->m_holder, nullptr);
  EXPECT_NEAR(GroundSpeed(*ball), 5 * (20 * 0.01875f + 0.1f), 1e-4f);
  EXPECT_GT(ball->m_vy, 0);
}

TEST_F(PlayerTest, DribblingKeepsTheBallThroughTurnsNotReversals) {
  ScriptedPlayer& p = Add(400, 900, DIR_RIGHT);
  p.TryToStickBall(ball, true);
  Keys k;
  k.right = true;
  Hold(p, k, 20);
  EXPECT_EQ(ball->m_holder, &p);
  EXPECT_NEAR(Distance(p.m_x, p.m_y, ball->m_x, ball->m_y), 21, 0.5f);
  k.down = true;  // 45 degrees
  Hold(p, k, 1);
  EXPECT_EQ(p.m_facing, DIR_DOWNRIGHT);
  EXPECT_EQ(ball->m_holder, &p);
  EXPECT_NEAR(ball->m_x - p.m_x, 21 * 0.70710677f, 1e-3f);
  EXPECT_NEAR(ball->m_y - p.m_y, 21 * 0.70710677f, 1e-3f);
  Hold(p, k, 10);
  k.right = false;  // 45 more
  Hold(p, k, 10);
  k.down = false;
  k.left = true;  // 90 degrees
  Hold(p, k, 1);
  EXPECT_EQ(ball->m_holder, &p);
  EXPECT_NEAR(ball->m_x - p.m_x, -21, 1e-3f);
  Hold(p, k, 10);
  k.left = false;
  k.right = true;  // a reversal loses it
  Hold(p, k, 1);
  EXPECT_NE(ball->m_holder, &p);
  Hold(p, k, 20);
  EXPECT_NE(ball->m_holder, &p);
  EXPECT_GT(p.m_x - ball->m_x, 20);
}

TEST_F(PlayerTest, FreshPressesWithoutTheBall) {
  ScriptedPlayer& p = Add(400, 900, DIR_RIGHT);
  ball->m_x = 405;
  ball->m_y = 905;
  ball->m_z = 30;
  ball->m_vz = 0.2f;
  Hold(p, Button1(), 1);
  EXPECT_EQ(p.m_state, ST_HEADER);
  run.Tick(100);

  ball->m_x = 600;
  ball->m_y = 600;
  ball->m_z = 20;
  ball->m_vz = 0;
  p.SetState(ST_IDLE);
  Hold(p, Keys(), 1);
  Hold(p, Button1(), 3);
  EXPECT_EQ(p.m_state, ST_IDLE);  // button 1 with the ball low does nothing
  Hold(p, Keys(), 1);
  Hold(p, Button2(), 1);
  EXPECT_EQ(p.m_state, ST_TACKLE);
  // Held on, the button starts nothing more.
  run.RunUntil([&] { return p.m_state == ST_IDLE; }, 100);
  Hold(p, Button2(), 5);
  EXPECT_EQ(p.m_state, ST_IDLE);
}

TEST_F(PlayerTest, HeadersLoopOrGoDownAtTheGoal) {
  CWindowHandler::m_ticks = 1000;  // no sound of the match just before
  ScriptedPlayer& p = Add(300, 900, DIR_LEFT);
  p.SetState(ST_HEADER);
  ball->m_x = 290;
  ball->m_y = 900;
  ball->m_z = 40;
  p.TryToHeadBall(ball);
  EXPECT_FLOAT_EQ(ball->m_vx, -5);
  EXPECT_FLOAT_EQ(ball->m_vz, 4);
  EXPECT_EQ(ball->m_lasttouch, &p);
  EXPECT_EQ(run.SoundsOf("head_impact").size(), 1u);
  // Out of reach: too far, too low or too high.
  for (float z : {20.f, 90.f}) {
    ball->SetVelocity(0, 0, 0);
    ball->m_z = z;
    p.TryToHeadBall(ball);
    EXPECT_EQ(ball->m_vx, 0);
  }
  ball->m_z = 40;
  ball->m_x = 300 - 22;
  p.TryToHeadBall(ball);
  EXPECT_EQ(ball->m_vx, 0);
  // Without a side there is no attacked goal: never the downward header.
  EXPECT_FALSE(p.EnoughNearGoal());
}

TEST_F(PlayerTest, ShootOutIgnoresButtonOne) {
  matchtest::SinglePlayerKeys keys;
  ScriptedPlayer& p = Add(643, 360, DIR_UP, CTRL_SINGLE);
  EXPECT_EQ(p.m_keys[4], K_VK_X);
  EXPECT_EQ(p.m_keys[5], K_VK_Z);
  run.Press(K_VK_X);
  run.Press(K_VK_Z);
  const struct {
    int state, freekick;
    bool shootout;
  } modes[] = {{GS_SHOOTOUT, FK_GOALKICK, true},
               {GS_SETPIECE, FK_SHOOTOUT, true},
               {GS_SETPIECE, FK_FOUL, false},
               {GS_PLAYING, FK_SHOOTOUT, false}};
  for (const auto& m : modes) {
    game->m_state = m.state;
    game->m_freekicktype = m.freekick;
    p.GetUserInput();
    EXPECT_EQ(p.m_button1, !m.shootout) << m.state << " " << m.freekick;
    EXPECT_TRUE(p.m_button2);
  }
}

TEST_F(PlayerTest, TheHumansKeysInTheirOrder) {
  matchtest::SinglePlayerKeys keys;
  ScriptedPlayer& p = Add(400, 900, DIR_DOWN, CTRL_SINGLE);
  run.Press(K_VK_UP);
  run.Press(K_VK_LEFT);
  run.Tick(5);
  EXPECT_TRUE(p.m_up && p.m_left);
  EXPECT_EQ(p.m_facing, DIR_UPLEFT);
  EXPECT_EQ(p.m_state, ST_RUNNING);
  EXPECT_LT(p.m_x, 400);
  // A computer player's keys are never read.
  p.SetControl(CTRL_COMPUTER);
  run.Tick(1);
  EXPECT_FALSE(p.m_up);
  EXPECT_EQ(p.m_keys[0], K_VK_UP);
}

TEST_F(PlayerTest, FoulsByTheAngleOfTheTackle) {
  auto Side = [&](int n) { return n == 0 ? &game->m_team1 : &game->m_team2; };
  ScriptedPlayer& tackler = Add(300, 900, DIR_UP);
  ScriptedPlayer& victim = Add(300, 880, DIR_UP);
  const int foul[5] = {50, 25, 10, 0, 0}, yellow[5] = {20, 10, 0, 0, 0}, red[5] = {10, 10, 0, 0, 0};
  auto check = [&] {
    tackler.m_team = Side(0);
    victim.m_team = Side(1);
    game->m_foulcountdown = 0;
    victim.m_fatigue = 0;
    tackler.CheckFoul(&victim);
    tackler.m_team = victim.m_team = nullptr;
  };
  for (int d = 0; d <= 4; ++d) {
    victim.m_facing = (tackler.m_facing + d) % 8;
    int fouls = 0;
    for (unsigned seed = 1; seed <= 400; ++seed) {
      std::srand(seed);
      // Three draws every time: foul, yellow, red.
      const bool expectFoul = std::rand() % 100 < foul[d];
      int card = 0;
      if (std::rand() % 100 < yellow[d]) card = 1;
      if (std::rand() % 100 < red[d]) card = 2;
      const int next = std::rand();
      ball->HoldingBy(seed % 2 ? static_cast<CPlayer*>(&victim) : &tackler);
      std::srand(seed);
      check();
      ASSERT_EQ(std::rand(), next) << "three draws";
      ASSERT_EQ(game->m_foulcountdown == 15, expectFoul) << "d " << d << " seed " << seed;
      if (!expectFoul) continue;
      ++fouls;
      EXPECT_EQ(game->m_foulcard, card);
      EXPECT_EQ(game->m_fouler, &tackler);
      EXPECT_EQ(game->m_fouledteam, Side(1));
      EXPECT_EQ(game->m_eventx, ball->m_x);
      EXPECT_EQ(victim.m_fatigue, 100u);
    }
    if (d >= 3) EXPECT_EQ(fouls, 0);
    else EXPECT_GT(fouls, 0);
  }
  // Nobody of the two holds the ball, a team-mate, or play is stopped: no foul, no draw.
  victim.m_facing = tackler.m_facing;
  const struct {
    bool holds, sameSide, open;
  } none[] = {{false, false, true}, {true, true, true}, {true, false, false}};
  for (const auto& c : none) {
    ball->HoldingBy(c.holds ? &victim : nullptr);
    game->m_state = c.open ? GS_PLAYING : GS_SETPIECE;
    std::srand(5);
    const int next = std::rand();
    std::srand(5);
    tackler.m_team = Side(0);
    victim.m_team = c.sameSide ? Side(0) : Side(1);
    game->m_foulcountdown = 0;
    tackler.CheckFoul(&victim);
    tackler.m_team = victim.m_team = nullptr;
    EXPECT_EQ(std::rand(), next);
    EXPECT_EQ(game->m_foulcountdown, 0);
  }
}

// The sprite of every state, facing and frame is the layout's cell, odd facings borrowing
// the celebration columns of the facing before them.
TEST(PlayerSprites, EveryStateDrawsItsLayoutCell) {
  CBlitbuf sheet;
  ScriptedPlayer p;
  p.LoadGraphics(&sheet);
  const int frames[8] = {1, 8, 4, 3, 15, 4, 20, 1};
  auto column = [](int state, int f) {
    switch (state) {
      case ST_HEADER: return 9;
      case ST_THROWIN: return 10 + f;
      case ST_TACKLE: return f <= 2 ? 13 : 14;
      case ST_CELEBRATING: return 15 + f / 2;
      case ST_GROUND: return f <= 4 ? 17 : 20;
      default: return f;
    }
  };
  for (int state = 0; state < 8; ++state) {
    p.m_state = state;
    EXPECT_EQ(p.FramesCant(), frames[state]);
    for (int facing = 0; facing < 8; ++facing)
      for (int f = 0; f < frames[state]; ++f) {
        p.m_facing = facing;
        p.m_frame = f;
        const int col = column(state, f);
        int cell = layout::playerCellIndex(facing, col);
        if (cell < 0) cell = layout::playerCellIndex(facing - 1, col);
        ASSERT_GE(cell, 0);
        int x, y;
        layout::playerCellOrigin(cell, x, y);
        const CBlitbuf* g = p.GetGraphic();
        EXPECT_EQ(g->m_srcx, x) << state << " " << facing << " " << f;
        EXPECT_EQ(g->m_srcy, y) << state << " " << facing << " " << f;
        EXPECT_EQ(g->m_width, layout::kPlayerCell);
      }
  }
  // A frame left over from another state never reads past the sheet's last column.
  p.m_state = ST_GROUND;
  p.m_frame = 25;
  EXPECT_EQ(p.SpriteColumn(), 20);
  p.m_state = ST_THROWIN;
  EXPECT_EQ(p.SpriteColumn(), 20);
}

}  // namespace

namespace {

// Players of the match's own sides: who is near, who receives a pass, which goal is attacked.
TEST_F(PlayerTest, NextToAnotherPlayerTheWallsStopTheStep) {
  ScriptedPlayer& runner = Add(500, 500, DIR_RIGHT);
  players->Stand(game->m_team2, 0, 513, 500);
  const Keys right = Keys::Only(&Keys::right);
  Hold(runner, right, 10);
  EXPECT_TRUE(runner.m_blocked);
  EXPECT_LT(runner.m_x, 508);
  EXPECT_GT(runner.m_x, 505);
}

// A body that holds a player's point, its edge included, does not stop his steps: two players
// put on one point, or one inside the other, walk apart, and once apart the bodies stop again.
TEST_F(PlayerTest, BodiesOnOnePointComeApart) {
  const Keys right = Keys::Only(&Keys::right);
  const float others[] = {500, 503, 495};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(testing::Message() << "the other body at x " << others[i]);
    const float y = 400 + 150.f * i;
    ScriptedPlayer& runner = Add(500, y, DIR_RIGHT);
    CPlayer& other = players->Stand(game->m_team2, i, others[i], y);
    Hold(runner, right, 10);
    EXPECT_NEAR(runner.m_x, 520, 1e-3f);
    EXPECT_FALSE(runner.m_blocked);
    // Walking back into him from outside is stopped at his body.
    runner.m_facing = DIR_LEFT;
    Hold(runner, Keys::Only(&Keys::left), 10);
    EXPECT_TRUE(runner.m_blocked);
    EXPECT_GT(runner.m_x, other.m_x + 5);
  }
}

TEST_F(PlayerTest, ABumpedTacklerGetsFreeAgain) {
  const struct {
    float gap;
    int maxTicks;  // until the flag is down
  } cases[] = {{12, 4}, {5, 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gap);
    ScriptedPlayer& tackler = Add(600, 900, DIR_RIGHT);
    tackler.m_team = &game->m_team1;
    players->Stand(game->m_team2, 0, 600, 900 + c.gap);
    tackler.SetState(ST_TACKLE);
    tackler.m_frame = 12;  // no speed left: pinned where it stands
    tackler.m_tickcount = 0;
    tackler.m_bumped = true;
    tackler.m_bumpedticks = 0;
    const int ticks = run.RunUntil([&] { return !tackler.m_bumped; }, 200);
    EXPECT_LE(ticks, c.maxTicks);
    EXPECT_GT(ticks, c.maxTicks - 4);
    EXPECT_EQ(tackler.m_frame, 12);  // the frame waited while bumped
    run.RunUntil([&] { return tackler.m_state == ST_IDLE; }, 20);
    EXPECT_EQ(tackler.m_state, ST_IDLE);
    tackler.m_team = nullptr;
    players->Clear();
  }
}

TEST_F(PlayerTest, PassesGoToTheReceiver) {
  ScriptedPlayer& passer = Add(600, 1000, DIR_UP);
  passer.m_team = &game->m_team1;
  CPlayer& receiver = players->Stand(game->m_team1, 3, 620, 940);
  const struct {
    const char* what;
    bool running;
  } cases[] = {{"standing: at his feet", false}, {"running: 20 px ahead of him", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    passer.SetXY(600, 1000);
    passer.m_facing = DIR_UP;
    passer.SetState(ST_IDLE);
    receiver.SetXY(620, 940);
    receiver.m_facing = DIR_UP;
    ball->SetVelocity(0, 0, 0);
    passer.TryToStickBall(ball, true);
    Keys k = Button1();
    k.up = c.running;
    Hold(passer, k, 5);
    const float px = passer.m_x, py = passer.m_y;
    k.button1 = false;
    Hold(passer, k, 1);
    ASSERT_EQ(ball->m_holder, nullptr);
    // He turned to the ball at his passer's feet.
    EXPECT_EQ(receiver.m_facing, CPlayer::VectorToDir(receiver.m_x - ball->m_x, receiver.m_y - ball->m_y));
    float tx = receiver.m_x, ty = receiver.m_y;
    if (c.running) {
      float dx, dy;
      CPlayer::DirToScreenCoords(receiver.m_facing, dx, dy);
      tx += 20 * dx;
      ty += 20 * dy;
    }
    const float want = vectortoangle(tx - px, -(ty - py));
    EXPECT_NEAR(vectortoangle(ball->m_vx, -ball->m_vy), want, 0.1f);
    EXPECT_NEAR(GroundSpeed(*ball), std::min(8.f, 0.08f * Distance(px, py, tx, ty)), 1e-3f);
    run.Tick(50);
  }
  // Far off, the pass is never faster than 8.
  receiver.SetXY(600, 750);
  passer.SetXY(600, 1000);
  passer.SetState(ST_IDLE);
  ball->SetVelocity(0, 0, 0);
  passer.TryToStickBall(ball, true);
  Hold(passer, Button1(), 3);
  Hold(passer, Keys(), 1);
  EXPECT_NEAR(GroundSpeed(*ball), 8, 1e-3f);
  EXPECT_NEAR(ball->m_vx, 0, 0.01f);
  passer.m_team = nullptr;
}

TEST_F(PlayerTest, HeadersNearTheAttackedGoalGoDown) {
  CWindowHandler::m_ticks = 1000;
  ScriptedPlayer& p = Add(0, 0, DIR_DOWN);
  p.m_team = &game->m_team1;
  float x1, x2, goaly;
  game->m_team1.GetOppositeGoalCoords(x1, x2, goaly);
  const float towards = goaly > 902 ? 1.f : -1.f;
  const float y = goaly - towards * 400;
  const struct {
    float x;
    bool near, straight;
  } cases[] = {{600, true, true},  {530, true, true},  {725, true, true},   {400, true, false},
               {280, true, false}, {975, true, false}, {279, false, false}, {976, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    p.SetXY(c.x, y);
    EXPECT_EQ(p.EnoughNearGoal(), c.near);
    ball->SetVelocity(0, 0, 0);
    ball->m_x = c.x;
    ball->m_y = y + 10;
    ball->m_z = 40;
    std::srand(9);
    const float aimx = float(530 + std::rand() % 195);
    std::srand(9);
    CWindowHandler::m_ticks += 10;
    p.TryToHeadBall(ball);
    if (!c.near) {
      EXPECT_FLOAT_EQ(ball->m_vy, 5);  // along the facing, looping
      EXPECT_FLOAT_EQ(ball->m_vz, 4);
      continue;
    }
    EXPECT_FLOAT_EQ(ball->m_vz, -0.5f);
    EXPECT_NEAR(GroundSpeed(*ball), 9, 1e-4f);
    if (c.straight) {
      EXPECT_EQ(ball->m_vx, 0);
      EXPECT_EQ(ball->m_vy, 9 * towards);
    } else {
      const float dx = aimx - c.x, dy = goaly - y, l = sqrtf(dx * dx + dy * dy);
      EXPECT_NEAR(ball->m_vx, 9 * dx / l, 1e-4f);
      EXPECT_NEAR(ball->m_vy, 9 * dy / l, 1e-4f);
    }
  }
  p.m_team = nullptr;
}

}  // namespace
