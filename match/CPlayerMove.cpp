/*
 * Moves a player tick by tick, in play or along a scripted walk. In play, DerivedUpdate lets the
 * AI or the user's input act, then UpdatePlayerPosition advances the animation, picks a speed from
 * the state and has MovePlayer test the step before SetXY stores it. On a walk, GoToAnim steps
 * towards a point with no wall test, and IdleAnimating and EndAnimation settle a player who
 * stands. Both ways share m_tickcount, m_frame and m_facing.
 */
#include "framework/Utils.h"
#include "layout/Pitch.h"
#include "match/CBall.h"
#include "match/CGame.h"
#include "match/CPlayer.h"
#include "match/CTeam.h"

namespace {
// Open play this far inside the touch and end lines never reaches a wall, so the step skips the
// wall test.
const int kWallFreeInset = 10;

bool InOpenPlayBox(float x, float y) {
  const int in = kWallFreeInset;
  return x >= layout::kTouchLeft + in && x <= layout::kTouchRight - in && y >= layout::kEndLineTop + in &&
         y <= layout::kEndLineBottom - in;
}
}  // namespace

void CPlayer::DerivedUpdate() {
  // A walk just ended waits for its EndAnimation (the shoot-out taker gets the ball there): the
  // match updates a set piece's taker before the players' own updates run.
  if (!m_path.empty() || m_pathActive) return;
  CGame* game = Game();
  if (game && (game->m_state == GS_ANIMATING || game->m_state == GS_SHOOTOUT)) return;
  CBall* ball = m_ball;
  // Taken before the AI or input acts, so fatigue and the throw-in's frozen frame go by who held
  // the ball as the tick began.
  const bool holding = ball && ball->m_holder == this;
  if (holding) m_fatigue += 1;
  const int facing = m_facing;
  if (m_control == CTRL_COMPUTER) RunAI();
  else GetUserInput();
  if (m_card == 2) return;
  if (ball && (m_state == ST_IDLE || m_state == ST_RUNNING || m_state == ST_WAITING)) HandleInput(ball);
  if (m_state == ST_THROWIN) HandleInputThrowingIn();
  UpdatePlayerPosition(holding);
  if (!ball) return;
  if (m_state == ST_HEADER) TryToHeadBall(ball);
  TryToStickBall(ball, facing != m_facing && ball->m_holder == this);
}

void CPlayer::UpdatePlayerPosition(bool holding) {
  if (m_bumped) ++m_bumpedticks;
  m_tickcount += 1;
  // Frames advance on every fourth tick. A bumped player's frame stands still until the nearest
  // opposing field player is kBumpClearDistance away or kBumpMaxTicks have passed.
  if (m_tickcount % 4 == 0) {
    if (m_bumped) {
      CPlayer* opponent =
          m_team && m_team->m_opponent ? m_team->m_opponent->GetClosestPlayerTo(m_x, m_y, nullptr) : nullptr;
      const bool apart = !opponent || Distance(m_x, m_y, opponent->m_x, opponent->m_y) >= kBumpClearDistance;
      if (apart || m_bumpedticks >= kBumpMaxTicks) m_bumped = false;
    } else if (!(m_state == ST_THROWIN && holding)) {
      m_frame += 1;
    }
    // A state that doesn't loop ends with its last frame: a header drops to ST_GROUND, which in
    // turn ends in ST_IDLE.
    if (m_frame >= FramesCant()) {
      m_frame = 0;
      const bool loops = m_state == ST_RUNNING || m_state == ST_CELEBRATING || m_state == ST_WAITING;
      if (!loops && !m_bumped) SetState(m_state == ST_HEADER ? ST_GROUND : ST_IDLE);
    }
    m_tickcount = 0;
  }
  switch (m_state) {
    case ST_RUNNING: m_speed = GetRunningSpeed(); break;
    case ST_TACKLE: m_speed = CalculateTackleSpeed(m_frame, 7); break;
    case ST_GROUND: m_speed = 0.5f * CalculateTackleSpeed(m_frame, 7); break;
    case ST_HEADER: break;  // the jump keeps the speed of the run
    default: m_speed = 0; break;
  }
  float x = m_x, y = m_y;
  m_blocked = MovePlayer(x, y, m_speed);
  SetXY(x, y);
}

// Returns true on contact, even for a tackle that carries on through its man, so true doesn't mean
// that x and y are unchanged.
bool CPlayer::MovePlayer(float& x, float& y, float dist) {
  float dx, dy;
  DirToScreenCoords(m_facing, dx, dy);
  dx *= dist;
  dy *= dist;
  const CPlayer* other = ClosestOtherPlayer();
  const bool near = other && Distance(m_x, m_y, other->m_x, other->m_y) < 15;
  CGame* game = Game();
  if ((InOpenPlayBox(m_x, m_y) && !near) || !game) {
    x += dx;
    y += dy;
    return false;
  }
  float t = 0;
  CPlayer* owner = nullptr;
  if (!game->m_walls.StepCollides(m_x, m_y, m_x + dx, m_y + dy, t, this, &owner)) {
    x += dx;
    y += dy;
    return false;
  }
  if (m_state == ST_TACKLE && owner && owner->m_state != ST_THROWIN) {
    m_bumped = !m_bumped;
    m_bumpedticks = 0;
    // The foul is judged before the state changes, while the tackled player is still as the tackle
    // found him. One already on the ground isn't judged again.
    if (owner->m_state != ST_GROUND) CheckFoul(owner);
    owner->SetState(ST_GROUND);
    x += dx;
    y += dy;
  }
  return true;
}

bool CPlayer::GoToAnim(float tx, float ty) {
  if (m_ball && m_ball->m_holder == this) m_ball->HoldingBy(nullptr);
  if (m_control != CTRL_COMPUTER) GetUserInput();
  if (m_x == tx && m_y == ty) return true;
  m_state = ST_RUNNING;
  m_tickcount += 1;
  if (m_tickcount % 4 == 0) {
    m_frame += 1;
    // A walk can start from a state with more frames than the run's eight.
    if (m_frame >= 8) m_frame = 0;
  }
  // The heading is corrected only every 12 ticks. Since 12 is a multiple of 4, restarting the
  // count keeps the frame's rhythm.
  if (m_tickcount % 12 == 0) {
    m_facing = VectorToDir(m_x - tx, m_y - ty);
    m_tickcount = 0;
  }
  float dx, dy;
  DirToScreenCoords(m_facing, dx, dy);
  SetXY(m_x + 2 * dx, m_y + 2 * dy);
  // Steps along a coarse heading would seldom land on the exact point, so within 6 of it the
  // player is put there.
  if (Distance(m_x, m_y, tx, ty) < 6) {
    SetXY(tx, ty);
    return true;
  }
  return false;
}

void CPlayer::IdleAnimating() {
  if (m_control != CTRL_COMPUTER) GetUserInput();
  if (m_ball) m_facing = VectorToDir(m_x - m_ball->m_x, m_y - m_ball->m_y);
  if (m_state != ST_WAITING) SetState(ST_IDLE);
}

void CPlayer::EndAnimation() {
  CGame* game = Game();
  if (!game || !m_ball || game->GetPlayerTakingPenalty(-1) != this) return;
  m_state = ST_WAITING;
  m_facing = DIR_UP;
  m_ball->m_x = layout::kCentreX;
  m_ball->m_y = layout::kShootoutBallY;
  m_ball->HoldingBy(this);
}
