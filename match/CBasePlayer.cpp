#include "match/CBasePlayer.h"

CBasePlayer::CBasePlayer() : m_x(0), m_y(0), m_team(nullptr), m_pathActive(false) {}

bool CBasePlayer::IsRunning() { return false; }

void CBasePlayer::IdleAnimating() {}

void CBasePlayer::EndAnimation() {}

void CBasePlayer::AddPointToGo(float x, float y) { m_path.emplace_back(x, y); }

void CBasePlayer::ClearPoints() {
  if (m_path.empty()) return;
  std::pair<float, float> last = m_path.back();
  m_path.clear();
  SetXY(last.first, last.second);
}
