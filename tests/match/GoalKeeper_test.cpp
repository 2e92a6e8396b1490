// The goalkeeper: its cells, states, walk and dive, the ball areas, the prediction, catching,
// parrying, holding, kicking and passing, and penalties.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "TwoSides.h"
#include "layout/GoalKeeper.h"
#include "match/CGoalKeeper.h"

using matchtest::TwoSides;

namespace {

TEST(GoalKeeperBody, CellsForBothGoals) {
  matchtest::MatchHarness run;
  run.pictures->sizeOf["goalkeeper.tga"] = {layout::kKeeperSheetW, layout::kKeeperSheetH};
  run.Start();
  CGoalKeeper k;
  for (bool up : {true, false}) {
    k.GoalUp(up);
    const int r = up ? 0 : 120;
    EXPECT_EQ(k.m_standing[0].m_srcx, 0);
    EXPECT_EQ(k.m_standing[0].m_srcy, r);
    EXPECT_EQ(k.m_walk[3].m_srcx, 67 * 4);
    EXPECT_EQ(k.m_walk[3].m_srcy, r);
    EXPECT_EQ(k.m_holding.m_srcx, 402);
    EXPECT_EQ(k.m_holding.m_srcy, r + 60);
    EXPECT_EQ(k.m_dive[2][0].m_srcx, 134 + 67 * 2);
    EXPECT_EQ(k.m_dive[2][0].m_srcy, r + 60);
    EXPECT_EQ(k.m_standing[1].m_srcy, 240);
    EXPECT_EQ(k.m_dive[3][1].m_srcx, 201 + 67 * 3);
    EXPECT_EQ(k.m_dive[3][1].m_srcy, 240);
    EXPECT_EQ(k.m_dive[0][2].m_srcy, 300);
    EXPECT_EQ(k.m_standing[0].m_width, 67);
    EXPECT_EQ(k.m_standing[0].m_height, 60);
    EXPECT_EQ(k.m_y, up ? 150 : 1649);
  }
  run.Stop();
}

TEST(GoalKeeperBody, StatesWalkAndDive) {
  CGoalKeeper k;
  EXPECT_EQ(k.m_x, 650);
  EXPECT_EQ(k.m_penaltydive, -1);
  k.SetGKState(GK_WALKING);
  k.m_frame = 2.5f;
  k.m_power = 0.5f;
  k.SetGKState(GK_WALKING);
  EXPECT_EQ(k.m_frame, 2.5f);
  EXPECT_EQ(k.m_power, 0.5f);
  k.m_dir = 1;
  k.SetGKState(GK_GOALKICK);
  EXPECT_EQ(k.m_dir, 0);
  EXPECT_EQ(k.m_frame, 0);
  k.m_dir = 2;
  k.SetGKState(GK_GOALKICK);
  EXPECT_EQ(k.m_dir, 0);

  // A point 4 px away: no step, standing; the scripted walk lands on it.
  k.SetGKState(GK_STANDING);
  k.SetXY(600, 150);
  k.WalkTo(604, 150);
  EXPECT_EQ(k.m_x, 600);
  EXPECT_EQ(k.m_state, GK_STANDING);
  EXPECT_TRUE(k.GoToAnim(604, 150));
  EXPECT_EQ(k.m_x, 604);
  k.WalkTo(704, 150);
  EXPECT_NEAR(k.m_x, 606, 1e-4f);

  // A dive: 40 steps, with these step lengths plain and boosted.
  struct Step {
    float frame, plain;
  } steps[] = {{4.75f, 3.6f}, {5.0f, 2.4f}, {6.0f, 1.2f}, {7.0f, 0}, {9.75f, 0}};
  for (bool boosted : {false, true})
    for (const Step& s : steps) {
      k.m_state = GK_DIVING;
      k.m_dir = 2;
      k.m_frame = s.frame;
      k.SetXY(650, 150);
      k.UpdateNonInterrumpibleAction(boosted);
      EXPECT_NEAR(k.m_x - 650, s.plain * (boosted ? 1.3f : 1.f), 1e-4f) << s.frame;
    }
  k.m_dir = 0;
  k.m_frame = 0;
  k.SetXY(650, 150);
  k.UpdateNonInterrumpibleAction(false);
  EXPECT_NEAR(k.m_y, 153.6f, 1e-4f);  // out towards the field
  k.m_frame = 0;
  int ticks = 0;
  while (k.m_state == GK_DIVING && ticks < 100) {
    k.UpdateFrame(false);
    ++ticks;
  }
  EXPECT_EQ(ticks, 40);
  k.SetGKState(GK_DIVING);
  k.m_dir = 1;
  for (ticks = 0; k.m_state == GK_DIVING && ticks < 100; ++ticks) k.UpdateFrame(true);
  EXPECT_EQ(ticks, 20);
}

class Keeper : public ::testing::Test {
 protected:
  void SetUp() override {
    s.ClearArea();
    k.SetXY(650, 150);
    k.SetGKState(GK_STANDING);
    ball.HoldingBy(nullptr);
    ball.m_lasttouch = nullptr;
    ball.SetVelocity(0, 0, 0);
  }
  void PutBall(float x, float y, float vx = 0, float vy = 0) {
    ball.m_x = x;
    ball.m_y = y;
    ball.m_z = 0;
    ball.SetVelocity(vx, vy, 0);
  }
  TwoSides s;
  CTeam& one = s.one;
  CTeam& two = s.two;
  CGoalKeeper& k = s.one.m_keeper;  // top goal
  CGoalKeeper& bottom = s.two.m_keeper;
  CBall& ball = s.ball();
};

TEST_F(Keeper, BallAreas) {
  struct Case {
    float x, y;
    bool opponent;
    int area;
  } top[] = {
      {200, 200, false, 3}, {1100, 900, false, 4}, {655, 155, false, 6}, {650, 340, false, 2},
      {650, 250, false, 1}, {650, 100, false, 1},  {650, 200, false, 5}, {650, 200, true, 1},
      {650, 175, true, 5},  {690, 190, false, 1},  {600, 150, false, 5},
  };
  for (const Case& c : top) EXPECT_EQ(k.FindBallArea(c.x, c.y, 0, c.opponent), c.area) << c.x << "," << c.y;
  EXPECT_EQ(k.FindBallArea(650, 160, 60, false), 5);  // too high to catch
  bottom.SetXY(650, 1649);
  EXPECT_EQ(bottom.FindBallArea(1100, 900, 0, false), 4);
  EXPECT_EQ(bottom.FindBallArea(200, 1600, 0, false), 3);
  EXPECT_EQ(bottom.FindBallArea(200, 200, 0, false), 4);
  EXPECT_EQ(bottom.FindBallArea(650, 1600, 0, false), 5);
  EXPECT_EQ(bottom.FindBallArea(650, 1699, 0, false), 1);  // behind it
}

TEST_F(Keeper, PredictionDivesOrHolds) {
  // 11 ticks ahead the ball lies 50 px away, 10 degrees off the direction of smaller x.
  const float a = 190 * 3.14159265f / 180;
  const float px = 650 + 50 * std::cos(a), py = 150 - 50 * std::sin(a);
  PutBall(px - 33, py, 3, 0);
  EXPECT_TRUE(k.PredictSides(&ball));
  EXPECT_EQ(k.m_state, GK_DIVING);
  EXPECT_EQ(k.m_dir, 1);
  EXPECT_TRUE(k.m_divedonprediction);

  k.SetGKState(GK_STANDING);
  k.m_divedonprediction = false;
  PutBall(650, 200 - 33, 0, 3);  // straight in front: holds still
  EXPECT_TRUE(k.PredictSides(&ball));
  EXPECT_EQ(k.m_state, GK_STANDING);

  const float b = 210 * 3.14159265f / 180;  // 30 degrees off: area 1, no dive
  PutBall(650 + 50 * std::cos(b) - 33, 150 - 50 * std::sin(b), 3, 0);
  EXPECT_FALSE(k.PredictSides(&ball));
  PutBall(600, 150, 1, 0);  // slow
  EXPECT_FALSE(k.PredictSides(&ball));
}

// A fast ball parried in a dive is still within reach on the next ticks, going out again: it is
// left to go, neither parried back towards the goal nor caught. Both keepers.
TEST_F(Keeper, AParriedBallIsNotParriedBackIntoTheGoal) {
  for (CGoalKeeper* keeper : {&k, &bottom}) {
    const float s = keeper == &k ? 1 : -1;  // out towards the field
    SCOPED_TRACE(keeper == &k ? "top" : "bottom");
    keeper->SetXY(640, keeper->m_liney);
    keeper->SetGKState(GK_DIVING);
    keeper->m_divedonprediction = true;
    ball.HoldingBy(nullptr);
    PutBall(646, keeper->m_liney + 12 * s, -8.3f, -8.3f * s);
    ball.m_z = 15;
    keeper->DefaultAction(&ball);
    EXPECT_NEAR(ball.m_vy, 4.15f * s, 1e-4f);
    for (int tick = 0; tick < 2; ++tick) {
      ball.m_x += ball.m_vx;
      ball.m_y += ball.m_vy;
      keeper->DefaultAction(&ball);
      EXPECT_EQ(ball.m_holder, nullptr);
      EXPECT_NEAR(ball.m_vy, 4.15f * s, 1e-4f);
      EXPECT_NEAR(ball.m_vx, -4.15f, 1e-4f);
    }
  }
}

// A keeper diving on a prediction parries a fast ball in reach unless it is already going out:
// a ball along the goal line is parried too. Both keepers; vy is given towards the field.
TEST_F(Keeper, ADivingKeeperParriesEveryBallButOneGoingOut) {
  struct Case {
    float vx, vyOut;
    bool parried;
  } cases[] = {{5, 0, true}, {-5, 0, true}, {0, -4, true}, {3, -3, true}, {-8.3f, 8.3f, false}, {0, 4, false}};
  for (CGoalKeeper* keeper : {&k, &bottom}) {
    const float s = keeper == &k ? 1 : -1;  // out towards the field
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << (keeper == &k ? "top " : "bottom ") << c.vx << "," << c.vyOut);
      keeper->SetXY(640, keeper->m_liney);
      keeper->SetGKState(GK_DIVING);
      keeper->m_divedonprediction = true;
      ball.HoldingBy(nullptr);
      PutBall(646, keeper->m_liney + 12 * s, c.vx, c.vyOut * s);
      ball.m_z = 15;
      keeper->DefaultAction(&ball);
      EXPECT_EQ(ball.m_holder, nullptr);
      EXPECT_FLOAT_EQ(ball.m_vx, c.parried ? 0.5f * c.vx : c.vx);
      EXPECT_FLOAT_EQ(ball.m_vy, (c.parried ? -0.5f : 1.f) * c.vyOut * s);
    }
  }
}

