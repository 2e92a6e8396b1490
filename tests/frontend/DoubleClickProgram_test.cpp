// Double-clicks in the real program, at both window sizes, through real events: a double-click
// whose first click opens a screen under the pointer acts once, on the screen it was begun on;
// on one screen each of its clicks acts, and a click once the double-click time has passed acts
// on the screen now open.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "ProgramOnDisplay.h"
#include "frontend/Settings.h"

namespace {

using e2e::GameOnDisplay;
using e2e::Shot;

// keyconfig.dat with the default keys, or with the single player's Up bound to W as a player set it.
std::string keyFile(bool playersOwn) {
  restoreDefaults();
  if (playersOwn) p1singleplayer[0].key = K_VK_W;
  const auto bytes = encodeKeys();
  restoreDefaults();
  return std::string(bytes.begin(), bytes.end());
}

// The screen the two clicks are made on, reached from the menu by single clicks.
enum Screen { Menu, Options, Keys };

struct DoubleClick {
  const char* name;
  Screen on;
  // Where the two clicks land, in menu points: the options screen tests its pointer's corner,
  // (6, 4) window pixels from the mouse; the key screen tests the mouse itself.
  float x, y;
  bool pointer;
  bool aSecondApart;  // else a double-click: two taps 120 ms apart
  bool (*after)(const Shot&);
  bool keysRestored;  // the file written at the end holds the default keys, else the player's
  char halfMinutes;   // as options.raw keeps it at the end (3 at the start)
};

// The menu's "Options" bar over the difficulty row; the "Keys configuration" row over "Restore
// defaults"; the key screen's "Back" over the options screen's; the half length's row (3, 5, 7).
const DoubleClick kCases[] = {
    {"OnOptionsLeavesTheDifficulty", Menu, 420, 390, true, false, e2e::optionsShown, false, 3},
    {"OnKeysConfigurationLeavesThePlayersKeys", Options, 300, 420, true, false, e2e::keysShown, false, 3},
    {"OnTheKeyScreensBackLeavesTheOptionsOnScreen", Keys, 600, 450, false, false, e2e::optionsShown, false, 3},
    {"OnRestoreDefaultsASecondAfterTheKeyScreenOpenedRestoresThem", Options, 300, 420, true, true, e2e::keysShown, true,
     3},
    {"OnTheHalfLengthRowStepsItTwice", Options, 440, 340, true, false, e2e::optionsShown, false, 7},
};

class DoubleClickProgram : public ::testing::TestWithParam<std::tuple<bool, DoubleClick>> {
 protected:
  bool is640() const { return std::get<0>(GetParam()); }
  const DoubleClick& c() const { return std::get<1>(GetParam()); }
  float k() const { return is640() ? 1.0f : 1.25f; }
  int mouseX(float x, bool pointer) const { return int(x * k()) + (pointer ? 6 : 0); }
  int mouseY(float y, bool pointer) const { return int(y * k()) + (pointer ? 4 : 0); }
  // A tap at a menu point, then `seen` awaited.
  bool tap(float x, float y, bool pointer, const e2e::Seen& seen) {
    return run.tapUntil(mouseX(x, pointer), mouseY(y, pointer), seen);
  }
  bool twoClicks() {
    if (!run.pointAt(mouseX(c().x, c().pointer), mouseY(c().y, c().pointer))) return false;
    if (!c().aSecondApart) return run.display.run("xdotool click --repeat 2 --delay 120 1");
    if (!run.display.run("xdotool click 1") || !run.framesPass()) return false;
    // Longer than the platform's double-click time (half a second): the next press is a click of its own.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    return run.display.run("xdotool click 1");
  }

