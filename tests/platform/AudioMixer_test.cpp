// The mixer, driven directly: stepping, formats, levels, completion callbacks and the device.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

#include "platform/Audio.h"
#include "support/TestSupport.h"

namespace {

std::vector<int16_t> mix(int frames) {
  std::vector<int16_t> out(size_t(frames) * 2);
  plat::mixAudio(out.data(), frames);
  return out;
}

plat::PcmBuffer buffer16(const std::vector<int16_t>& s, int channels, uint32_t rate) {
  plat::PcmBuffer b;
  b.data = s.data();
  b.bytes = uint32_t(s.size() * 2);
  b.bits = 16;
  b.channels = channels;
  b.rate = rate;
  return b;
}

class Mixer : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::setAudioDeviceAllowed(false);
    mix(plat::kAudioRampFrames);  // what earlier tests cut off fades out first
  }
  void TearDown() override {
    for (int v : opened) plat::closeVoice(v);
  }
  // A voice reads its buffer up to the moment it is stopped (a cut fades out from what comes
  // next): a test stops its voices while their buffers still live.
  void stopAll() {
    for (int v : opened) plat::stopVoice(v);
  }
  int open(plat::VoiceCallback cb = nullptr, void* user = nullptr) {
    int v = plat::openVoice(cb, user);
    opened.push_back(v);
    return v;
  }
  std::vector<int> opened;
};

TEST_F(Mixer, StepsThroughFormatsAndRatesAtUnityLevel) {
  // A mono 16-bit buffer at the output rate comes out unchanged on both sides.
  std::vector<int16_t> ramp;
  for (int i = 0; i < 300; ++i) ramp.push_back(int16_t(i * 100));
  int v = open();
  ASSERT_TRUE(plat::playVoice(v, buffer16(ramp, 1, 44100)));
  auto out = mix(400);
  for (int i = 0; i < 300; ++i) {
    ASSERT_EQ(out[size_t(2 * i)], ramp[size_t(i)]) << i;
    ASSERT_EQ(out[size_t(2 * i + 1)], ramp[size_t(i)]) << i;
  }
  for (int i = 300; i < 400; ++i) ASSERT_EQ(out[size_t(2 * i)], 0);
  EXPECT_FALSE(plat::voicePlaying(v));

  // Half the rate: every frame twice. Stereo keeps its sides.
  std::vector<int16_t> st = {1000, -1000, 2000, -2000, 3000, -3000};
  ASSERT_TRUE(plat::playVoice(v, buffer16(st, 2, 22050)));
  out = mix(8);
  std::vector<int16_t> want = {1000, -1000, 1000, -1000, 2000, -2000, 2000, -2000,
                               3000, -3000, 3000, -3000, 0,    0,     0,    0};
  EXPECT_EQ(out, want);

  // 8-bit is unsigned around 128.
  std::vector<uint8_t> u8 = {128, 192, 64, 255};
  plat::PcmBuffer b;
  b.data = u8.data();
  b.bytes = 4;
  b.bits = 8;
  b.channels = 1;
  b.rate = 44100;
  ASSERT_TRUE(plat::playVoice(v, b));
  out = mix(4);
  EXPECT_EQ(out, (std::vector<int16_t>{0, 0, 16384, 16384, -16384, -16384, 32512, 32512}));

  // The rate multiplier doubles the step.
  ASSERT_TRUE(plat::playVoice(v, buffer16(ramp, 1, 44100)));
  plat::setVoiceRate(v, 2.0);
  out = mix(3);
  EXPECT_EQ(out[4], ramp[4]);
  stopAll();
}

TEST_F(Mixer, RefusesBuffersItCannotPlay) {
  std::vector<int16_t> s(16, 100);
  int v = open();
  struct Case {
    int bits, channels;
    uint32_t rate;
  } cases[] = {{16, 0, 44100}, {16, 3, 44100}, {24, 1, 44100}, {16, 1, 0}};
  for (const Case& c : cases) {
    plat::PcmBuffer b = buffer16(s, 1, c.rate);
    b.bits = c.bits;
    b.channels = c.channels;
    EXPECT_FALSE(plat::playVoice(v, b));
    EXPECT_FALSE(plat::voicePlaying(v));
  }
  EXPECT_EQ(mix(8), std::vector<int16_t>(16, 0));
}

