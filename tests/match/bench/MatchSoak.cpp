// The match soak: seeded computer-versus-computer matches run headless to their end, one line
// each, then the totals and who won at each difficulty. Usage:
//   match_soak [--difficulty easy|normal|hard|all] [MATCHES [HALF_MINUTES [FIRST_SEED]]]
// (all, 100, 1, 1; all plays each seed at the three difficulties). Exit status 1 when a match
// did not finish, stalled (see kStallTicks) or went out of range (the ball outside the world).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "MatchSoak.h"

namespace {

// What stopped a match from counting, or nothing.
std::string Trouble(const matchtest::MatchRecord& r) {
  if (r.stallStart >= 0) return "  STALLED from tick " + std::to_string(r.stallStart);
  if (!r.finished) return "  DID NOT FINISH";
  if (!r.faults.empty()) return "  OUT OF RANGE: " + r.faults.front();
  return "";
}

void PrintMatch(unsigned seed, const matchtest::SoakResult& one) {
  const matchtest::MatchRecord& r = one.match;
  const matchtest::SoakTotals& t = one.totals;
  const char* shootout = !r.shootout ? "-" : r.winner == 1 ? "side1" : r.winner == 2 ? "side2" : "?";
  std::printf(
      "match %s seed %u ticks %d score %d-%d shoot-out %s goals %d fouls %d penalties %d offsides %d "
      "yellow-cards %d red-cards %d overlap-ticks %ld longest-overlap %d checksum %016llx%s\n",
      matchtest::kDifficultyNames[r.difficulty], seed, r.ticks, r.score1, r.score2, shootout, t.goals, t.fouls,
      t.penalties, t.offsides, t.yellows, t.reds, t.overlaps, t.longestoverlap,
      static_cast<unsigned long long>(r.checksum), Trouble(r).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  int arg = 1;
  std::vector<int> difficulties;
  const bool known = matchtest::ReadDifficulties(argc, argv, arg, difficulties);
  const int matches = argc > arg ? std::atoi(argv[arg]) : 100;
  const int halfMinutes = argc > arg + 1 ? std::atoi(argv[arg + 1]) : 1;
  const unsigned first = argc > arg + 2 ? unsigned(std::strtoul(argv[arg + 2], nullptr, 10)) : 1;
  if (!known || matches < 1 || halfMinutes < 1 || halfMinutes > 7 || argc > arg + 3) {
    std::fprintf(stderr,
                 "usage: match_soak [--difficulty easy|normal|hard|all] [MATCHES >= 1 [HALF_MINUTES 1..7 "
                 "[FIRST_SEED]]]\n");
    return 2;
  }
  // No sound device is needed.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  matchtest::SoakTotals total;
  std::vector<matchtest::SidesTally> sides(difficulties.size());
  for (size_t d = 0; d < difficulties.size(); ++d)
    for (int i = 0; i < matches; ++i) {
      const unsigned seed = first + unsigned(i);
      const matchtest::SoakResult one = matchtest::SoakMatch(seed, halfMinutes, difficulties[d], 2000000);
      PrintMatch(seed, one);
      std::fflush(stdout);
      total.Add(one.totals);
      sides[d].Add(one.match);
    }
  total.Print(stdout);
  for (size_t d = 0; d < difficulties.size(); ++d) sides[d].Print(stdout, difficulties[d]);
  return total.finished == total.matches && total.faulty == 0 ? 0 : 1;
}
