// The match soak: seeded computer-versus-computer matches run headless to their end, printing
// what happened in them. Usage: match_soak [MATCHES [HALF_MINUTES [FIRST_SEED]]] (100, 1, 1).
// Exit status 1 when a match did not finish or went out of range (the ball outside the world).
#include <cstdio>
#include <cstdlib>

#include "MatchSoak.h"

int main(int argc, char** argv) {
  const int matches = argc > 1 ? std::atoi(argv[1]) : 100;
  const int halfMinutes = argc > 2 ? std::atoi(argv[2]) : 1;
  const unsigned first = argc > 3 ? unsigned(std::strtoul(argv[3], nullptr, 10)) : 1;
  if (matches < 1 || halfMinutes < 1 || halfMinutes > 7) {
    std::fprintf(stderr, "usage: match_soak [MATCHES >= 1 [HALF_MINUTES 1..7 [FIRST_SEED]]]\n");
    return 2;
  }
  matchtest::SoakTotals total;
  for (int i = 0; i < matches; ++i) {
    const unsigned seed = first + unsigned(i);
    const matchtest::SoakTotals one = matchtest::SoakMatch(seed, halfMinutes, 2000000);
    if (!one.finished || one.faulty)
      std::printf("seed %u: %s\n", seed, !one.finished ? "did not finish" : "a value out of range (see bench_match)");
    total.Add(one);
  }
  total.Print(stdout);
  return total.finished == total.matches && total.faulty == 0 ? 0 : 1;
}
