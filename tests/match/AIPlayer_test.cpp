// The computer's field players: the decision rhythm, walking, chasing the ball, passing,
// set pieces, the shoot-out, dribbling, and whole stretches of play between two computer sides.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "TwoSides.h"
#include "match/CAIPlayer.h"

using matchtest::TwoSides;

namespace {

struct Flags {
  bool up, down, left, right, b1, b2;
  bool operator==(const Flags& o) const {
    return up == o.up && down == o.down && left == o.left && right == o.right && b1 == o.b1 && b2 == o.b2;
  }
};
Flags FlagsOf(const CPlayer& p) { return {p.m_up, p.m_down, p.m_left, p.m_right, p.m_button1, p.m_button2}; }
bool AnyDirection(const CPlayer& p) { return p.m_up || p.m_down || p.m_left || p.m_right; }

// Runs the decision step until the next decision has been made.
void NextDecision(CAIPlayer& p) {
  p.RunAI();
  while (p.m_aicounter != 1) p.RunAI();
}

class AI : public ::testing::Test {
 protected:
  void SetUp() override {
    s.ClearArea();
    for (CTeam* t : {&one, &two})
      for (CAIPlayer& p : t->m_players) {
        p.m_speedskill = 1;
        p.m_accuracyskill = 1;
      }
  }
  // The player holds the ball at his feet.
  void Give(CAIPlayer& p, float x, float y, int facing) {
    p.SetXY(x, y);
    p.m_facing = facing;
    ball.SetVelocity(0, 0, 0);
    ball.m_z = 0;
    p.TryToStickBall(&ball, true);
    ASSERT_EQ(ball.m_holder, &p);
  }
  TwoSides s;
  CTeam& one = s.one;  // attacks downwards
  CTeam& two = s.two;
  CBall& ball = s.ball();
};

TEST_F(AI, DecidesOnTheFirstCallThenEveryTenth) {
  CAIPlayer& p = one.m_players[4];
  p.SetXY(300, 700);
  ball.m_x = 900;
  ball.m_y = 700;
  p.m_aicounter = 0;
  p.RunAI();
  EXPECT_EQ(p.m_aicounter, 1);
  ASSERT_TRUE(p.m_right);  // the nearest of his side runs at the loose ball
  const Flags first = FlagsOf(p);
  ball.m_x = 200;  // the ball moves behind him: nothing changes until the next decision
  for (int i = 0; i < 9; ++i) {
    p.RunAI();
    EXPECT_TRUE(FlagsOf(p) == first) << i;
  }
  p.m_x += 1;
  p.RunAI();
  EXPECT_TRUE(p.m_left);
  EXPECT_FALSE(p.m_right);
}

TEST_F(AI, GoToStopsNearTheTargetAndWalksOffWhenStuck) {
  CAIPlayer& p = one.m_players[4];
  p.SetXY(500, 500);
  p.m_lastx = p.m_lasty = 0;
  p.m_up = p.m_down = p.m_left = p.m_right = p.m_button1 = p.m_button2 = false;
  p.GoTo(509, 500);
  EXPECT_FALSE(AnyDirection(p));
  p.GoTo(600, 400);
  EXPECT_TRUE(p.m_up && p.m_right && !p.m_button2);

  // Standing where the last GoTo left him: a random angle, and button 2 one time in five.
  bool sawButton = false, sawNone = false;
  for (unsigned seed = 1; seed < 40 && !(sawButton && sawNone); ++seed) {
    std::srand(seed);
    const int a = std::rand() % 360;
    const bool button = std::rand() % 5 == 0;
    p.m_up = p.m_down = p.m_left = p.m_right = p.m_button1 = p.m_button2 = false;
    p.m_facing = DIR_DOWN;
    std::srand(seed);
    p.GoTo(600, 400);
    EXPECT_EQ(p.m_button2, button) << seed;
    const float r = float(a) * 3.14f / 180;
    const float dx = std::cos(r), dy = -std::sin(r);  // world y grows down
    EXPECT_TRUE(dx <= 0.5f || p.m_right) << a;
    EXPECT_TRUE(dx >= -0.5f || p.m_left) << a;
    EXPECT_TRUE(dy <= 0.5f || p.m_down) << a;
    EXPECT_TRUE(dy >= -0.5f || p.m_up) << a;
    (button ? sawButton : sawNone) = true;
  }
  EXPECT_TRUE(sawButton && sawNone);
}

// Every field player stands at the place his rules send him, so only the chasers press keys.
TEST_F(AI, ALooseBallIsChasedByOnePerSideOnTheGroundAndTwoInTheAir) {
  ball.m_x = 900;
  ball.m_y = 1500;  // beyond the band in which the offside line moves the places
  for (bool air : {false, true}) {
    SCOPED_TRACE(air);
    ball.m_z = air ? 60 : 0;
    ball.SetVelocity(0, 0, air ? 2 : 0);
    for (CTeam* t : {&one, &two}) {
      for (CAIPlayer& p : t->m_players) p.SetXY(p.m_basex, p.GetPositionYRelativeToBall(true));
    }
    for (CTeam* t : {&one, &two}) {
      int pressing = 0;
      for (CAIPlayer& p : t->m_players) {
        p.m_aicounter = 0;
        p.RunAI();
        pressing += AnyDirection(p) || p.m_button2;
      }
      EXPECT_EQ(pressing, air ? 2 : 1);
    }
  }
}

TEST_F(AI, GoalkeepersBallSendsEveryoneToHisBase) {
  for (CGoalKeeper* k : {&one.m_keeper, &two.m_keeper}) {
    ball.HoldingBy(k);
    for (CTeam* t : {&one, &two})
      for (CAIPlayer& p : t->m_players) {
        p.SetXY(p.m_basex + 100, p.m_basey);
        p.m_lastx = -1;
        p.m_aicounter = 0;
        p.RunAI();
        EXPECT_TRUE(p.m_left && !p.m_up && !p.m_down && !p.m_right);
      }
  }
}

TEST_F(AI, APassIsButtonOneForOneDecisionThenItsRelease) {
  CAIPlayer& p = one.m_players[4];
  one.m_players[5].SetXY(650, 900);  // a team-mate 200 px ahead
  Give(p, 643, 600, DIR_DOWN);
  bool pressed = false;
  for (unsigned seed = 1; seed < 30 && !pressed; ++seed) {
    std::srand(seed);
    p.m_lastflags[4] = false;
    p.m_aicounter = 0;
    p.RunAI();
    pressed = p.m_button1;
  }
  ASSERT_TRUE(pressed);
  EXPECT_TRUE(p.m_down);
  NextDecision(p);
  EXPECT_FALSE(p.m_button1);
  EXPECT_TRUE(p.m_down);
}

TEST_F(AI, AComputerPassIsAGroundBallToTheTeamMate) {
  CAIPlayer& p = one.m_players[4];
  CAIPlayer& mate = one.m_players[5];
  mate.SetXY(650, 900);
  for (unsigned seed = 1; seed < 30; ++seed) {
    Give(p, 643, 600, DIR_DOWN);
    p.SetState(ST_RUNNING);  // dribbling on
    p.m_kickpower = 0;
    p.m_lastflags[4] = false;
    p.m_aicounter = 0;
    std::srand(seed);
    s.Tick();
    if (p.m_button1) break;
  }
  ASSERT_TRUE(p.m_button1);
  s.Tick(9);
  EXPECT_NEAR(p.m_kickpower, 0.1875f, 1e-5f);  // ten ticks of charge
  s.Tick();                                    // the next decision lets go
  EXPECT_EQ(ball.m_holder, nullptr);
  EXPECT_EQ(ball.m_vz, 0);
  EXPECT_LE(std::hypot(ball.m_vx, ball.m_vy), 8.0001f);
  EXPECT_GT(ball.m_vy, 0);
  EXPECT_TRUE(mate.m_facing >= DIR_UPLEFT && mate.m_facing <= DIR_UPRIGHT);  // he turns to the ball
}

TEST_F(AI, SetPieceTakersLobAlongTheLineOrChargeIntoThePitch) {
  CAIPlayer& p = one.m_players[4];
  struct Case {
    int facing;
    float x;
    Flags want;
  } cases[] = {
      {DIR_UP, 700, {true, false, true, false, false, true}},     // a lob, bent left
      {DIR_DOWN, 600, {false, true, false, true, false, true}},   // a lob, bent right
      {DIR_RIGHT, 200, {true, false, false, true, true, false}},  // a corner: charge button 1
      {DIR_LEFT, 1100, {true, false, true, false, true, false}},
      {DIR_DOWNLEFT, 643, {false, false, false, false, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.facing);
    Give(p, c.x, 1600, c.facing);
    p.m_state = ST_WAITING;
    p.m_aicounter = 0;
    p.RunAI();
    EXPECT_TRUE(FlagsOf(p) == c.want);
  }
}

TEST_F(AI, TheShootOutTakerPressesUpAndButtonTwoEveryTick) {
  CAIPlayer& p = one.m_players[4];
  Give(p, 643, 342, DIR_UP);
  s.game->m_state = GS_SHOOTOUT;
  p.m_lastflags[0] = false;
  p.m_lastflags[1] = true;
  int left = 0, right = 0, straight = 0;
  for (int i = 0; i < 300; ++i) {
    p.RunAI();
    EXPECT_TRUE(p.m_up && p.m_button2 && !p.m_button1 && !p.m_down);
    EXPECT_FALSE(p.m_left && p.m_right);
    left += p.m_left;
    right += p.m_right;
    straight += !p.m_left && !p.m_right;
  }
  EXPECT_GT(left, 50);
  EXPECT_GT(right, 50);
  EXPECT_GT(straight, 50);
  EXPECT_TRUE(p.m_lastflags[1]);  // the remembered flags stay as they were
  EXPECT_FALSE(p.m_lastflags[0]);
}

TEST_F(AI, AHemmedInDribblerPicksARandomDirectionAndNeverLosesTheBallByReversing) {
  CAIPlayer& p = one.m_players[4];
  Give(p, 643, 600, DIR_UP);
  p.m_aicounter = 0;
  p.RunAI();  // forward is down, exactly against his facing
  EXPECT_TRUE(p.m_down);
  EXPECT_EQ(p.m_facing, DIR_UPRIGHT);
  s.Tick(3);
  EXPECT_EQ(ball.m_holder, &p);

  // Opponents straight ahead, on both forward diagonals and in his facing.
  Give(p, 643, 600, DIR_RIGHT);
  two.m_players[0].SetXY(643 + 1, 660);
  two.m_players[1].SetXY(643 + 50, 650);
  two.m_players[2].SetXY(643 - 50, 650);
  two.m_players[3].SetXY(700, 600 + 1);
  std::srand(3);
  std::rand();  // whether to shoot
  std::rand();  // the order of the diagonals
  const int d = std::rand() % 8;
  std::srand(3);
  p.m_aicounter = 0;
  p.RunAI();
  EXPECT_EQ(p.DirectionFromFlags(), d);
}

// A cross from a corner square: button 1 is held while the charge is at most the threshold set
// by the best header's distance, let go at the first decision past it, and the ball flies along
// the facing as a high kick, neither taken over as a lob nor bent by the shot or the dribble.
// Only the crosser plays; a charge of 0.1875 builds up between two decisions.
TEST_F(AI, ACrossIsChargedToItsThresholdAndGoesAlongTheFacing) {
  struct Case {
    int side;
    float x, y;
    int facing;
    float headerx;  // on the crosser's line; 0: no header, the charge goes off by itself
    float power;    // the charge it leaves with
  } cases[] = {
      {1, 300, 1600, DIR_RIGHT, 150, 0.75f}, {1, 300, 1600, DIR_RIGHT, 710, 0.9375f},
      {1, 300, 1600, DIR_RIGHT, 0, 1.0125f}, {1, 1000, 1600, DIR_LEFT, 1140, 0.75f},
      {2, 300, 200, DIR_RIGHT, 150, 0.75f},  {2, 1000, 200, DIR_LEFT, 590, 0.9375f},
  };
  for (unsigned seed : {1u, 2u, 3u}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "side " << c.side << " at " << c.x << "," << c.y << ", header " << c.headerx
                                      << ", seed " << seed);
      s.ClearArea();
      CTeam& side = c.side == 1 ? one : two;
      CAIPlayer& p = side.m_players[4];
      if (c.headerx > 0) side.m_players[5].SetXY(c.headerx, c.y);
      p.SetState(ST_IDLE);
      p.m_kickpower = 0;
      for (bool& f : p.m_lastflags) f = false;
      Give(p, c.x, c.y, c.facing);
      p.m_aicounter = 0;
      std::srand(seed);
      for (int tick = 0; tick < 80 && ball.m_holder == &p; ++tick) p.DerivedUpdate();
      ASSERT_EQ(ball.m_holder, nullptr);
      const float sign = c.facing == DIR_RIGHT ? 1.f : -1.f;
      EXPECT_NEAR(ball.m_vx, sign * 5 * (c.power + 0.1f), 1e-4f);
      EXPECT_NEAR(ball.m_vy, 0, 0.01f);  // leftwards a little off, pi being 3.14
      EXPECT_NEAR(ball.m_vz, 8 * (c.power + 0.1f), 1e-4f);
    }
  }
}

