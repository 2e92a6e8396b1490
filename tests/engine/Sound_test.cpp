// KSound samples and streams, through the mixer with no device: volumes, channels, exact
// output, the ends and loops of streams, and files that must be refused.
#include <gtest/gtest.h>

#include <memory>

#include "SoundFixtures.h"
#include "engine/KMiscTools.h"
#include "engine/KSound.h"
#include "engine/SoundData.h"
#include "support/TestSupport.h"

using namespace soundtest;

namespace {

// Tests pull the sound out with mix() themselves, so time advances only by the frames they ask for
// and the output can be compared value by value.
class Sound : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::setAudioDeviceAllowed(false);
    KSound::setGlobalVolumes(100, 100);
    drain();  // what earlier tests cut off fades out first
  }
  // The master volumes are static and outlive each test, so they are put back even when a test
  // stops at a failed assertion.
  void TearDown() override { KSound::setGlobalVolumes(100, 100); }
  std::string write(const std::string& name, const ag::Bytes& b) { return dir.write(name, b); }
  testsupport::TempDir dir;
};

TEST_F(Sound, VolumesFollowTheLevelFormulas) {
  // 25500 at level L mixes to exactly 100 * L.
  std::string path = write("dc.wav", wavConstant(20000, 25500));
  // The volumes are set one after another, so a case can show what a second call does to the
  // first. left and right are the expected levels from 0 to 255: volume 50 gives 50 * 255 / 100 =
  // 127, and pan 50 halves the left one to 63.
  struct Case {
    const char* what;
    long effects, pan;
    std::vector<long> volumes;
    int left, right;
  } cases[] = {
      {"50 at pan 0", 100, 0, {50}, 127, 127},
      {"100", 100, 0, {100}, 255, 255},
      {"50 at pan -100 silences the right", 100, -100, {50}, 127, 0},
      {"50 at pan 50", 100, 50, {50}, 63, 127},
      {"effects volume 0", 0, 0, {50}, 0, 0},
      {"effects volume 50", 50, 0, {100}, 127, 127},
      {"-1 keeps", 100, 0, {50, -1}, 127, 127},
      {"-5 gives 0", 100, 0, {50, -5}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A master volume of -1 leaves that volume as it was, so just the effects volume changes here.
    KSound::setGlobalVolumes(-1, c.effects);
    KSound s;
    ASSERT_TRUE(s.loadSample(path.c_str(), 100, false, 1));
    s.playSample();
    s.setPan(c.pan);
    for (long v : c.volumes) s.setVolume(v);
    // Setting pan and volume on a playing sound starts level ramps, so the values are read after
    // these have settled.
    auto out = settled(16);
    EXPECT_EQ(out[0], 100 * c.left);
    EXPECT_EQ(out[1], 100 * c.right);
  }
  KSound::setGlobalVolumes(80, 30);
  // 150 is clamped to 100, and -1 leaves the effects volume at the 30 set just before.
  KSound::setGlobalVolumes(150, -1);
  EXPECT_EQ(KSound::_masterMUSICvolume.load(), 100);
  EXPECT_EQ(KSound::_masterSFXvolume.load(), 30);
}

TEST_F(Sound, ChannelCountIsClampedAndPlaysRotate) {
  std::string path = write("dc.wav", wavConstant(4000, 1000));
  struct Case {
    long asked;
    int sounding;
  } cases[] = {{0, 1}, {1, 1}, {3, 3}, {25, 10}};
  // A request is brought into the range 1 to 10. Twelve plays exceed even the highest count, and
  // no frame is mixed between them, so all channels in use sound together and each adds 1000 to
  // the sum.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    KSound s;
    ASSERT_TRUE(s.loadSample(path.c_str(), 100, false, c.asked));
    for (int i = 0; i < 12; ++i) s.playSample();
    EXPECT_EQ(settled(8)[0], 1000 * c.sounding);
    s.stopSample();
  }

  // Two channels, three plays at frames 0, 100 and 200: the third restarts channel 0, so the
  // play from frame 100 still ends at 4100 and the restarted one at 4200 (the cut one fades
  // out over the first frames after 200).
  KSound s;
  ASSERT_TRUE(s.loadSample(path.c_str(), 100, false, 2));
  // Lets the voices stopped in the loop above fade out, so that frame 0 of the timeline starts
  // from silence.
  drain();
  std::vector<int16_t> out;
  for (int i = 0; i < 3; ++i) {
    s.playSample();
    auto part = mix(100);
    out.insert(out.end(), part.begin(), part.end());
  }
  auto rest = mix(4200);
  out.insert(out.end(), rest.begin(), rest.end());
  // Output is interleaved stereo; this reads the left side of a frame.
  auto at = [&](int frame) { return out[size_t(2 * frame)]; };
  EXPECT_EQ(at(50), 1000);
  EXPECT_EQ(at(150), 2000);
  EXPECT_EQ(at(200 + plat::kAudioRampFrames + 10), 2000);
  EXPECT_EQ(at(4050), 2000);
  EXPECT_EQ(at(4150), 1000);
  EXPECT_EQ(at(4250), 0);
}

