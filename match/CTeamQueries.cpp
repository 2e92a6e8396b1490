// A side's queries (nearest player, offside line, pass target, ranks) and the choice of the
// field player its controller steers.
#include <cmath>
#include <cstdlib>

#include "framework/CWindowHandler.h"
#include "framework/Utils.h"
#include "layout/Pitch.h"
#include "match/CBall.h"
#include "match/CTeam.h"

namespace {

bool SentOff(const CPlayer& p) { return p.m_card == 2; }

}  // namespace

// Number 0 is the goalkeeper and 1 to 10 are m_players[0] to m_players[9]; any other number gives
// null.
const CBasePlayer* CTeam::GetPlayer(int n) const {
  if (n == 0) return &m_keeper;
  if (n >= 1 && n <= 10) return &m_players[n - 1];
  return nullptr;
}

bool CTeam::IsInTeam(const CBasePlayer* p) const {
  if (p == &m_keeper) return true;
  for (const CAIPlayer& q : m_players)
    if (p == &q) return true;
  return false;
}

bool CTeam::IsHolding(const CBall* ball) const { return ball && ball->m_holder && IsInTeam(ball->m_holder); }

void CTeam::GetOppositeGoalCoords(float& x1, float& x2, float& y) const {
  x1 = layout::kGoalAimLeft;
  x2 = layout::kGoalAimRight;
  y = GetOppositeGoalCoordsY();
}

float CTeam::GetOppositeGoalCoordsY() const { return m_goalup ? layout::kGoalLineBottom : layout::kGoalLineTop; }

float CTeam::GetMyGoalCoordsY() const { return m_goalup ? layout::kGoalLineTop : layout::kGoalLineBottom; }

float CTeam::GetMaxY() const {
  // With nobody left this value stays, and the ball's y wins the comparison in
  // GetPositionYRelativeToBall.
  float y = -1000;
  for (const CAIPlayer& p : m_players)
    if (!SentOff(p) && p.m_y > y) y = p.m_y;
  return y;
}

float CTeam::GetMinY() const {
  // With nobody left the line lies beyond the pitch, so the ball's y is always the smaller.
  float y = 10000;
  for (const CAIPlayer& p : m_players)
    if (!SentOff(p) && p.m_y < y) y = p.m_y;
  return y;
}

// Adds to the set without clearing it. Only the top half counts, so a y beyond the halfway line
// finds nobody further down.
void CTeam::GetPlayersWithYLowerThan(float y, std::set<const CPlayer*>& out, const CPlayer* except) const {
  for (const CAIPlayer& p : m_players)
    if (&p != except && p.m_y < y && p.m_y > -10000 && p.m_y < layout::kHalfwayY) out.insert(&p);
}

void CTeam::GetPlayersWithYGreaterThan(float y, std::set<const CPlayer*>& out, const CPlayer* except) const {
  for (const CAIPlayer& p : m_players)
    if (&p != except && p.m_y > y && p.m_y > layout::kHalfwayY && p.m_y < 10000) out.insert(&p);
}

// Has no limit on distance, and a tie goes to the earlier player. The result is null only when
// everybody is sent off or excepted.
const CPlayer* CTeam::GetClosestPlayerTo(float x, float y, const CPlayer* except) const {
  const CPlayer* best = nullptr;
  float bestd = 0;
  for (const CAIPlayer& p : m_players) {
    if (&p == except || SentOff(p)) continue;
    const float d = Distance(p.m_x, p.m_y, x, y);
    if (!best || d < bestd) {
      best = &p;
      bestd = d;
    }
  }
  return best;
}

// Finds the nearest team-mate closer than 300 whose bearing is less than 30 from the angle.
// Distance decides, not aim: one at 120 and 25 off the angle beats one at 200 straight along it.
// The passer is known only by standing exactly on x and y, so pass his own position.
const CPlayer* CTeam::FindPlayerToPass(float x, float y, float angle) const {
  const CPlayer* best = nullptr;
  float bestd = 300;
  for (const CAIPlayer& p : m_players) {
    if (SentOff(p) || (p.m_x == x && p.m_y == y)) continue;
    const float d = Distance(p.m_x, p.m_y, x, y);
    if (d >= bestd) continue;
    // The y difference is negated because y grows downwards on the pitch, while the angle is
    // measured with y upwards.
    if (distancetoangle(vectortoangle(p.m_x - x, -(p.m_y - y)), angle) < 30) {
      best = &p;
      bestd = d;
    }
  }
  return best;
}

bool CTeam::IsTherePlayerOnDirection(float x, float y, int dir, int dist) const {
  for (const CAIPlayer& p : m_players) {
    // Only a player on the very point is the one looking: a team-mate level with him in x or in
    // y is still in his way (unseen, a dribbler ran into him for ever).
    if (SentOff(p) || (p.m_x == x && p.m_y == y)) continue;
    // VectorToDir takes the starting point minus the target, the same order as in GoToAnim.
    if (Distance(p.m_x, p.m_y, x, y) < float(dist) && CPlayer::VectorToDir(x - p.m_x, y - p.m_y) == dir) return true;
  }
  return false;
}