  GameOnDisplay run;
};

TEST_P(DoubleClickProgram, ADoubleClick) {
  if (!e2e::haveDisplayTools()) GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick";
  run.config.write("plonder-soccer/keyconfig.dat", keyFile(true));
  ASSERT_TRUE(run.start(e2e::windowedOptions(is640()))) << run.output();
  ASSERT_TRUE(run.waitFor(e2e::menuReady)) << "no menu; " << run.output();
  if (c().on != Menu) {
    ASSERT_TRUE(tap(470, 390, true, e2e::optionsShown)) << "no options screen; " << run.output();
  }
  if (c().on == Keys) {
    // Far enough from "Options" (more than SDL's 32 pixels) to be a click of its own.
    ASSERT_TRUE(tap(420, 405, true, e2e::keysShown)) << "no key screen; " << run.output();
  }

  ASSERT_TRUE(twoClicks()) << run.output();
  ASSERT_TRUE(run.waitFor(c().after)) << run.output();
  // Both clicks read, and the frames after them drawn: the screen is still there.
  ASSERT_TRUE(run.framesPass(4)) << run.output();
  ASSERT_TRUE(c().after(run.shot)) << "the screen did not stay";

  // Out through each "Back", clear of the double-click's place, and Quit.
  if (c().after == e2e::keysShown) {
    ASSERT_TRUE(tap(630, 450, false, e2e::optionsShown)) << "key screen's Back; " << run.output();
  }
  ASSERT_TRUE(tap(520, 446, true, e2e::menuReady)) << "options' Back; " << run.output();
  ASSERT_TRUE(run.quitFromMenu()) << run.output();
  ASSERT_TRUE(WIFEXITED(run.game.status)) << run.output();
  EXPECT_EQ(WEXITSTATUS(run.game.status), 0) << run.output();

  EXPECT_EQ(run.settingsFile("keyconfig.dat"), keyFile(!c().keysRestored))
      << (c().keysRestored ? "the defaults were not restored" : "the player's keys were lost");
  // Nothing else changed: the difficulty still easy.
  EXPECT_EQ(run.settingsFile("options.raw"), e2e::windowedOptions(is640(), c().halfMinutes));
}

INSTANTIATE_TEST_SUITE_P(BothSizes, DoubleClickProgram,
                         ::testing::Combine(::testing::Values(true, false), ::testing::ValuesIn(kCases)),
                         [](const ::testing::TestParamInfo<std::tuple<bool, DoubleClick>>& i) {
                           return std::string(std::get<1>(i.param).name) +
                                  (std::get<0>(i.param) ? "At640x480" : "At800x600");
                         });

// The computer's flags slide in from the right under the match bars as the country screen opens:
// the later clicks of a double-click (or more) on "1 Player arcade" must not choose its country.
class DoubleClickOnAMatchBar : public ::testing::TestWithParam<bool> {
 protected:
  float k() const { return GetParam() ? 1.0f : 1.25f; }
  // The computer's grid once it has stopped: two shots in a row show it alike, the pointer
  // moved out of it to the foot of the screen.
  bool gridAtRest() {
    if (!run.pointAt(int(320 * k()), int(460 * k()))) return false;
    Shot last;
    return run.waitFor([&last](const Shot& s) {
      const bool still = last.w == s.w && s.differenceIn(last, kGridLeft, kGridTop, kGridRight, kGridBottom) < 0.5;
      last = s;
      return e2e::countryShown(s) && still;
    });
  }
  // The largest change of one of its sixteen flags (lit when chosen, dimmed otherwise).
  static double flagChange(const Shot& a, const Shot& b) {
    double most = 0;
    for (int i = 0; i < 16; ++i) {
      const int x = kGridLeft + 40 * (i % 2), y = kGridTop + 40 * (i / 2);
      most = std::max(most, a.differenceIn(b, x, y, x + 35, y + 35));
    }
    return most;
  }
  static constexpr int kGridLeft = 530, kGridTop = 100, kGridRight = 605, kGridBottom = 415;

  GameOnDisplay run;
};

TEST_P(DoubleClickOnAMatchBar, LeavesTheComputersCountryAsItWas) {
  if (!e2e::haveDisplayTools()) GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick";
  ASSERT_TRUE(run.start(e2e::windowedOptions(GetParam()))) << run.output();
  ASSERT_TRUE(run.waitFor(e2e::menuReady)) << "no menu; " << run.output();
  // The countries as they stand, seen once; Esc back to the menu.
  ASSERT_TRUE(run.tapUntil(int(470 * k()) + 6, int(289 * k()) + 4, e2e::countryShown)) << run.output();
  ASSERT_TRUE(gridAtRest()) << run.output();
  const Shot before = run.shot;
  ASSERT_TRUE(run.keyUntil("Escape", e2e::menuReady)) << run.output();

  // Five clicks of one count on the bar where the computer's flags pass under it, 50 ms apart:
  // the flags are under the pointer at one of them or more, however fast the frames.
  ASSERT_TRUE(run.pointAt(int(600 * k()) + 6, int(285 * k()) + 4));
  ASSERT_TRUE(run.display.run("xdotool click --repeat 5 --delay 50 1"));
  ASSERT_TRUE(run.waitFor(e2e::countryShown)) << run.output();
  ASSERT_TRUE(gridAtRest()) << run.output();
  EXPECT_LT(flagChange(before, run.shot), 8) << "the computer's country changed";
}

INSTANTIATE_TEST_SUITE_P(BothSizes, DoubleClickOnAMatchBar, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "At640x480" : "At800x600"; });

}  // namespace