TEST_F(Sound, OggSampleAtUnityIsExactlyTheDecode) {
  for (int channels : {1, 2}) {
    SCOPED_TRACE(channels);
    ag::Bytes ogg = oggTone(5000, channels);
    int ch = 0;
    std::vector<int16_t> want = decoded(ogg, ch);
    std::string path = write("tone" + std::to_string(channels) + ".ogg", ogg);
    KSound s;
    ASSERT_TRUE(s.loadSample(path.c_str(), 100, false, 1));
    s.playSample();
    // Mixed without draining first, since the comparison needs the very first frame. The tone
    // starts at zero, so no fade-in alters it.
    auto out = mix(6000);
    size_t frames = want.size() / size_t(channels);
    ASSERT_EQ(frames, 5000u);
    for (size_t i = 0; i < frames; ++i) {
      ASSERT_EQ(out[2 * i], want[i * size_t(channels)]) << i;
      // A mono file gives the same value on both sides: channels - 1 is then 0. For stereo it
      // picks the second value of the frame.
      ASSERT_EQ(out[2 * i + 1], want[i * size_t(channels) + size_t(channels - 1)]) << i;
    }
    for (size_t i = frames; i < 6000; ++i) ASSERT_EQ(out[2 * i], 0);
    EXPECT_FALSE(s.isPlaying());
  }
}

TEST_F(Sound, SampleLoopsAndPlaysAtItsOwnRate) {
  std::string path = write("half.wav", ag::encodeWav16({100, 200, 300}, 1, 22050));
  KSound s;
  ASSERT_TRUE(s.loadSample(path.c_str(), 100, true, 1));
  s.playSample();
  // At 22050 Hz each stored frame lasts two output frames, so three frames take six and twelve
  // output frames are exactly two rounds.
  auto out = mix(12);
  std::vector<int16_t> left;
  for (size_t i = 0; i < 12; ++i) left.push_back(out[2 * i]);
  EXPECT_EQ(left, (std::vector<int16_t>{100, 100, 200, 200, 300, 300, 100, 100, 200, 200, 300, 300}));
  EXPECT_TRUE(s.isPlaying());
  // Clearing the loop acts on the voice already playing: it finishes its current round of six
  // frames and stops within the next twelve.
  s.setLoop(false);
  mix(12);
  EXPECT_FALSE(s.isPlaying());

  // Twice the rate asked of a 22050 Hz sample: one frame of it per output frame.
  s.playSample(44100, 100, 0, false);
  out = mix(4);
  // Index 2 is the left side of frame 1, the second stored value; index 6 is frame 3, just past
  // the three stored frames.
  EXPECT_EQ(out[2], 200);
  EXPECT_EQ(out[6], 0);
}

