// KSound against a real audio thread (SDL's dummy driver mixes in real time): plays, stops,
// volume changes and deletes race with the completion callbacks. Also built with
// ThreadSanitizer (tests/tsan).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "SoundFixtures.h"
#include "core/Rng.h"
#include "engine/KSound.h"
#include "platform/Clock.h"
#include "support/TestSupport.h"

using namespace soundtest;

namespace {

ag::Bytes tinyMod() {
  ag::ModSong song;
  ag::ModSample s;
  for (int i = 0; i < 32; ++i) s.data.push_back(int8_t(i < 16 ? 90 : -90));
  s.loopLength = 32;
  song.samples.push_back(s);
  song.patterns.resize(1);
  song.patterns[0][0][0] = ag::ModCell{300, 1, 0xF, 1};
  song.patterns[0][3][1] = ag::ModCell{0, 0, 0xD, 0};
  song.orders = {0};
  return ag::encodeMod(song);
}

TEST(SoundConcurrency, PlayStopVolumeAndDeleteRaceTheAudioThread) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  plat::setAudioDeviceAllowed(true);
  testsupport::TempDir dir;
  // A tiny looping sample calls back many times per device period.
  std::string wav = dir.write("tick.wav", wavConstant(64, 3000));
  std::string ogg = dir.write("short.ogg", oggTone(700, 2));
  std::string mod = dir.write("tiny.mod", tinyMod());

  auto keeper = std::make_unique<KSound>();  // holds the device open throughout
  if (!plat::audioDeviceOpen()) GTEST_SKIP() << "no audio device, not even SDL's dummy driver";

  ag::Rng rng(7);
  std::unique_ptr<KSound> pool[6];
  auto make = [&](int i) {
    pool[i] = std::make_unique<KSound>();
    switch (rng.below(3)) {
      case 0:
        pool[i]->loadSample(wav.c_str(), 100, true, 1 + long(rng.below(3)));
        pool[i]->playSample();
        break;
      case 1:
        pool[i]->loadStream(ogg.c_str());
        pool[i]->playStream(rng.below(2) == 0);
        break;
      default:
        pool[i]->loadModule(mod.c_str());
        pool[i]->playModule(rng.below(2) == 0);
        break;
    }
  };
  for (int i = 0; i < 6; ++i) make(i);

  uint64_t end = plat::monotonicMilliseconds() + 2000;
  int operations = 0;
  while (plat::monotonicMilliseconds() < end) {
    int i = int(rng.below(6));
    KSound& s = *pool[i];
    switch (rng.below(8)) {
      case 0: s.playSample(); break;
      case 1: s.stopSample(); break;
      case 2: s.playStream(true); break;
      case 3: s.stopStream(); break;
      case 4: s.setVolume(long(rng.below(120))); break;
      case 5: KSound::setGlobalVolumes(long(rng.below(101)), long(rng.below(101))); break;
      case 6: s.playModule(rng.below(2) == 0); break;
      default: make(i); break;  // deletes the old one while its voices may be mid-callback
    }
    pool[i]->isPlaying();
    ++operations;
    if (operations % 4 == 0) plat::sleepMilliseconds(1);
  }
  for (auto& p : pool) p.reset();
  keeper.reset();
  EXPECT_FALSE(plat::audioDeviceOpen());
  EXPECT_GT(operations, 100);
  KSound::setGlobalVolumes(100, 100);
}

}  // namespace
