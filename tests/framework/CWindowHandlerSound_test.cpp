// Sounds and music by name, through the mixer with no device.
#include <gtest/gtest.h>

#include <memory>

#include "engine/KSound.h"
#include "engine/SoundFixtures.h"
#include "framework/CWindowHandler.h"
#include "platform/Paths.h"
#include "support/TestSupport.h"

using namespace soundtest;

namespace {

class RunSounds : public ::testing::Test {
 protected:
  RunSounds() : dir(testsupport::newResourceDir()) {
    plat::setAudioDeviceAllowed(false);
    KSound::setGlobalVolumes(100, 100);
    CWindowHandler::m_soundvolume = 1;
    CWindowHandler::m_musicvolume = 0.75f;
    handler = std::make_unique<CWindowHandler>();
  }
  ~RunSounds() override { handler.reset(); }
  // Writes a file into the resources folder; returns its game-relative name.
  std::string write(const std::string& name, const ag::Bytes& bytes) {
    dir->write(name, bytes);
    return dir->path().substr(plat::resourcesFolder().size() + 1) + "/" + name;
  }
  static bool silent() { return settled(64) == std::vector<int16_t>(128, 0); }
  std::unique_ptr<testsupport::TempDir> dir;
  std::unique_ptr<CWindowHandler> handler;
};

TEST_F(RunSounds, EachNameLoadsOnceAndPlaysAtTheEffectsVolume) {
  // 25500 at level L mixes to exactly 100 * L; volume 100 is level 255.
  std::string kick = write("kick.wav", wavConstant(20000, 25500));
  CWindowHandler::PlaySound(kick);
  ASSERT_EQ(CWindowHandler::m_soundmap.size(), 1u);
  KSound* loaded = CWindowHandler::m_soundmap[kick];
  EXPECT_EQ(settled(16)[0], 25500);
  CWindowHandler::PlaySound(kick);  // the stored sound, restarted on its one channel
  EXPECT_EQ(CWindowHandler::m_soundmap[kick], loaded);
  EXPECT_EQ(settled(16)[0], 25500);

  CWindowHandler::SetSoundVolume(0.5f);
  CWindowHandler::PlaySound(kick);
  EXPECT_EQ(settled(16)[0], 12700);

  // Loading the name again stops the sound stored before (and frees it).
  CWindowHandler::LoadSound(kick);
  EXPECT_TRUE(silent());
  EXPECT_EQ(CWindowHandler::m_soundmap.size(), 1u);
  CWindowHandler::PlaySound(kick);
  EXPECT_EQ(settled(16)[0], 12700);

  // A missing file plays nothing and keeps its entry.
  CWindowHandler::LoadSound(kick);
  CWindowHandler::PlaySound("nothere.wav");
  CWindowHandler::PlaySound("nothere.wav");
  EXPECT_EQ(CWindowHandler::m_soundmap.size(), 2u);
  EXPECT_TRUE(silent());
}

TEST_F(RunSounds, MusicReplacesMusicAndTheEndOfTheRunStopsEverything) {
  std::string track = write("music.ogg", oggTone(44100, 2));
  std::string kick = write("kick.wav", wavConstant(200000, 25500));
  CWindowHandler::PlayMusic(track);
  ASSERT_NE(CWindowHandler::m_activemusic, nullptr);
  EXPECT_TRUE(CWindowHandler::m_activemusic->isPlaying());
  EXPECT_FALSE(silent());

  CWindowHandler::PlayMusic("nothere.ogg");  // the first track stops; the new one is silent
  EXPECT_TRUE(silent());
  CWindowHandler::PlayMusic(track);
  CWindowHandler::SetMusicVolume(0);
  mix(4096);  // the volume reaches the stream within a buffer
  EXPECT_TRUE(silent());
  CWindowHandler::SetMusicVolume(0.75f);
  mix(4096);
  EXPECT_FALSE(silent());

  CWindowHandler::PlaySound(kick);
  handler.reset();
  EXPECT_TRUE(CWindowHandler::m_soundmap.empty());
  EXPECT_EQ(CWindowHandler::m_activemusic, nullptr);
  EXPECT_TRUE(silent());
}

}  // namespace