TEST_F(Keeper, CatchParryAndWalkingOut) {
  PutBall(650, 160);
  k.DefaultAction(&ball);
  EXPECT_EQ(ball.m_holder, &k);
  EXPECT_EQ(ball.m_z, 20);
  EXPECT_FALSE(ball.m_visible);
  EXPECT_EQ(ball.m_y, 160);
  EXPECT_FALSE(s.run.SoundsOf("catch").empty());

  // After a dive started by a prediction a fast ball is parried.
  ball.HoldingBy(nullptr);
  ball.m_visible = true;
  k.SetGKState(GK_DIVING);
  k.m_divedonprediction = true;
  PutBall(652, 158, 0, -4);
  k.DefaultAction(&ball);
  EXPECT_EQ(ball.m_holder, nullptr);
  EXPECT_NEAR(ball.m_vy, 2, 1e-5f);

  // A still ball 190 px out: the keeper walks out unless a player is nearer to it.
  k.SetGKState(GK_STANDING);
  k.m_divedonprediction = false;
  k.SetXY(650, 150);
  PutBall(650, 340);
  two.m_players[0].SetXY(650, 590);
  k.DefaultAction(&ball);
  EXPECT_GT(k.m_y, 150);
  k.SetXY(650, 150);
  two.m_players[0].SetXY(650, 440);
  k.DefaultAction(&ball);
  EXPECT_NEAR(k.m_y, 150, 1e-4f);
}

