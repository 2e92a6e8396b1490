#pragma once
// Seeded computer-versus-computer matches run headless to their end, counting what happened:
// shared by the soak benchmark (tests/bench/MatchSoak.cpp) and the soak test's few seeds.
#include <cstdio>
#include <cstdlib>

#include "MatchHarness.h"
#include "match/CGame.h"
#include "match/GameSettings.h"

namespace matchtest {

struct SoakTotals {
  int matches = 0, finished = 0, outside = 0;  // outside: matches where something left the world
  int goals = 0, throwins = 0, corners = 0, goalkicks = 0, fouls = 0, penalties = 0, offsides = 0;
  int yellows = 0, reds = 0, sentoff = 0, shootouts = 0, shootoutkicks = 0;
  long ticks = 0;

  void Add(const SoakTotals& o) {
    matches += o.matches, finished += o.finished, outside += o.outside;
    goals += o.goals, throwins += o.throwins, corners += o.corners, goalkicks += o.goalkicks;
    fouls += o.fouls, penalties += o.penalties, offsides += o.offsides;
    yellows += o.yellows, reds += o.reds, sentoff += o.sentoff;
    shootouts += o.shootouts, shootoutkicks += o.shootoutkicks, ticks += o.ticks;
  }
  void Print(FILE* out) const {
    std::fprintf(out,
                 "matches %d finished %d outside-the-world %d ticks %ld\n"
                 "goals %d throw-ins %d corners %d goal-kicks %d fouls %d penalties %d offsides %d\n"
                 "yellow-cards %d red-cards %d sent-off %d shoot-outs %d shoot-out-kicks %d\n",
                 matches, finished, outside, ticks, goals, throwins, corners, goalkicks, fouls, penalties,
                 offsides, yellows, reds, sentoff, shootouts, shootoutkicks);
  }
};

// The world's walls enclose x 0..1280 and y 0..1792; players walk off through the boards' gaps
// and out at half time, up to 100 px beyond the pitch's sides.
inline bool InWorld(float x, float y, float margin) {
  return x >= -margin && x <= 1280 + margin && y >= -margin && y <= 1792 + margin;
}

// One match of two computer sides with halves of halfMinutes, rand seeded with seed once built.
inline SoakTotals SoakMatch(unsigned seed, int halfMinutes, long maxTicks) {
  SoakTotals t;
  t.matches = 1;
  const TOptions saved = prefs;
  prefs.halfMinutes = halfMinutes;
  {
    MatchHarness run;
    run.Start();
    std::srand(seed);
    CGame* game = run.Game();
    if (game) game->m_team1.SetControl(CTRL_COMPUTER);
    int lastInterruption = INT_NONE, lastYellow = 3, lastRed = 3;
    bool inShootout = false, left = false;
    while (game && t.ticks < maxTicks) {
      run.Tick();
      ++t.ticks;
      game = run.Game();
      if (!game) break;
      if (game->m_interruption == INT_ANNOUNCE && lastInterruption != INT_ANNOUNCE) {
        switch (game->m_state) {
          case GS_PLAYING: ++t.goals; break;
          case GS_THROWIN: ++t.throwins; break;
          case GS_SETPIECE:
            if (game->m_freekicktype == FK_CORNERKICK) ++t.corners;
            if (game->m_freekicktype == FK_GOALKICK) ++t.goalkicks;
            if (game->m_freekicktype == FK_FOUL) ++t.fouls;
            if (game->m_freekicktype == FK_FOUL && game->m_fouledteam && game->m_fouledteam->m_opponent &&
                game->IsInArea(game->m_fouledteam->m_opponent->m_goalup, game->m_eventx, game->m_eventy))
              ++t.penalties;
            if (game->m_freekicktype == FK_OFFSIDE) ++t.offsides;
            break;
        }
      }
      lastInterruption = game->m_interruption;
      if (game->m_yellowanim.m_index < lastYellow) ++t.yellows;
      if (game->m_redanim.m_index < lastRed) ++t.reds;
      lastYellow = game->m_yellowanim.m_index;
      lastRed = game->m_redanim.m_index;
      if (game->m_state == GS_SHOOTOUT && !inShootout) ++t.shootouts;
      inShootout = inShootout || game->m_state == GS_SHOOTOUT;
      t.shootoutkicks = game->m_penaltykicks;
      int off = 0;
      bool ok = InWorld(game->m_ball.m_x, game->m_ball.m_y, 0);
      for (CTeam* side : {&game->m_team1, &game->m_team2}) {
        ok = ok && InWorld(side->m_keeper.m_x, side->m_keeper.m_y, 150);
        for (CAIPlayer& p : side->m_players) {
          ok = ok && InWorld(p.m_x, p.m_y, 150);
          off += p.m_card == 2;
        }
      }
      left = left || !ok;
      t.sentoff = off;
    }
    t.finished = run.Game() == nullptr;
    t.outside = left;
  }
  prefs = saved;
  return t;
}

}  // namespace matchtest
