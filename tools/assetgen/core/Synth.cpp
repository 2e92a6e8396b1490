/*
 * Generates sound sample by sample and processes it in buffers. Oscillators and noise supply raw
 * signal, envelopes and filters shape it, mixInto and the reverb combine it, and melody turns text
 * into timed notes. Oscillators, noise, filters and reverb carry state from one call to the next,
 * so they must be ticked once per sample and in order. The circular functions and addReverb use
 * that state to make loops: they run the material twice and keep the second pass, whose start
 * already holds the ringing of the end.
 */
#include "core/Synth.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

namespace ag {
namespace synth {

// ---------------------------------------------------------------- oscillators

namespace {
// Smooths a jump at the phase wrap, and is nonzero only within one sample step dt of it. At t = 0
// it returns -1, so the saw gives -1 + 1 = 0, the middle of its jump.
inline double blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}
}  // namespace

float Osc::tick(double hz, float pulseWidth) {
  // Phase step per sample. The cap below one half keeps the two blep windows apart; a zero or
  // negative frequency freezes the phase, and blep then returns 0 without dividing.
  double dt = std::clamp(hz / kRate, 0.0, 0.45);
  double t = phase_;
  double v = 0;
  switch (shape_) {
    case Sine: v = std::sin(2 * kPi * t); break;
    case Saw: v = 2.0 * t - 1.0 - blep(t, dt); break;
    case Square: {
      double pw = std::clamp(double(pulseWidth), 0.05, 0.95);
      v = t < pw ? 1.0 : -1.0;
      v += blep(t, dt);
      // Phase measured from the falling edge, wrapped to [0, 1): with pw = 0.25, t = 0.25 becomes
      // 0, where the correction lifts -1 to 0.
      double t2 = t + 1.0 - pw;
      v -= blep(t2 - std::floor(t2), dt);
      break;
    }
    // Runs from -1 at t = 0 up to 1 at 0.5 and back; with no jumps it needs no blep.
    case Triangle: v = 1.0 - 4.0 * std::fabs(t - 0.5); break;
  }
  phase_ += dt;
  if (phase_ >= 1.0) phase_ -= std::floor(phase_);
  return float(v);
}

float Noise::pink() {
  float w = white();
  // Running averages of the same white sample with staggered memories add up to a spectrum that
  // falls gently with frequency, approximating pink noise.
  b_[0] = 0.99886f * b_[0] + w * 0.0555179f;
  b_[1] = 0.99332f * b_[1] + w * 0.0750759f;
  b_[2] = 0.96900f * b_[2] + w * 0.1538520f;
  b_[3] = 0.86650f * b_[3] + w * 0.3104856f;
  b_[4] = 0.55000f * b_[4] + w * 0.5329522f;
  b_[5] = -0.7616f * b_[5] - w * 0.0168980f;
  float p = b_[0] + b_[1] + b_[2] + b_[3] + b_[4] + b_[5] + b_[6] + w * 0.5362f;
  // Stored after the sum, so it contributes on the next call, one sample late.
  b_[6] = w * 0.115926f;
  return p * 0.11f;
}

float Noise::brown() {
  // Adds up white noise; the division leaks a little away each time, which pulls the walk back
  // towards zero.
  brown_ = (brown_ + 0.02f * white()) / 1.02f;
  return brown_ * 3.5f;
}

// ---------------------------------------------------------------- envelopes

float adsr(double t, double attack, double decay, float sustain, double hold, double release) {
  // hold counts from the start of the note and includes attack and decay. The release starts from
  // the level reached at hold, so a note let go in mid-attack doesn't jump. With hold 1 and
  // release 0.5, t = 1.25 gives r = 0.5 and a quarter of that level.
  if (t < 0) return 0;
  auto level = [&](double u) -> double {
    if (u < attack) return attack > 0 ? u / attack : 1.0;
    if (u < attack + decay) return 1.0 - (1.0 - sustain) * (u - attack) / decay;
    return sustain;
  };
  if (t <= hold) return float(level(t));
  double r = release > 0 ? 1.0 - (t - hold) / release : 0.0;
  return r <= 0 ? 0.0f : float(level(hold) * r * r);
}

float breakpoints(double t, const std::vector<std::pair<double, float>>& points) {
  if (points.empty()) return 0;
  if (t <= points.front().first) return points.front().second;
  // Times must ascend. Two points at the same time make a step: the earlier value leads up to it
  // and the later one holds from it, and the zero-length span is never divided by.
  for (size_t i = 1; i < points.size(); ++i)
    if (t < points[i].first) {
      double a = points[i - 1].first, b = points[i].first;
      double x = (t - a) / (b - a);
      return float(points[i - 1].second + (points[i].second - points[i - 1].second) * x);
    }
  return points.back().second;
}

// ---------------------------------------------------------------- filters

namespace {
Biquad make(double b0, double b1, double b2, double a0, double a1, double a2) {
  Biquad q;
  // Scales the coefficients so that a0 becomes 1, which is why it isn't stored.
  q.b0 = b0 / a0, q.b1 = b1 / a0, q.b2 = b2 / a0, q.a1 = a1 / a0, q.a2 = a2 / a0;
  return q;
}
// Keeps the angle strictly between 0 and pi, so its sine, and with it the filters' damping term,
// stays positive.
double omega(double hz) { return 2 * kPi * std::clamp(hz, 1.0, kRate * 0.49) / kRate; }
}  // namespace

Biquad Biquad::lowpass(double hz, double q) {
  double w = omega(hz), c = std::cos(w), a = std::sin(w) / (2 * q);
  // The numerator and denominator sums are both 2 - 2c, so a constant input passes at gain 1.
  return make((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + a, -2 * c, 1 - a);
}

Biquad Biquad::highpass(double hz, double q) {
  double w = omega(hz), c = std::cos(w), a = std::sin(w) / (2 * q);
  // The numerator coefficients sum to zero, so a constant input is removed; dcBlock relies on
  // this.
  return make((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + a, -2 * c, 1 - a);
}

Biquad Biquad::bandpass(double hz, double q) {
  double w = omega(hz), c = std::cos(w), a = std::sin(w) / (2 * q);
  // Gain at the centre is 1 for any q, which lets Formant set band levels purely by its own gains.
  return make(a, 0, -a, 1 + a, -2 * c, 1 - a);
}

Biquad Biquad::peak(double hz, double q, double gainDb) {
  // A is the square root of the linear gain, because boost and cut share it between numerator and
  // denominator: 20 dB gives A = 3.16 and a centre gain of 10. At 0 dB the two sides are equal and
  // the filter changes nothing.
  double A = std::pow(10.0, gainDb / 40), w = omega(hz), c = std::cos(w), a = std::sin(w) / (2 * q);
  return make(1 + a * A, -2 * c, 1 - a * A, 1 + a / A, -2 * c, 1 - a / A);
}

Biquad Biquad::lowShelf(double hz, double gainDb) {
  double A = std::pow(10.0, gainDb / 40), w = omega(hz), c = std::cos(w), s = std::sin(w);
  double a = s / 2 * std::sqrt(2.0), k = 2 * std::sqrt(A) * a;
  // Far below hz the gain is A * A, and far above it is 1.
  return make(A * ((A + 1) - (A - 1) * c + k), 2 * A * ((A - 1) - (A + 1) * c), A * ((A + 1) - (A - 1) * c - k),
              (A + 1) + (A - 1) * c + k, -2 * ((A - 1) + (A + 1) * c), (A + 1) + (A - 1) * c - k);
}

Biquad Biquad::highShelf(double hz, double gainDb) {
  double A = std::pow(10.0, gainDb / 40), w = omega(hz), c = std::cos(w), s = std::sin(w);
  double a = s / 2 * std::sqrt(2.0), k = 2 * std::sqrt(A) * a;
  // The mirror image of lowShelf: 1 far below hz, A * A far above.
  return make(A * ((A + 1) + (A - 1) * c + k), -2 * A * ((A - 1) + (A + 1) * c), A * ((A + 1) + (A - 1) * c - k),
              (A + 1) - (A - 1) * c + k, 2 * ((A - 1) - (A + 1) * c), (A + 1) - (A - 1) * c - k);
}

Vowel vowel(char v, int voice) {
  // Formant centres (after Peterson and Barney), bandwidths and relative levels.
  static const Vowel man[5] = {
      {{730, 1090, 2440, 3400}, {90, 110, 150, 200}, {0, -4, -16, -24}},   // a
      {{530, 1840, 2480, 3400}, {70, 100, 150, 200}, {0, -10, -14, -24}},  // e
      {{280, 2250, 3000, 3700}, {60, 100, 150, 200}, {0, -18, -18, -26}},  // i
      {{570, 840, 2410, 3300}, {80, 90, 150, 200}, {0, -6, -24, -30}},     // o
      {{310, 870, 2240, 3300}, {60, 90, 150, 200}, {0, -12, -28, -34}},    // u
  };
  static const Vowel woman[5] = {
      {{850, 1220, 2810, 3900}, {100, 120, 170, 220}, {0, -4, -16, -24}},
      {{610, 2330, 2990, 4000}, {80, 110, 170, 220}, {0, -10, -14, -24}},
      {{310, 2790, 3310, 4300}, {70, 110, 170, 220}, {0, -18, -18, -26}},
      {{590, 920, 2710, 3900}, {90, 100, 170, 220}, {0, -6, -24, -30}},
      {{370, 950, 2670, 3900}, {70, 100, 170, 220}, {0, -12, -28, -34}},
  };
  const char* order = "aeiou";
  const char* at = std::strchr(order, v);
  // strchr also finds the terminator when v is zero, hence the test of *at. Anything but a
  // lower-case vowel falls back to "a".
  int i = at && *at ? int(at - order) : 0;
  return voice ? woman[i] : man[i];
}

Vowel blend(const Vowel& a, const Vowel& b, float t) {
  Vowel v;
  for (int i = 0; i < 4; ++i) {
    v.hz[i] = a.hz[i] + (b.hz[i] - a.hz[i]) * t;
    v.bw[i] = a.bw[i] + (b.bw[i] - a.bw[i]) * t;
    v.db[i] = a.db[i] + (b.db[i] - a.db[i]) * t;
  }
  return v;
}

void Formant::set(const Vowel& v) {
  for (int i = 0; i < 4; ++i) {
    // q is centre over bandwidth: 730 Hz with a bandwidth of 90 Hz gives about 8.1.
    bands_[i].retune(Biquad::bandpass(v.hz[i], v.hz[i] / v.bw[i]));
    gain_[i] = dbGain(v.db[i]);
  }
}

float Formant::tick(float x) {
  float y = 0;
  for (int i = 0; i < 4; ++i) y += bands_[i].tick(x) * gain_[i];
  return y;
}

// ---------------------------------------------------------------- reverb

Reverb::Reverb(float roomSize, float damping, float width, int spread) {
  // Delay lengths in samples. Their unequal sizes keep echoes from coinciding, and the right side
  // is longer by spread so that the two channels differ.
  static const int combs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  static const int allpasses[4] = {556, 441, 341, 225};
  for (int i = 0; i < 8; ++i) {
    combL_[i].buf.assign(size_t(combs[i]), 0.0f);
    combR_[i].buf.assign(size_t(combs[i] + spread), 0.0f);
  }
  for (int i = 0; i < 4; ++i) {
    apL_[i].buf.assign(size_t(allpasses[i]), 0.0f);
    apR_[i].buf.assign(size_t(allpasses[i] + spread), 0.0f);
  }
  // Room size 0 gives 0.7 and 1 gives 0.98; at 1 or more the combs would stop dying away.
  feedback_ = roomSize * 0.28f + 0.7f;
  damp_ = damping * 0.4f;
  width_ = width;
}

void Reverb::tick(float inL, float inR, float& outL, float& outR) {
  // Both channels feed one mono input, scaled down because eight combs with strong feedback are
  // summed.
  float input = (inL + inR) * 0.015f;
  float l = 0, r = 0;
  auto comb = [&](Comb& c) {
    // The slot is read before it is overwritten, so it holds what was written one buffer length
    // ago. Feedback passes through a one-pole low-pass, which makes high frequencies fade sooner.
    float out = c.buf[c.pos];
    c.store = out * (1 - damp_) + c.store * damp_;
    c.buf[c.pos] = input + c.store * feedback_;
    if (++c.pos == c.buf.size()) c.pos = 0;
    return out;
  };
  auto allpass = [](Allpass& a, float x) {
    float b = a.buf[a.pos];
    a.buf[a.pos] = x + b * 0.5f;
    if (++a.pos == a.buf.size()) a.pos = 0;
    return b - x;
  };
  for (int i = 0; i < 8; ++i) {
    l += comb(combL_[i]);
    r += comb(combR_[i]);
  }
  for (int i = 0; i < 4; ++i) {
    l = allpass(apL_[i], l);
    r = allpass(apR_[i], r);
  }
  // Width 1 keeps the sides apart (1 and 0); width 0 mixes them equally (0.5 and 0.5) into mono.
  float wet1 = width_ / 2 + 0.5f, wet2 = (1 - width_) / 2;
  outL = l * wet1 + r * wet2;
  outR = r * wet1 + l * wet2;
}

void circular(Stereo& s, const std::function<void(float&, float&)>& process) {
  // This pass works on copies and only warms up the state of process; the next one writes the
  // results.
  for (size_t i = 0; i < s.size(); ++i) {
    float l = s.l[i], r = s.r[i];
    process(l, r);
  }
  for (size_t i = 0; i < s.size(); ++i) process(s.l[i], s.r[i]);
}

void circular(Signal& s, const std::function<float(float)>& process) {
  for (float x : s) process(x);
  for (float& x : s) x = process(x);
}

void addReverb(Stereo& s, float roomSize, float damping, float wet, bool loop, float width) {
  Reverb rv(roomSize, damping, width);
  Stereo w(s.size());
  // Without loop the reverb starts from silence, and either way the tail beyond the buffer's end
  // is dropped.
  if (loop)
    for (size_t i = 0; i < s.size(); ++i) {
      float l, r;
      rv.tick(s.l[i], s.r[i], l, r);
    }
  for (size_t i = 0; i < s.size(); ++i) rv.tick(s.l[i], s.r[i], w.l[i], w.r[i]);
  for (size_t i = 0; i < s.size(); ++i) {
    s.l[i] += wet * w.l[i];
    s.r[i] += wet * w.r[i];
  }
}

// ---------------------------------------------------------------- mixing

void mixInto(Signal& dst, const Signal& src, long offset, float gain, bool wrap) {
  long n = long(dst.size());
  if (n == 0) return;
  for (size_t i = 0; i < src.size(); ++i) {
    long j = offset + long(i);
    if (wrap) {
      // The remainder keeps the sign of j: with n = 10, -3 stays -3 and is then lifted to 7.
      j %= n;
      if (j < 0) j += n;
    } else if (j < 0 || j >= n) {
      continue;
    }
    dst[size_t(j)] += src[i] * gain;
  }
}

void mixInto(Stereo& dst, const Signal& src, long offset, float gain, float pan, bool wrap) {
  // Constant-power pan, -1 left .. 1 right.
  double a = (std::clamp(pan, -1.0f, 1.0f) + 1) * kPi / 4;
  // The factor sqrt(2) makes the centre neutral: cos(pi / 4) * 1.414 = 1 on both sides, while a
  // hard pan gives 1.414 and 0.
  mixInto(dst.l, src, offset, gain * float(std::cos(a)) * 1.41421356f, wrap);
  mixInto(dst.r, src, offset, gain * float(std::sin(a)) * 1.41421356f, wrap);
}

void mixInto(Stereo& dst, const Stereo& src, long offset, float gain, bool wrap) {
  mixInto(dst.l, src.l, offset, gain, wrap);
  mixInto(dst.r, src.r, offset, gain, wrap);
}

float peak(const Signal& s) {
  float p = 0;
  for (float x : s) p = std::max(p, std::fabs(x));
  return p;
}

float peak(const Stereo& s) { return std::max(peak(s.l), peak(s.r)); }

float rms(const Signal& s) {
  double e = 0;
  for (float x : s) e += double(x) * x;
  return s.empty() ? 0.0f : float(std::sqrt(e / double(s.size())));
}

void normalize(Signal& s, float target) {
  float p = peak(s);
  if (p <= 0) return;
  for (float& x : s) x *= target / p;
}

void normalize(Stereo& s, float target) {
  // One common peak scales both channels, which preserves the stereo balance; silence is left
  // alone.
  float p = peak(s);
  if (p <= 0) return;
  for (float& x : s.l) x *= target / p;
  for (float& x : s.r) x *= target / p;
}

float softClip(float x, float ceiling) {
  float k = 0.6f * ceiling, a = std::fabs(x);
  if (a <= k) return x;
  // Up to 60% of the ceiling nothing changes; above that tanh bends towards the ceiling with no
  // kink at the join. With ceiling 1, an input of 1 gives 0.6 + 0.4 * 0.76 = 0.90.
  float y = k + (ceiling - k) * std::tanh((a - k) / (ceiling - k));
  return x < 0 ? -y : y;
}

void fadeOut(Signal& s, double seconds) {
  size_t n = std::min(s.size(), samples(seconds));
  // Counts back from the end, so the last sample gets smooth(0). A signal shorter than the fade is
  // faded over its whole length.
  for (size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= smooth(double(i) / double(n));
}

void fadeIn(Signal& s, double seconds) {
  size_t n = std::min(s.size(), samples(seconds));
  for (size_t i = 0; i < n; ++i) s[i] *= smooth(double(i) / double(n));
}

void dcBlock(Signal& s, double hz) {
  Biquad hp = Biquad::highpass(hz);
  for (float& x : s) x = hp.tick(x);
}

std::vector<float> interleave(const Stereo& s) {
  std::vector<float> out(s.size() * 2);
  for (size_t i = 0; i < s.size(); ++i) {
    out[2 * i] = s.l[i];
    out[2 * i + 1] = s.r[i];
  }
  return out;
}

// ---------------------------------------------------------------- music

double pitchOf(const char* name) {
  static const int semis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  char c = char(std::toupper(static_cast<unsigned char>(name[0])));
  if (c < 'A' || c > 'G') return 0;
  int s = semis[c - 'A'];
  const char* p = name + 1;
  if (*p == '#') s++, p++;
  else if (*p == 'b') s--, p++;
  int octave = std::atoi(p);
  // MIDI numbering: A4 is 12 * 5 + 9 = 69 and Bb3 is 12 * 4 + 11 - 1 = 58. A missing octave reads
  // as 0.
  return 12.0 * (octave + 1) + s;
}

std::vector<Note> melody(const char* text, double startBeat, float velocity) {
  std::vector<Note> notes;
  double beat = startBeat;
  std::string all(text);
  size_t pos = 0;
  // Tokens are pitch:beats, parted by spaces, with one beat as the default and "-" as a rest. From
  // beat 0, "C4 -:0.5 E4:2" puts C4 at 0 and E4 at 1.5.
  while (pos < all.size()) {
    size_t end = all.find(' ', pos);
    if (end == std::string::npos) end = all.size();
    std::string token = all.substr(pos, end - pos);
    pos = end + 1;
    if (token.empty()) continue;
    size_t colon = token.find(':');
    double length = colon == std::string::npos ? 1.0 : std::atof(token.c_str() + colon + 1);
    std::string pitch = token.substr(0, colon);
    if (pitch != "-") notes.push_back(Note{beat, length, pitchOf(pitch.c_str()), velocity});
    // Rests advance the beat too, which is how they leave a gap.
    beat += length;
  }
  return notes;
}

}  // namespace synth
}  // namespace ag