// A still ball a few pixels from the nearest computer player, beside or behind him: closer
// than a walk's stopping distance, but not in front of him, where he would take it.
TEST_F(AI, AStillBallBesideOrBehindTheNearestPlayerIsTakenAtOnce) {
  struct Case {
    float dx, dy;  // ball - player
    int facing;
  } cases[] = {
      // clang-format off
      {-3, 0, DIR_RIGHT},    // behind him
      {0, 6, DIR_UP},        // behind him
      {-6, -6, DIR_DOWNRIGHT},
      {9, 0, DIR_DOWN},      // beside him
      {0, -9.5f, DIR_LEFT},
      {0.5f, 0.5f, DIR_UP},  // almost under his feet
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
    s.ClearArea();
    CAIPlayer& p = one.m_players[4];
    p.SetXY(643, 700);
    p.SetState(ST_IDLE);
    p.m_facing = c.facing;
    ball.HoldingBy(nullptr);
    ball.m_x = 643 + c.dx;
    ball.m_y = 700 + c.dy;
    ball.m_z = 0;
    ball.SetVelocity(0, 0, 0);
    int ticks = 0;
    while (ball.m_holder != &p && ticks < 40) s.Tick(), ++ticks;
    EXPECT_EQ(ball.m_holder, &p);
  }
}

