// Who gets the ball when several players reach it in the same tick: the two sides take turns at
// a tie; a team-mate's ball stays his; an opponent's changes hands at most once a spell, and
// then to whoever reaches it, also when its holder stands on it.
#include <gtest/gtest.h>

#include <algorithm>

#include "TwoSides.h"
#include "match/CAIPlayer.h"
#include "match/CGame.h"

using matchtest::TwoSides;

namespace {

// The ball lies 18 px in front of two players standing around the centre; the rest stand far
// off. The two press nothing: the computer's next decision is nine ticks away.
class Possession : public ::testing::Test {
 protected:
  CPlayer& Place(CTeam& side, int index, float x, float y, int facing) {
    CAIPlayer& p = side.m_players[index];
    p.SetXY(x, y);
    p.m_facing = facing;
    p.SetState(ST_IDLE);
    p.m_up = p.m_down = p.m_left = p.m_right = p.m_button1 = p.m_button2 = false;
    p.m_aicounter = 1;
    return p;
  }
  // The computer's next decision stays nine ticks away and nobody presses anything.
  void Asleep(CPlayer& p) {
    p.m_up = p.m_down = p.m_left = p.m_right = p.m_button1 = p.m_button2 = false;
    static_cast<CAIPlayer&>(p).m_aicounter = 1;
  }
  // The ball still on the ground at (640, y), held by holder (or loose).
  CBall& PutBall(float y, CBasePlayer* holder) {
    CBall& ball = s.ball();
    ball.HoldingBy(holder);
    ball.SetVelocity(0, 0, 0);
    ball.m_x = 640;
    ball.m_y = y;
    ball.m_z = 0;
    return ball;
  }
  // One tick with the ball at (640, 900), held by holder (or loose).
  CBasePlayer* TickWithBall(CBasePlayer* holder) {
    CBall& ball = PutBall(900, holder);
    s.Tick();
    return ball.m_holder;
  }
  TwoSides s;
};

TEST_F(Possession, TheSidesTakeTurnsAtATieAndNobodyTakesATeamMatesBallOrOneJustTaken) {
  enum Start { Loose, HeldByLower };
  struct Case {
    const char* what;
    bool opponents;  // the two players are of different sides
    float lowerY;    // 900: the ball lies under the lower player
    Start start;
    bool turns;  // each side takes the ball on one of the ticks
  };
  const Case cases[] = {
      {"a loose ball both sides reach", true, 918, Loose, true},
      {"a loose ball two team-mates reach", false, 918, Loose, false},
      {"a team-mate's ball", false, 918, HeldByLower, false},
      {"a ball under an opponent", true, 900, HeldByLower, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s.ClearArea();
    // The upper player faces down at the ball, the lower one up; a team-mate is updated first.
    CPlayer& upper = Place(s.one, 4, 640, 882, DIR_DOWN);
    CPlayer& lower = Place(c.opponents ? s.two : s.one, c.opponents ? 4 : 3, 640, c.lowerY, DIR_UP);
    // Three ticks in a row: the side updated last changes at least once among them.
    bool tookSide1 = false, tookSide2 = false;
    for (int tick = 0; tick < 3; ++tick) {
      CBasePlayer* holder = TickWithBall(c.start == HeldByLower ? &lower : nullptr);
      ASSERT_TRUE(holder == &upper || holder == &lower);
      if (c.start == HeldByLower) {
        EXPECT_EQ(holder, &lower) << "tick " << tick;
      }
      tookSide1 = tookSide1 || holder->m_team == &s.one;
      tookSide2 = tookSide2 || holder->m_team == &s.two;
    }
    if (c.turns) {
      EXPECT_TRUE(tookSide1);
      EXPECT_TRUE(tookSide2);
    }
  }
}

}  // namespace

namespace {

// A holder standing still keeps the ball from an opponent in reach only for the spell after he
// took it; then the opponent takes it, with the ball under the holder or ahead of him.
TEST_F(Possession, AStandingHoldersBallGoesToTheOpponentInReachAfterTheSpell) {
  // The ball on the holder's spot, or where he puts it, 21 px ahead; the opponent 18 px from it.
  for (const float holdery : {918.f, 939.f}) {
    SCOPED_TRACE(holdery == 918 ? "the ball under him" : "the ball ahead of him");
    const float bally = 918;
    s.ClearArea();
    CPlayer& holder = Place(s.two, 4, 640, holdery, DIR_UP);
    CPlayer& opponent = Place(s.one, 4, 640, 900, DIR_DOWN);
    CBall& ball = PutBall(bally, &holder);
    // Put back where it was each tick, so the test does not depend on where he would push it.
    int taken = -1;
    for (int tick = 1; tick <= 100 && taken < 0; ++tick) {
      Asleep(holder);
      Asleep(opponent);
      holder.SetXY(640, holdery);
      ball.m_x = 640;
      ball.m_y = bally;
      s.Tick();
      if (ball.m_holder == &opponent) taken = tick;
      else ASSERT_EQ(ball.m_holder, &holder) << "tick " << tick;
    }
    // Taken between ticks, the ball is his through the whole spell and goes on the tick after it.
    EXPECT_EQ(taken, CPlayer::kHoldSpellTicks + 1);
  }
}

// Two opponents facing each other over the ball both reach it every tick: it changes hands no
// more than once a spell, so each in turn has time to play it, and both sides get it.
TEST_F(Possession, TwoOpponentsInReachTradeTheBallOnlyOnceASpell) {
  s.ClearArea();
  CPlayer& upper = Place(s.one, 4, 640, 882, DIR_DOWN);
  CPlayer& lower = Place(s.two, 4, 640, 918, DIR_UP);
  CBall& ball = PutBall(900, nullptr);
  const CBasePlayer* last = nullptr;
  int changes = 0, since = 0, shortest = 1000;
  bool side1 = false, side2 = false;
  for (int tick = 0; tick < 400; ++tick) {
    Asleep(upper);
    Asleep(lower);
    upper.SetXY(640, 882);
    lower.SetXY(640, 918);
    s.Tick();
    ++since;
    const CBasePlayer* holder = ball.m_holder;
    ASSERT_TRUE(holder == &upper || holder == &lower) << "tick " << tick;
    side1 = side1 || holder == &upper;
    side2 = side2 || holder == &lower;
    if (holder != last) {
      if (last) shortest = std::min(shortest, since), ++changes;
      since = 0;
      last = holder;
    }
  }
  EXPECT_GE(shortest, CPlayer::kHoldSpellTicks);
  EXPECT_GE(changes, 400 / CPlayer::kHoldSpellTicks - 2);
  EXPECT_TRUE(side1);
  EXPECT_TRUE(side2);
}

}  // namespace

namespace {

// A human standing on the ball with a computer opponent right in front of him (whose body stops
// the ball being put ahead, so it lies under him) loses it to that opponent.
TEST_F(Possession, AComputerPlayerInFrontOfAStandingHumanWinsHisBall) {
  s.ClearArea();
  s.one.SetControl(CTRL_SINGLE);
  CPlayer& human = Place(s.one, 4, 640, 900, DIR_DOWN);
  Place(s.two, 4, 640, 910, DIR_UP);
  CBall& ball = PutBall(900, &human);
  const int ticks = s.run.RunUntil([&] { return ball.m_holder && ball.m_holder->m_team == &s.two; }, 400);
  EXPECT_LT(ticks, 400);
}

}  // namespace
