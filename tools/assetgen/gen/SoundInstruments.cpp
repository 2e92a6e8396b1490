/*
 * Renders single notes and drum hits as mono signals. Drums are mainly built by adding decaying
 * sine and noise layers to an empty buffer; bass, pluck, lead, pad and brass hand small functions
 * for wave, cutoff and loudness to one shared filter loop; marimba, bell and electric piano bend
 * the phase of a sine with a second sine. Functions that take a length return more than that many
 * seconds, because room for the tail is added behind it. Oscillators, filters and noise are
 * created anew in each call, so notes don't affect one another.
 */
#include "gen/SoundInstruments.h"

#include <algorithm>
#include <cmath>

namespace ag {
namespace inst {

using namespace synth;

namespace {

// A damped sine gliding from f0 to f1, added into s.
void tone(Signal& s, double f0, double f1, double glide, double attack, double tau, float gain) {
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    phase += (f1 + (f0 - f1) * std::exp(-t / glide)) / kRate;
    s[i] += gain * hit(t, attack, tau) * float(std::sin(2 * kPi * phase));
  }
}

// f is taken by value, so each layer filters with its own state. The envelope starts at `at`; a
// layer that starts beyond the end adds nothing.
void noise(Signal& s, Biquad f, double attack, double tau, float gain, uint64_t seed, double at = 0) {
  Noise n(seed);
  size_t start = samples(at);
  for (size_t i = start; i < s.size(); ++i)
    s[i] += gain * hit(double(i - start) / kRate, attack, tau) * f.tick(n.white());
}

// A voice through a low-pass whose cutoff follows `cutoff(t)`, retuned every 16 samples.
template <typename Source, typename Cutoff, typename Amp>
Signal filtered(double seconds, Source source, Cutoff cutoff, Amp amp, double q = 0.8) {
  Signal s(samples(seconds));
  Biquad a = Biquad::lowpass(cutoff(0.0), q), b = a;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    if (i % 16 == 0) {
      Biquad c = Biquad::lowpass(cutoff(t), q);
      a.retune(c);
      b.retune(c);
    }
    // source runs once per sample in order, which lets callers advance oscillators inside it.
    // cutoff has no such rhythm: it runs once up front and then every 16 samples.
    s[i] = amp(t) * b.tick(a.tick(source(t)));
  }
  return s;
}

// Frequency ratio for an interval of c hundredths of a semitone: cents(8) turns 440 Hz into about
// 442 Hz.
double cents(double c) { return std::pow(2.0, c / 1200.0); }

// Takes the top octave off a bright sound, so cymbals shimmer rather than hiss.
void tame(Signal& s, double hz) {
  Biquad a = Biquad::lowpass(hz), b = a;
  for (float& x : s) x = b.tick(a.tick(x));
}

}  // namespace

Signal kick() {
  Signal s(samples(0.45));
  tone(s, 160, 46, 0.03, 0.001, 0.2, 1.0f);
  noise(s, Biquad::bandpass(3000, 1.0), 0.0002, 0.002, 0.35f, 1);
  return s;
}

Signal snare(uint64_t seed) {
  Signal s(samples(0.35));
  tone(s, 200, 180, 0.02, 0.001, 0.06, 0.5f);
  tone(s, 340, 330, 0.02, 0.001, 0.04, 0.25f);
  noise(s, Biquad::highpass(1400), 0.001, 0.11, 0.8f, seed);
  tame(s, 8000);
  return s;
}

Signal clap(uint64_t seed) {
  Signal s(samples(0.3));
  // Three short bursts at 0, 8 and 16 ms lead into the longer tail at 20 ms, like several hands
  // not quite together.
  for (int k = 0; k < 3; ++k) noise(s, Biquad::bandpass(1200, 1.0), 0.0003, 0.004, 0.9f, seed + uint64_t(k), 0.008 * k);
  noise(s, Biquad::bandpass(1300, 0.8), 0.001, 0.07, 0.6f, seed + 7, 0.02);
  return s;
}