TEST_F(Mixer, LevelsScalePerSideAndVoicesAddWithClipping) {
  std::vector<int16_t> dc(2000, 25500);
  int a = open(), b = open();
  plat::playVoice(a, buffer16(dc, 1, 44100));
  plat::setVoiceLevels(a, 127, 0);
  mix(plat::kAudioRampFrames);  // it fades in (it starts mid-signal) and moves to its levels
  auto out = mix(4);
  EXPECT_EQ(out[0], 12700);
  EXPECT_EQ(out[1], 0);
  plat::setVoiceLevels(a, 255, 255);
  plat::playVoice(b, buffer16(dc, 1, 44100));
  mix(plat::kAudioRampFrames);
  out = mix(4);
  EXPECT_EQ(out[0], 32767);  // 51000 clipped, never wrapped
  stopAll();
}

struct Chain {
  std::vector<int16_t> bufs[2];
  int next = 0;
  int calls = 0;
  int restarts = 1000;
};

void chainCallback(int voice, void* user) {
  Chain* c = static_cast<Chain*>(user);
  c->calls++;
  if (c->restarts-- <= 0) return;
  plat::playVoice(voice, buffer16(c->bufs[c->next], 1, 44100));
  c->next ^= 1;
}

TEST_F(Mixer, CallbackRestartsInTheSamePassWithoutAGap) {
  Chain c;
  for (int i = 0; i < 100; ++i) c.bufs[0].push_back(int16_t(i + 1));
  for (int i = 0; i < 37; ++i) c.bufs[1].push_back(int16_t(-(i + 1)));
  int v = open(chainCallback, &c);
  c.next = 1;
  plat::playVoice(v, buffer16(c.bufs[0], 1, 44100));
  auto out = mix(1000);
  // 100, 37, 100, 37, ... back to back.
  std::vector<int16_t> want;
  for (int k = 0; want.size() < 1000; ++k)
    for (int16_t s : c.bufs[k & 1]) want.push_back(s);
  std::vector<int16_t> left;
  for (size_t i = 0; i < 1000; ++i) left.push_back(out[2 * i]);
  want.resize(1000);
  EXPECT_EQ(left, want);
  stopAll();
}

TEST_F(Mixer, EmptyBufferRestartedForeverStopsInsteadOfSpinning) {
  Chain c;  // both buffers empty
  int v = open(chainCallback, &c);
  plat::playVoice(v, buffer16(c.bufs[0], 1, 44100));
  mix(256);
  EXPECT_FALSE(plat::voicePlaying(v));
  EXPECT_LE(c.calls, 2);
}

TEST_F(Mixer, StoppedPausedAndClosedVoicesGetNoCallback) {
  Chain c;
  c.bufs[0].assign(1000, 1000);
  c.bufs[1] = c.bufs[0];
  int v = open(chainCallback, &c);
  plat::playVoice(v, buffer16(c.bufs[0], 1, 44100));
  plat::pauseVoice(v, true);
  EXPECT_EQ(mix(plat::kAudioRampFrames + 10)[2 * plat::kAudioRampFrames], 0);  // faded out
  EXPECT_EQ(c.calls, 0);
  EXPECT_TRUE(plat::voicePaused(v));
  plat::pauseVoice(v, false);
  EXPECT_EQ(mix(plat::kAudioRampFrames + 10)[2 * plat::kAudioRampFrames], 1000);  // faded in
  plat::stopVoice(v);
  mix(200);
  EXPECT_EQ(c.calls, 0);
  plat::playVoice(v, buffer16(c.bufs[0], 1, 44100));
  plat::closeVoice(v);
  mix(200);
  EXPECT_EQ(c.calls, 0);
}

// The largest jump between two neighbouring output samples of the left side.
int largestStep(const std::vector<int16_t>& out) {
  int step = 0;
  for (size_t i = 2; i < out.size(); i += 2) step = std::max(step, std::abs(out[i] - out[i - 2]));
  return step;
}

