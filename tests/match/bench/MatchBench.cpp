// Whole matches between two computer sides, headless, with halves of 3 minutes, one per seed:
// how many times faster than real time they run, their ticks, goals, throw-ins, goal kicks and
// corners, and a checksum of the final state (the same seed gives the same checksum).
//   build/bin/bench_match [seed...]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "WholeMatch.h"

int main(int argc, char** argv) {
  std::vector<unsigned> seeds;
  for (int i = 1; i < argc; ++i) seeds.push_back(unsigned(std::strtoul(argv[i], nullptr, 10)));
  if (seeds.empty()) seeds = {1, 2, 3, 4};
  // No sound device is needed, nor wanted in a measurement.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const int maxTicks = 200000;
  int unfinished = 0;
  std::printf("%10s %8s %9s %6s %8s %9s %7s %6s %18s\n", "seed", "ticks", "x realtime", "goals", "throwins",
              "goalkicks", "corners", "score", "checksum");
  for (unsigned seed : seeds) {
    const auto start = std::chrono::steady_clock::now();
    const matchtest::MatchRecord r = matchtest::PlayMatch(seed, 3, maxTicks);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double played = r.ticks / 80.0;  // a tick is 1/80 s of the match
    std::printf("%10u %8d %9.0f %6d %8d %9d %7d %3d-%-2d %016llx%s\n", seed, r.ticks,
                seconds > 0 ? played / seconds : 0.0, r.goals, r.throwins, r.goalkicks, r.corners, r.score1, r.score2,
                static_cast<unsigned long long>(r.checksum), r.finished ? "" : "  (not finished)");
    if (r.nudges) std::printf("%10s a ball that stayed put was sent out %d times\n", "", r.nudges);
    unfinished += !r.finished;
  }
  return unfinished ? 1 : 0;
}
