// KSound modules through DUMB: loading, playing to the end or on, positions and raw rendering.
#include <gtest/gtest.h>

#include <memory>

#include "SoundFixtures.h"
#include "engine/KSound.h"
#include "support/TestSupport.h"

using namespace soundtest;

namespace {

// Two patterns of eight rows at speed 3 (0.48 s each): a square wave at C-2, then at C-3.
ag::Bytes tinyMod() {
  // The tune is known down to the frame, so tests can compare lengths exactly and tell one pattern
  // from the other by pitch.
  ag::ModSong song;
  song.title = "test";
  ag::ModSample square;
  // Sixteen values high, then sixteen low, so 64 values hold two whole cycles and the loop joins
  // without a step.
  for (int i = 0; i < 64; ++i) square.data.push_back(int8_t((i / 16) % 2 ? -100 : 100));
  square.loopStart = 0;
  square.loopLength = 64;
  song.samples.push_back(square);
  song.patterns.resize(2);
  for (int p = 0; p < 2; ++p) {
    auto& rows = song.patterns[size_t(p)];
    // Effect F with 3 sets the speed to three ticks a row. Period 214 is half of 428 and sounds an
    // octave higher.
    rows[0][0] = ag::ModCell{p == 0 ? 428 : 214, 1, 0xF, 3};
    // Effect D breaks off the pattern after row 7, which leaves eight rows of the usual 64.
    rows[7][1] = ag::ModCell{0, 0, 0xD, 0};
  }
  song.orders = {0, 1};
  return ag::encodeMod(song);
}

// At the default tempo a tick lasts 0.02 s: 2 patterns * 8 rows * 3 ticks * 0.02 s = 0.96 s, times
// 44100.
constexpr int kModuleFrames = 42336;  // 0.96 s

class Module : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::setAudioDeviceAllowed(false);
    KSound::setGlobalVolumes(100, 100);
    path = dir.write("tiny.mod", tinyMod());
    drain();
  }
  testsupport::TempDir dir;
  std::string path;
};

// Mixes in blocks of 256 frames, rounding the total up: 3000 asked gives 3072. A caller passing
// stoppedAt must set it to -1 first; it then gets the end of the first block after which the sound
// was no longer playing.
std::vector<int16_t> playFor(KSound& s, int frames, int* stoppedAt = nullptr) {
  std::vector<int16_t> out;
  for (int f = 0; f < frames; f += 256) {
    auto part = mix(256);
    out.insert(out.end(), part.begin(), part.end());
    if (stoppedAt && *stoppedAt < 0 && !s.isPlaying()) *stoppedAt = f + 256;
  }
  return out;
}

TEST_F(Module, GarbageIsRefused) {
  std::string garbage = dir.write("noise.it", ag::Bytes(5000, 0x41));
  KSound s;
  EXPECT_FALSE(s.loadModule(garbage.c_str()));
  EXPECT_FALSE(s.loadModule(dir.file("missing.xm").c_str()));
  s.playModule(true);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_FALSE(s.modToRaw(dir.file("out.raw").c_str(), 0));
  EXPECT_EQ(mix(64), std::vector<int16_t>(128, 0));
}

TEST_F(Module, RawRenderingStopsAtTheLimitOrTheEnd) {
  KSound s;
  ASSERT_TRUE(s.loadModule(path.c_str()));
  std::string a = dir.file("a.raw"), b = dir.file("b.raw");
  // The limit is in bytes: 8192 is two blocks of 1024 stereo 16-bit frames. A limit of 0, below,
  // renders to the end.
  ASSERT_TRUE(s.modToRaw(a.c_str(), 8192));
  EXPECT_EQ(testsupport::readFile(a).size(), 8192u);
  ASSERT_TRUE(s.modToRaw(b.c_str(), 0));
  std::string whole = testsupport::readFile(b);
  EXPECT_EQ(whole.size() % 4096, 0u);
  // The module's own length, at its own speed, rounded up to whole blocks.
  EXPECT_EQ(whole.size(), size_t((kModuleFrames + 1023) / 1024) * 4096);
  EXPECT_FALSE(s.modToRaw(dir.file("no/such/folder/c.raw").c_str(), 0));
}

