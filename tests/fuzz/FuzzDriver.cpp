// Runs the fuzz target over seed archives and a fixed number of deterministic mutations, so
// every test run exercises it without libFuzzer.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/Rng.h"
#include "core/Tar.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
  int rounds = argc > 1 ? std::atoi(argv[1]) : 2000;
  ag::TarWriter tar;
  tar.add("data/flags.txt", ag::textBytes("[TEAM1]\nname=A\n"));
  tar.add("a", ag::Bytes(700, 'x'));
  tar.add("data/gfx/ball.tga", ag::Bytes(3, 'b'));
  const ag::Bytes seed = tar.finish();

  ag::Rng rng(20261218);
  for (int i = 0; i < rounds; ++i) {
    ag::Bytes b = seed;
    int edits = 1 + int(rng.below(8));
    for (int e = 0; e < edits; ++e) {
      size_t at = rng.below(uint32_t(b.size()));
      switch (rng.below(4)) {
        case 0: b[at] = uint8_t(rng.next()); break;                       // any byte
        case 1: b[at] = uint8_t("01234567 \0x"[rng.below(11)]); break;    // octal-ish
        case 2: b.resize(at); break;                                      // truncate
        default: b.insert(b.begin() + long(at), size_t(rng.below(600)), uint8_t(rng.next())); break;
      }
      if (b.empty()) break;
    }
    LLVMFuzzerTestOneInput(b.data(), b.size());
  }
  std::printf("archive fuzz: %d inputs\n", rounds);
  return 0;
}
