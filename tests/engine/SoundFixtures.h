#pragma once
// Fixture sounds and a direct view of the mixer for the sound tests.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Audio.h"
#include "platform/Audio.h"

namespace soundtest {

inline std::vector<int16_t> mix(int frames) {
  std::vector<int16_t> out(size_t(frames) * 2);
  plat::mixAudio(out.data(), frames);
  return out;
}

// What the mixer gives once every level ramp and faded-out tail has run its course.
inline void drain() { mix(plat::kAudioRampFrames); }
inline std::vector<int16_t> settled(int frames) {
  drain();
  return mix(frames);
}

// A tone with a slow sweep, so every frame differs from its neighbours.
inline std::vector<float> tone(int frames, int channels, float hz = 440.0f, float amp = 0.5f) {
  std::vector<float> s;
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) {
      double t = double(i) / 44100.0;
      // Each side starts at zero (a start the mixer plays untouched), the second inverted.
      s.push_back(float((c ? -0.8 : 1.0) * amp * std::sin(2 * M_PI * (hz + 200 * t) * t)));
    }
  return s;
}

inline ag::Bytes oggTone(int frames, int channels, int rate = 44100, int serial = 1) {
  return ag::encodeVorbis(tone(frames, channels), channels, rate, 0.4f, serial);
}

// What vorbisfile decodes from the fixture.
inline std::vector<int16_t> decoded(const ag::Bytes& ogg, int& channels) {
  std::vector<int16_t> s;
  int rate = 0;
  ag::decodeVorbis(ogg, s, channels, rate);
  return s;
}

// A mono 16-bit WAV of one constant value.
inline ag::Bytes wavConstant(int frames, int16_t value, int rate = 44100) {
  return ag::encodeWav16(std::vector<int16_t>(size_t(frames), value), 1, rate);
}

}  // namespace soundtest
