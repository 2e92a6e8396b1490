#pragma once
// A match in which side 1 is driven by the computer too, with halves of the given length, run
// from its walk-in to the kick-off's open play; the options are put back when it ends.
#include "MatchHarness.h"
#include "match/CGame.h"
#include "match/GameSettings.h"

namespace matchtest {

struct ComputerMatch {
  explicit ComputerMatch(int halfMinutes) : saved(prefs) {
    prefs.halfMinutes = halfMinutes;
    run.Start();
    game = run.Game();
    if (!game) return;
    game->m_team1.SetControl(CTRL_COMPUTER);
    run.RunUntil([&] { return game->m_state == GS_PLAYING; }, 3000);
  }
  ~ComputerMatch() {
    run.Stop();
    prefs = saved;
  }
  ComputerMatch(const ComputerMatch&) = delete;
  ComputerMatch& operator=(const ComputerMatch&) = delete;

  TOptions saved;
  MatchHarness run;
  CGame* game = nullptr;
};

}  // namespace matchtest
