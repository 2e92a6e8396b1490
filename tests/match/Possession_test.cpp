// Who gets the ball when several players reach it in the same tick: the two sides take turns at
// a tie; a team-mate's ball stays his, and so does a ball under its holder.
#include <gtest/gtest.h>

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
  // One tick with the ball at (640, 900), held by holder (or loose).
  CBasePlayer* TickWithBall(CBasePlayer* holder) {
    CBall& ball = s.ball();
    ball.HoldingBy(holder);
    ball.SetVelocity(0, 0, 0);
    ball.m_x = 640;
    ball.m_y = 900;
    ball.m_z = 0;
    s.Tick();
    return ball.m_holder;
  }
  TwoSides s;
};

TEST_F(Possession, TheSidesTakeTurnsAtATieAndNobodyTakesATeamMatesBallOrOneUnderItsHolder) {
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
      if (c.start == HeldByLower) EXPECT_EQ(holder, &lower) << "tick " << tick;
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
