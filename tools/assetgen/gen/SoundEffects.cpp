// The short effects: menu blip and whoosh, kicks, headers, catches, landings, the board hit,
// the split-flap clack and the referee's whistle. Mono, punchy, never clipping.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "gen/SoundOut.h"

namespace ag {
namespace {

using namespace synth;

// A damped sine whose pitch falls from f0 to f1 with time constant `glide`.
void thump(Signal& s, double at, double f0, double f1, double glide, double attack, double tau, float gain) {
  double phase = 0;
  size_t start = samples(at);
  for (size_t i = start; i < s.size(); ++i) {
    double t = double(i - start) / kRate;
    float env = hit(t, attack, tau);
    if (t > attack && env < 1e-4f) break;
    double f = f1 + (f0 - f1) * std::exp(-t / glide);
    phase += f / kRate;
    s[i] += gain * env * float(std::sin(2 * kPi * phase));
  }
}

// Filtered noise with a hit envelope.
void burst(Signal& s, double at, Biquad filter, double attack, double tau, float gain, uint64_t seed, int passes = 1) {
  Noise n(seed);
  Biquad second = filter;
  size_t start = samples(at);
  for (size_t i = start; i < s.size(); ++i) {
    double t = double(i - start) / kRate;
    float env = hit(t, attack, tau);
    if (t > attack && env < 1e-4f) break;
    float x = filter.tick(n.white());
    if (passes > 1) x = second.tick(x);
    s[i] += gain * env * x;
  }
}

void lowpass(Signal& s, double hz) {
  Biquad a = Biquad::lowpass(hz), b = Biquad::lowpass(hz);
  for (float& x : s) x = b.tick(a.tick(x));
}

// A little outdoor space around a dry hit.
void room(Signal& s, float size, float wet) {
  Stereo st(s.size());
  st.l = s;
  st.r = s;
  addReverb(st, size, 0.6f, wet, false);
  for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * (st.l[i] + st.r[i]);
}

Signal kick(int k) {
  // Foot on leather: a fast-falling thud, the slap of contact and the ball's short "pock".
  double v = k / 4.0;
  Signal s(samples(0.28));
  thump(s, 0, 280 + 40 * v, 95 + 20 * v, 0.012, 0.0008, 0.045 + 0.01 * v, 1.0f);
  thump(s, 0, 90, 58, 0.03, 0.002, 0.06, 0.4f);
  thump(s, 0.001, 470 + 60 * v, 430 + 50 * v, 0.05, 0.0005, 0.028, 0.22f);
  burst(s, 0, Biquad::bandpass(2900 + 500 * v, 0.9), 0.0002, 0.004, 0.55f, 100 + uint64_t(k));
  burst(s, 0, Biquad::bandpass(1200 + 200 * v, 1.2), 0.0004, 0.011, 0.5f, 200 + uint64_t(k));
  lowpass(s, 8000);
  room(s, 0.25f, 0.3f);
  return s;
}

Signal header(int k) {
  // Head on ball: duller and rounder than a kick, almost no click.
  double v = k / 3.0;
  Signal s(samples(0.25));
  thump(s, 0, 190 + 30 * v, 82 + 10 * v, 0.016, 0.0015, 0.05, 1.0f);
  thump(s, 0, 70, 52, 0.04, 0.003, 0.075, 0.45f);
  burst(s, 0, Biquad::lowpass(800 + 200 * v), 0.001, 0.018, 0.9f, 300 + uint64_t(k), 2);
  burst(s, 0, Biquad::bandpass(1800, 1.0), 0.0005, 0.003, 0.1f, 310 + uint64_t(k));
  lowpass(s, 3500);
  room(s, 0.25f, 0.45f);
  return s;
}

Signal glove(int k) {
  // The ball slaps into the gloves, the fingers close a moment later, the glove rubs.
  double v = k / 3.0;
  Signal s(samples(0.32));
  burst(s, 0, Biquad::bandpass(1700 + 400 * v, 0.7), 0.0004, 0.010, 1.0f, 400 + uint64_t(k));
  burst(s, 0, Biquad::highpass(4000), 0.0002, 0.004, 0.35f, 410 + uint64_t(k));
  thump(s, 0, 160, 90, 0.02, 0.001, 0.04, 0.55f);
  burst(s, 0.018 + 0.008 * v, Biquad::bandpass(1150 + 150 * v, 1.0), 0.0005, 0.008, 0.45f, 420 + uint64_t(k));
  // Rustle: grainy friction noise.
  Noise n(430 + uint64_t(k));
  Biquad bp = Biquad::bandpass(3000, 1.5);
  OnePole grain(60);
  for (size_t i = samples(0.03); i < samples(0.14); ++i) {
    double t = double(i) / kRate - 0.03;
    float g = std::fabs(grain.tick(n.white())) * 12.0f;
    s[i] += 0.12f * std::min(g, 1.0f) * float(std::exp(-t / 0.04)) * bp.tick(n.white());
  }
  lowpass(s, 9000);
  room(s, 0.2f, 0.35f);
  return s;
}

Signal landing(int k) {
  // The ball landing hard: a deep thud, the grass, the ball ringing; the second one bounces.
  Signal s(samples(k == 1 ? 0.5 : 0.36));
  thump(s, 0, 130, 55, 0.02, 0.002, 0.06, 1.0f);
  burst(s, 0, Biquad::lowpass(1400), 0.001, 0.02, 0.7f, 500 + uint64_t(k), 2);
  thump(s, 0.001, 330, 310, 0.1, 0.0005, 0.05, 0.18f);
  if (k == 1) {
    thump(s, 0.19, 120, 60, 0.02, 0.002, 0.05, 0.35f);
    burst(s, 0.19, Biquad::lowpass(1200), 0.001, 0.012, 0.25f, 520, 2);
  }
  lowpass(s, 5000);
  room(s, 0.3f, 0.35f);
  return s;
}

Signal boardHit() {
  // The ball against an advertising board: a thump, the panel's inharmonic modes, a rattle.
  Signal s(samples(0.6));
  thump(s, 0, 150, 70, 0.015, 0.001, 0.05, 0.8f);
  const double modes[6] = {142, 231, 389, 577, 842, 1210};
  const double taus[6] = {0.13, 0.1, 0.075, 0.055, 0.04, 0.028};
  const float amps[6] = {1.0f, 0.8f, 0.6f, 0.45f, 0.3f, 0.2f};
  for (int m = 0; m < 6; ++m) thump(s, 0, modes[m] * 1.02, modes[m], 0.01, 0.0005, taus[m], 0.45f * amps[m]);
  burst(s, 0, Biquad::lowpass(2500), 0.0005, 0.01, 0.6f, 600, 2);
  Noise n(610);
  Biquad bp = Biquad::bandpass(700, 2.0);
  for (size_t i = 0; i < samples(0.3); ++i) {
    double t = double(i) / kRate;
    float buzz = std::sin(2 * kPi * 38 * t) > 0.3 ? 1.0f : 0.2f;
    s[i] += 0.3f * buzz * float(std::exp(-t / 0.07)) * bp.tick(n.white());
  }
  lowpass(s, 6000);
  room(s, 0.35f, 0.45f);
  return s;
}

Signal flap() {
  // A split-flap clack: the flap leaves its catch, then lands on the one below.
  Signal s(samples(0.08));
  burst(s, 0, Biquad::bandpass(3200, 1.5), 0.0002, 0.0025, 0.8f, 700, 2);
  thump(s, 0, 2350, 2300, 0.1, 0.0002, 0.006, 0.3f);
  burst(s, 0.022, Biquad::bandpass(2100, 1.2), 0.0002, 0.004, 1.0f, 710, 2);
  thump(s, 0.022, 430, 420, 0.1, 0.0003, 0.012, 0.35f);
  return s;
}

Signal whistle() {
  // A pea whistle: a near-sine tone around 3.1 kHz warbled by the pea at about 28 Hz, with
  // breath noise, one firm blast.
  const double length = 0.7;
  Signal s(samples(length + 0.25));
  Noise n(800);
  Biquad breath = Biquad::bandpass(3150, 8.0);
  Biquad air = Biquad::highpass(2000);
  OnePole wobble(6);
  double phase = 0, peaPhase = 0;
  for (size_t i = 0; i < samples(length); ++i) {
    double t = double(i) / kRate;
    float env = breakpoints(t, {{0, 0}, {0.012, 1}, {0.08, 0.92f}, {length - 0.06, 0.85f}, {length, 0}});
    peaPhase += (28.0 + 6.0 * wobble.tick(n.white() * 8)) / kRate;
    double m = std::sin(2 * kPi * peaPhase);
    double f = 3150 + 70 * m - 180 * std::exp(-t / 0.015);
    phase += f / kRate;
    double tone = std::sin(2 * kPi * phase) + 0.12 * std::sin(4 * kPi * phase) + 0.04 * std::sin(6 * kPi * phase);
    float am = float(0.62 + 0.38 * m);
    s[i] += env * (am * float(tone) + 0.9f * am * breath.tick(n.white()) + 0.03f * air.tick(n.white()));
  }
  room(s, 0.45f, 0.35f);
  return s;
}

Signal blip() {
  // Menu select: a bright, quick two-partial chirp.
  Signal s(samples(0.1));
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    double f = 1318.5 * (1.0 + 0.04 * (1 - std::exp(-t / 0.008)));
    phase += f / kRate;
    float env = hit(t, 0.002, 0.022);
    s[i] = env * float(std::sin(2 * kPi * phase) + 0.3 * std::sin(4 * kPi * phase) + 0.1 * std::sin(6 * kPi * phase));
  }
  room(s, 0.3f, 0.3f);
  return s;
}

Signal whoosh() {
  // Menu arrival: air swept up through a band-pass and away, with a soft tone beneath.
  const double length = 0.42;
  Signal s(samples(length));
  Noise n(900);
  Biquad bp = Biquad::bandpass(300, 1.2), bp2 = bp;
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    double x = t / length;
    double fc = x < 0.6 ? 300 * std::pow(2800.0 / 300, x / 0.6) : 2800 - 1000 * (x - 0.6) / 0.4;
    if (i % 32 == 0) {
      bp.retune(Biquad::bandpass(fc, 1.2));
      bp2.retune(Biquad::bandpass(fc * 0.5, 0.8));
    }
    float env = float(std::pow(std::sin(kPi * std::pow(x, 0.8)), 2.0));
    phase += (180 + 420 * x) / kRate;
    s[i] = env * (bp.tick(n.pink()) * 2.2f + bp2.tick(n.pink()) * 1.2f + 0.12f * float(std::sin(2 * kPi * phase)));
  }
  room(s, 0.4f, 0.3f);
  return s;
}

