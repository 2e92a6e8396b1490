// The goalkeeper's decisions: where the ball is, patrolling, diving, catching, parrying, and
// what it does with a held ball, for a computer or a human side, in play and at penalties.
#include <cmath>
#include <cstdlib>

#include "framework/Utils.h"
#include "layout/Pitch.h"
#include "match/CBall.h"
#include "match/CGame.h"
#include "match/CGoalKeeper.h"
#include "match/CPlayer.h"
#include "match/CSoundMgr.h"
#include "match/CTeam.h"

float CGoalKeeper::DistanceTo(float x, float y) const { return Distance(x, y, m_x, m_y); }

float CGoalKeeper::AngleTo(float x, float y) const { return vectortoangle(x - m_x, -(y - m_y)); }

bool CGoalKeeper::PenaltyMode() {
  CGame* game = Game();
  return game && (game->IsShootoutMode() || game->m_penaltyinplay);
}

void CGoalKeeper::DerivedUpdate() {
  if (m_cooldown > 0) {
    --m_cooldown;
    return;
  }
  CGame* game = Game();
  CBall* ball = Ball();
  if (!game || !ball || !m_team) return;

  // A penalty that stays in play ends penalty mode once somebody else has the ball or the
  // kicked ball has stopped.
  if (game->m_penaltyinplay && game->m_state == GS_PLAYING &&
      ((ball->m_holder && ball->m_holder != game->m_taker) || (ball->GroundSpeed() == 0 && ball->m_z <= 0)))
    game->m_penaltyinplay = false;

  const bool penalty = PenaltyMode();
  if (penalty && m_y > layout::kKeeperPenaltyOutTop && m_y < layout::kKeeperPenaltyOutBottom) return;

  if (ball->m_holder == this || m_state == GK_GOALKICK) {
    InteractiveShoot(ball);
    return;
  }
  if (m_team->IsHolding(ball)) {
    ActionInGoal();
  } else if (game->ShootingPenalty()) {
    if (m_team->m_control != CTRL_COMPUTER) m_penaltydive = m_team->PressingDir();
    else m_penaltydive = std::rand() % 3;
  } else if (m_penaltydive != -1) {
    m_dir = m_penaltydive;
    SetGKState(GK_DIVING);
    m_penaltydive = -1;
  } else if (penalty) {
    UpdateNonInterrumpibleAction(true);
    if (DistanceTo(ball->m_x, ball->m_y) < 20 && ball->m_z < 60) {
      ball->BounceOnGoalKeeper();
      game->m_penaltyinplay = false;
    }
  } else {
    DefaultAction(ball);
  }
  UpdateFrame(penalty);
}

void CGoalKeeper::DefaultAction(CBall* ball) {
  const bool opponentHolds = m_team->m_opponent && m_team->m_opponent->IsHolding(ball);
  const int area = FindBallArea(ball->m_x, ball->m_y, ball->m_z, opponentHolds);
  const bool predicted = opponentHolds ? false : PredictSides(ball);
  if ((m_state == GK_STANDING || m_state == GK_WALKING) && !predicted) ExecuteAIArea(area);
  else UpdateNonInterrumpibleAction(false);
  if (area != 6) return;
  if (m_divedonprediction && ball->GroundSpeed() > 2) {
    // A parry turns the ball back out; still within reach on the next tick, a second one would
    // turn it into the goal again. So a ball already going out is left to go; every other one,
    // a ball along the goal line too, is parried.
    const bool goingOut = m_goalup ? ball->m_vy > 0 : ball->m_vy < 0;
    if (!goingOut) ball->BounceOnGoalKeeper();
  } else {
    CatchBall(ball);
  }
}

