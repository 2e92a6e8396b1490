// The pause key: the first press and release pauses, the next one resumes.
#include "engine/KInput.h"
#include "match/CGame.h"

bool CGame::HandlePauseKey() {
  const bool down = KInput::isPressed(K_VK_P);
  if (down && m_pausecount % 2 == 0) ++m_pausecount;
  if (!down && m_pausecount % 2 == 1) {
    ++m_pausecount;
    if (m_pausecount == 4) Resume();
    else if (m_pausecount == 2) Pause();
  }
  return m_pausecount > 1;
}

// The clock stops only when it runs: a second stop would count the stoppage so far as played.
void CGame::Pause() {
  if (!m_hud.m_paused) m_hud.StartPause();
  SetEnabledSubTree(false);
  m_field.SetEnabled(true);
  m_viewport.SetEnabled(true);
  CGameObject* parent = GetParent();
  CFlyingText* text = AddText("Game paused, press P to unpause", m_font, parent ? parent : this);
  text->m_hold = 10000;
}

// The clock is not restarted here: open play restarts it on this same tick, and a walk-in or a
// stoppage keeps it stopped.
void CGame::Resume() {
  SetEnabledSubTree(true);
  m_pausecount = 0;
  CGameObject* parent = GetParent();
  (parent ? parent : this)->m_children.RemoveObjectsWithName("flying text", true);
}
