// The crowd: roars at the end lines, the groan at the woodwork, chants, clapping, drums and
// horns now and then, and the looping bed of the stadium under the whole match.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "gen/SoundCrowdKit.h"
#include "gen/SoundOut.h"

namespace ag {
namespace {

using namespace synth;
using crowd::Group;
using crowd::Voice;

Signal toMono(const Stereo& s) {
  Signal m(s.size());
  for (size_t i = 0; i < s.size(); ++i) m[i] = 0.5f * (s.l[i] + s.r[i]);
  return m;
}

// A stadium around the crowd, then mono for an effect.
Signal finish(Stereo& s, float wet) {
  addReverb(s, 0.82f, 0.5f, wet, false);
  Signal m = toMono(s);
  // Presence: the edge of many voices shouting, which the formants alone leave too dark.
  Biquad presence = Biquad::peak(2600, 0.8, 6), air = Biquad::highShelf(5000, 3);
  for (float& x : m) x = air.tick(presence.tick(x));
  return m;
}

Group yelling(int count, double length, char v0, char v1, double bend, uint64_t seed) {
  Group g;
  g.count = count;
  g.start = 0.02;
  g.spread = 0.35;
  g.manPitch = 255;
  g.womanPitch = 440;
  g.womenShare = 0.35f;
  g.seed = seed;
  Voice& v = g.shape;
  v.length = length;
  v.pitch0 = 1;
  v.pitch1 = bend;
  v.scoop = 3;
  v.vowel0 = v0;
  v.vowel1 = v1;
  v.breath = 0.35f;
  v.attack = 0.12;
  v.release = 0.9;
  v.jitter = 0.5f;
  v.vibrato = 0.15f;
  v.effort = 1.0f;
  return g;
}

Signal roar(int k) {
  // The end-line roar: "woah", "aah", "ooh-aah" of a full stand, over the noise of the stand,
  // settling into applause. It has to suit a near miss as well as a goal.
  const double lengths[3] = {3.2, 2.8, 3.6};
  const char v0[3] = {'o', 'a', 'o'}, v1[3] = {'a', 'a', 'a'};
  double len = lengths[k];
  Stereo s(samples(len + 0.6));
  crowd::addGroup(s, yelling(90, len * 0.62, v0[k], v1[k], 0.9, 1000 + uint64_t(k)), 1.0f, 0.9f);
  crowd::addRoar(s, 0, len, {{0, 0}, {0.22, 0.8f}, {0.7, 1}, {len * 0.55, 0.75f}, {len, 0}}, 0.5f, 1100 + uint64_t(k));
  crowd::addApplause(
      s, 0.9, len, [](double t) { return crowd::applauseRate(t, 0.9, 0.8, 260, 1.2); }, 0.22f, 1200 + uint64_t(k));
  if (k == 1)
    for (int w = 0; w < 3; ++w)
      mixInto(s, crowd::fingerWhistle(0.6, 1700 + 150 * w, 2500 + 120 * w, 1300 + uint64_t(w)),
              long((0.9 + 0.35 * w) * kRate), 0.05f, 0.6f - 0.6f * w);
  if (k == 2) crowd::addGroup(s, yelling(50, 1.4, 'a', 'e', 0.95, 1400), 0.6f, 0.9f);
  return finish(s, 0.3f);
}

Signal groan() {
  // "Uuuh": a stand that saw the ball hit the woodwork, falling in pitch.
  Stereo s(samples(2.4));
  Group g = yelling(70, 1.6, 'u', 'o', 0.72, 2000);
  g.spread = 0.12;
  g.manPitch = 215;
  g.womanPitch = 365;
  g.shape.scoop = 0;
  g.shape.breath = 0.22f;
  g.shape.attack = 0.08;
  g.shape.release = 0.65;
  g.shape.jitter = 0.3f;
  g.shape.effort = 0.4f;
  crowd::addGroup(s, g, 1.0f, 0.9f);
  crowd::addRoar(s, 0, 2.0, {{0, 0}, {0.15, 0.6f}, {0.9, 0.45f}, {2.0, 0}}, 0.28f, 2100);
  return finish(s, 0.3f);
}

Group shout(int count, double at, char v0, char v1, uint64_t seed) {
  Group g = yelling(count, 0.38, v0, v1, 0.92, seed);
  g.start = at;
  g.spread = 0.06;
  g.shape.attack = 0.02;
  g.shape.release = 0.2;
  g.shape.scoop = 2;
  g.lengthVariation = 0.15;
  return g;
}

void murmur(Stereo& s, float level, uint64_t seed) {
  double len = double(s.size()) / kRate;
  crowd::addRoar(s, 0, len, {{0, 0}, {0.3, 1}, {len - 0.4, 1}, {len, 0}}, level, seed);
}

Signal clapping() {
  // "Clap clap, clap-clap-clap" four times, the crowd shouting along at the end.
  Stereo s(samples(7.2));
  std::vector<double> beats;
  const double unit = 0.2;
  const int pattern[5] = {0, 2, 4, 5, 6};
  for (int bar = 0; bar < 4; ++bar)
    for (int p : pattern) beats.push_back(0.15 + bar * 8 * unit + p * unit);
  crowd::addClapBeats(s, beats, 140, 0.12f, 3000);
  for (int bar = 0; bar < 4; ++bar)
    mixInto(s, crowd::drum(3010 + uint64_t(bar)), long((0.15 + bar * 8 * unit) * kRate), 0.5f, -0.2f);
  crowd::addGroup(s, shout(70, 0.15 + 32 * unit, 'e', 'i', 3020), 0.9f, 0.9f);
  murmur(s, 0.12f, 3030);
  return finish(s, 0.35f);
}

Signal drumBeat() {
  // The supporters' drum, "boom, boom, boom-boom-boom", clapping along, "hey!" at each end.
  Stereo s(samples(6.6));
  const double beat = 0.42;
  const double hits[5] = {0, 2, 4, 5, 6};
  for (int phrase = 0; phrase < 2; ++phrase) {
    double base = 0.1 + phrase * 8 * beat;
    std::vector<double> claps;
    for (double h : hits) {
      double t = base + h * beat;
      mixInto(s, crowd::drum(4000 + uint64_t(h * 10) + uint64_t(phrase), h == 0 ? 1.0f : 1.06f), long(t * kRate), 0.9f,
              0.1f);
      claps.push_back(t);
    }
    crowd::addClapBeats(s, claps, 80, 0.08f, 4100 + uint64_t(phrase));
    crowd::addGroup(s, shout(60, base + 7 * beat, 'e', 'e', 4200 + uint64_t(phrase)), 0.8f, 0.9f);
  }
  murmur(s, 0.12f, 4300);
  return finish(s, 0.35f);
}

Signal horns() {
  // Air horns from different stands over the noise of the crowd.
  Stereo s(samples(4.6));
  mixInto(s, crowd::horn(0.9, 415, 5000), long(0.1 * kRate), 0.5f, -0.5f);
  mixInto(s, crowd::horn(0.4, 415, 5001), long(1.2 * kRate), 0.5f, -0.5f);
  mixInto(s, crowd::horn(1.2, 352, 5002), long(1.35 * kRate), 0.35f, 0.6f);
  mixInto(s, crowd::horn(1.3, 466, 5003), long(2.7 * kRate), 0.42f, 0.1f);
  murmur(s, 0.14f, 5010);
  crowd::addApplause(
      s, 2.8, 4.4, [](double t) { return crowd::applauseRate(t, 2.8, 0.4, 90, 0.8); }, 0.12f, 5020);
  return finish(s, 0.5f);
}

Signal chant() {
  // A stand singing "o-le, o-le" to a tune of its own, the drum keeping time.
  const double beat = 0.5;
  Stereo s(samples(9.0));
  const char* tune =
      "E3:1 G3:0.5 G3:0.5 A3:1 G3:1 E3:0.5 E3:0.5 D3:1 C3:2 E3:1 G3:0.5 G3:0.5 A3:1 C4:1 B3:0.5 A3:0.5 G3:1 C4:2";
  std::vector<Note> notes = melody(tune, 0.4);
  for (size_t i = 0; i < notes.size(); ++i) {
    const Note& n = notes[i];
    Group g;
    g.count = 36;
    g.start = n.beat * beat - 0.02;
    g.spread = 0.06;
    g.manPitch = midiHz(n.pitch);
    g.womanPitch = midiHz(n.pitch + 12);
    g.womenShare = 0.3f;
    g.pitchVariation = 0.025;
    g.lengthVariation = 0.08;
    g.seed = 6000 + uint64_t(i);
    Voice& v = g.shape;
    v.length = n.length * beat * 0.97;
    v.pitch0 = v.pitch1 = 1;
    v.scoop = 1;
    v.vowel0 = v.vowel1 = i % 2 ? 'e' : 'o';
    v.breath = 0.15f;
    v.attack = 0.04;
    v.release = std::min(0.2, v.length * 0.4);
    v.jitter = 0.12f;
    v.vibrato = 0.1f;
    v.effort = 0.5f;
    crowd::addGroup(s, g, 0.8f, 0.9f);
  }
  for (int b = 0; b < 16; ++b)
    mixInto(s, crowd::drum(6100 + uint64_t(b), b % 2 ? 1.08f : 1.0f), long((0.4 + b) * beat * kRate),
            b % 2 ? 0.3f : 0.45f, 0.15f);
  murmur(s, 0.1f, 6200);
  return finish(s, 0.35f);
}

Signal ovation() {
  // A rising "ooooh" as an attack builds, breaking into applause and whistles.
  Stereo s(samples(5.4));
  Group g = yelling(60, 1.8, 'o', 'o', 1.25, 7000);
  g.spread = 0.5;
  g.shape.attack = 0.5;
  g.shape.release = 0.4;
  g.shape.scoop = 0;
  crowd::addGroup(s, g, 0.9f, 0.9f);
  crowd::addRoar(s, 0, 5.2, {{0, 0}, {1.5, 0.7f}, {2.2, 0.5f}, {5.2, 0}}, 0.3f, 7010);
  crowd::addApplause(
      s, 1.4, 5.2, [](double t) { return crowd::applauseRate(t, 1.4, 0.6, 300, 1.5); }, 0.2f, 7020);
  mixInto(s, crowd::fingerWhistle(0.7, 1500, 2600, 7030), long(1.9 * kRate), 0.05f, -0.5f);
  mixInto(s, crowd::fingerWhistle(0.5, 1900, 2400, 7031), long(2.5 * kRate), 0.04f, 0.5f);
  return finish(s, 0.35f);
}

Signal hornCall() {
  // A trumpet-like horn calls, the stand answers "hey!".
  Stereo s(samples(4.4));
  const double unit = 0.28;
  const char* call = "G4:1 G4:1 G4:1 C5:3 -:1 G4:1 C5:4";
  for (const Note& n : melody(call, 0.5))
    mixInto(s, crowd::horn(n.length * unit * 0.9, midiHz(n.pitch), 8000 + uint64_t(n.beat * 10)),
            long(n.beat * unit * kRate), 0.45f, -0.3f);
  double hey = (0.5 + 12) * unit + 0.1;
  crowd::addGroup(s, shout(90, hey, 'e', 'i', 8100), 1.0f, 0.9f);
  crowd::addClapBeats(s, {hey}, 100, 0.12f, 8200);
  murmur(s, 0.1f, 8300);
  return finish(s, 0.4f);
}

// The looping bed: the wash of a full stadium, thousands of conversations, and now and then
// someone shouting, whistling, clapping, a drum or a horn, all wrapping round the loop.
Stereo ambiance() {
  const double len = 36.0;
  Stereo s(samples(len));
  const size_t n = s.size();
  // The wash: periodic noise, filtered round the loop, with slow swells that also repeat.
  for (int side = 0; side < 2; ++side) {
    Noise noise(9000 + uint64_t(side));
    Signal& ch = side ? s.r : s.l;
    for (float& x : ch) x = noise.white();
    Biquad hp = Biquad::highpass(170), pk = Biquad::peak(650, 0.6, 4), lp = Biquad::lowpass(2600), lp2 = lp;
    OnePole tilt(900);
    circular(ch, [&](float x) { return lp2.tick(lp.tick(pk.tick(hp.tick(tilt.tick(x) * 6.0f)))); });
    for (size_t i = 0; i < n; ++i) {
      double t = double(i) / kRate;
      double swell = 1 + 0.22 * std::sin(2 * kPi * 3 * t / len + side) + 0.12 * std::sin(2 * kPi * 7 * t / len + 2.0);
      ch[i] *= float(0.07 * swell);
    }
  }
  // Conversations: short syllables of many voices all over the stands, far and near.
  auto talkers = [&](int count, float gain, double lowpass, uint64_t seed) {
    Group babble;
    babble.count = count;
    babble.start = 0;
    babble.spread = len;
    babble.uniform = true;
    babble.manPitch = 125;
    babble.womanPitch = 215;
    babble.womenShare = 0.3f;
    babble.lengthVariation = 0.45;
    babble.vowels = "aeiou";
    babble.seed = seed;
    babble.shape.length = 0.2;
    babble.shape.breath = 0.15f;
    babble.shape.attack = 0.02;
    babble.shape.release = 0.08;
    babble.shape.jitter = 1.2f;
    babble.shape.effort = 0.2f;
    babble.shape.consonant = 0.25f;
    Stereo talk(n);
    crowd::addGroup(talk, babble, 0.5f, 1.0f, true);
    Biquad dl = Biquad::lowpass(lowpass), dr = Biquad::lowpass(lowpass);
    circular(talk, [&](float& l, float& r) {
      l = dl.tick(l);
      r = dr.tick(r);
    });
    mixInto(s, talk, 0, gain);
  };
  talkers(1100, 0.8f, 3200, 9100);
  talkers(260, 0.55f, 6000, 9150);
  // Now and then, something nearer.
  Rng rng(9200, 3);
  int event = 0;
  for (double t = 0.7; t < len - 0.5; t += rng.range(1.4f, 3.2f), ++event) {
    uint64_t seed = 9300 + uint64_t(event) * 10;
    float pan = rng.uniform() * 1.6f - 0.8f;
    long at = long(t * kRate);
    switch (rng.below(6)) {
      case 0: {
        Group g = shout(1 + int(rng.below(3)), t, "aeo"[rng.below(3)], 'a', seed);
        g.shape.length = rng.range(0.35f, 0.7f);
        crowd::addGroup(s, g, 0.35f, 0.8f, true);
        break;
      }
      case 1:
        mixInto(s, crowd::fingerWhistle(rng.range(0.4f, 0.8f), rng.range(1500, 2000), rng.range(2300, 2900), seed), at,
                0.025f, pan, true);
        break;
      case 2: {
        std::vector<double> beats;
        for (int b = 0; b < 6; ++b) beats.push_back(t + b * 0.42);
        crowd::addClapBeats(s, beats, 14, 0.05f, seed, true);
        break;
      }
      case 3:
        for (int b = 0; b < 3; ++b)
          mixInto(s, crowd::drum(seed + uint64_t(b)), at + long(b * 0.45 * kRate), 0.16f, pan, true);
        break;
      case 4: mixInto(s, crowd::horn(rng.range(0.5f, 1.0f), rng.range(350, 470), seed), at, 0.1f, pan, true); break;
      default: {
        Group g = yelling(10, 1.0, 'o', 'o', 1.1, seed);
        g.start = t;
        crowd::addGroup(s, g, 0.25f, 0.9f, true);
        break;
      }
    }
  }
  addReverb(s, 0.85f, 0.5f, 0.4f, true);
  Biquad pl = Biquad::peak(2200, 0.8, 4), pr = pl;
  circular(s, [&](float& l, float& r) {
    l = pl.tick(l);
    r = pr.tick(r);
  });
  return s;
}

void generate(Output& out) {
  const std::string foot = "data/sfx/football/";
  std::vector<EffectJob> jobs;
  for (int k = 0; k < 3; ++k)
    jobs.push_back({foot + "goal" + std::to_string(k + 1) + ".ogg", [k] { return roar(k); }, 0.8f});
  jobs.push_back({foot + "uuu1.ogg", groan, 0.75f});
  jobs.push_back({foot + "ingame_1.ogg", clapping, 0.6f});
  jobs.push_back({foot + "ingame_2.ogg", drumBeat, 0.65f});
  jobs.push_back({foot + "ingame_3.ogg", horns, 0.5f});
  jobs.push_back({foot + "ingame_4.ogg", chant, 0.6f});
  jobs.push_back({foot + "ingame_5.ogg", ovation, 0.6f});
  jobs.push_back({foot + "ingame_6.ogg", hornCall, 0.6f});
  // The bed is the longest piece: it starts first.
  writeEffects(out, jobs, [&] { writeMusic(out, foot + "ambiance.ogg", ambiance(), 0.5f, true); });
}

Generator reg("crowd", generate);

}  // namespace
}  // namespace ag