int CGoalKeeper::FindBallArea(float x, float y, float z, bool opponentHolds) const {
  const bool cornerX = layout::within(x, layout::kKeeperCornerLeft) || layout::within(x, layout::kKeeperCornerRight);
  const bool cornerY = layout::within(y, m_goalup ? layout::kKeeperCornerTop : layout::kKeeperCornerBottom);
  if (cornerX && cornerY) return 3;
  const bool inZone = x >= m_bandleft - 280 && x <= m_bandright + 270 && std::fabs(y - m_liney) <= 300;
  if (!inZone) return 4;
  const float d = DistanceTo(x, y);
  if (d < 20 && z < 60) return 6;
  if (d >= 180) return 2;
  if (d >= 80) return 1;
  const float a = AngleTo(x, y);
  const bool behind = m_goalup ? (a > 35 && a < 135) : (a > 225 && a < 315);
  float off = a;
  while (off > 45) off -= 90;
  const bool offAxes = std::fabs(off) >= 20;
  if (offAxes || behind) return 1;
  if (!opponentHolds) return 5;
  if (d < 30) return 5;
  return 1;
}

bool CGoalKeeper::PredictSides(CBall* ball) {
  if (ball->GroundSpeed() < 2) return false;
  float px, py;
  ball->GetPrediction(11, px, py);
  if (FindBallArea(px, py, ball->m_z, false) != 5) return false;
  const float a = AngleTo(px, py);
  int dir = 0;
  if (a > 135 && a < 225) dir = 1;
  else if ((a > 0 && a < 45) || (a > 315 && a < 360)) dir = 2;
  if (dir == 0) return true;
  SetGKState(GK_DIVING);
  m_divedonprediction = true;
  m_dir = dir;
  return true;
}

int CGoalKeeper::DirFacing(CBall* ball) {
  const float a = AngleTo(ball->m_x, ball->m_y);
  if (a > 135 && a < 225) return 1;
  if ((a >= 0 && a < 45) || (a > 315 && a < 360)) return 2;
  return 0;
}

void CGoalKeeper::ExecuteAIArea(int area) {
  switch (area) {
    case 1: ExecuteAIArea1(); break;
    case 2: ExecuteAIArea2(); break;
    case 3: ExecuteAIArea3(); break;
    case 4: ExecuteAIArea4(); break;
    case 5: ExecuteAIArea5(); break;
    case 6: ExecuteAIArea6(); break;
    default: myassert(false);
  }
}

void CGoalKeeper::ExecuteAIArea1() {
  CBall* ball = Ball();
  if (ball->GroundSpeed() <= 2) WalkTo(ball->m_x, ball->m_y);
  else ActionInGoal();
}

void CGoalKeeper::ExecuteAIArea2() {
  CBall* ball = Ball();
  bool reachFirst = false;
  if (ball->GroundSpeed() < 2 && !ball->m_holder) {
    // With no field player to compare (a side with nobody left) the keeper goes.
    const CPlayer* p = Game()->GetClosestPlayerTo(ball->m_x, ball->m_y, nullptr);
    const float mine = DistanceTo(ball->m_x, ball->m_y);
    reachFirst = !p || std::hypot(p->m_x - ball->m_x, p->m_y - ball->m_y) > mine;
  }
  if (reachFirst) WalkTo(ball->m_x, ball->m_y);
  else ActionInGoal();
}

void CGoalKeeper::ExecuteAIArea3() {
  ActionInGoal();
  m_dir = m_x > Ball()->m_x ? 1 : 2;
}

void CGoalKeeper::ExecuteAIArea4() {
  m_dir = 0;
  ActionInGoal();
}

void CGoalKeeper::ExecuteAIArea5() {
  m_dir = DirFacing(Ball());
  SetGKState(GK_DIVING);
}

void CGoalKeeper::ActionInGoal() {
  if (std::fabs(m_y - m_liney) > 5 || m_x < m_bandleft || m_x > m_bandright) {
    WalkTo(layout::kKeeperBandMiddle, m_liney);
    return;
  }
  if (m_stepcount > 0) {
    --m_stepcount;
  } else {
    const int r = std::rand() % 4;
    const float width = m_bandright - m_bandleft;
    if (r == 2) m_targetx = m_bandleft + 0.2f * width;
    else if (r == 3) m_targetx = m_bandright - 0.2f * width;
    else m_targetx = m_x;
    m_stepcount = 5;
  }
  WalkTo(m_targetx, m_y);
}

