// A side's queries (nearest player, offside line, pass target, ranks) and the choice of the
// field player its controller steers.
#include <cmath>
#include <cstdlib>

#include "match/CBall.h"
#include "match/CTeam.h"
#include "framework/CWindowHandler.h"
#include "framework/Utils.h"
#include "layout/Pitch.h"

namespace {

bool SentOff(const CPlayer& p) { return p.m_card == 2; }

}  // namespace

CBasePlayer* CTeam::GetPlayer(int n) {
  if (n == 0) return &m_keeper;
  if (n >= 1 && n <= 10) return &m_players[n - 1];
  return nullptr;
}

bool CTeam::IsInTeam(CBasePlayer* p) {
  if (p == &m_keeper) return true;
  for (CAIPlayer& q : m_players)
    if (p == &q) return true;
  return false;
}

bool CTeam::IsHolding(CBall* ball) { return ball && ball->m_holder && IsInTeam(ball->m_holder); }

void CTeam::GetOppositeGoalCoords(float& x1, float& x2, float& y) {
  x1 = layout::kGoalAimLeft;
  x2 = layout::kGoalAimRight;
  y = GetOppositeGoalCoordsY();
}

float CTeam::GetOppositeGoalCoordsY() { return m_goalup ? layout::kGoalLineBottom : layout::kGoalLineTop; }

float CTeam::GetMyGoalCoordsY() { return m_goalup ? layout::kGoalLineTop : layout::kGoalLineBottom; }

float CTeam::GetMaxY() {
  float y = -1000;
  for (CAIPlayer& p : m_players)
    if (!SentOff(p) && p.m_y > y) y = p.m_y;
  return y;
}

float CTeam::GetMinY() {
  // With nobody left the line lies beyond the pitch, so the ball's y is always the smaller.
  float y = 10000;
  for (CAIPlayer& p : m_players)
    if (!SentOff(p) && p.m_y < y) y = p.m_y;
  return y;
}

void CTeam::GetPlayersWithYLowerThan(float y, std::set<CPlayer*>& out, CPlayer* except) {
  for (CAIPlayer& p : m_players)
    if (&p != except && p.m_y < y && p.m_y > -10000 && p.m_y < layout::kHalfwayY) out.insert(&p);
}

void CTeam::GetPlayersWithYGreaterThan(float y, std::set<CPlayer*>& out, CPlayer* except) {
  for (CAIPlayer& p : m_players)
    if (&p != except && p.m_y > y && p.m_y > layout::kHalfwayY && p.m_y < 10000) out.insert(&p);
}

CPlayer* CTeam::GetClosestPlayerTo(float x, float y, CPlayer* except) {
  CPlayer* best = nullptr;
  float bestd = 0;
  for (CAIPlayer& p : m_players) {
    if (&p == except || SentOff(p)) continue;
    const float d = Distance(p.m_x, p.m_y, x, y);
    if (!best || d < bestd) {
      best = &p;
      bestd = d;
    }
  }
  return best;
}

CPlayer* CTeam::FindPlayerToPass(float x, float y, float angle) {
  CPlayer* best = nullptr;
  float bestd = 300;
  for (CAIPlayer& p : m_players) {
    if (SentOff(p) || (p.m_x == x && p.m_y == y)) continue;
    const float d = Distance(p.m_x, p.m_y, x, y);
    if (d >= bestd) continue;
    if (distancetoangle(vectortoangle(p.m_x - x, -(p.m_y - y)), angle) < 30) {
      best = &p;
      bestd = d;
    }
  }
  return best;
}

bool CTeam::IsTherePlayerOnDirection(float x, float y, int dir, int dist) {
  for (CAIPlayer& p : m_players) {
    // Only a player on the very point is the one looking: a team-mate level with him in x or in
    // y is still in his way (unseen, a dribbler ran into him for ever).
    if (SentOff(p) || (p.m_x == x && p.m_y == y)) continue;
    if (Distance(p.m_x, p.m_y, x, y) < float(dist) && CPlayer::VectorToDir(x - p.m_x, y - p.m_y) == dir) return true;
  }
  return false;
}