TEST_F(Keeper, ComputerKeeperHoldsThenKicksOrPasses) {
  PutBall(650, 160);
  two.m_players[0].SetXY(650, 300);  // an opponent 150 px away: always a long kick
  k.DerivedUpdate();                 // the catch
  ASSERT_EQ(ball.m_holder, &k);
  int ticks = 0;
  while (ball.m_holder == &k && ticks < 500) {
    k.DerivedUpdate();
    ++ticks;
  }
  EXPECT_EQ(ticks, 161);
  EXPECT_NEAR(ball.m_vy, 6, 1e-5f);
  EXPECT_EQ(ball.m_vz, 10);
  EXPECT_EQ(ball.m_lasttouch, &k);
  EXPECT_EQ(k.m_cooldown, 100);

  // A catch right after the cooldown, standing, starts the count afresh.
  k.m_cooldown = 0;
  k.m_frame = 300;
  PutBall(650, 160);
  k.DerivedUpdate();
  ASSERT_EQ(ball.m_holder, &k);
  k.DerivedUpdate();
  EXPECT_EQ(ball.m_holder, &k);
}

TEST_F(Keeper, HumanKeeperPassesAfterFourHundredTicksAndChargesTheKick) {
  one.SetControl(CTRL_SINGLE);
  one.m_players[0].SetXY(650, 400);
  PutBall(650, 160);
  k.DerivedUpdate();
  ASSERT_EQ(ball.m_holder, &k);
  int ticks = 0;
  while (ball.m_holder == &k && ticks < 1000) {
    k.DerivedUpdate();
    ++ticks;
  }
  EXPECT_EQ(ticks, 400);
  EXPECT_EQ(ball.m_vz, 0);
  EXPECT_EQ(ball.m_lasttouch, &k);

  // Button 2 ("Pass:") charges; the charge is full on the 41st tick.
  k.m_cooldown = 0;
  PutBall(650, 160);
  k.CatchBall(&ball);
  one.m_players[0].SetControl(CTRL_SINGLE);
  one.m_players[0].m_button2 = true;
  for (ticks = 0; ball.m_holder == &k && ticks < 100; ++ticks) k.DerivedUpdate();
  EXPECT_EQ(ticks, 41);
  EXPECT_EQ(k.m_power, 1);
}