// Mixes until the stream stops (at most `limit` frames).
std::vector<int16_t> playOut(KSound& s, int limit, int* stoppedAt = nullptr) {
  std::vector<int16_t> out;
  for (int f = 0; f < limit; f += 256) {
    auto part = mix(256);
    out.insert(out.end(), part.begin(), part.end());
    // Keeps the first stop only, so the caller must pass in -1. The result is the end of a
    // 256-frame block and may lie up to 255 frames after the real stop.
    if (stoppedAt && !s.isPlaying() && *stoppedAt < 0) *stoppedAt = f + 256;
  }
  return out;
}

TEST_F(Sound, StreamPlaysItsWholeTrackThenStops) {
  // 10000 frames: the end lies inside the tenth buffer, which must be heard too.
  ag::Bytes ogg = oggTone(10000, 2);
  int ch = 0;
  std::vector<int16_t> want = decoded(ogg, ch);
  ASSERT_EQ(want.size(), 20000u);
  std::string path = write("track.ogg", ogg);
  KSound s;
  ASSERT_TRUE(s.loadStream(path.c_str()));
  s.setVolume(100);
  s.playStream(false);
  EXPECT_TRUE(s.isPlaying());
  // Frame 9500 lies in the tenth buffer, frames 9216 to 10239. By then nothing is left to decode,
  // yet the stream must count as playing until that buffer has been heard.
  auto first = mix(9500);
  EXPECT_TRUE(s.isPlaying()) << "stopped while its last buffer still had to sound";
  auto rest = mix(2000);
  first.insert(first.end(), rest.begin(), rest.end());
  for (size_t i = 0; i < want.size(); ++i) ASSERT_EQ(first[i], want[i]) << i;
  for (size_t i = want.size(); i < first.size(); ++i) ASSERT_EQ(first[i], 0) << i;
  EXPECT_FALSE(s.isPlaying());
  EXPECT_FALSE(s.isMusicPaused());

  // It plays again from the start.
  s.playStream(false);
  auto again = mix(100);
  for (size_t i = 0; i < again.size(); ++i) ASSERT_EQ(again[i], want[i]);
  s.stopStream();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(settled(16), std::vector<int16_t>(32, 0));
}

TEST_F(Sound, LoopingStreamGoesRoundWithoutAGap) {
  // Shorter than one buffer, and a length that ends inside a buffer.
  for (int frames : {300, 5000}) {
    SCOPED_TRACE(frames);
    ag::Bytes ogg = oggTone(frames, 1);
    int ch = 0;
    std::vector<int16_t> want = decoded(ogg, ch);
    ASSERT_EQ(want.size(), size_t(frames));
    std::string path = write("loop.ogg", ogg);
    // The stream of the previous round was destroyed while playing, and its fading tail would add
    // to the values compared below.
    drain();
    KSound s;
    ASSERT_TRUE(s.loadStream(path.c_str()));
    s.setVolume(100);
    s.playStream(true);
    auto out = mix(20000);
    // For 300 frames this covers 66 joins, for 5000 frames the three between four full rounds. One
    // frame lost or inserted at a join would shift all that follows.
    for (size_t i = 0; i < 20000; ++i) ASSERT_EQ(out[2 * i], want[i % want.size()]) << i;
    EXPECT_TRUE(s.isPlaying());
  }
}