TEST_F(Module, NonLoopingModulePlaysToItsEndExactlyAsRendered) {
  KSound s;
  ASSERT_TRUE(s.loadModule(path.c_str()));
  std::string raw = dir.file("whole.raw");
  ASSERT_TRUE(s.modToRaw(raw.c_str(), 0));
  std::string bytes = testsupport::readFile(raw);
  // This points into bytes, which must stay alive and unchanged while the comparisons run.
  const int16_t* want = reinterpret_cast<const int16_t*>(bytes.data());

  s.setVolume(100);
  s.playModule(false);
  int stoppedAt = -1;
  auto out = playFor(s, 44100 * 2, &stoppedAt);
  for (size_t i = 0; i < size_t(kModuleFrames) * 2; ++i) ASSERT_EQ(out[i], want[i]) << i;
  // The stop may be noticed late, by one 1024-frame render block plus one 256-frame step of
  // playFor.
  EXPECT_GE(stoppedAt, kModuleFrames);
  EXPECT_LE(stoppedAt, kModuleFrames + 1024 + 256);
  for (size_t i = size_t(kModuleFrames + 1024) * 2; i < out.size(); ++i) ASSERT_EQ(out[i], 0) << i;

  // Played again, it starts over.
  s.playModule(false);
  auto again = playFor(s, 2048);
  for (size_t i = 0; i < again.size(); ++i) ASSERT_EQ(again[i], want[i]) << i;
}

TEST_F(Module, LoopingModuleGoesOnAndPositionChangesTheMusic) {
  KSound s;
  ASSERT_TRUE(s.loadModule(path.c_str()));
  s.playModule(true);
  auto out = playFor(s, 44100 * 3);
  EXPECT_TRUE(s.isPlaying());
  int sounding = 0;
  // These are the last 22050 frames, more than two seconds in, so a module that had ended at 0.96
  // s would give zeros here.
  for (size_t i = out.size() - 44100; i < out.size(); ++i) sounding += out[i] != 0;
  EXPECT_GT(sounding, 40000);

  // The same start, with and without a jump to order 1 after 4096 frames.
  auto run = [&](bool jump) {
    // Both runs restart from order 0. Without the jump they reach frame 12288, still inside the
    // first pattern's 21168 frames, so a difference can come only from the jump.
    s.playModule(true);
    playFor(s, 4096);
    if (jump) s.setModulePosition(1);
    return playFor(s, 8192);
  };
  EXPECT_NE(run(false), run(true));

  s.pauseModule();
  EXPECT_TRUE(s.isMusicPaused());
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(settled(64), std::vector<int16_t>(128, 0));
  s.continueModule();
  EXPECT_FALSE(s.isMusicPaused());
  EXPECT_TRUE(s.isPlaying());
  s.stopModule();
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(Module, ReloadAndDestroyWhilePlaying) {
  std::string wav = dir.write("dc.wav", wavConstant(1000, 1000));
  for (int i = 0; i < 3; ++i) {
    auto s = std::make_unique<KSound>();
    ASSERT_TRUE(s->loadModule(path.c_str()));
    s->playModule(i % 2 == 0);
    // Far less than the module's length, so the reload below hits a module that is still playing.
    playFor(*s, 3000);
    ASSERT_TRUE(s->loadModule(path.c_str()));
    s->playModule(false);
    playFor(*s, 3000);
    if (i == 2) {
      ASSERT_TRUE(s->loadSample(wav.c_str(), 100, false, 1));
      s->playSample();
      // Exactly 1000 means the sample sounds alone; a remnant of the module would shift the sum.
      EXPECT_EQ(settled(8)[0], 1000);
    }
  }
  EXPECT_EQ(settled(64), std::vector<int16_t>(128, 0));
}

}  // namespace
