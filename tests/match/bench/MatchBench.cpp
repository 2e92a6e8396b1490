// Whole matches between two computer sides, headless, with halves of 3 minutes, one per seed
// (which also picks the two countries): how many times faster than real time they run, their
// ticks, goals, throw-ins, goal kicks and corners, the longest time the ball lay still in open
// play, and a checksum of the final state (the same seed gives the same checksum).
//   build/bin/bench_match [seed...]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "WholeMatch.h"

namespace {
std::string Name(int country) {
  const char* name = teamInfo[country].name;
  return std::string(name, strnlen(name, sizeof teamInfo[country].name));
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<unsigned> seeds;
  for (int i = 1; i < argc; ++i) seeds.push_back(unsigned(std::strtoul(argv[i], nullptr, 10)));
  if (seeds.empty()) seeds = {1, 2, 3, 4};
  // No sound device is needed, nor wanted in a measurement.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const int maxTicks = 200000;
  int unfinished = 0;
  std::printf("%6s %-23s %7s %9s %5s %8s %9s %7s %5s %6s %16s\n", "seed", "countries", "ticks", "x realtime",
              "goals", "throwins", "goalkicks", "corners", "still", "score", "checksum");
  for (unsigned seed : seeds) {
    const auto start = std::chrono::steady_clock::now();
    const matchtest::MatchRecord r = matchtest::PlayMatch(seed, 3, maxTicks);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double played = r.ticks / 80.0;  // a tick is 1/80 s of the match
    const std::string countries = Name(r.country1) + " - " + Name(r.country2);
    std::printf("%6u %-23s %7d %9.0f %5d %8d %9d %7d %5d %3d-%-2d %016llx%s\n", seed, countries.c_str(), r.ticks,
                seconds > 0 ? played / seconds : 0.0, r.goals, r.throwins, r.goalkicks, r.corners, r.longestStill,
                r.score1, r.score2, static_cast<unsigned long long>(r.checksum), r.finished ? "" : "  (not finished)");
    unfinished += !r.finished;
  }
  return unfinished ? 1 : 0;
}