TEST_F(Keeper, PassVectors) {
  struct Case {
    float dx, dy, vx, vy;
  } cases[] = {{-5, 295, 0, 7.5f}, {-305, -5, -12, 0}};
  for (const Case& c : cases) {
    s.ClearArea();
    for (CAIPlayer& p : one.m_players) p.SetXY(p.m_x, 2000 + p.m_x);  // far away
    one.m_players[0].SetXY(650 + c.dx, 150 + c.dy);
    one.m_players[1].SetXY(650 + c.dx + 1, 150 + c.dy);
    one.m_players[2].SetXY(650 + c.dx - 1, 150 + c.dy);
    // Whatever rank is drawn, the receiver stands at the same place to within a pixel.
    std::srand(1);
    ball.HoldingBy(&k);
    k.PassToNearestPlayer(&ball);
    EXPECT_NEAR(ball.m_vx, c.vx, 0.05f);
    EXPECT_NEAR(ball.m_vy, c.vy, 0.05f);
    EXPECT_EQ(ball.m_holder, nullptr);
  }
}

TEST_F(Keeper, PenaltyModeParriesAndNeverCatches) {
  one.SetControl(CTRL_SINGLE);
  s.game->m_state = GS_SETPIECE;
  s.game->m_freekicktype = FK_FOUL;
  s.game->m_penaltyinplay = true;
  PutBall(643, 350);
  k.DerivedUpdate();
  EXPECT_EQ(k.m_penaltydive, 0);  // no direction key: a front dive
  s.game->m_state = GS_PLAYING;
  PutBall(643, 300, 0, -5);
  k.DerivedUpdate();
  EXPECT_EQ(k.m_state, GK_DIVING);
  EXPECT_EQ(k.m_dir, 0);
  PutBall(k.m_x, k.m_y + 5, 0, -5);
  ball.m_z = 10;
  k.DerivedUpdate();
  EXPECT_EQ(ball.m_holder, nullptr);
  EXPECT_NEAR(ball.m_vy, 2.5f, 1e-5f);
  EXPECT_FALSE(s.game->m_penaltyinplay);

  // Off the post and stopping short: penalty mode ends once the ball stops.
  s.game->m_penaltyinplay = true;
  k.SetGKState(GK_STANDING);
  PutBall(900, 500);
  k.DerivedUpdate();
  EXPECT_FALSE(s.game->m_penaltyinplay);

  // Or once somebody other than the taker has the ball.
  s.game->m_penaltyinplay = true;
  s.game->m_taker = &two.m_players[0];
  PutBall(900, 500, 3, 0);
  ball.HoldingBy(&two.m_players[0]);
  k.DerivedUpdate();
  EXPECT_TRUE(s.game->m_penaltyinplay);
  ball.HoldingBy(&one.m_players[0]);
  k.DerivedUpdate();
  EXPECT_FALSE(s.game->m_penaltyinplay);

  // In the shoot-out the keeper waiting beside the area does nothing.
  s.game->m_state = GS_SHOOTOUT;
  bottom.SetXY(400, 350);
  bottom.SetGKState(GK_WALKING);
  bottom.DerivedUpdate();
  EXPECT_EQ(bottom.m_x, 400);
  EXPECT_EQ(bottom.m_state, GK_WALKING);
}

TEST_F(Keeper, GoalKickIsTheKeepersTouch) {
  PutBall(650, 200);
  ball.m_lasttouch = &two.m_players[0];
  k.SetGKState(GK_GOALKICK);
  k.m_frame = 200;  // the computer keeper kicks or passes at once
  k.DerivedUpdate();
  EXPECT_EQ(ball.m_lasttouch, &k);
  EXPECT_EQ(k.m_state, GK_STANDING);
}

}  // namespace
