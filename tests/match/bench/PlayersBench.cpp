// What a tick of a match costs: two computer sides' 20 field players, their keepers and the
// ball, run headless by the match harness for 10 000 ticks from the walk-in on. Prints
// microseconds per tick.
//   build/bin/bench_players [ticks]
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "MatchHarness.h"
#include "match/CGame.h"
#include "match/CTeam.h"

namespace {

// The field players standing on the pitch and moving, to show the run was a real match.
int PlayersOnThePitch(CGame* game) {
  int n = 0;
  for (CTeam* side : {&game->m_team1, &game->m_team2})
    for (CPlayer& p : side->m_players) n += p.m_x > 0 && p.m_x < 1280 && p.m_y > 0 && p.m_y < 1792;
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  const int ticks = argc > 1 ? std::atoi(argv[1]) : 10000;
  if (ticks <= 0) {
    std::fprintf(stderr, "usage: %s [ticks]\n", argv[0]);
    return 2;
  }
  // No sound device is needed, nor wanted in a measurement.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  matchtest::MatchHarness run;
  run.Start();
  CGame* game = run.Game();
  if (!game) {
    std::fprintf(stderr, "no match\n");
    return 1;
  }
  // Both sides are the computer's.
  game->m_team1.SetControl(CTRL_COMPUTER);
  const auto start = std::chrono::steady_clock::now();
  int done = 0, openPlay = 0;
  while (done < ticks && run.Game()) {
    run.Tick();
    ++done;
    if (CGame* g = run.Game()) openPlay += g->m_state == GS_PLAYING && g->m_interruption == INT_NONE;
  }
  const auto end = std::chrono::steady_clock::now();
  const double us = std::chrono::duration<double, std::micro>(end - start).count();
  if (CGame* still = run.Game())
    std::printf("players bench: %d ticks, %d field players on the pitch at the end, ball at (%.0f, %.0f)\n", done,
                PlayersOnThePitch(still), still->m_ball.m_x, still->m_ball.m_y);
  else std::printf("players bench: the match ended after %d ticks\n", done);
  std::printf("%d ticks of open play\n", openPlay);
  std::printf("%.2f us per tick\n", done > 0 ? us / done : 0.0);
  return done == ticks ? 0 : 1;
}
