// Fouls and their cards, sending off, penalty kicks and offside.
#include <cmath>

#include "framework/Utils.h"
#include "layout/Pitch.h"
#include "match/CGame.h"
#include "match/CTeam.h"

void CGame::FoulPending(float x, float y, CTeam* fouled, int card, CPlayer* fouler) {
  m_eventx = m_foulx = x;
  m_eventy = m_fouly = y;
  m_foulcountdown = 15;
  m_fouledteam = fouled;
  m_foulcard = card;
  m_fouler = fouler;
}

void CGame::CallFoul() {
  m_team1.SetIdle(false);
  m_team2.SetIdle(false);
  m_foulcountdown = 0;
  m_interruption = INT_ANNOUNCE;
  m_state = GS_SETPIECE;
  m_freekicktype = FK_FOUL;
  m_eventx = m_foulx;
  m_eventy = m_fouly;
  if (m_foulcard == 1 && m_fouler && m_fouler->m_card != 1) {
    m_yellowanim.Restart();
    m_fouler->m_card = 1;
  } else if (m_foulcard == 1 && m_fouler) {
    m_redanim.Restart();  // a second yellow is a red card
    m_foulcard = 2;
  } else if (m_foulcard == 2) {
    m_redanim.Restart();
  }
  m_hud.StartPause();
  CheckTimeFinished();
  // The end of the period drops the free kick, not the red card.
  if (m_state != GS_SETPIECE) SendOffFouler();
}

void CGame::SendOffFouler() {
  if (m_foulcard != 2 || !m_fouler || m_fouler->m_card == 2) return;
  // Off through the gap in the left-hand boards at the halfway line.
  m_fouler->AddPointToGo(layout::kSentOffExitX, layout::kHalfwayY);
  m_fouler->m_card = 2;
}

bool CGame::IsInArea(bool goalUp, float x, float y) const {
  if (x < layout::kPenaltyAreaLeft || x > layout::kPenaltyAreaRight) return false;
  if (goalUp) return y >= layout::kGoalLineTop && y <= layout::kPenaltyAreaTopFront;
  return y >= layout::kPenaltyAreaBottomFront && y <= layout::kPenaltyAreaBottomEnd;
}

void CGame::SetPositionsFoul() {
  CTeam* fouling = m_fouledteam ? m_fouledteam->m_opponent : nullptr;
  if (fouling && IsInArea(fouling->m_goalup, m_eventx, m_eventy)) {
    SendOffFouler();
    SetPositionsPenaltyKick(m_fouledteam, true);
  } else {
    SetPositionsFoulKick(m_fouledteam);
  }
}

void CGame::SetPositionsPenaltyKick(CTeam* t, bool inMatch) {
  if (inMatch) m_penaltyinplay = true;
  const float spotx = layout::kCentreX, spoty = t->m_goalup ? layout::kPenaltySpotBottomY : layout::kPenaltySpotTopY;
  m_ball.m_z = 0;
  m_ball.m_visible = true;
  m_ball.m_x = spotx;
  m_ball.m_y = spoty;
  m_ball.SetVelocity(0, 0, 0);
  m_ball.HoldingBy(nullptr);

  CPlayer* taker = t->GetClosestPlayerTo(spotx, spoty, nullptr);
  if (taker) {
    taker->SetState(ST_WAITING);
    m_taker = taker;
  }
  t->SetPenaltyPosition(true, t->m_goalup, spotx, spoty, inMatch ? taker : nullptr);
  if (t->m_opponent) t->m_opponent->SetPenaltyPosition(false, t->m_goalup, spotx, spoty, taker);
  if (!taker) {
    if (inMatch) ResumeWithoutTaker();
    return;
  }

  const float gx = layout::kGoalAimMiddle;
  const float gy = t->m_goalup ? float(layout::kGoalLineBottom) : float(layout::kGoalLineTop);
  const float dx = spotx - gx, dy = spoty - gy;
  const float d = VectorLength(dx, dy);
  if (d == 0 || !inMatch) return;
  taker->SetXY(spotx + 10 * dx / d, spoty + 10 * dy / d);
}

bool CGame::ShootingPenalty() const {
  if (m_state != GS_SETPIECE) return false;
  for (float spoty : {float(layout::kPenaltySpotTopY), float(layout::kPenaltySpotBottomY)}) {
    if (Distance(m_ball.m_x, m_ball.m_y, layout::kCentreX, spoty) < 20) return true;
  }
  return false;
}

void CGame::CalculateOffsidePlayers(const CBasePlayer* passer) {
  m_offside.clear();
  CTeam& side = m_team1.IsInTeam(passer) ? m_team1 : m_team2;
  CTeam& opponent = &side == &m_team1 ? m_team2 : m_team1;
  const CPlayer* fieldPasser = dynamic_cast<const CPlayer*>(passer);  // none for a keeper
  if (side.m_goalup) {
    const float line = std::fmax(opponent.GetMaxY(), m_ball.m_y);
    side.GetPlayersWithYGreaterThan(line, m_offside, fieldPasser);
  } else {
    const float line = std::fmin(opponent.GetMinY(), m_ball.m_y);
    side.GetPlayersWithYLowerThan(line, m_offside, fieldPasser);
  }
}

void CGame::CheckOffside(CPlayer* receiver) {
  DropOffsideMarksIfOpponentPlayed();
  // A running stoppage is never replaced by an offside.
  if (m_offside.count(receiver) && m_interruption == INT_NONE) {
    m_state = GS_SETPIECE;
    m_freekicktype = FK_OFFSIDE;
    m_interruption = INT_ANNOUNCE;
    m_eventx = receiver->m_x;
    m_eventy = receiver->m_y;
    m_hud.StartPause();
    CheckTimeFinished();
    // The free kick goes to the side that did not offend, whoever touched the ball last.
    m_restartteam = m_team1.IsInTeam(receiver) ? &m_team2 : &m_team1;
  }
  m_offside.clear();
}

void CGame::DropOffsideMarksIfOpponentPlayed() {
  if (m_offside.empty() || !m_ball.m_lasttouch) return;
  // The marks are all of the passer's side: a ball played since by the other side (a catch,
  // a kick, a header, a bounce off a body) is never offside.
  if (m_ball.m_lasttouch->m_team != (*m_offside.begin())->m_team) m_offside.clear();
}