TEST_F(Sound, MusicVolumeChangeShowsWithinOneBuffer) {
  // Stereo: a buffer holds 1024 frames. The change at frame 1500 applies from frame 2048.
  ag::Bytes ogg = oggTone(44100, 2);
  int ch = 0;
  std::vector<int16_t> want = decoded(ogg, ch);
  std::string path = write("music.ogg", ogg);
  KSound a, b;
  ASSERT_TRUE(a.loadStream(path.c_str()));
  ASSERT_TRUE(b.loadStream(path.c_str()));
  a.setVolume(100);
  a.playStream(true);
  mix(1500);
  KSound::setGlobalVolumes(50, -1);
  mix(1024);
  auto out = mix(1024);
  // 1500 + 1024 frames were already mixed, so this block starts at track frame 2524, past the
  // change at 2048. Music volume 50 is level 127, and the division truncates toward zero: 1000
  // becomes 127000 / 255 = 498.
  for (size_t i = 0; i < 2048; ++i) ASSERT_EQ(out[i], int16_t(want[2 * 2524 + i] * 127 / 255)) << i;

  // Each stream notices the change itself: one that starts later also gets it.
  a.stopStream();
  // The master goes back to 100 before b starts, so the drop to 50 comes while b is playing and b
  // has to pick it up by itself.
  KSound::setGlobalVolumes(100, -1);
  b.setVolume(100);
  b.playStream(true);
  mix(1500);
  KSound::setGlobalVolumes(50, -1);
  mix(1024);
  out = mix(16);
  EXPECT_EQ(out[0], int16_t(want[2 * 2524] * 127 / 255));
}

TEST_F(Sound, ChainedLinkInAnotherFormatEndsTheTrack) {
  ag::Bytes first = oggTone(3000, 1, 44100, 1);
  ag::Bytes second = oggTone(3000, 2, 22050, 2);
  // Ogg allows whole streams to follow one another in a file, told apart by serial number. The
  // second differs in both channels and rate, so its frames cannot simply continue the first.
  ag::Bytes chained = first;
  chained.insert(chained.end(), second.begin(), second.end());
  std::string path = write("chained.ogg", chained);

  KSound sample;
  ASSERT_TRUE(sample.loadSample(path.c_str(), 100, false, 1));
  sample.playSample();
  auto out = mix(4000);
  int sounding = 0;
  // The tone crosses zero now and then, so more than half of the last hundred frames being nonzero
  // is enough to show that the first link plays to its end.
  for (int i = 2900; i < 3000; ++i) sounding += out[size_t(2 * i)] != 0;
  EXPECT_GT(sounding, 50);
  for (int i = 3000; i < 4000; ++i) ASSERT_EQ(out[size_t(2 * i)], 0) << i;

  KSound stream;
  ASSERT_TRUE(stream.loadStream(path.c_str()));
  stream.playStream(false);
  int stoppedAt = -1;
  playOut(stream, 8192, &stoppedAt);
  EXPECT_GT(stoppedAt, 2999);
  // The 3000 frames do not fill the last buffer, so the stop may come as late as frame 4096, plus
  // one step of playOut.
  EXPECT_LE(stoppedAt, 4096 + 256);
}

TEST_F(Sound, DamagedStreamEndsAndSilentLoopDoesNotSpin) {
  // Scramble the audio pages of a track (its headers stay intact).
  ag::Bytes ogg = oggTone(20000, 1);
  ag::Bytes damaged = ogg;
  // Changing a byte breaks the checksum of the page it lies in, which makes the decoder drop that
  // page.
  for (size_t i = 4000; i + 1 < damaged.size(); i += 97) damaged[i] ^= 0x5a;
  std::string path = write("damaged.ogg", damaged);
  for (bool loop : {false, true}) {
    SCOPED_TRACE(loop);
    KSound s;
    if (!s.loadStream(path.c_str())) continue;  // nothing playable at all is fine too
    s.playStream(loop);
    int stoppedAt = -1;
    // For the looping case no stop is required; that this call returns at all shows that the mixer
    // does not hang on the damage.
    playOut(s, 44100 * 2, &stoppedAt);
    if (!loop) {
      EXPECT_GT(stoppedAt, 0);
    }
  }
  // A track whose every audio page is unreadable: nothing to loop, so it stops.
  ag::Bytes deaf = ogg;
  // With zeros from here on there is no further page for the decoder to find, so going back to the
  // start yields no sound either. A loop that kept retrying would never leave the mixer.
  for (size_t i = 4000; i < deaf.size(); ++i) deaf[i] = 0;
  std::string deafPath = write("deaf.ogg", deaf);
  KSound s;
  if (s.loadStream(deafPath.c_str())) {
    s.playStream(true);
    int stoppedAt = -1;
    playOut(s, 16384, &stoppedAt);
    EXPECT_GT(stoppedAt, 0);
  }
}