void CGoalKeeper::CatchBall(CBall* ball) {
  CSoundMgr::PlayRandomSound("catch");
  ball->HoldingBy(this);
  ball->SetVelocity(0, 0, 0);
  ball->m_z = 20;
  ball->m_visible = false;
  SetGKState(GK_STANDING);
  m_dir = 0;
  // The hold counter and the kick's charge start afresh with every catch, also when the
  // keeper was standing already (a kick leaves both as they were).
  m_frame = 0;
  m_power = 0;
  ball->m_x = m_x;
  ball->m_y = m_goalup ? m_y + 10 : m_y - 10;
}

void CGoalKeeper::InteractiveShoot(CBall* ball) {
  const int b = m_team->PressingButton();
  if (b == 1) {
    PassToNearestPlayer(ball);
  } else if (b == 2) {
    m_power += 0.025f;
    if (m_power >= 1) {
      m_power = 1;
      ShootStrong(ball);
    }
  } else if (m_team->m_control == CTRL_COMPUTER && m_frame > 160) {
    CPlayer* near = m_team->m_opponent ? m_team->m_opponent->GetClosestPlayerTo(m_x, m_y, nullptr) : nullptr;
    const float d = near ? DistanceTo(near->m_x, near->m_y) : 1e30f;
    const bool kick = std::rand() % 3 == 0;
    if (kick || d < 200) {
      m_power = 1;
      ShootStrong(ball);
    } else {
      PassToNearestPlayer(ball);
    }
  } else {
    m_frame += 1;
    if (m_frame > 400) PassToNearestPlayer(ball);
    if (m_power > 0) ShootStrong(ball);
  }
}

void CGoalKeeper::ShootStrong(CBall* ball) {
  const float vx = float(std::rand() % 20) / 10 - 1;
  CSoundMgr::PlayRandomSound("kick");
  ball->HoldingBy(nullptr);
  ball->m_visible = true;
  const float s = m_goalup ? 1.f : -1.f;
  ball->SetVelocity(vx, 6 * m_power * s, 10 * m_power);
  PlayedOn(ball);
}

void CGoalKeeper::PassToNearestPlayer(CBall* ball) {
  ball->HoldingBy(nullptr);
  const int k = 1 + std::rand() % 3;
  CPlayer* receiver = m_team->GetPlayerRankClose(k, m_x, m_y);
  if (!receiver) {
    // Nobody left to pass to: the ball goes long.
    m_power = 1;
    ShootStrong(ball);
    return;
  }
  receiver->m_facing = Direction(receiver->GetBallDirection(ball));
  float vx = (receiver->m_x + 5 - m_x) * 0.04f;
  float vy = (receiver->m_y + 5 - m_y) * 0.04f;
  const float a = vectortoangle(vx, -vy);
  const float r = m_goalup ? 180.f : 0.f;
  const float cap = distancetoangle(a, r) > 30 ? 7.5f : 15.f;
  const float len = VectorLength(vx, vy);
  if (len > cap) {
    vx = vx * cap / len;
    vy = vy * cap / len;
  }
  ball->SetVelocity(vx, vy, 0);
  ball->m_z = 0;
  ball->m_visible = true;
  PlayedOn(ball);
}

void CGoalKeeper::PlayedOn(CBall* ball) {
  ball->m_lasttouch = this;
  m_cooldown = 100;
  m_state = GK_STANDING;
  // A kick in open play is judged for offside like a team-mate's pass (a goal kick is not).
  CGame* game = Game();
  if (game && game->m_state == GS_PLAYING) game->CalculateOffsidePlayers(this);
}
