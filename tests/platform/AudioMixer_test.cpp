// The mixer, driven directly: stepping, formats, levels, completion callbacks and the device.
#include <gtest/gtest.h>


#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/Audio.h"
#include "platform/Clock.h"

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
  void SetUp() override { plat::setAudioDeviceAllowed(false); }
  void TearDown() override {
    for (int v : opened) plat::closeVoice(v);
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
  for (int i = 0; i < 300; ++i) ramp.push_back(int16_t(i * 100 - 15000));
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
  std::vector<int16_t> want = {1000, -1000, 1000, -1000, 2000, -2000, 2000, -2000, 3000, -3000, 3000, -3000, 0, 0, 0, 0};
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
  std::vector<int16_t> dc(64, 25500);
  int a = open(), b = open();
  plat::playVoice(a, buffer16(dc, 1, 44100));
  plat::setVoiceLevels(a, 127, 0);
  auto out = mix(4);
  EXPECT_EQ(out[0], 12700);
  EXPECT_EQ(out[1], 0);
  plat::setVoiceLevels(a, 255, 255);
  plat::playVoice(b, buffer16(dc, 1, 44100));
  out = mix(4);
  EXPECT_EQ(out[0], 32767);  // 51000 clipped, never wrapped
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
  for (size_t i = 0; i < 1000; ++i) ASSERT_EQ(out[2 * i], want[i]) << i;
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
  c.bufs[0].assign(50, 1000);
  c.bufs[1] = c.bufs[0];
  int v = open(chainCallback, &c);
  plat::playVoice(v, buffer16(c.bufs[0], 1, 44100));
  plat::pauseVoice(v, true);
  EXPECT_EQ(mix(200)[0], 0);
  EXPECT_EQ(c.calls, 0);
  EXPECT_TRUE(plat::voicePaused(v));
  plat::pauseVoice(v, false);
  EXPECT_EQ(mix(10)[0], 1000);
  plat::stopVoice(v);
  mix(200);
  EXPECT_EQ(c.calls, 0);
  plat::playVoice(v, buffer16(c.bufs[0], 1, 44100));
  plat::closeVoice(v);
  mix(200);
  EXPECT_EQ(c.calls, 0);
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
  Counter c;
  int v = plat::openVoice(countingCallback, &c);
  plat::playVoice(v, buffer16(c.buf, 1, 44100));
  for (int i = 0; i < 200 && c.calls.load() == 0; ++i) plat::sleepMilliseconds(5);
  EXPECT_GT(c.calls.load(), 0);
  plat::closeVoice(v);
  int after = c.calls.load();
  plat::sleepMilliseconds(80);  // a few device periods
  EXPECT_EQ(c.calls.load(), after);
  plat::releaseAudioDevice();
  EXPECT_FALSE(plat::audioDeviceOpen());
}

}  // namespace