// A loud 200 Hz sine moves at most about 840 a sample; a cut at its peak would jump 29000.
TEST_F(Mixer, ALoudSineStartedStoppedPausedAndResumedNeverClicks) {
  std::vector<int16_t> sine(44100);
  for (size_t i = 0; i < sine.size(); ++i)
    sine[i] = int16_t(29490 * std::cos(2 * M_PI * 200 * double(i) / 44100));  // starts at its peak
  const int kBound = 1638;                                                    // 0.05 of full scale
  int v = open();
  std::vector<int16_t> out;
  auto run = [&](int frames) {
    auto part = mix(frames);
    out.insert(out.end(), part.begin(), part.end());
  };
  struct Step {
    const char* what;
    std::function<void()> act;
  } steps[] = {
      {"start at the peak", [&] { plat::playVoice(v, buffer16(sine, 1, 44100)); }},
      {"pause", [&] { plat::pauseVoice(v, true); }},
      {"resume", [&] { plat::pauseVoice(v, false); }},
      {"level to 0", [&] { plat::setVoiceLevels(v, 0, 0); }},
      {"level to 255", [&] { plat::setVoiceLevels(v, 255, 255); }},
      {"restart", [&] { plat::playVoice(v, buffer16(sine, 1, 44100)); }},
      {"stop", [&] { plat::stopVoice(v); }},
      {"start again", [&] { plat::playVoice(v, buffer16(sine, 1, 44100)); }},
      {"close", [&] { plat::closeVoice(v); }},
  };
  run(37);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    out.erase(out.begin(), out.end() - 2);  // the last frame before, so the cut itself counts
    s.act();
    run(500 + 37);
    EXPECT_LT(largestStep(out), kBound);
  }
  opened.pop_back();  // closed above
  EXPECT_EQ(out.back(), 0);
}

TEST_F(Mixer, ASoundStartingAtZeroKeepsItsAttack) {
  std::vector<int16_t> kick(2000);
  for (size_t i = 0; i < kick.size(); ++i)
    kick[i] = int16_t(30000 * std::sin(double(i) * 0.9) * std::exp(-double(i) / 400));
  int v = open();
  plat::playVoice(v, buffer16(kick, 1, 44100));
  auto out = mix(64);
  for (size_t i = 0; i < 64; ++i) EXPECT_EQ(out[2 * i], kick[i]) << i;
  stopAll();
}

// The real device (SDL's dummy driver) calls the mixer from its own thread in real time.
struct Counter {
  std::vector<int16_t> buf = std::vector<int16_t>(32, 100);
  std::atomic<int> calls{0};
};

void countingCallback(int voice, void* user) {
  Counter* c = static_cast<Counter*>(user);
  c->calls++;
  plat::playVoice(voice, buffer16(c->buf, 1, 44100));
}

TEST(AudioDevice, ClosedVoiceGetsNoCallbackFromTheAudioThread) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  plat::setAudioDeviceAllowed(true);
  plat::acquireAudioDevice();
  if (!plat::audioDeviceOpen()) {
    plat::releaseAudioDevice();
    GTEST_SKIP() << "no audio device, not even SDL's dummy driver";
  }
  // A second voice, left open, counts the device's periods after the close.
  Counter c, other;
  int v = plat::openVoice(countingCallback, &c);
  int w = plat::openVoice(countingCallback, &other);
  plat::playVoice(v, buffer16(c.buf, 1, 44100));
  plat::playVoice(w, buffer16(other.buf, 1, 44100));
  EXPECT_TRUE(testsupport::pollUntil([&c] { return c.calls.load() > 0; }));
  plat::closeVoice(v);
  const int after = c.calls.load(), otherBefore = other.calls.load();
  EXPECT_TRUE(testsupport::pollUntil([&] { return other.calls.load() >= otherBefore + 2; })) << "the device stopped";
  EXPECT_EQ(c.calls.load(), after);
  plat::closeVoice(w);
  plat::releaseAudioDevice();
  EXPECT_FALSE(plat::audioDeviceOpen());
}

}  // namespace