Signal hat(bool open, uint64_t seed) {
  Signal s(samples(open ? 0.5 : 0.09));
  noise(s, Biquad::highpass(7000), 0.0005, open ? 0.2 : 0.03, 0.6f, seed);
  noise(s, Biquad::bandpass(9000, 1.5), 0.0005, open ? 0.15 : 0.02, 0.5f, seed + 1);
  tame(s, 12000);
  return s;
}

Signal crash(uint64_t seed) {
  Signal s(samples(2.6));
  noise(s, Biquad::highpass(3500), 0.002, 1.0, 0.5f, seed);
  const double partials[6] = {387, 541, 613, 877, 1093, 1321};
  Biquad hp = Biquad::highpass(2500);
  Signal metal(s.size());
  for (double p : partials) {
    // Start phases differ by partial, 0.129 for 387 and 0.44 for 1321, so the squares don't run in
    // step from the first sample.
    Osc o(Osc::Square, p / 3000);
    for (size_t i = 0; i < s.size(); ++i) metal[i] += o.tick(p * 3.1);
  }
  for (size_t i = 0; i < s.size(); ++i) s[i] += 0.06f * hit(double(i) / kRate, 0.002, 0.8) * hp.tick(metal[i]);
  tame(s, 11000);
  return s;
}

Signal shaker(uint64_t seed) {
  Signal s(samples(0.1));
  Noise n(seed);
  Biquad bp = Biquad::bandpass(6500, 1.2);
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    // The decay already runs during the 12 ms attack, so the peak is about 0.67 instead of 1.
    s[i] = float(std::min(1.0, t / 0.012) * std::exp(-t / 0.03)) * bp.tick(n.white());
  }
  return s;
}

Signal conga(double hz, uint64_t seed) {
  Signal s(samples(0.5));
  tone(s, hz * 1.25, hz, 0.01, 0.001, 0.17, 1.0f);
  tone(s, hz * 2.3, hz * 2.3, 0.1, 0.001, 0.05, 0.15f);
  noise(s, Biquad::bandpass(1800, 1.2), 0.0005, 0.01, 0.35f, seed);
  return s;
}

Signal timpani(double hz) {
  Signal s(samples(2.2));
  tone(s, hz * 1.02, hz, 0.05, 0.003, 0.8, 1.0f);
  tone(s, hz * 1.51, hz * 1.5, 0.05, 0.003, 0.45, 0.35f);
  tone(s, hz * 2.0, hz * 1.99, 0.05, 0.003, 0.35, 0.2f);
  noise(s, Biquad::lowpass(500), 0.002, 0.05, 0.5f, uint64_t(hz));
  return s;
}

// At brightness 1 the cutoff starts at 1395 Hz and settles near 495 Hz.
Signal bass(double hz, double seconds, float brightness) {
  Osc saw(Osc::Saw), sub(Osc::Sine);
  return filtered(
      seconds + 0.08, [&](double) { return 0.6f * saw.tick(hz) + 0.7f * sub.tick(hz); },
      [&](double t) { return 180 + brightness * 900 * (0.35 + std::exp(-t / 0.09)); },
      [&](double t) { return adsr(t, 0.004, 0.12, 0.8f, seconds, 0.06); }, 0.9);
}

Signal pluck(double hz, double seconds) {
  Osc a(Osc::Saw), b(Osc::Saw, 0.3);
  return filtered(
      seconds + 0.35, [&](double) { return a.tick(hz) + 0.5f * b.tick(hz * cents(8)); },
      [&](double t) { return 500 + 3500 * std::exp(-t / 0.06); },
      [&](double t) { return hit(t, 0.002, 0.16) * smooth((seconds + 0.35 - t) / 0.05); });
}

Signal lead(double hz, double seconds) {
  Osc a(Osc::Saw), b(Osc::Square, 0.2), c(Osc::Saw, 0.7);
  return filtered(
      seconds + 0.15,
      [&](double t) {
        // Vibrato waits 0.15 s and reaches its full 0.12 semitones at 0.35 s; the inner max keeps
        // the depth at zero before that.
        double f =
            hz * std::pow(2.0, 0.12 * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, std::max(0.0, t - 0.15) / 0.2) / 12);
        return 0.5f * a.tick(f) + 0.35f * b.tick(f, 0.35f) + 0.35f * c.tick(f * cents(7));
      },
      [&](double t) { return 2600 + 2400 * std::exp(-t / 0.12); },
      [&](double t) { return adsr(t, 0.008, 0.15, 0.75f, seconds, 0.12); });
}

