#pragma once
// Decoding whole sound files into raw PCM, outside any lock: WAV (8-bit unsigned or 16-bit
// signed PCM, mono or stereo) and Ogg Vorbis (16-bit signed, mono or stereo).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace ksound {

struct PcmData {
  int channels = 0;
  uint32_t rate = 0;
  int bits = 0;
  std::vector<uint8_t> bytes;  // whole frames only
};

// Walks the RIFF chunks of a WAV file within its bounds. False for anything but PCM with 1 or
// 2 channels, a sensible rate and 8 or 16 bits, or without sound data. A data chunk that claims
// more than the file holds keeps the bytes there are.
bool parseWav(const uint8_t* data, size_t size, PcmData& out);

// Decodes a whole Ogg Vorbis file. False when it cannot be opened, is no Vorbis, has more than
// two channels or decodes to nothing. A later chained link in another format ends the sound.
bool decodeOggFile(const std::string& path, PcmData& out);

// The rates a sound can sensibly have; a file declaring another is a failed load (at an
// absurd rate the mixer would step through it forever).
constexpr long kMinSoundRate = 1000, kMaxSoundRate = 192000;
inline bool sensibleRate(long rate) { return rate >= kMinSoundRate && rate <= kMaxSoundRate; }

// Copies a path into a fixed buffer, cut to fit.
inline void copyName(char* dst, size_t cap, const char* src) { std::snprintf(dst, cap, "%s", src ? src : ""); }

}  // namespace ksound