// Takes the file by value, so the caller's copy stays whole for the next case. Bytes are
// overwritten, not inserted, and must lie inside the file.
ag::Bytes patched(ag::Bytes b, size_t offset, std::initializer_list<uint8_t> bytes) {
  for (uint8_t v : bytes) b[offset++] = v;
  return b;
}

TEST_F(Sound, HostileFilesAreRefused) {
  ag::Bytes wav = wavConstant(100, 1000);
  ag::Bytes ogg = oggTone(2000, 1);
  // The first 36 bytes are the RIFF header and the format chunk. Adding just the tag leaves a data
  // chunk without its size field.
  ag::Bytes tagAtEnd(wav.begin(), wav.begin() + 36);
  for (char c : std::string("data")) tagAtEnd.push_back(uint8_t(c));
  // The usual WAV layout applies to these offsets: 12 format tag, 16 its size, 20 encoding, 22
  // channels, 24 rate, 34 bits per sample, 36 data tag, 40 data size.
  ag::Bytes hugeChunk = patched(wav, 16, {0xff, 0xff, 0xff, 0xff});
  ag::Bytes noFormat = wav;
  noFormat[12] = 'x';
  ag::Bytes noData = wav;
  noData[36] = 'x';
  std::vector<float> six(2000 * 6, 0.25f);
  struct Case {
    const char* what;
    const char* name;
    ag::Bytes bytes;
  } cases[] = {
      {"empty", "empty.wav", {}},
      {"truncated in the format", "cut1.wav", ag::Bytes(wav.begin(), wav.begin() + 30)},
      {"truncated in the data header", "cut2.wav", ag::Bytes(wav.begin(), wav.begin() + 42)},
      {"a tag at the very end", "tag.wav", tagAtEnd},
      {"a chunk longer than the file", "huge.wav", hugeChunk},
      {"no format chunk", "nofmt.wav", noFormat},
      {"no data chunk", "nodata.wav", noData},
      {"rate 0", "rate0.wav", patched(wav, 24, {0, 0, 0, 0})},
      {"0 channels", "mono0.wav", patched(wav, 22, {0, 0})},
      {"3 channels", "three.wav", patched(wav, 22, {3, 0})},
      {"24 bits", "24.wav", patched(wav, 34, {24, 0})},
      {"ADPCM", "adpcm.wav", patched(wav, 20, {2, 0})},
      {"Ogg named .OGG is read as WAV", "music.OGG", ogg},
      {"WAV named .ogg", "wave.ogg", wav},
      {"garbage named .ogg", "noise.ogg", ag::Bytes(3000, 0x37)},
      {"six channels", "six.ogg", ag::encodeVorbis(six, 6, 44100)},
  };
  // A refused load must also leave the object harmless: playing it afterwards does nothing and the
  // mixer stays silent.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = write(c.name, c.bytes);
    KSound s;
    EXPECT_FALSE(s.loadSample(path.c_str(), 100, false, 1));
    s.playSample();
    EXPECT_FALSE(s.isPlaying());
    // The search is case-sensitive, as the choice of decoder is, so music.OGG, which holds a
    // proper track, is not tried as a stream.
    if (std::string(c.name).find(".ogg") != std::string::npos) {
      EXPECT_FALSE(s.loadStream(path.c_str()));
      s.playStream(true);
      EXPECT_FALSE(s.isPlaying());
    }
    EXPECT_EQ(mix(64), std::vector<int16_t>(128, 0));
  }
  KSound missing;
  EXPECT_FALSE(missing.loadSample(dir.file("none.wav").c_str(), 100, false, 1));
  EXPECT_FALSE(missing.loadStream(dir.file("none.ogg").c_str()));
  EXPECT_FALSE(missing.loadSample(nullptr, 100, false, 1));
}

