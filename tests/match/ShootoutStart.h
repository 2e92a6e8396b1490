#pragma once
// A match brought straight to its shoot-out as a level full time leaves it: second half with the
// ends swapped, the clock stopped at 0:00, state 4 in its first phase.
#include "match/CGame.h"

namespace matchtest {

inline void StartShootout(CGame& g) {
  g.m_team1.GoalUp(true);
  g.m_team2.GoalUp(false);
  g.m_team1.SetPlayersPosition();
  g.m_team2.SetPlayersPosition();
  g.m_firsthalf = false;
  g.m_hud.m_minutes = g.m_hud.m_seconds = 0;
  g.m_hud.StartPause();
  g.m_foulcountdown = 0;
  g.m_state = GS_SHOOTOUT;
}

}  // namespace matchtest
