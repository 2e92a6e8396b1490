// Putting the players and the ball in place for each restart, and waiting for it to be taken.
#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/Utils.h"
#include "layout/Pitch.h"
#include "match/CGame.h"

void CGame::SetPositions() {
  m_team1.m_keeper.Reset();
  m_team2.m_keeper.Reset();
  CTeam* t = m_restartteam;
  const bool byRestartSide = m_state == GS_THROWIN || (m_state == GS_SETPIECE && m_freekicktype != FK_FOUL);
  if (byRestartSide && !t) return ResumeWithoutTaker();
  switch (m_state) {
    case GS_SETPIECE:
      switch (m_freekicktype) {
        case FK_GOALKICK: SetPositionsGoalKick(t); break;
        case FK_CORNERKICK: SetPositionsCornerKick(t); break;
        case FK_FOUL: SetPositionsFoul(); break;
        case FK_OFFSIDE: SetPositionsOffSide(t); break;
        case FK_SHOOTOUT: myassert(m_freekicktype != FK_SHOOTOUT); break;
        default: break;
      }
      break;
    case GS_THROWIN: SetPositionsThrowin(t); break;
    case GS_PLAYING: {
      CTeam& scorer = (m_ball.m_y < layout::kHalfwayY) != m_team1.m_goalup ? m_team1 : m_team2;
      if (&scorer == &m_team1) ++m_hud.m_score1;
      else ++m_hud.m_score2;
      SetInitialPositions(&scorer);
      break;
    }
    default: break;
  }
  KeepBodiesApart();
}

namespace {

bool BodiesOverlap(const CPlayer& p, float x, float y) {
  return std::fabs(p.m_x - x) < 10 && std::fabs(p.m_y - y) < 10;
}

}  // namespace

// Placed by their rules, two players can stand on one point or one body in another: team-mates of
// one base x clamped to one y at a corner, an opponent's base a few pixels from one's own. Each in
// turn steps aside towards the middle until clear of those already placed; the taker stays put.
void CGame::KeepBodiesApart() {
  std::vector<const CPlayer*> placed;
  const CBasePlayer* taker = m_state == GS_THROWIN ? m_ball.m_holder : m_taker;
  // A keeper taking a goal kick has no body.
  if (const auto* fieldTaker = dynamic_cast<const CPlayer*>(taker)) placed.push_back(fieldTaker);
  for (CTeam* side : {&m_team1, &m_team2})
    for (CAIPlayer& p : side->m_players) {
      if (p.m_card == 2 || &p == taker) continue;
      float x = p.m_x;
      const float step = x < layout::kCentreX ? 12.f : -12.f;
      for (int tries = 0; tries < 10; ++tries) {
        const bool clear =
            std::none_of(placed.begin(), placed.end(), [&](const CPlayer* q) { return BodiesOverlap(*q, x, p.m_y); });
        if (clear) break;
        x += step;
      }
      if (x != p.m_x) p.SetXY(x, p.m_y);
      placed.push_back(&p);
    }
}

namespace {

// The ball lying still at (x, y), in sight, with nobody holding it.
void PlaceBall(CBall& ball, float x, float y) {
  ball.m_z = 0;
  ball.m_visible = true;
  ball.SetVelocity(0, 0, 0);
  ball.m_x = x;
  ball.m_y = y;
  ball.HoldingBy(nullptr);
}

}  // namespace

void CGame::SetPositionsGoalKick(CTeam* t) {
  m_team1.MovePlayersToBase();
  m_team2.MovePlayersToBase();
  const float x = m_eventx >= layout::kCentreX ? layout::kGoalKickRightX : layout::kGoalKickLeftX;
  const float y = t->m_goalup ? layout::kGoalKickTopY : layout::kGoalKickBottomY;
  PlaceBall(m_ball, x, y);
  t->m_keeper.SetXY(x, t->m_goalup ? y - 10 : y + 10);
  t->m_keeper.SetGKState(GK_GOALKICK);
  m_taker = &t->m_keeper;
}

void CGame::SetPositionsCornerKick(CTeam* t) {
  const bool right = m_eventx >= layout::kCentreX;
  const float x = right ? layout::kCornerRightX : layout::kCornerLeftX;
  const float takerx = right ? layout::kCornerTakerRightX : layout::kCornerTakerLeftX;
  const float y = t->m_goalup ? layout::kCornerBottomY : layout::kCornerTopY;
  PlaceBall(m_ball, x, y);
  m_team1.SetPositionsRelativeToBall(&m_ball);
  m_team2.SetPositionsRelativeToBall(&m_ball);
  CPlayer* taker = t->GetClosestPlayerTo(x, y, nullptr);
  if (!taker) return ResumeWithoutTaker();
  taker->SetXY(takerx, y);
  taker->SetState(ST_WAITING);
  m_taker = taker;
}

