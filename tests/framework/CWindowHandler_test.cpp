/*
 * Checks the window handler's static services: launch parameters, debugging lines, volumes, full
 * screen and the set-up and clean-up around a run. Most of the state is static and outlives a
 * test, so each test sets what it depends on, and several put values back at the end. A handler
 * object marks one run: its constructor resets the state and creates the shared pictures, and its
 * destructor takes them away.
 */
#include "framework/CWindowHandler.h"

#include <gtest/gtest.h>

#include <climits>

#include "FakeWindow.h"
#include "framework/CBBShared.h"

using testsupport::FakeWindow;

namespace {

TEST(LaunchParameters, Table) {
  // The rows run in order on one table, and values from earlier rows stay until a later row
  // replaces them. A name that isn't stored reads as -1. Numbers too large for an int are held at
  // its limits.
  struct Call {
    const char* args;
    std::vector<std::pair<std::string, int>> expect;
  } calls[] = {
      {"/players=2 /worldcup=0", {{"players", 2}, {"worldcup", 0}, {"other", -1}}},
      {"/players=-1 /worldcup=1", {{"players", -1}, {"worldcup", 1}}},
      {"/players=1 /worldcup=0", {{"players", 1}, {"worldcup", 0}}},  // replaces the cup's values
      {"12abc/x=3", {{"", 12}, {"x", 3}}},                            // text before the first slash
      {"/flag /y=4", {{"flag", -1}, {"flag ", -1}, {"y", 4}}},        // a name without '=' is not stored
      {"/z= 7x /w=", {{"z", 7}, {"w", -1}}},
      {"/big=99999999999 /small=-99999999999", {{"big", INT_MAX}, {"small", INT_MIN}}},
  };
  CWindowHandler::m_argstable.clear();
  for (const Call& c : calls) {
    CWindowHandler::ProcessParameters(c.args);
    for (const auto& [name, value] : c.expect)
      EXPECT_EQ(CWindowHandler::GetValueParameter(name), value) << c.args << ": " << name;
  }
  // Null leaves the table as it is, so "players" still has the 1 from the third row.
  CWindowHandler::ProcessParameters(nullptr);
  EXPECT_EQ(CWindowHandler::GetValueParameter("players"), 1);
}

TEST(DebugText, KeepsTheLastLinesInOrderWithinItsArray) {
  CWindowHandler::InitDebugger(nullptr, 20);
  for (int i = 1; i <= 25; ++i) CWindowHandler::DebugShowString(("line " + std::to_string(i)).c_str());
  ASSERT_EQ(CWindowHandler::m_debuglines, 20);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(CWindowHandler::m_debugtext[i], "line " + std::to_string(i + 6));

  // More lines than the array holds are held at its size.
  CWindowHandler::InitDebugger(nullptr, 500);
  EXPECT_EQ(CWindowHandler::m_debugmaxlines, 79);
  for (int i = 1; i <= 100; ++i) CWindowHandler::DebugShowString(std::to_string(i).c_str());
  EXPECT_EQ(CWindowHandler::m_debuglines, 79);
  EXPECT_EQ(CWindowHandler::m_debugtext[78], "100");
  // 79 lines ending at 100 begin at 100 - 78 = 22.
  EXPECT_EQ(CWindowHandler::m_debugtext[0], "22");

  // A negative limit keeps no lines.
  CWindowHandler::InitDebugger(nullptr, -3);
  CWindowHandler::DebugShowString(nullptr);
  EXPECT_EQ(CWindowHandler::m_debuglines, 0);
  CWindowHandler::InitDebugger(nullptr, 0);
}

TEST(RunServices, VolumesAreClampedAndFullScreenTogglesOnChange) {
  CWindowHandler::SetSoundVolume(-0.5f);
  EXPECT_EQ(CWindowHandler::m_soundvolume, 0);
  CWindowHandler::SetSoundVolume(2);
  EXPECT_EQ(CWindowHandler::m_soundvolume, 1);
  CWindowHandler::SetSoundVolume(0.5f);
  EXPECT_EQ(CWindowHandler::m_soundvolume, 0.5f);
  CWindowHandler::SetMusicVolume(7);
  EXPECT_EQ(CWindowHandler::m_musicvolume, 1);
  CWindowHandler::SetMusicVolume(-1);
  EXPECT_EQ(CWindowHandler::m_musicvolume, 0);
  CWindowHandler::SetSoundVolume(1);
  CWindowHandler::SetMusicVolume(0.75f);

  FakeWindow window;
  CWindowHandler::m_screen = &window;
  CWindowHandler::m_fullscreen = false;
  CWindowHandler::SetFullScreen(false);
  CWindowHandler::SetFullScreen(true);
  CWindowHandler::SetFullScreen(true);
  CWindowHandler::SetFullScreen(false);
  // Only a call that changes the mode reaches the window, so four calls make two toggles.
  EXPECT_EQ(window.fullScreenToggles, (std::vector<bool>{true, false}));

  CWindowHandler::ClearScreen();
  ASSERT_EQ(window.views.size(), 1u);
  EXPECT_EQ(window.views[0].zoom, 1);
  EXPECT_TRUE(window.views[0].clear);
  CWindowHandler::m_screen = nullptr;
}

TEST(RunServices, TheHandlerBoundsTheRunsPictures) {
  // Values left over from an earlier run, which the constructor must reset.
  CWindowHandler::m_zoom = 3;
  CWindowHandler::m_debuglines = 5;
  {
    CWindowHandler handler;
    ASSERT_NE(CWindowHandler::m_bbshared, nullptr);
    EXPECT_EQ(CWindowHandler::m_zoom, 1);
    EXPECT_EQ(CWindowHandler::m_debuglines, 0);
    // An entry without a picture, which the destructor has to cope with when the block ends.
    CWindowHandler::m_bbshared->AddBlitbuf("x", nullptr);
  }
  EXPECT_EQ(CWindowHandler::m_bbshared, nullptr);
}

}  // namespace
