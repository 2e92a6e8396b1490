/*
 * Synthesises the sounds of a crowd and adds them into a stereo buffer that the caller owns.
 * Single sounds such as a voice, clap or horn come back as mono signals; the add functions place
 * many of them at random times and pans, or lay down noise, on top of what the buffer already
 * holds. Group voices are rendered in parallel, while applause and beat clapping draw from one
 * shared bank of claps built on first use. Random choices come from seeded generators, so adding
 * or moving a draw shifts the later ones and changes the sound.
 */
#include "gen/SoundCrowdKit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>

#include "core/Parallel.h"

namespace ag {
namespace crowd {

using namespace synth;

Signal voice(const Voice& v) {
  size_t n = samples(v.length);
  Signal out(n, 0.0f);
  Noise noise(v.seed);
  Rng& rng = noise.rng();
  Osc saw(Osc::Saw, rng.uniform());
  double w1 = rng.range(0.5f, 1.3f), w2 = rng.range(1.7f, 3.1f), p1 = rng.range(0, 6.28f), p2 = rng.range(0, 6.28f);
  double vibPhase = rng.range(0, 6.28f);
  Vowel a = vowel(v.vowel0, v.woman), b = vowel(v.vowel1, v.woman);
  for (Vowel* x : {&a, &b}) x->hz[0] *= 1.0f + 0.2f * v.effort;
  Formant formant(a);
  Biquad soften = Biquad::lowpass(v.woman ? 5200 : 4200);
  Biquad bright = Biquad::highShelf(1500, 9.0 * v.effort);
  Biquad hiss = Biquad::bandpass(rng.range(2500, 6000), 1.5);
  double consonantLength = rng.range(0.02f, 0.06f);
  double ratio = v.pitch1 / v.pitch0;
  for (size_t i = 0; i < n; ++i) {
    double t = double(i) / kRate, x = t / v.length;
    if (i % 64 == 0 && v.vowel0 != v.vowel1) formant.set(blend(a, b, smooth(x)));
    // The weights 0.6 and 0.4 keep the wander within +-jitter. Vibrato fades in over 0.25 s, and
    // the scoop shrinks to about 37 % of its depth after 30 ms.
    double semis = v.jitter * (0.6 * std::sin(2 * kPi * w1 * t + p1) + 0.4 * std::sin(2 * kPi * w2 * t + p2)) +
                   v.vibrato * std::sin(2 * kPi * 5.5 * t + vibPhase) * std::min(1.0, t / 0.25) -
                   v.scoop * std::exp(-t / 0.03);
    // Gliding by a power of the ratio gives equal musical steps in equal time: 200 to 400 Hz
    // passes 283 Hz halfway. pitch0 must not be zero.
    double hz = v.pitch0 * std::pow(ratio, x) * std::pow(2.0, semis / 12.0);
    float src = bright.tick(saw.tick(hz)) + v.breath * 2.5f * noise.white();
    float env = float(std::min(1.0, t / v.attack)) * smooth((v.length - t) / v.release);
    out[i] = env * soften.tick(formant.tick(src));
    // The consonant is added after the envelope, so a slow attack can't swallow it; its half sine
    // returns to zero at consonantLength and ends without a click.
    if (v.consonant > 0 && t < consonantLength)
      out[i] += v.consonant * float(std::sin(kPi * t / consonantLength)) * hiss.tick(noise.white());
  }
  return out;
}

// Voice k goes to task k % 8, so with 40 voices task 3 renders 3, 11, 19, 27 and 35. Tasks write
// only to their own part and need no lock. Seeding by k and merging in a fixed order keep the mix
// independent of thread timing.
void addGroup(Stereo& out, const Group& g, float gain, float width, bool wrap) {
  const int chunks = 8;
  std::vector<Stereo> parts(chunks);
  parallelFor(chunks, [&](int c) {
    Stereo& part = parts[size_t(c)];
    part = Stereo(out.size());
    for (int k = c; k < g.count; k += chunks) {
      Rng rng(g.seed * 7919 + uint64_t(k), 11);
      Voice v = g.shape;
      v.woman = rng.uniform() < g.womenShare ? 1 : 0;
      double centre = v.woman ? g.womanPitch : g.manPitch;
      double p = centre * (1.0 + g.pitchVariation * (rng.uniform() * 2 - 1));
      double bend = g.shape.pitch1 / g.shape.pitch0;
      v.pitch0 = p;
      v.pitch1 = p * bend;
      v.length = g.shape.length * (1.0 + g.lengthVariation * (rng.uniform() * 2 - 1));
      v.seed = g.seed * 104729 + uint64_t(k) * 31 + 5;
      if (g.vowels && g.vowels[0]) {
        size_t nv = std::char_traits<char>::length(g.vowels);
        v.vowel0 = g.vowels[rng.below(uint32_t(nv))];
        v.vowel1 = g.vowels[rng.below(uint32_t(nv))];
      }
      double u = rng.uniform();
      // Squaring u bunches the starts: half of the voices are expected in the first quarter of the
      // spread.
      double start = g.start + g.spread * (g.uniform ? u : u * u);
      float level = rng.range(0.45f, 1.0f);
      float pan = width * (rng.uniform() * 2 - 1);
      mixInto(part, voice(v), long(start * kRate), gain * level, pan, wrap);
    }
  });
  for (const Stereo& p : parts) mixInto(out, p, 0, 1.0f);
}

Signal clap(uint64_t seed) {
  Noise n(seed);
  Rng& rng = n.rng();
  Biquad bp = Biquad::bandpass(rng.range(900, 2100), rng.range(1.0f, 1.7f));
  Biquad hp = Biquad::highpass(350);
  double tau = rng.range(0.004f, 0.009f);
  Signal s(samples(0.07));
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    s[i] = hit(t, 0.0004, tau) * hp.tick(bp.tick(n.white())) * 2.0f;
  }
  return s;
}

namespace {
// A bank of different claps, made once.
const std::vector<Signal>& clapBank() {
  // call_once makes concurrent first callers wait until the bank is full. Nothing changes it
  // afterwards, so the returned reference can be read without a lock.
  static std::once_flag once;
  static std::vector<Signal> bank;
  std::call_once(once, [] {
    for (int i = 0; i < 48; ++i) bank.push_back(clap(9000 + uint64_t(i)));
  });
  return bank;
}

double gaussian(Rng& rng) {
  // Box-Muller transform. The floor on u avoids the logarithm of zero and limits the result to
  // about 5.7 standard deviations.
  double u = std::max(1e-7f, rng.uniform()), v = rng.uniform();
  return std::sqrt(-2 * std::log(u)) * std::cos(2 * kPi * v);
}
}  // namespace

float applauseRate(double t, double start, double rise, float peak, double decay) {
  if (t < start) return 0;
  if (t < start + rise) return peak * smooth((t - start) / rise);
  return peak * float(std::exp(-(t - start - rise) / decay));
}

void addApplause(Stereo& out, double from, double to, const std::function<float(double)>& rate, float gain,
                 uint64_t seed, bool wrap) {
  const auto& bank = clapBank();
  Rng rng(seed, 13);
  // Candidates at the highest rate, each kept with the share the rate has at its time.
  float top = 1;
  // top starts at 1 so that the gap below never divides by zero, even for a silent rate. The 10 ms
  // scan assumes that rate has no narrower peaks.
  for (double t = from; t < to; t += 0.01) top = std::max(top, rate(t));
  for (double t = from; t < to;) {
    t += -std::log(std::max(1e-7f, rng.uniform())) / top;
    // With top 100 and a rate of 25, a quarter of the candidates stay. The smooth factor thins the
    // claps over the last half second instead of cutting them off.
    if (t >= to || rng.uniform() * top > rate(t) * smooth((to - t) / 0.5)) continue;
    const Signal& c = bank[rng.below(uint32_t(bank.size()))];
    mixInto(out, c, long(t * kRate), gain * rng.range(0.25f, 1.0f), rng.uniform() * 2 - 1, wrap);
  }
}

void addClapBeats(Stereo& out, const std::vector<double>& beats, int clappers, float gain, uint64_t seed, bool wrap) {
  const auto& bank = clapBank();
  Rng rng(seed, 17);
  std::vector<float> pans, levels;
  std::vector<double> lean;
  for (int c = 0; c < clappers; ++c) {
    pans.push_back(rng.uniform() * 2 - 1);
    levels.push_back(rng.range(0.3f, 1.0f));
    lean.push_back(gaussian(rng) * 0.008);
  }
  for (double b : beats)
    for (int c = 0; c < clappers; ++c) {
      // lean is a clapper's lasting habit, the second term a fresh error on each beat; together
      // they spread the claps by about 12 ms.
      double t = b + lean[size_t(c)] + gaussian(rng) * 0.009;
      mixInto(out, bank[rng.below(uint32_t(bank.size()))], long(t * kRate), gain * levels[size_t(c)], pans[size_t(c)],
              wrap);
    }
}

Signal drum(uint64_t seed, float pitch) {
  Noise n(seed);
  Signal s(samples(1.0));
  double phase = 0;
  Biquad skin = Biquad::lowpass(700), beater = Biquad::bandpass(1500, 1.0);
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    double f = pitch * (52 + 45 * std::exp(-t / 0.04));
    // Summing the frequency keeps the wave continuous as the pitch drops from 97 towards 52 Hz (at
    // pitch 1).
    phase += f / kRate;
    s[i] = hit(t, 0.002, 0.28) * float(std::sin(2 * kPi * phase)) + hit(t, 0.001, 0.04) * 0.9f * skin.tick(n.white()) +
           hit(t, 0.0003, 0.003) * 0.3f * beater.tick(n.white());
  }
  return s;
}

