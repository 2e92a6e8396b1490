/*
 * Checks which files each named sound set holds, when a play is dropped, and how a random draw
 * picks the file. Constructing a CSoundMgr fills the static lists. The tests then set
 * CWindowHandler::m_ticks by hand as the current time, call PlayRandomSound, and read the outcome
 * from the sounds the harness records and from the static m_lastsound.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "MatchHarness.h"
#include "match/CSoundMgr.h"

namespace {

using matchtest::MatchHarness;

struct SoundTest : ::testing::Test {
  MatchHarness run;
  CSoundMgr sets;
};

TEST_F(SoundTest, TheNineSets) {
  const std::string dir = "data\\sfx\\football\\";
  struct Set {
    const char* name;
    const char* prefix;
    size_t count;
  } expected[] = {
      // clang-format off
      {"catch", "catch_", 4}, {"head_impact", "head_impact_", 4}, {"goal", "goal", 3},
      {"ingame", "ingame_", 6}, {"kick", "kick_", 5}, {"impact", "impact_", 2},
      {"pub", "impactpub_", 1}, {"whistle", "whistle", 1}, {"uuu", "uuu", 1},
      // clang-format on
  };
  // Counted before the loop, because operator[] on the map would add an entry for a missing name.
  EXPECT_EQ(CSoundMgr::m_sounds.size(), 9u);
  for (const Set& s : expected) {
    const auto& files = CSoundMgr::m_sounds[s.name];
    // Stops the test on a wrong count, so that the loop below can't index past the end of the
    // list.
    ASSERT_EQ(files.size(), s.count) << s.name;
    for (size_t i = 0; i < s.count; ++i) EXPECT_EQ(files[i], dir + s.prefix + std::to_string(i + 1) + ".ogg") << s.name;
  }
  EXPECT_EQ(CSoundMgr::m_sounds["kick"][2], "data\\sfx\\football\\kick_3.ogg");
  EXPECT_EQ(CSoundMgr::m_sounds["whistle"][0], "data\\sfx\\football\\whistle1.ogg");
  EXPECT_EQ(CSoundMgr::m_lastsound, 0u);
}

TEST_F(SoundTest, ASecondLoadReplacesTheLists) {
  CSoundMgr::LoadSoundSet("kick", "x", 2);
  EXPECT_EQ(CSoundMgr::m_sounds["kick"], (std::vector<std::string>{"x1.ogg", "x2.ogg"}));
  CSoundMgr again;
  EXPECT_EQ(CSoundMgr::m_sounds["kick"].size(), 5u);
}

TEST_F(SoundTest, AHeaderIsSilentWithinFiveTicksOfAnySound) {
  CWindowHandler::m_ticks = 100;
  CSoundMgr::PlayRandomSound("kick");
  EXPECT_EQ(CSoundMgr::m_lastsound, 100u);
  // With the kick at tick 100 the gaps are 0, 1 and 5, all too short. A skipped header leaves
  // m_lastsound alone.
  for (int t : {100, 101, 105}) {
    CWindowHandler::m_ticks = t;
    CSoundMgr::PlayRandomSound("head_impact");
  }
  EXPECT_EQ(CSoundMgr::m_lastsound, 100u);
  EXPECT_TRUE(run.SoundsOf("head_impact").empty());
  // Every other set plays however close together.
  CSoundMgr::PlayRandomSound("pub");
  CSoundMgr::PlayRandomSound("pub");
  EXPECT_EQ(run.SoundsOf("pub").size(), 2u);
  EXPECT_EQ(CSoundMgr::m_lastsound, 105u);
  // The pub sounds moved m_lastsound to 105, so 111 is the first tick with a gap of more than
  // five.
  CWindowHandler::m_ticks = 111;
  CSoundMgr::PlayRandomSound("head_impact");
  ASSERT_EQ(run.SoundsOf("head_impact").size(), 1u);
  EXPECT_EQ(run.SoundsOf("head_impact")[0].tick, 111);
  EXPECT_EQ(CSoundMgr::m_lastsound, 111u);
}

TEST_F(SoundTest, EveryPlayDrawsOnceFromTheRandomGenerator) {
  std::srand(42);
  std::vector<int> draws;
  for (int i = 0; i < 12; ++i) draws.push_back(std::rand());
  // The same seed replays the recorded draws: ten kicks and the whistle use draws 0 to 10, which
  // leaves draws[11] for the final check. A draw of 42 would pick 42 % 5 + 1, kick_3.ogg.
  std::srand(42);
  for (int i = 0; i < 10; ++i) CSoundMgr::PlayRandomSound("kick");
  CSoundMgr::PlayRandomSound("whistle");  // one file, still one draw
  CWindowHandler::m_ticks = 0;
  CSoundMgr::m_lastsound = 0;
  CSoundMgr::PlayRandomSound("head_impact");  // skipped: no draw
  CSoundMgr::PlayRandomSound("no such set");  // unknown: no draw
  EXPECT_EQ(std::rand(), draws[11]);
  ASSERT_EQ(run.sounds.size(), 11u);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(run.sounds[i].file, "data\\sfx\\football\\kick_" + std::to_string(draws[i] % 5 + 1) + ".ogg");
  EXPECT_EQ(run.sounds[10].file, "data\\sfx\\football\\whistle1.ogg");
}

TEST_F(SoundTest, AnUnknownSetPlaysNothingAndIsNotCreated) {
  CWindowHandler::m_ticks = 50;
  CSoundMgr::PlayRandomSound("cheer");
  // Looked up with count, since operator[] would itself create the set.
  EXPECT_EQ(CSoundMgr::m_sounds.count("cheer"), 0u);
  EXPECT_EQ(CSoundMgr::m_lastsound, 0u);
  EXPECT_TRUE(run.sounds.empty());
  CSoundMgr::LoadSoundSet("empty", "e", 0);
  CSoundMgr::PlayRandomSound("empty");
  EXPECT_TRUE(run.sounds.empty());
}

}  // namespace