void CGame::SetPositionsThrowin(CTeam* t) {
  m_team1.MovePlayersToBase();
  m_team2.MovePlayersToBase();
  CPlayer* taker = t->GetClosestPlayerTo(m_eventx, m_eventy, nullptr);
  if (!taker) {
    // Nobody throws: the ball comes back onto the touch line and play goes on.
    PlaceBall(m_ball, m_eventx < layout::kCentreX ? float(layout::kTouchLeft) : float(layout::kTouchRight), m_eventy);
    return ResumeWithoutTaker();
  }
  taker->SetXY(m_eventx, m_eventy);
  taker->SetState(ST_THROWIN);
  const bool left = taker->m_x >= layout::kCentreX;
  taker->m_facing = left ? DIR_LEFT : DIR_RIGHT;
  m_ball.HoldingBy(taker);
  m_ball.m_x = left ? m_eventx - 10 : m_eventx + 10;
  m_ball.m_y = m_eventy;
  m_ball.m_z = 20;
  m_ball.m_visible = false;
}

void CGame::SetPositionsFoulKick(CTeam* t) {
  PlaceBall(m_ball, m_eventx, m_eventy);
  SendOffFouler();
  m_team1.SetPositionsRelativeToBall(&m_ball);
  m_team2.SetPositionsRelativeToBall(&m_ball);
  CPlayer* taker = t ? t->GetClosestPlayerTo(m_ball.m_x, m_ball.m_y, nullptr) : nullptr;
  if (!taker) return ResumeWithoutTaker();
  taker->SetState(ST_WAITING);
  m_taker = taker;

  float x1, x2, goaly;
  t->GetOppositeGoalCoords(x1, x2, goaly);
  const float dx = m_ball.m_x - (x1 + x2) / 2, dy = m_ball.m_y - goaly;
  const float d = VectorLength(dx, dy);
  if (d == 0) return;
  const float ux = dx / d, uy = dy / d;
  taker->SetXY(m_ball.m_x + 10 * ux, m_ball.m_y + 10 * uy);
  taker->m_facing = CPlayer::VectorToDir(ux, uy);
  if (d > 500) return;
  for (int i = 0; i < 4; ++i) {
    CPlayer* p = t->m_opponent ? t->m_opponent->GetPlayerByPos(AI_DEFENDER, i, nullptr) : nullptr;
    if (p) p->SetXY(m_ball.m_x - 100 * ux - 30 + 20 * i, m_ball.m_y - 100 * uy);
  }
}

void CGame::SetPositionsOffSide(CTeam* t) {
  PlaceBall(m_ball, m_eventx, m_eventy);
  m_team1.SetPlayersPosition();
  m_team2.SetPlayersPosition();
  CPlayer* taker = t ? t->GetClosestPlayerTo(m_ball.m_x, m_ball.m_y, nullptr) : nullptr;
  if (!taker) return ResumeWithoutTaker();
  taker->SetXY(m_eventx, t->m_goalup ? m_eventy - 10 : m_eventy + 10);
  taker->SetState(ST_WAITING);
  m_taker = taker;
}

void CGame::SetInitialPositions(CTeam* scorer) {
  CTeam* other = scorer == &m_team1 ? &m_team2 : &m_team1;
  scorer->SetAnimStartingGamePositions(false, false);
  other->SetAnimStartingGamePositions(false, true);
  m_ball.m_x = layout::kCentreX;
  m_ball.m_y = layout::kHalfwayY;
  m_ball.HoldingBy(nullptr);
  m_state = GS_ANIMATING;
  m_animtype = ANIM_RUNNING;
  SetSpeedOfBallMiddleField(false);
}

void CGame::DoStateFreeKick() {
  if (m_ball.GroundSpeed() == 0) {
    if (!m_taker) return;
    m_taker->DerivedUpdate();
    // At a foul's free kick or penalty the keepers decide in their own update (IdleAnimating),
    // once a tick like every other player.
    CTeam& other = m_team1.IsInTeam(m_taker) ? m_team2 : m_team1;
    if (m_freekicktype != FK_FOUL) other.m_keeper.DerivedUpdate();
    return;
  }
  m_state = m_freekicktype == FK_SHOOTOUT ? GS_SHOOTOUT : GS_PLAYING;
}

void CGame::DoStateThrowin() {
  if (!m_ball.m_holder) m_state = GS_PLAYING;
}
