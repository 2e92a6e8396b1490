#pragma once
// A small synthesis kit for the game's sounds: oscillators, noise colours, envelopes, biquad
// filters, formant filters, a stereo reverb, loop-safe ("circular") rendering, a step
// sequencer's note type and the measurements the tests use. Everything is deterministic.
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/Rng.h"

namespace ag {
namespace synth {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Signal = std::vector<float>;
struct Stereo {
  Signal l, r;
  Stereo() = default;
  explicit Stereo(size_t n) : l(n, 0.0f), r(n, 0.0f) {}
  size_t size() const { return l.size(); }
};

inline size_t samples(double seconds) { return size_t(seconds * kRate + 0.5); }
inline double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
inline float dbGain(float db) { return std::pow(10.0f, db / 20.0f); }

// ---------------------------------------------------------------- oscillators

// Band-limited oscillator (PolyBLEP for the edges of saw and square).
class Osc {
 public:
  enum Shape { Sine, Saw, Square, Triangle };
  explicit Osc(Shape s = Sine, double phase = 0) : shape_(s), phase_(phase) {}
  float tick(double hz, float pulseWidth = 0.5f);
  double phase() const { return phase_; }

 private:
  Shape shape_;
  double phase_;
  float triState_ = 0;
};

// Noise colours from a seeded generator.
class Noise {
 public:
  explicit Noise(uint64_t seed) : rng_(seed, 99) {}
  float white() { return rng_.uniform() * 2.0f - 1.0f; }
  float pink();   // -3 dB per octave (Paul Kellet's filter)
  float brown();  // -6 dB per octave, leaky integrator
  Rng& rng() { return rng_; }

 private:
  Rng rng_;
  float b_[7] = {0, 0, 0, 0, 0, 0, 0};
  float brown_ = 0;
};

// ---------------------------------------------------------------- envelopes

// Attack, decay to sustain, release after `hold` seconds (all in seconds).
float adsr(double t, double attack, double decay, float sustain, double hold, double release);
// A fast attack then an exponential decay with time constant tau.
inline float hit(double t, double attack, double tau) {
  if (t < 0) return 0;
  if (t < attack) return float(t / attack);
  return float(std::exp(-(t - attack) / tau));
}
// Piecewise-linear through (time, value) points; flat outside them.
float breakpoints(double t, const std::vector<std::pair<double, float>>& points);
// Raised-cosine ramp 0..1 for x in 0..1.
inline float smooth(double x) { return x <= 0 ? 0.0f : x >= 1 ? 1.0f : float(0.5 - 0.5 * std::cos(kPi * x)); }

// ---------------------------------------------------------------- filters

// RBJ biquads, direct form I.
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  static Biquad lowpass(double hz, double q = 0.7071);
  static Biquad highpass(double hz, double q = 0.7071);
  static Biquad bandpass(double hz, double q);  // 0 dB peak gain
  static Biquad peak(double hz, double q, double gainDb);
  static Biquad lowShelf(double hz, double gainDb);
  static Biquad highShelf(double hz, double gainDb);
  // Keeps the state, changes the response (for sweeps).
  void retune(const Biquad& other) { b0 = other.b0, b1 = other.b1, b2 = other.b2, a1 = other.a1, a2 = other.a2; }
  float tick(float x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return float(y);
  }
  void reset() { x1 = x2 = y1 = y2 = 0; }
};

// One-pole smoothing lowpass.
struct OnePole {
  float a = 0, z = 0;
  explicit OnePole(double hz = 1000) { set(hz); }
  void set(double hz) { a = float(std::exp(-2 * kPi * hz / kRate)); }
  float tick(float x) { return z = x + a * (z - x); }
};

// Vowel formants (F1..F4 with bandwidths and levels) and a parallel formant filter.
struct Vowel {
  float hz[4], bw[4], db[4];
};
// 'a', 'e', 'i', 'o', 'u'; `voice` 0 man, 1 woman.
Vowel vowel(char v, int voice);
Vowel blend(const Vowel& a, const Vowel& b, float t);

class Formant {
 public:
  Formant() = default;
  explicit Formant(const Vowel& v) { set(v); }
  void set(const Vowel& v);  // keeps the filters' state
  float tick(float x);

 private:
  Biquad bands_[4];
  float gain_[4] = {0, 0, 0, 0};
};

// ---------------------------------------------------------------- reverb and effects

// A Freeverb-style stereo reverb: eight combs and four allpasses per side.
class Reverb {
 public:
  Reverb(float roomSize, float damping, float width = 1.0f, int spread = 23);
  void tick(float inL, float inR, float& outL, float& outR);

 private:
  struct Comb {
    std::vector<float> buf;
    size_t pos = 0;
    float store = 0;
  };
  struct Allpass {
    std::vector<float> buf;
    size_t pos = 0;
  };
  Comb combL_[8], combR_[8];
  Allpass apL_[4], apR_[4];
  float feedback_, damp_, width_;
};

// Runs a stateful stereo process over a loop twice, keeping the second pass: its state at
// the start then is what the end of the loop left, so the result loops without a seam.
void circular(Stereo& s, const std::function<void(float&, float&)>& process);
void circular(Signal& s, const std::function<float(float)>& process);

// Reverb as a send: adds wet * reverb(input) to `s` (circular when loop is true).
void addReverb(Stereo& s, float roomSize, float damping, float wet, bool loop, float width = 1.0f);

// ---------------------------------------------------------------- mixing

// Adds src * gain into dst at offset (wrapping round the end when wrap is true).
void mixInto(Signal& dst, const Signal& src, long offset, float gain = 1.0f, bool wrap = false);
void mixInto(Stereo& dst, const Signal& src, long offset, float gain, float pan, bool wrap = false);
void mixInto(Stereo& dst, const Stereo& src, long offset, float gain = 1.0f, bool wrap = false);

float peak(const Signal& s);
float peak(const Stereo& s);
float rms(const Signal& s);
// Scales to the given peak (linear, e.g. 0.89 for -1 dBFS).
void normalize(Signal& s, float target);
void normalize(Stereo& s, float target);
// Gentle saturation that leaves small signals alone and never exceeds `ceiling`.
float softClip(float x, float ceiling);
void fadeOut(Signal& s, double seconds);
void fadeIn(Signal& s, double seconds);
// Removes a DC offset with a high-pass at hz.
void dcBlock(Signal& s, double hz = 20.0);

// Interleaves a stereo pair for the encoder.
std::vector<float> interleave(const Stereo& s);

// ---------------------------------------------------------------- music

// One note of a step sequence: start and length in beats, MIDI pitch, velocity 0..1.
struct Note {
  double beat, length;
  double pitch;
  float velocity;
};
// Seconds per beat at a tempo.
inline double beatSeconds(double bpm) { return 60.0 / bpm; }

// Parses a compact melody: space-separated tokens "PITCH:LENGTH" in beats ("F#5:1.5"),
// "-:LENGTH" for a rest. Pitches like C4 (MIDI 60), Bb3, F#5.
std::vector<Note> melody(const char* text, double startBeat = 0, float velocity = 0.8f);
double pitchOf(const char* name);

}  // namespace synth
}  // namespace ag
