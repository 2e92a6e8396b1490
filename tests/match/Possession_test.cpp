// Who gets the ball when several players reach it in the same tick: the two sides take turns at
// a tie, and a team-mate's ball stays his.
#include <gtest/gtest.h>

#include "match/CAIPlayer.h"
#include "match/CGame.h"
#include "TwoSides.h"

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

TEST_F(Possession, TheSidesTakeTurnsAtATieAndTeamMatesNeverTakeEachOthersBall) {
  enum Start { Loose, HeldByTeamMate };
  struct Case {
    const char* what;
    bool opponents;  // the two players are of different sides
    Start start;
  };
  const Case cases[] = {
      {"a loose ball both sides reach", true, Loose},
      {"a loose ball two team-mates reach", false, Loose},
      {"a team-mate's ball", false, HeldByTeamMate},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s.ClearArea();
    // The upper player faces down at the ball, the lower one up; a team-mate is updated first.
    CPlayer& upper = Place(s.one, 4, 640, 882, DIR_DOWN);
    CPlayer& lower = c.opponents ? Place(s.two, 4, 640, 918, DIR_UP) : Place(s.one, 3, 640, 918, DIR_UP);
    // Two ticks in a row, so the side updated last is not the same in both.
    bool tookSide1 = false, tookSide2 = false;
    for (int tick = 0; tick < 2; ++tick) {
      CBasePlayer* start = c.start == HeldByTeamMate ? &lower : nullptr;
      CBasePlayer* holder = TickWithBall(start);
      ASSERT_TRUE(holder == &upper || holder == &lower);
      if (c.start == HeldByTeamMate) EXPECT_EQ(holder, &lower) << "tick " << tick;
      tookSide1 = tookSide1 || holder->m_team == &s.one;
      tookSide2 = tookSide2 || holder->m_team == &s.two;
    }
    if (c.opponents) {
      EXPECT_TRUE(tookSide1);
      EXPECT_TRUE(tookSide2);
    }
  }
}

}  // namespace
