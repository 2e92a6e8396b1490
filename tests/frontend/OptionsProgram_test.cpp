// The options and key screens in the real program, at both window sizes: every click lands
// where the screen shows its target, every step waits on what the window shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "ProgramOnDisplay.h"

namespace {

using e2e::GameOnDisplay;
using e2e::keysShown;
using e2e::optionsShown;
using e2e::Shot;

struct Area {
  int x1, y1, x2, y2;
};

class OptionsProgram : public ::testing::TestWithParam<bool> {
 protected:
  bool is640() const { return GetParam(); }
  float scale() const { return is640() ? 1.0f : 1.25f; }
  // The window pixel that shows menu point (x, y).
  int atX(float x) const { return int(x * scale()); }
  int atY(float y) const { return int(y * scale()); }
  // The window pixel where the mouse puts the menu and the options screen's pointer (its
  // picture's corner, (6, 4) from the mouse) on menu point (x, y).
  int pointerX(float x) const { return atX(x) + 6; }
  int pointerY(float y) const { return atY(y) + 4; }
  // Pressed with the pointer on menu point (x, y), held until the screen shows `seen`.
  bool clickPointer(float x, float y, const e2e::Seen& seen) { return run.clickUntil(pointerX(x), pointerY(y), seen); }
  // Pressed at menu point (x, y), held until `area` shows something else than it did before.
  bool clickChanges(float x, float y, bool pointer, const Area& a) {
    const Shot ref = run.shot;
    auto changed = [ref, a](const Shot& s) { return s.differenceIn(ref, a.x1, a.y1, a.x2, a.y2) > 4; };
    return pointer ? run.clickUntil(pointerX(x), pointerY(y), changed) : run.clickUntil(atX(x), atY(y), changed);
  }
  std::string options() const {
    // Windowed, volume level 15, halves of 3 minutes, easy, at this test's size.
    std::string o("\x00\x00\x70\x41\x01\x00\x00\x00\x03\x00\x00\x00\x00\x00\x00\x00", 16);
    o[5] = is640() ? 1 : 0;
    return o;
  }

  GameOnDisplay run;
};

TEST_P(OptionsProgram, EveryOptionAndAKeyChangedFromTheMenuAreKept) {
  if (!e2e::haveDisplayTools()) GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick";
  ASSERT_TRUE(run.start(options())) << run.output();
  auto ready = [this](const Shot& s) { return s.sized(is640()) && e2e::menuReady(s); };
  ASSERT_TRUE(run.waitFor(ready)) << "no menu; " << run.output();
  ASSERT_TRUE(clickPointer(470, 390, optionsShown)) << "no options screen; " << run.output();

  // Each row clicked at its right end, clear of the texts; the squares and the texts (of the
  // half length its digit) change.
  ASSERT_TRUE(clickChanges(272, 220, true, {320, 212, 420, 236})) << "volume; " << run.output();
  ASSERT_TRUE(clickChanges(440, 300, true, {240, 288, 420, 314})) << "screen size; " << run.output();
  ASSERT_TRUE(clickChanges(440, 340, true, {405, 330, 428, 354})) << "half length; " << run.output();
  ASSERT_TRUE(clickChanges(440, 380, true, {240, 368, 420, 394})) << "difficulty; " << run.output();

  // The key screen: the single player's "Up:" box, clicked at its right end, waits for a key;
  // W binds it; "Back" saves. The key row, the key and "Back" act when released: each is held
  // until a frame of the game has read it.
  ASSERT_TRUE(run.clickAcrossFrames(pointerX(440), pointerY(420))) << "key row; " << run.output();
  ASSERT_TRUE(run.waitFor(keysShown)) << "no key screen; " << run.output();
  ASSERT_TRUE(clickChanges(265, 169, false, {130, 154, 250, 184})) << "no waiting box; " << run.output();
  ASSERT_TRUE(run.keyAcrossFrames("w")) << run.output();
  ASSERT_TRUE(run.clickAcrossFrames(atX(600), atY(450))) << "key Back; " << run.output();
  ASSERT_TRUE(run.waitFor(optionsShown)) << "no options screen after the key screen; " << run.output();
  ASSERT_TRUE(clickPointer(560, 446, ready)) << "options Back; " << run.output();
  ASSERT_TRUE(run.quitFromMenu()) << run.output();
  ASSERT_TRUE(WIFEXITED(run.game.status)) << run.output();
  EXPECT_EQ(WEXITSTATUS(run.game.status), 0) << run.output();

  const std::string saved = run.settingsFile("options.raw");
  ASSERT_EQ(saved.size(), 16u);
  float volume;
  std::memcpy(&volume, saved.data(), 4);
  EXPECT_EQ(volume, 4.0f);
  EXPECT_EQ(saved[4], 1);                // still windowed
  EXPECT_EQ(saved[5], is640() ? 0 : 1);  // the other size, from the next start
  EXPECT_EQ(saved[8], 5);                // halves of 5 minutes
  EXPECT_EQ(saved[12], 1);               // normal
  const std::string keys = run.settingsFile("keyconfig.dat");
  ASSERT_EQ(keys.size(), 72u);
  EXPECT_EQ(keys.substr(0, 4), std::string("\x2f\x00\x00\x00", 4));  // the single player's up: W
  EXPECT_EQ(keys.substr(4, 4), std::string("\x2c\x00\x00\x00", 4));  // player 1's up stays T

  // The next start opens at the size chosen.
  GameOnDisplay next;
  ASSERT_TRUE(next.start(saved)) << next.output();
  EXPECT_TRUE(next.waitFor([this](const Shot& s) { return s.sized(!is640()) && e2e::menuReady(s); }))
      << "not at the other size; " << next.output();
}

INSTANTIATE_TEST_SUITE_P(BothSizes, OptionsProgram, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "At640x480" : "At800x600"; });

}  // namespace