// Counts the field players strictly nearer than p, plus one, so equal distances share a rank: 5,
// 8, 8 and 12 rank 1, 2, 2 and 4. The goalkeeper can be ranked but isn't counted, and p must not
// be null.
int CTeam::RankingOnDistanceTo(const CBasePlayer* p, float x, float y) const {
  const float mine = Distance(p->m_x, p->m_y, x, y);
  int rank = 1;
  for (const CAIPlayer& q : m_players)
    if (!SentOff(q) && Distance(q.m_x, q.m_y, x, y) < mine) ++rank;
  return rank;
}

const CPlayer* CTeam::GetPlayerRankClose(int rank, float x, float y) const {
  // Players at equal distances share a rank, so the requested one may be missing: the
  // nearest rank to it serves (the lower one on a tie). Sent-off players are never chosen.
  const CPlayer* best = nullptr;
  int bestgap = 0;
  for (const CAIPlayer& p : m_players) {
    if (SentOff(p)) continue;
    const int gap = std::abs(RankingOnDistanceTo(&p, x, y) - rank);
    // With ranks 1, 2, 2 and 4, a request for 3 finds 2 and 4 equally close, and a player of rank
    // 2 is taken.
    if (!best || gap < bestgap || (gap == bestgap && RankingOnDistanceTo(&p, x, y) < RankingOnDistanceTo(best, x, y))) {
      best = &p;
      bestgap = gap;
    }
  }
  return best;
}

// Picks the team-mate furthest away in x among those less than 30 away in y. The test is strict
// from 0, so one exactly level in x is never chosen, and the result can be null.
const CPlayer* CTeam::GetBestHeadShotPlayer(const CPlayer* me) const {
  const CPlayer* best = nullptr;
  float bestdx = 0;
  for (const CAIPlayer& p : m_players) {
    if (&p == me || SentOff(p) || std::fabs(p.m_y - me->m_y) >= 30) continue;
    const float dx = std::fabs(p.m_x - me->m_x);
    if (dx > bestdx) {
      best = &p;
      bestdx = dx;
    }
  }
  return best;
}

// Here n counts from 0 among the players of type t, in array order. Those sent off are counted
// too, so the numbers don't shift during a match.
const CPlayer* CTeam::GetPlayerByPos(AIType t, int n, const CPlayer* except) const {
  const CPlayer* found = nullptr;
  int count = 0;
  for (const CAIPlayer& p : m_players)
    if (p.m_aitype == t && count++ == n) found = &p;
  if (found && !SentOff(*found) && found != except) return found;
  // When the player asked for is sent off, excepted or doesn't exist, the last usable one in the
  // array stands in, whatever his type.
  for (int i = 9; i >= 0; --i)
    if (!SentOff(m_players[i]) && &m_players[i] != except) return &m_players[i];
  // Reached only when nobody is usable: the result may be null, or a player who is sent off or
  // excepted.
  return found;
}

int CTeam::PressingButton() const {
  int b = 0;
  for (const CAIPlayer& p : m_players)
    if (p.m_control != CTRL_COMPUTER && p.PressingButton() > b) b = p.PressingButton();
  return b;
}

int CTeam::PressingDir() const {
  int d = 0;
  for (const CAIPlayer& p : m_players)
    if (p.m_control != CTRL_COMPUTER && p.PressingDir() > d) d = p.PressingDir();
  return d;
}

void CTeam::FindActivePlayer(CBall* ball) {
  // While the opponent has the ball, the choice is made anew only on every 40th tick, so control
  // doesn't jump about. The ball must not be null, as its position is read below.
  if (m_opponent && m_opponent->IsHolding(ball) && CWindowHandler::m_ticks % 40 != 0) return;
  // A field player with the ball is steered at once. The goalkeeper is ruled out before the cast,
  // which is meant for field players.
  if (IsHolding(ball) && ball->m_holder != &m_keeper) {
    for (CAIPlayer& p : m_players) p.SetControl(CTRL_COMPUTER);
    static_cast<CPlayer*>(ball->m_holder)->SetControl(m_control);
  }

  // The three nearest field players to the ball, nearest first; sent-off players never get
  // control.
  for (CPlayer*& c : m_closest) c = nullptr;
  // Each pass skips those already chosen. The slots are cleared first because the test reads all
  // three, and players left from the last call would be passed over.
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
  // With fewer than three players left the slot can be empty, and the nearest player takes over.
  if (!active) active = m_closest[0];
  if (active) active->SetControl(m_control);
}
