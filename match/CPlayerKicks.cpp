#include <cmath>
#include <cstdlib>

#include "framework/Utils.h"
#include "layout/Pitch.h"
#include "match/CBall.h"
#include "match/CGame.h"
#include "match/CPlayer.h"
#include "match/CSoundMgr.h"
#include "match/CTeam.h"

namespace {
// Percentages of a foul, a booking and a sending off by the 45-degree steps between the
// victim's facing and the tackler's (0: from behind).
const int kFoulPercent[5] = {50, 25, 10, 0, 0};
const int kYellowPercent[5] = {20, 10, 0, 0, 0};
const int kRedPercent[5] = {10, 10, 0, 0, 0};
}  // namespace

void CPlayer::PrepareBigKick(int dir) {
  m_kickpower += 0.01875f;
  if (m_kickpower >= 1) ShootBigKick(dir);
}

void CPlayer::ShootBigKick(int dir) {
  const float angle = GetAngleToShoot(dir);
  if (m_lob) {
    const float s = 0.3f + m_kickpower;
    KickBall(angle, 9 * s, 2.3f * s);
  } else {
    if (CGame* game = Game()) game->CalculateOffsidePlayers(this);
    if (m_kickpower < 0.3f) PassBall(dir);
    else KickBall(angle, 5 * (m_kickpower + 0.1f), 8 * (m_kickpower + 0.1f));
  }
  m_kickpower = 0;
}

void CPlayer::PassBall(int dir) {
  const float aim = GetAngleToShoot(dir);
  CPlayer* receiver = m_team ? m_team->FindPlayerToPass(m_x, m_y, aim) : nullptr;
  float angle = aim, speed = 8;
  if (receiver) {
    if (m_ball) receiver->m_facing = receiver->GetBallDirection(m_ball);
    float tx = receiver->m_x, ty = receiver->m_y;
    if (m_state == ST_RUNNING) receiver->MovePlayer(tx, ty, 20);
    angle = vectortoangle(tx - m_x, -(ty - m_y));
    speed = 0.08f * Distance(m_x, m_y, tx, ty);
    if (speed > 8) speed = 8;
  }
  KickBall(angle, speed, 0);
}

void CPlayer::KickBall(float angle, float speed, float vz) {
  CSoundMgr::PlayRandomSound("kick");
  if (m_ball) {
    m_ball->SetVelocity(cosf(angle * 3.14f / 180) * speed, sinf(angle * 3.14f / -180) * speed, vz);
    m_ball->HoldingBy(nullptr);
  }
  if (m_state == ST_WAITING) m_state = ST_IDLE;
}

float CPlayer::GetAngleToShoot(int dir) const {
  const float a = DirAngle(dir);
  const float f = DirAngle(m_facing);
  float m = (a + f) / 2;
  if (fabsf(a - f) == 90) m = (m + a) / 2;
  if (fabsf(m - f) > 90) m += 180;
  return m;
}

bool CPlayer::EnoughNearGoal() const {
  if (!m_team) return false;
  float x1, x2, y;
  m_team->GetOppositeGoalCoords(x1, x2, y);
  return m_x >= x1 - 250 && m_x <= x2 + 250 && fabsf(m_y - y) <= 500;
}

void CPlayer::TryToHeadBall(CBall* ball) {
  if (!(Distance(m_x, m_y, ball->m_x, ball->m_y) < 22 && ball->m_z > 20 && ball->m_z < 90)) return;
  float dx, dy;
  DirToScreenCoords(m_facing, dx, dy);
  float speed = 5, vz = 4;
  if (EnoughNearGoal()) {
    float x1, x2, goaly;
    m_team->GetOppositeGoalCoords(x1, x2, goaly);
    const float aimx = float(layout::kGoalAimLeft + std::rand() % (layout::kGoalAimRight - layout::kGoalAimLeft));
    if (m_x >= x1 && m_x <= x2) {
      dx = 0;
      dy = goaly > m_y ? 1.f : -1.f;
    } else {
      dx = aimx - m_x;
      dy = goaly - m_y;
      const float length = VectorLength(dx, dy);
      if (length > 0) {
        dx /= length;
        dy /= length;
      }
    }
    speed = 9;
    vz = -0.5f;
  }
  if (CGame* game = Game()) game->CheckOffside(this);
  CSoundMgr::PlayRandomSound("head_impact");
  ball->SetVelocity(dx * speed, dy * speed, vz);
  ball->m_lasttouch = this;
}