// Two opponents face each other a few pixels apart, the ball on the spot of one of them, at the
// feet of the other: each takes it on his own tick, so at every decision it is the other's. The
// ball is played away all the same.
TEST_F(AI, TwoOpponentsWithTheBallAtTheFeetOfBothDoNotStandStill) {
  CAIPlayer& a = one.m_players[4];
  CAIPlayer& b = two.m_players[4];
  for (CAIPlayer* holder : {&a, &b}) {
    for (unsigned seed : {1u, 2u, 3u}) {
      SCOPED_TRACE(testing::Message() << (holder == &b ? "side 2" : "side 1") << " holds, seed " << seed);
      s.ClearArea();
      a.SetState(ST_IDLE);
      b.SetState(ST_IDLE);
      a.SetXY(642, 894);
      b.SetXY(640, 900);
      a.m_facing = DIR_DOWN;
      b.m_facing = DIR_UP;
      ball.HoldingBy(holder);
      ball.m_x = holder->m_x;
      ball.m_y = holder->m_y;
      ball.m_z = 0;
      ball.SetVelocity(0, 0, 0);
      std::srand(seed);
      int ticks = 0;
      while (std::hypot(ball.m_x - 641, ball.m_y - 897) < 30 && ticks < 200) s.Tick(), ++ticks;
      EXPECT_LT(ticks, 200);
    }
  }
}