TEST_F(Sound, WavDataIsPlayedAsStored) {
  // 8-bit unsigned, and a data chunk that claims more than the file holds: what is there plays.
  // Each starts at zero, so nothing fades in.
  std::vector<uint8_t> u8(50, 0xc0);
  u8[0] = 0x80;
  ag::Bytes wav8 = ag::encodeWav(u8, 1, 44100, 8);
  std::vector<int16_t> s16(100, 3000);
  s16[0] = 0;
  ag::Bytes cut = ag::encodeWav16(s16, 1, 44100);
  // The header still announces 200 bytes of data while 100 remain, so the length must come from
  // the file and not from the header.
  cut.resize(cut.size() - 100);  // 50 frames left
  std::string p8 = write("u8.wav", wav8), pc = write("cut.wav", cut);
  KSound a, b;
  ASSERT_TRUE(a.loadSample(p8.c_str(), 100, false, 1));
  ASSERT_TRUE(b.loadSample(pc.c_str(), 100, false, 1));
  a.playSample();
  b.playSample();
  auto out = mix(60);
  // An 8-bit value is centred on 0x80 and scaled by 256: (0xc0 - 0x80) * 256 = 16384. Both sounds
  // are on their last frame here, and the next one is silent.
  EXPECT_EQ(out[2 * 49], 16384 + 3000);
  EXPECT_EQ(out[2 * 50], 0);
}

TEST_F(Sound, NothingHappensBeforeALoadOrAfterAFailedOne) {
  KSound s;
  s.setFrequency(22050);  // no rate yet to divide by
  s.playSample(22050, 50, 10, true);
  s.playStream(true);
  s.setPan(40);
  s.pauseSample();
  s.continueSample();
  s.clearSoundBuffer(0);
  // The buffer calls are made directly, with no stream or sample behind them, and must return
  // without touching anything.
  s.fillOggBuffer(1);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_FALSE(s.isMusicPaused());
  EXPECT_FALSE(s.pollStream(false));
  EXPECT_EQ(mix(32), std::vector<int16_t>(64, 0));
}

TEST_F(Sound, ReloadingReplacesWhatWasLoaded) {
  std::string wav = write("a.wav", wavConstant(5000, 500));
  std::string ogg = write("b.ogg", oggTone(5000, 2));
  auto s = std::make_unique<KSound>();
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(s->loadStream(ogg.c_str()));
    s->playStream(true);
    mix(3000);
    ASSERT_TRUE(s->loadSample(wav.c_str(), 100, false, 4));
    s->playSample();
    // Any remainder of the looping tone would be added to the constant 500, so an exact match
    // shows that the load stopped the stream. In the next round the stream load replaces the
    // playing sample in turn.
    EXPECT_EQ(settled(8)[0], 500);  // the stream is gone
  }
  s.reset();
  EXPECT_EQ(settled(8)[0], 0);
}

