/*
 * Runs a player's tick: queued points are walked first, EndAnimation follows on the update after
 * the last one is reached, and then DerivedUpdate or IdleAnimating takes over.
 */
#include "match/CBasePlayer.h"

#include "match/CGame.h"
#include "match/CTeam.h"

CBasePlayer::CBasePlayer() : m_x(0), m_y(0), m_team(nullptr), m_pathActive(false) {}

bool CBasePlayer::Update() {
  if (!m_path.empty()) {
    m_pathActive = true;
    const std::pair<float, float> target = m_path.front();
    if (GoToAnim(target.first, target.second)) m_path.pop_front();
    return true;
  }
  if (m_pathActive) {
    EndAnimation();
    m_pathActive = false;
  }
  const CGame* game = dynamic_cast<const CGame*>(GetParent());
  // In a scene, set piece or stoppage, a side with m_idle set only idles. Without a CGame parent
  // both flags are false and the player acts normally.
  const bool scripted = game && (game->m_state == GS_ANIMATING || game->m_state == GS_SETPIECE);
  const bool interrupted = game && game->m_interruption > INT_NONE;
  if (!scripted && !interrupted) DerivedUpdate();
  else if (m_team && m_team->m_idle) IdleAnimating();
  else DerivedUpdate();
  return true;
}

bool CBasePlayer::IsRunning() const { return false; }

void CBasePlayer::IdleAnimating() {}

void CBasePlayer::EndAnimation() {}

void CBasePlayer::AddPointToGo(float x, float y) { m_path.emplace_back(x, y); }

void CBasePlayer::ClearPoints() {
  if (m_path.empty()) return;
  std::pair<float, float> last = m_path.back();
  // m_pathActive is left alone, so a walk already begun still gets its EndAnimation.
  m_path.clear();
  SetXY(last.first, last.second);
}
