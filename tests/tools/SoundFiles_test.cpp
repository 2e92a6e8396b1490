// The game's sound files as the data tool wrote them: every one decodes, at the rate and
// channels the game expects, sounds, never clips, and the loops go round without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/Audio.h"
#include "core/Synth.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace {

// One row of the table below. The name is a path under data/sfx without its .ogg ending, and both
// file tests build the full path from it.
struct Expected {
  const char* name;
  int channels;
  // Bounds on the playing time, both inclusive.
  double minSeconds, maxSeconds;
  // Picks the rows the seam test reads; it skips the others.
  bool loop;
};

// clang-format off
const Expected kFiles[] = {
    {"menu/menuselect", 1, 0.03, 0.25, false},   {"menu/menuarrival", 1, 0.3, 0.5, false},
    {"menu/music", 2, 50, 70, true},             {"menu/soccerbgm", 2, 30, 45, true},
    {"football/catch_1", 1, 0.1, 0.6, false},    {"football/catch_2", 1, 0.1, 0.6, false},
    {"football/catch_3", 1, 0.1, 0.6, false},    {"football/catch_4", 1, 0.1, 0.6, false},
    {"football/head_impact_1", 1, 0.1, 0.6, false}, {"football/head_impact_2", 1, 0.1, 0.6, false},
    {"football/head_impact_3", 1, 0.1, 0.6, false}, {"football/head_impact_4", 1, 0.1, 0.6, false},
    {"football/goal1", 1, 2, 6, false},          {"football/goal2", 1, 2, 6, false},
    {"football/goal3", 1, 2, 6, false},          {"football/ingame_1", 1, 2, 10, false},
    {"football/ingame_2", 1, 2, 10, false},      {"football/ingame_3", 1, 2, 10, false},
    {"football/ingame_4", 1, 2, 10, false},      {"football/ingame_5", 1, 2, 10, false},
    {"football/ingame_6", 1, 2, 10, false},      {"football/kick_1", 1, 0.1, 0.5, false},
    {"football/kick_2", 1, 0.1, 0.5, false},     {"football/kick_3", 1, 0.1, 0.5, false},
    {"football/kick_4", 1, 0.1, 0.5, false},     {"football/kick_5", 1, 0.1, 0.5, false},
    {"football/impact_1", 1, 0.1, 0.8, false},   {"football/impact_2", 1, 0.1, 0.8, false},
    {"football/impactpub_1", 1, 0.1, 1.0, false}, {"football/whistle1", 1, 0.4, 1.5, false},
    {"football/uuu1", 1, 1, 4, false},           {"football/board", 1, 0.06, 0.1, false},
    {"football/ambiance", 2, 30, 40, true},      {"football/soccerwin", 2, 20, 30, true},
};
// clang-format on

TEST(SoundFiles, EveryFileDecodesSoundsAndNeverClips) {
  int count = 0;
  for (const Expected& e : kFiles) {
    SCOPED_TRACE(e.name);
    std::string path = plat::resourcesFolder() + "/data/sfx/" + e.name + ".ogg";
    std::vector<unsigned char> bytes;
    // A failed ASSERT leaves the whole test, so the files after a missing one go unchecked in that
    // run.
    ASSERT_TRUE(plat::readWholeFile(path, bytes)) << path;
    std::vector<int16_t> s;
    int channels = 0, rate = 0;
    ASSERT_TRUE(ag::decodeVorbis(bytes, s, channels, rate));
    EXPECT_EQ(rate, 44100);
    EXPECT_EQ(channels, e.channels);
    // Samples of the channels are interleaved, so the size counts them all: 5,292,000 stereo
    // values at 44100 make 60 seconds.
    double seconds = double(s.size()) / channels / rate;
    EXPECT_GE(seconds, e.minSeconds);
    EXPECT_LE(seconds, e.maxSeconds);
    int peak = 0;
    double energy = 0;
    for (int16_t v : s) {
      peak = std::max(peak, std::abs(int(v)));
      energy += double(v) * v;
    }
    // Level over all channels together. The peak alone would let a file with one loud click in
    // silence pass.
    double rms = std::sqrt(energy / double(s.size()));
    EXPECT_LT(peak, 32000) << "clips";
    EXPECT_GT(peak, 8000) << "too quiet";
    EXPECT_GT(rms, 600) << "nearly silent";
    ++count;
  }
  // Must change together with the table when a row is added or removed.
  EXPECT_EQ(count, 34);
}