void generate(Output& out) {
  const std::string menu = "data/sfx/menu/", foot = "data/sfx/football/";
  std::vector<EffectJob> jobs = {
      // clang-format off
      {menu + "menuselect.ogg", blip, 0.45f},
      {menu + "menuarrival.ogg", whoosh, 0.5f},
      {foot + "impactpub_1.ogg", boardHit, 0.8f},
      {foot + "whistle1.ogg", whistle, 0.45f},
      {foot + "board.ogg", flap, 0.6f},
      // clang-format on
  };
  for (int k = 0; k < 5; ++k)
    jobs.push_back(
        {foot + "kick_" + std::to_string(k + 1) + ".ogg", [k] { return kick(k); }, 0.84f - 0.03f * float(k % 3)});
  for (int k = 0; k < 4; ++k)
    jobs.push_back({foot + "head_impact_" + std::to_string(k + 1) + ".ogg", [k] { return header(k); }, 0.74f});
  for (int k = 0; k < 4; ++k)
    jobs.push_back({foot + "catch_" + std::to_string(k + 1) + ".ogg", [k] { return glove(k); }, 0.76f});
  for (int k = 0; k < 2; ++k)
    jobs.push_back({foot + "impact_" + std::to_string(k + 1) + ".ogg", [k] { return landing(k); }, 0.8f});
  writeEffects(out, jobs);
}

Generator reg("sfx", generate);

}  // namespace
}  // namespace ag