// Detuning by 10 cents either way puts 440 Hz between about 437.5 and 442.5 Hz, so the three saws
// beat slowly. The factor 0.33 brings their sum back to roughly one saw's level.
Signal pad(double hz, double seconds) {
  Osc a(Osc::Saw, 0.0), b(Osc::Saw, 0.33), c(Osc::Saw, 0.66);
  return filtered(
      seconds + 0.5, [&](double) { return a.tick(hz) + b.tick(hz * cents(10)) + c.tick(hz * cents(-10)); },
      [&](double) { return 1700.0; }, [&](double t) { return 0.33f * adsr(t, 0.12, 0.3, 0.8f, seconds, 0.5); });
}

Signal marimba(double hz) {
  Signal s(samples(1.0));
  double cp = 0, mp = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    mp += hz * 4.0 / kRate;
    // The falling index makes the strike bright and the ring nearly pure: 2.2 at the start, about
    // 0.81 after 15 ms.
    double index = 2.2 * std::exp(-t / 0.015);
    cp += hz / kRate;
    s[i] = hit(t, 0.001, 0.3) * float(std::sin(2 * kPi * cp + index * std::sin(2 * kPi * mp))) +
           0.12f * hit(t, 0.001, 0.04) * float(std::sin(2 * kPi * cp * 3.93));
  }
  return s;
}

Signal epiano(double hz, double seconds) {
  Signal s(samples(seconds + 0.4));
  double cp = 0, mp = 0, tp = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    cp += hz / kRate;
    mp += hz / kRate;
    tp += hz * 14.0 / kRate;
    double index = 0.3 + 1.6 * std::exp(-t / 0.35);
    float body = float(std::sin(2 * kPi * cp + index * std::sin(2 * kPi * mp)));
    float tine = 0.18f * hit(t, 0.0005, 0.02) * float(std::sin(2 * kPi * tp));
    // The release starts at `seconds` and uses up the 0.4 s added to the buffer, so the note
    // doesn't end on a step.
    float release = t < seconds ? 1.0f : smooth((seconds + 0.4 - t) / 0.4);
    s[i] = hit(t, 0.002, 1.4) * release * (body + tine);
  }
  return s;
}

Signal brass(double hz, double seconds, float brightness) {
  Osc a(Osc::Saw, 0.1), b(Osc::Saw, 0.5), c(Osc::Saw, 0.8);
  return filtered(
      seconds + 0.15,
      [&](double t) {
        double vib = 0.1 * std::sin(2 * kPi * 5.0 * t) * std::min(1.0, std::max(0.0, t - 0.25) / 0.2);
        // The note slides up from 0.4 semitones flat; vibrato enters only after 0.25 s.
        double f = hz * std::pow(2.0, (vib - 0.4 * std::exp(-t / 0.03)) / 12);
        return a.tick(f) + b.tick(f * cents(6)) + c.tick(f * cents(-6));
      },
      [&](double t) {
        return brightness * breakpoints(t, {{0, 500}, {0.06, 3400}, {0.3, 2100}, {seconds, 1900}});
      },
      [&](double t) { return 0.33f * adsr(t, 0.03, 0.2, 0.85f, seconds, 0.12); }, 0.9);
}

Signal bell(double hz) {
  Signal s(samples(1.2));
  double cp = 0, mp = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    cp += hz / kRate;
    // The ratio 3.5 isn't a whole number, so side tones fall off the harmonic series and sound
    // metallic.
    mp += hz * 3.5 / kRate;
    s[i] = hit(t, 0.001, 0.5) * float(std::sin(2 * kPi * cp + 1.2 * std::exp(-t / 0.1) * std::sin(2 * kPi * mp)));
  }
  return s;
}

}  // namespace inst
}  // namespace ag
