/*
 * Defines the shared settings, key tables and team records, with prefs holding the defaults until
 * something else fills it.
 */
#include "match/GameSettings.h"

TOptions defaultOptions() {
  TOptions o{};
  o.volume = 100.0f;
  o.windowed = 0;
  o.res640 = 0;
  o.halfMinutes = 3;
  o.difficulty = 0;
  return o;
}

TOptions prefs = defaultOptions();
bool gResolution640 = false;

KeyHolder p1singleplayer[kKeyRows];
KeyHolder p1twoplayers[kKeyRows];
KeyHolder p2twoplayers[kKeyRows];

TTeamInfo teamInfo[kTeamCount];
int32_t selectedTeam[2] = {0, 1};
