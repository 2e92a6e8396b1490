// Fuzz target over the WAV parser: any bytes give a playable sound description whose data
// lies inside the input, or a failed load.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "FuzzSeeds.h"
#include "core/Audio.h"
#include "engine/SoundData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ksound::PcmData pcm;
  if (!ksound::parseWav(data, size, pcm)) return 0;
  const bool sane = (pcm.channels == 1 || pcm.channels == 2) && (pcm.bits == 8 || pcm.bits == 16) &&
                    ksound::sensibleRate(long(pcm.rate)) && !pcm.bytes.empty() && pcm.bytes.size() <= size &&
                    pcm.bytes.size() % size_t(pcm.channels * pcm.bits / 8) == 0;
  if (!sane) std::abort();
  return 0;
}

std::vector<ag::Bytes> fuzzSeeds() {
  return {ag::encodeWav16({0, 1000, -1000, 32767}, 1, 44100), ag::encodeWav({128, 200, 50, 0}, 2, 22050, 8)};
}

std::string fuzzAlphabet() { return std::string("RIFFWAVEfmt data\x00\x01\x02\x10\x44\xac\xff", 22); }