// The game's own sounds: a kick keeps its attack, and the menu music ends without a click
// when the country screen takes it away.
TEST_F(Sound, TheGamesKickKeepsItsAttackAndTheMenuMusicEndsSmoothly) {
  KMiscTools::initMiscTools();
  const std::string kick = KMiscTools::makeFilePath("data\\sfx\\football\\kick_1.ogg");
  ksound::PcmData pcm;
  ASSERT_TRUE(ksound::decodeOggFile(kick, pcm));
  ASSERT_EQ(pcm.channels, 1);
  KSound k;
  ASSERT_TRUE(k.loadSample(kick.c_str(), 100, false, 1));
  k.playSample();
  auto out = mix(64);
  const int16_t* want = reinterpret_cast<const int16_t*>(pcm.bytes.data());
  // The decoded bytes are mono, hence index i against 2 * i. A fade-in at the start would lower
  // the first values and dull the kick.
  for (size_t i = 0; i < 64; ++i) ASSERT_EQ(out[2 * i], want[i]) << i;
  k.stopSample();
  drain();

  auto music = std::make_unique<KSound>();
  ASSERT_TRUE(music->loadStream(KMiscTools::makeFilePath("data\\sfx\\menu\\music.ogg")));
  music->setVolume(100);
  music->playStream(true);
  auto before = mix(20000);
  // Finds the largest jump between neighbouring frames of the same side; values two apart belong
  // to one side, and the search starts at from + 2 so that each has a predecessor.
  auto largest = [](const std::vector<int16_t>& o, size_t from) {
    int step = 0;
    for (size_t i = from + 2; i < o.size(); ++i) step = std::max(step, std::abs(o[i] - o[i - 2]));
    return step;
  };
  music.reset();
  auto after = mix(500);
  // Puts the last frame heard before the reset in front, so that the step across the cut itself is
  // measured too.
  after.insert(after.begin(), before.end() - 2, before.end());
  EXPECT_LT(largest(after, 0), 1638);  // 0.05 of full scale (cut off, it jumps about 0.18)
  EXPECT_EQ(after.back(), 0);
}

// Rewrites the sample rate an Ogg Vorbis file declares (its identification header, on the
// first page), with the page's checksum made good again.
ag::Bytes withOggRate(ag::Bytes ogg, uint32_t rate) {
  // The identification packet: 1, "vorbis", version (4), channels (1), rate (4, little-endian).
  const size_t segments = ogg[26];
  // An Ogg page header has 27 fixed bytes, the last being the number of segments, followed by one
  // length byte for each. The rate sits 12 bytes into the packet: 1 + 6 + 4 + 1.
  const size_t body = 27 + segments;
  for (int k = 0; k < 4; ++k) ogg[body + 12 + size_t(k)] = uint8_t(rate >> (8 * k));
  size_t pageEnd = body;
  // The page body is as long as the sum of its segment lengths.
  for (size_t k = 0; k < segments; ++k) pageEnd += ogg[27 + k];
  // The checksum covers the whole page with its own field, bytes 22 to 25, taken as zero, so it
  // must be cleared before the sum is computed.
  for (int k = 0; k < 4; ++k) ogg[22 + size_t(k)] = 0;
  uint32_t crc = 0;
  for (size_t i = 0; i < pageEnd; ++i) {
    // Ogg's CRC-32 takes the highest bit first, starts at zero and has no final inversion, so the
    // common reflected zlib variant would not match.
    crc ^= uint32_t(ogg[i]) << 24;
    for (int b = 0; b < 8; ++b) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
  }
  for (int k = 0; k < 4; ++k) ogg[22 + size_t(k)] = uint8_t(crc >> (8 * k));
  return ogg;
}

TEST_F(Sound, AbsurdRatesAreRefused) {
  const ag::Bytes ogg = oggTone(2000, 1);
  ASSERT_EQ(ogg[27 + ogg[26]], 1);  // the identification packet opens the file
  struct Case {
    uint32_t rate;
    bool plays;
  } cases[] = {{4294967295u, false}, {999, false}, {192001, false}, {1000, true}, {192000, true}, {44100, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    const std::string o = write("rate.ogg", withOggRate(ogg, c.rate));
    ag::Bytes wav = wavConstant(100, 0);
    // Only the rate field changes; the bytes-per-second field after it keeps its old value, so the
    // accepted cases also show that a mismatch there is no reason to refuse a file.
    for (int k = 0; k < 4; ++k) wav[24 + size_t(k)] = uint8_t(c.rate >> (8 * k));  // the format's rate
    const std::string w = write("rate.wav", wav);
    KSound sample, stream, wave;
    EXPECT_EQ(sample.loadSample(o.c_str(), 100, false, 1), c.plays);
    EXPECT_EQ(stream.loadStream(o.c_str()), c.plays);
    EXPECT_EQ(wave.loadSample(w.c_str(), 100, false, 1), c.plays);
  }
}

}  // namespace