// Each channel's step from the last frame to the first must look like any other step of the
// track, and neither end may fall silent (a gap when the stream goes round).
TEST(SoundFiles, LoopsGoRoundWithoutASeam) {
  for (const Expected& e : kFiles) {
    if (!e.loop) continue;
    SCOPED_TRACE(e.name);
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(plat::readWholeFile(plat::resourcesFolder() + "/data/sfx/" + e.name + ".ogg", bytes));
    std::vector<int16_t> s;
    int channels = 0, rate = 0;
    ASSERT_TRUE(ag::decodeVorbis(bytes, s, channels, rate));
    size_t frames = s.size() / size_t(channels);
    for (int c = 0; c < channels; ++c) {
      std::vector<int> steps;
      // Frame i of channel c sits at i * channels + c, so steps compare neighbours in time within
      // one channel.
      for (size_t i = 1; i < frames; ++i) steps.push_back(std::abs(s[i * channels + c] - s[(i - 1) * channels + c]));
      // Puts the 99.9th percentile step in its sorted place without a full sort: of 2000 steps,
      // index 1998. The largest step would be a looser limit, set by a single rare jump.
      std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 999 / 1000), steps.end());
      int typical = steps[steps.size() * 999 / 1000];
      int seam = std::abs(s[c] - s[(frames - 1) * channels + c]);
      EXPECT_LE(seam, typical) << "channel " << c;
      // Root mean square of channel c over n frames; n must not be zero and from + n must not pass
      // the last frame.
      auto level = [&](size_t from, size_t n) {
        double e2 = 0;
        for (size_t i = from; i < from + n; ++i) e2 += double(s[i * channels + c]) * s[i * channels + c];
        return std::sqrt(e2 / double(n));
      };
      // A twentieth of a second, 2205 frames at 44100.
      size_t window = size_t(rate) / 20;
      double whole = level(0, frames);
      // The limit is relative to the channel's own level, so quiet and loud tracks are held to the
      // same rule.
      EXPECT_GT(level(0, window), whole * 0.2);
      EXPECT_GT(level(frames - window, window), whole * 0.2);
    }
  }
}

TEST(SynthKit, CircularProcessingLoopsSeamlessly) {
  using namespace ag::synth;
  // A resonant filter over periodic noise: the processed loop must continue into itself as
  // if the noise went on, so its output on a second time round is the same.
  Signal noise(4410);
  Noise n(3);
  for (float& x : noise) x = n.white();
  Signal loop = noise;
  Biquad f = Biquad::bandpass(800, 5);
  circular(loop, [&](float x) { return f.tick(x); });
  // The filter carries state between samples, so the reference run needs a fresh one with the same
  // settings.
  Biquad g = Biquad::bandpass(800, 5);
  Signal twice;
  // Two rounds let the filter's start-up die away; the third, from index 8820, is the one
  // compared.
  for (int k = 0; k < 3; ++k)
    for (float x : noise) twice.push_back(g.tick(x));
  for (size_t i = 0; i < loop.size(); ++i) ASSERT_NEAR(loop[i], twice[2 * loop.size() + i], 1e-4f) << i;

  // Notes mixed round the end wrap onto the start.
  Signal dst(10, 0.0f);
  // Four samples from position 8 fill 8 and 9, then 0 and 1, each 1.0 scaled by 0.5.
  mixInto(dst, Signal(4, 1.0f), 8, 0.5f, true);
  EXPECT_EQ(dst, (Signal{0.5f, 0.5f, 0, 0, 0, 0, 0, 0, 0.5f, 0.5f}));
  // Pitches are MIDI note numbers, a semitone apart: Bb3 is two below middle C at 60.
  EXPECT_DOUBLE_EQ(pitchOf("A4"), 69);
  EXPECT_DOUBLE_EQ(pitchOf("F#5"), 78);
  EXPECT_DOUBLE_EQ(pitchOf("Bb3"), 58);
  // Starting at beat 2, C4 lasts until 3 and the rest until 3.5, where E4 begins. The rest adds no
  // note, hence two entries.
  auto m = melody("C4:1 -:0.5 E4:0.5", 2);
  ASSERT_EQ(m.size(), 2u);
  EXPECT_DOUBLE_EQ(m[1].beat, 3.5);
}

TEST(VorbisWriter, RoundTripsMonoAndStereo) {
  for (int channels : {1, 2}) {
    std::vector<float> s(22050 * size_t(channels));
    // Integer division gives the frame number, so both stereo channels carry the same sine.
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(float(i / size_t(channels)) * 0.05f);
    ag::Bytes ogg = ag::encodeVorbis(s, channels, 44100);
    EXPECT_EQ(ogg, ag::encodeVorbis(s, channels, 44100)) << "deterministic";
    std::vector<int16_t> d;
    int ch = 0, rate = 0;
    ASSERT_TRUE(ag::decodeVorbis(ogg, d, ch, rate));
    EXPECT_EQ(ch, channels);
    EXPECT_EQ(rate, 44100);
    // Has to stop the test on a mismatch, since the loop below indexes s by positions in d.
    ASSERT_EQ(d.size(), s.size());
    double err = 0;
    // Vorbis is lossy, so the largest error is bounded instead of asking for equality. Dividing by
    // 32768 brings 16384 back to 0.5.
    for (size_t i = 0; i < d.size(); ++i) err = std::max(err, std::fabs(d[i] / 32768.0 - s[i]));
    EXPECT_LT(err, 0.05);
  }
}

}  // namespace