// A ball on the player's very spot has no direction from him (GetBallDirection calls it down),
// so it is not in front whatever his facing. It lies there when a body in the way of the 21 px
// placement left it on his spot; counted in front, it would be taken again every tick, clearing
// every charge and catching every kick on the tick it is struck.
bool CPlayer::BallAtFeet(const CBall* ball) const {
  if (m_x == ball->m_x && m_y == ball->m_y) return false;
  const int direction = GetBallDirection(ball);
  const bool inFront = direction == m_facing || direction == (m_facing + 1) % 8 || direction == (m_facing + 7) % 8;
  return inFront && Distance(m_x, m_y, ball->m_x, ball->m_y) < 20 && ball->m_z < 5;
}

void CPlayer::TryToStickBall(CBall* ball, bool force) {
  if (!BallAtFeet(ball) && !force) return;
  // Two players taking the ball in turns would hold it for ever: a team-mate's ball stays his,
  // and an opponent's ball changes hands at most once a spell, whoever is updated last.
  const CBasePlayer* holder = ball->m_holder;
  if (holder && holder != this) {
    if (m_team && holder->m_team == m_team) return;
    if (ball->HeldFor() < kHoldSpellTicks) return;
  }
  CGame* game = Game();
  if (ball->m_holder != this && game) game->CheckOffside(this);
  ball->HoldingBy(this);
  float x = m_x, y = m_y;
  MovePlayer(x, y, 21);
  if (!game || !game->IsShootoutMode()) {
    ball->m_x = x;
    ball->m_y = y;
  }
  if (m_state != ST_THROWIN) {
    ball->m_z = 0;
    ball->m_visible = true;
  }
  m_kickpower = 0;
}

void CPlayer::CheckFoul(CPlayer* victim) {
  CGame* game = Game();
  if (!game || game->m_state != GS_PLAYING || !m_ball) return;
  if (victim->m_team == m_team) return;
  if (m_ball->m_holder != victim && m_ball->m_holder != this) return;
  const int d = DifferenceDirections(victim->m_facing, m_facing);
  // The three draws are always made, foul or not, so the draws that follow do not depend on it.
  const int foulDraw = std::rand() % 100;
  const int yellowDraw = std::rand() % 100;
  const int redDraw = std::rand() % 100;
  if (foulDraw >= kFoulPercent[d]) return;
  int card = 0;
  if (yellowDraw < kYellowPercent[d]) card = 1;
  if (redDraw < kRedPercent[d]) card = 2;
  game->FoulPending(m_ball->m_x, m_ball->m_y, victim->m_team, card, this);
  victim->m_fatigue += 100;
}

void CPlayer::CalculateForceTo(const CPlayer* target, float& angle, float& speed, float vz) const {
  angle = vectortoangle(target->m_x - m_x, m_y - target->m_y);
  speed = 0;
  if (!m_ball || m_ball != realball) return;
  const float wanted = Distance(m_x, m_y, target->m_x, target->m_y);
  float low = 0, high = 10, trial = 0, lastMiss = -1;
  for (;;) {
    trial = (low + high) / 2;
    float x, y;
    m_ball->GetNextBallBounceOnVel(cosf(angle * 3.14f / 180) * trial, sinf(angle * 3.14f / -180) * trial, vz, x, y);
    const float miss = Distance(x, y, target->m_x, target->m_y);
    if (miss < 20) break;
    if (lastMiss >= 0 && fabsf(miss - lastMiss) <= 0.01f) break;
    lastMiss = miss;
    if (Distance(m_x, m_y, x, y) < wanted) low = trial;
    else high = trial;
    if (high - low < 0.001f) break;
  }
  speed = trial + 0.2f;
}
