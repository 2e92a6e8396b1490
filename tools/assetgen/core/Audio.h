#pragma once
// Sound files the data tool writes (and reads back, for its tests and fixtures).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Writers.h"

namespace ag {

// Ogg Vorbis through libvorbisenc (VBR at `quality`, -0.1..1), from float samples in -1..1,
// channels interleaved. Deterministic: the same samples give the same bytes.
Bytes encodeVorbis(const std::vector<float>& interleaved, int channels, int rate, float quality = 0.4f, int serial = 1);

// Decodes a whole Ogg Vorbis file in memory to 16-bit samples; false on any error.
bool decodeVorbis(const Bytes& file, std::vector<int16_t>& samples, int& channels, int& rate);

// A RIFF WAV file of PCM bytes as given (8-bit unsigned or 16-bit signed little-endian).
Bytes encodeWav(const std::vector<uint8_t>& pcm, int channels, int rate, int bits);
Bytes encodeWav16(const std::vector<int16_t>& samples, int channels, int rate);

// A four-channel ProTracker module ("M.K."), for the module player's tests.
struct ModCell {
  int period = 0;  // 0: no note (214 is C-3)
  int sample = 0;  // 1..31, 0: none
  int effect = 0;
  int param = 0;
};
struct ModSample {
  std::vector<int8_t> data;  // even length, at most 131070 bytes
  int volume = 64;
  int loopStart = 0, loopLength = 0;  // bytes, even; length 0 or 2: no loop
};
struct ModSong {
  std::string title;
  std::vector<ModSample> samples;  // up to 31
  std::vector<std::array<std::array<ModCell, 4>, 64>> patterns;
  std::vector<int> orders;  // 1..128 pattern numbers
};
Bytes encodeMod(const ModSong& song);

}  // namespace ag
