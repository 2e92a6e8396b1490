#pragma once
// Building blocks of a stadium crowd: voices (a glottal source through vowel formants),
// claps, applause, the big drum and air horns.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/Synth.h"

namespace ag {
namespace crowd {

using synth::Signal;
using synth::Stereo;

// One voice shouting or singing one syllable.
struct Voice {
  double length = 1.0;                // seconds
  double pitch0 = 200, pitch1 = 200;  // Hz at the start and the end (an exponential glide)
  double scoop = 0;                   // semitones below pitch0 at the very start, rising in 80 ms
  char vowel0 = 'a', vowel1 = 'a';
  int woman = 0;
  float breath = 0.1f;  // aspiration noise next to the voiced sound
  double attack = 0.05, release = 0.3;
  float jitter = 0.25f;    // slow random pitch wander, semitones
  float vibrato = 0.0f;    // semitones at 5.5 Hz
  float effort = 0.0f;     // 0 talking .. 1 shouting: a brighter source, a raised first formant
  float consonant = 0.0f;  // a short noise burst ("t", "s", "k") before the vowel
  uint64_t seed = 1;
};
Signal voice(const Voice& v);

// Many people at once: `count` voices spread in time by `spread` seconds, from a template
// with random pitch, vowel colour and level. Rendered in parallel; returns mono or stereo.
struct Group {
  int count = 40;
  double start = 0, spread = 0.2;
  double manPitch = 220, womanPitch = 380;  // centres, Hz; each voice varies by +-20 %
  float womenShare = 0.35f;
  Voice shape;
  double lengthVariation = 0.3;  // +- share of the length
  double pitchVariation = 0.2;   // +- share of the pitch (0.03 for a crowd singing in tune)
  bool uniform = false;          // starts spread evenly (else bunched at the start)
  const char* vowels = nullptr;  // each voice picks its two vowels from these
  uint64_t seed = 1;
};
void addGroup(Stereo& out, const Group& g, float gain, float width, bool wrap = false);

// One hand clap.
Signal clap(uint64_t seed);
// Applause between two times: claps per second follow `rate(t)`.
void addApplause(Stereo& out, double from, double to, const std::function<float(double)>& rate, float gain,
                 uint64_t seed, bool wrap = false);
// Claps per second swelling from `start` to `peak` over `rise` seconds, then dying away.
float applauseRate(double t, double start, double rise, float peak, double decay);
// A crowd clapping together on the given beats (seconds), each clapper a little early or late.
void addClapBeats(Stereo& out, const std::vector<double>& beats, int clappers, float gain, uint64_t seed,
                  bool wrap = false);
// The supporters' big bass drum.
Signal drum(uint64_t seed, float pitch = 1.0f);
// An air horn blast.
Signal horn(double length, double hz, uint64_t seed);
// A two-finger whistle rising from hz0 to hz1.
Signal fingerWhistle(double length, double hz0, double hz1, uint64_t seed);
// The roar of a crowd under the voices: band-limited pink noise with an envelope.
void addRoar(Stereo& out, double from, double length, const std::vector<std::pair<double, float>>& envelope, float gain,
             uint64_t seed);

}  // namespace crowd
}  // namespace ag
