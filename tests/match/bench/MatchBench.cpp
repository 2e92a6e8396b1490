// Whole matches between two computer sides, headless, with halves of 3 minutes, one per seed
// (which also picks the two countries) and difficulty: how many times faster than real time
// they run, their ticks, goals, throw-ins, goal kicks and corners, the longest time the ball lay
// still and the longest it stayed inside a 30-px box in open play, and a checksum of the state as
// normal time ended (the same seed gives the same checksum); then the totals and who won.
//   build/bin/bench_match [--difficulty easy|normal|hard|all] [seed...]
#include <algorithm>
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

std::string Trouble(const matchtest::MatchRecord& r) {
  if (r.stallStart >= 0) return "  (stalled from tick " + std::to_string(r.stallStart) + ")";
  return r.finished ? "" : "  (not finished)";
}

// The shoot-out's winner, played after normal time's checksum.
const char* ShootoutWinner(const matchtest::MatchRecord& r) {
  if (!r.shootout) return "-";
  return r.winner == 1 ? "side1" : r.winner == 2 ? "side2" : "?";
}

struct BenchTotals {
  int matches = 0, finished = 0, stalled = 0;
  long ticks = 0;
  double seconds = 0;
  int goals = 0, throwins = 0, goalkicks = 0, corners = 0, longestStill = 0, longestStall = 0;

  void Add(const matchtest::MatchRecord& r, double took) {
    ++matches, finished += r.finished, stalled += r.stallStart >= 0;
    ticks += r.ticks, seconds += took;
    goals += r.goals, throwins += r.throwins, goalkicks += r.goalkicks, corners += r.corners;
    longestStill = std::max(longestStill, r.longestStill);
    longestStall = std::max(longestStall, r.longestStall);
  }
  void Print() const {
    std::printf(
        "total matches %d finished %d stalled %d ticks %ld x-realtime %.0f goals %d throwins %d goalkicks %d "
        "corners %d still %d stall %d\n",
        matches, finished, stalled, ticks, seconds > 0 ? ticks / 80.0 / seconds : 0.0, goals, throwins, goalkicks,
        corners, longestStill, longestStall);
  }
};

}  // namespace

int main(int argc, char** argv) {
  int arg = 1;
  std::vector<int> difficulties;
  if (!matchtest::ReadDifficulties(argc, argv, arg, difficulties)) {
    std::fprintf(stderr, "usage: bench_match [--difficulty easy|normal|hard|all] [seed...]\n");
    return 2;
  }
  std::vector<unsigned> seeds;
  for (int i = arg; i < argc; ++i) seeds.push_back(unsigned(std::strtoul(argv[i], nullptr, 10)));
  if (seeds.empty()) seeds = {1, 2, 3, 4};
  // No sound device is needed, nor wanted in a measurement.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const int maxTicks = 200000;
  BenchTotals total;
  std::vector<matchtest::SidesTally> sides(difficulties.size());
  std::printf("%-10s %6s %-23s %7s %9s %5s %8s %9s %7s %5s %5s %6s %9s %16s\n", "difficulty", "seed", "countries",
              "ticks", "x realtime", "goals", "throwins", "goalkicks", "corners", "still", "stall", "score",
              "shoot-out", "checksum");
  for (size_t d = 0; d < difficulties.size(); ++d)
    for (unsigned seed : seeds) {
      const auto start = std::chrono::steady_clock::now();
      const matchtest::MatchRecord r = matchtest::PlayMatch(seed, 3, maxTicks, true, nullptr, difficulties[d]);
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      const double played = r.ticks / 80.0;  // a tick is 1/80 s of the match
      const std::string countries = Name(r.country1) + " - " + Name(r.country2);
      std::printf("%-10s %6u %-23s %7d %9.0f %5d %8d %9d %7d %5d %5d %3d-%-2d %9s %016llx%s\n",
                  matchtest::kDifficultyNames[r.difficulty], seed, countries.c_str(), r.normalTicks,
                  seconds > 0 ? played / seconds : 0.0, r.goals, r.throwins, r.goalkicks, r.corners, r.longestStill,
                  r.longestStall, r.score1, r.score2, ShootoutWinner(r),
                  static_cast<unsigned long long>(r.normalChecksum), Trouble(r).c_str());
      std::fflush(stdout);
      total.Add(r, seconds);
      sides[d].Add(r);
    }
  total.Print();
  for (size_t d = 0; d < difficulties.size(); ++d) sides[d].Print(stdout, difficulties[d]);
  return total.finished == total.matches ? 0 : 1;
}