int CTeam::RankingOnDistanceTo(CBasePlayer* p, float x, float y) {
  const float mine = Distance(p->m_x, p->m_y, x, y);
  int rank = 1;
  for (CAIPlayer& q : m_players)
    if (!SentOff(q) && Distance(q.m_x, q.m_y, x, y) < mine) ++rank;
  return rank;
}

CPlayer* CTeam::GetPlayerRankClose(int rank, float x, float y) {
  // Players at equal distances share a rank, so the requested one may be missing: the
  // nearest rank to it serves (the lower one on a tie). Sent-off players are never chosen.
  CPlayer* best = nullptr;
  int bestgap = 0;
  for (CAIPlayer& p : m_players) {
    if (SentOff(p)) continue;
    const int gap = std::abs(RankingOnDistanceTo(&p, x, y) - rank);
    if (!best || gap < bestgap || (gap == bestgap && RankingOnDistanceTo(&p, x, y) < RankingOnDistanceTo(best, x, y))) {
      best = &p;
      bestgap = gap;
    }
  }
  return best;
}

CPlayer* CTeam::GetBestHeadShotPlayer(CPlayer* me) {
  CPlayer* best = nullptr;
  float bestdx = 0;
  for (CAIPlayer& p : m_players) {
    if (&p == me || SentOff(p) || std::fabs(p.m_y - me->m_y) >= 30) continue;
    const float dx = std::fabs(p.m_x - me->m_x);
    if (dx > bestdx) {
      best = &p;
      bestdx = dx;
    }
  }
  return best;
}

CPlayer* CTeam::GetPlayerByPos(AIType t, int n, CPlayer* except) {
  CPlayer* found = nullptr;
  int count = 0;
  for (CAIPlayer& p : m_players)
    if (p.m_aitype == t && count++ == n) found = &p;
  if (found && !SentOff(*found) && found != except) return found;
  for (int i = 9; i >= 0; --i)
    if (!SentOff(m_players[i]) && &m_players[i] != except) return &m_players[i];
  return found;
}

int CTeam::PressingButton() {
  int b = 0;
  for (CAIPlayer& p : m_players)
    if (p.m_control != CTRL_COMPUTER && p.PressingButton() > b) b = p.PressingButton();
  return b;
}

int CTeam::PressingDir() {
  int d = 0;
  for (CAIPlayer& p : m_players)
    if (p.m_control != CTRL_COMPUTER && p.PressingDir() > d) d = p.PressingDir();
  return d;
}

void CTeam::FindActivePlayer(CBall* ball) {
  if (m_opponent && m_opponent->IsHolding(ball) && CWindowHandler::m_ticks % 40 != 0) return;
  if (IsHolding(ball) && ball->m_holder != &m_keeper) {
    for (CAIPlayer& p : m_players) p.SetControl(CTRL_COMPUTER);
    static_cast<CPlayer*>(ball->m_holder)->SetControl(m_control);
  }

  // The three nearest field players to the ball, nearest first; sent-off players never get
  // control.
  for (CPlayer*& c : m_closest) c = nullptr;
  for (int k = 0; k < 3; ++k) {
    float bestd = 10000;
    for (CAIPlayer& p : m_players) {
      if (SentOff(p) || &p == m_closest[0] || &p == m_closest[1] || &p == m_closest[2]) continue;
      const float d = Distance(p.m_x, p.m_y, ball->m_x, ball->m_y);
      if (d < bestd) {
        bestd = d;
        m_closest[k] = &p;
      }
    }
  }

  bool changed = false;
  for (int k = 0; k < 3; ++k)
    if (m_closest[k] != m_prevclosest[k]) changed = true;
  if (changed) m_activeindex = 0;

  const int button = PressingButton();
  const bool released = m_buttonwasdown && button != 1;
  m_buttonwasdown = button == 1;
  if (released && !IsInTeam(ball->m_holder)) m_activeindex = (m_activeindex + 1) % 3;

  if (!changed) return;
  for (int k = 0; k < 3; ++k) m_prevclosest[k] = m_closest[k];
  for (CAIPlayer& p : m_players) p.SetControl(CTRL_COMPUTER);
  CPlayer* active = m_closest[m_activeindex];
  if (!active) active = m_closest[0];
  if (active) active->SetControl(m_control);
}