Signal horn(double length, double hz, uint64_t seed) {
  Noise n(seed);
  Osc a(Osc::Saw, 0.1), b(Osc::Saw, 0.6), c(Osc::Saw, 0.3);
  Biquad hp = Biquad::highpass(250), pk = Biquad::peak(1100, 0.8, 6), lp = Biquad::lowpass(3500);
  Signal s(samples(length));
  double flutter = n.rng().range(6, 8);
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    double f = hz * std::pow(2.0, -0.5 * std::exp(-t / 0.05) / 12);
    float env = float(std::min(1.0, t / 0.03)) * smooth((length - t) / 0.08);
    float am = 1.0f + 0.08f * float(std::sin(2 * kPi * flutter * t));
    float x = a.tick(f) + b.tick(f * 1.006) + 0.3f * c.tick(f * 2.003);
    s[i] = env * am * lp.tick(pk.tick(hp.tick(x))) * 0.5f;
  }
  return s;
}

Signal fingerWhistle(double length, double hz0, double hz1, uint64_t seed) {
  Noise n(seed);
  Biquad breath = Biquad::bandpass(hz1, 10);
  Signal s(samples(length));
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate, x = t / length;
    // For 1000 to 2000 Hz the tone passes 1414 Hz at 30 % of the length, holds 2000 from 60 % to
    // 85 %, then sags to 1700 at the end.
    double f = hz0 * std::pow(hz1 / hz0, std::min(1.0, x / 0.6)) * (x > 0.85 ? 1.0 - 0.15 * (x - 0.85) / 0.15 : 1.0);
    phase += f / kRate;
    float env = float(std::min(1.0, t / 0.03)) * smooth((length - t) / 0.06);
    s[i] = env * (float(std::sin(2 * kPi * phase)) + 0.4f * breath.tick(n.white()));
  }
  return s;
}

void addRoar(Stereo& out, double from, double length, const std::vector<std::pair<double, float>>& envelope, float gain,
             uint64_t seed) {
  for (int side = 0; side < 2; ++side) {
    // Separate seeds make the two sides unrelated noise, which sounds wide; equal seeds would
    // collapse to the centre.
    Noise n(seed + uint64_t(side) * 977);
    Biquad hp = Biquad::highpass(250), pk = Biquad::peak(1000, 0.7, 5), lp = Biquad::lowpass(3800), lp2 = lp;
    Signal& ch = side ? out.r : out.l;
    size_t start = samples(from);
    for (size_t i = 0; i < samples(length) && start + i < ch.size(); ++i) {
      double t = double(i) / kRate;
      ch[start + i] += gain * breakpoints(t, envelope) * lp2.tick(lp.tick(pk.tick(hp.tick(n.pink())))) * 3.0f;
    }
  }
}

}  // namespace crowd
}  // namespace ag
