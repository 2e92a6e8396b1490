// Fuzz target over the decoders of "options.raw" and "keyconfig.dat": any bytes decode to
// values inside their ranges, and what decodes encodes and decodes to the same again.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "FuzzSeeds.h"
#include "frontend/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TOptions o = defaultOptions();
  if (decodeOptions(data, size, o)) {
    const auto bytes = encodeOptions(o);
    TOptions again = defaultOptions();
    if (!decodeOptions(bytes.data(), bytes.size(), again) || encodeOptions(again) != bytes) std::abort();
  }
  decodeKeys(data, size);
  for (const KeyHolder* table : {p1singleplayer, p1twoplayers, p2twoplayers})
    for (int r = 0; r < kKeyRows; ++r)
      if (table[r].key < 0 || table[r].key > 100) std::abort();
  restoreDefaults();
  return 0;
}

std::vector<ag::Bytes> fuzzSeeds() {
  const auto options = encodeOptions(defaultOptions());
  restoreDefaults();
  const auto keys = encodeKeys();
  return {ag::Bytes(options.begin(), options.end()), ag::Bytes(keys.begin(), keys.end())};
}

std::string fuzzAlphabet() { return std::string("\x00\x01\x7f\x80\xff\x64\x63", 7); }
