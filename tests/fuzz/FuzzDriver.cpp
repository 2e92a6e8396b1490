// Runs a fuzz target over its seeds and a fixed number of deterministic mutations, so every
// test run exercises it without libFuzzer.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "FuzzSeeds.h"
#include "core/Rng.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 2000;
  const std::vector<ag::Bytes> seeds = fuzzSeeds();
  const std::string alphabet = fuzzAlphabet();
  if (seeds.empty() || alphabet.empty()) return 1;
  for (const ag::Bytes& s : seeds) LLVMFuzzerTestOneInput(s.data(), s.size());
  static const uint8_t kNothing[1] = {0};
  LLVMFuzzerTestOneInput(kNothing, 0);  // empty, as libFuzzer passes it (never null)

  ag::Rng rng(20261218);
  for (int i = 0; i < rounds; ++i) {
    ag::Bytes b = seeds[rng.below(uint32_t(seeds.size()))];
    const int edits = 1 + int(rng.below(8));
    for (int e = 0; e < edits && !b.empty(); ++e) {
      const size_t at = rng.below(uint32_t(b.size()));
      switch (rng.below(5)) {
        case 0: b[at] = uint8_t(rng.next()); break;  // any byte
        case 1: b[at] = uint8_t(alphabet[rng.below(uint32_t(alphabet.size()))]); break;
        case 2: b.resize(at); break;                                 // truncate
        case 3: b[at] = uint8_t(rng.below(2) ? 0xFF : 0x00); break;  // extremes
        default: b.insert(b.begin() + long(at), size_t(rng.below(600)), uint8_t(rng.next())); break;
      }
    }
    LLVMFuzzerTestOneInput(b.data(), b.size());
  }
  std::printf("%d inputs\n", rounds);
  return 0;
}