// Two computer sides play open play: every value stays finite and every frame in its table;
// the sides play the ball and the keepers handle it.
TEST(AIMatch, TwoComputerSidesPlayForThousandsOfTicks) {
  TwoSides s;
  std::srand(11);
  s.ball().SetVelocity(2, 3, 0);
  int held[2] = {0, 0}, keeperHeld = 0;
  for (int tick = 0; tick < 4000; ++tick) {
    s.Tick();
    CBall& b = s.ball();
    ASSERT_TRUE(std::isfinite(b.m_x) && std::isfinite(b.m_y) && std::isfinite(b.m_z)) << tick;
    for (CTeam* t : {&s.one, &s.two}) {
      for (CAIPlayer& p : t->m_players) {
        ASSERT_TRUE(std::isfinite(p.m_x) && std::isfinite(p.m_y)) << tick;
        ASSERT_TRUE(p.m_facing >= 0 && p.m_facing < 8) << tick;
        ASSERT_TRUE(p.m_state >= 0 && p.m_state <= 7) << tick;
        ASSERT_TRUE(p.m_frame >= 0 && p.m_frame < p.FramesCant()) << tick;
        ASSERT_TRUE(p.SpriteColumn() >= 0 && p.SpriteColumn() < 21) << tick;
        if (b.m_holder == &p) ++held[t == &s.two];
      }
      const CGoalKeeper& k = t->m_keeper;
      ASSERT_TRUE(std::isfinite(k.m_x) && std::isfinite(k.m_y)) << tick;
      ASSERT_TRUE(k.m_dir >= 0 && k.m_dir < 3) << tick;
      ASSERT_NE(k.m_state, GK_UNUSED);
      const float frames = k.m_state == GK_WALKING ? 6 : k.m_state == GK_DIVING ? 10 : 1e9f;
      ASSERT_TRUE(k.m_frame >= 0 && k.m_frame < frames) << tick;
      if (b.m_holder == &k) ++keeperHeld;
    }
  }
  ASSERT_EQ(s.run.Game(), s.game);
  EXPECT_GT(held[0], 0);
  EXPECT_GT(held[1], 0);
  EXPECT_GT(keeperHeld, 0);
}

}  // namespace
