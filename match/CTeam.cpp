#include "match/CTeam.h"

#include <cmath>

#include "match/CBall.h"
#include "framework/Utils.h"

namespace {
float Distance(float x1, float y1, float x2, float y2) {
  const float dx = x2 - x1, dy = y2 - y1;
  return sqrtf(dx * dx + dy * dy);
}
}  // namespace

bool CTeam::IsInTeam(CBasePlayer* p) {
  if (p == &m_keeper) return true;
  for (CAIPlayer& player : m_players)
    if (p == &player) return true;
  return false;
}

void CTeam::GetOppositeGoalCoords(float& x1, float& x2, float& y) {
  x1 = 530;
  x2 = 725;
  y = GetOppositeGoalCoordsY();
}

float CTeam::GetOppositeGoalCoordsY() { return m_goalup ? 1649.f : 150.f; }

float CTeam::GetMyGoalCoordsY() { return m_goalup ? 150.f : 1649.f; }

float CTeam::GetMaxY() {
  float best = -1000;
  for (CAIPlayer& p : m_players)
    if (p.m_card != 2 && p.m_y > best) best = p.m_y;
  return best;
}

float CTeam::GetMinY() {
  float best = 100000;
  for (CAIPlayer& p : m_players)
    if (p.m_card != 2 && p.m_y < best) best = p.m_y;
  return best;
}

CPlayer* CTeam::GetClosestPlayerTo(float x, float y, CPlayer* except) {
  CPlayer* best = nullptr;
  float bestDistance = 0;
  for (CAIPlayer& p : m_players) {
    if (&p == except || p.m_card == 2) continue;
    const float d = Distance(x, y, p.m_x, p.m_y);
    if (!best || d < bestDistance) {
      best = &p;
      bestDistance = d;
    }
  }
  return best;
}

CPlayer* CTeam::FindPlayerToPass(float x, float y, float angle) {
  CPlayer* best = nullptr;
  float bestDistance = 300;
  for (CAIPlayer& p : m_players) {
    if (p.m_x == x && p.m_y == y) continue;
    const float d = Distance(x, y, p.m_x, p.m_y);
    if (d >= bestDistance) continue;
    if (distancetoangle(vectortoangle(p.m_x - x, -(p.m_y - y)), angle) >= 30) continue;
    best = &p;
    bestDistance = d;
  }
  return best;
}
