#include "match/CGame.h"
#include "match/CTeam.h"

void CGame::FoulPending(float x, float y, CTeam* fouled, int card, CPlayer* fouler) {
  m_eventx = x;
  m_eventy = y;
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
  if (m_foulcard == 1 && m_fouler && m_fouler->m_card != 1) {
    m_yellowanim.Restart();
    m_fouler->m_card = 1;
  } else if (m_foulcard == 1 && m_fouler) {
    m_redanim.Restart();  // a second yellow
    m_foulcard = 2;
  } else if (m_foulcard == 2) {
    m_redanim.Restart();
  }
  m_hud.StartPause();
  CheckTimeFinished();
}

void CGame::CalculateOffsidePlayers(CPlayer* passer) {
  m_offside.clear();
  CTeam* side = passer->m_team;
  if (!side || !side->m_opponent) return;
  CTeam* opponent = side->m_opponent;
  if (side->m_goalup) {
    float line = opponent->GetMaxY();
    if (m_ball.m_y > line) line = m_ball.m_y;
    for (CPlayer& p : side->m_players)
      if (&p != passer && p.m_y > line && p.m_y > 902 && p.m_y < 10000) m_offside.insert(&p);
  } else {
    float line = opponent->GetMinY();
    if (m_ball.m_y < line) line = m_ball.m_y;
    for (CPlayer& p : side->m_players)
      if (&p != passer && p.m_y < line && p.m_y < 902 && p.m_y > -10000) m_offside.insert(&p);
  }
}

void CGame::CheckOffside(CPlayer* receiver) {
  if (m_offside.count(receiver)) {
    m_state = GS_SETPIECE;
    m_freekicktype = FK_OFFSIDE;
    m_interruption = INT_ANNOUNCE;
    m_eventx = receiver->m_x;
    m_eventy = receiver->m_y;
    m_hud.StartPause();
    CheckTimeFinished();
    SetLastTeamTouching();
  }
  m_offside.clear();
}

CPlayer* CGame::GetPlayerTakingPenalty(int) { return nullptr; }
