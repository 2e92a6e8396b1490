// The drawn pointer in the real program follows the mouse moved with no button held, by motion
// that no raw device event announces (xdotool's, as remote desktops and on-screen pointer tools
// make it), and stays with a still mouse when the window changes under it (the options screen's
// switch between a window and the full screen), at both window sizes.
#include <gtest/gtest.h>

#include <string>

#include "ProgramOnDisplay.h"

namespace {

using e2e::GameOnDisplay;
using e2e::Shot;

// The menu's arrow with its tip at window pixel (x, y), drawn in frame pixels that the window
// shows k times as large: its cream body fills the box below and right of the tip, where the
// lawn or the panel under it is green or navy.
bool arrowAt(const Shot& s, int x, int y, float k = 1) {
  int cream = 0, n = 0;
  for (int dy = int(6 * k); dy < int(14 * k); ++dy)
    for (int dx = int(3 * k); dx < int(7 * k); ++dx, ++n) {
      if (x + dx < 0 || y + dy < 0 || x + dx >= s.w || y + dy >= s.h) continue;
      const unsigned char* p = s.at(x + dx, y + dy);
      cream += p[0] > 230 && p[1] > 200 && p[2] > 100 && p[2] + 15 < p[0];
    }
  return cream * 4 >= n * 3;
}

// The game started windowed at 640x480 or 800x600 (volume level 15, halves of 3 minutes, easy),
// its main menu shown.
bool startAtTheMenu(GameOnDisplay& run, bool is640) {
  std::string options("\x00\x00\x70\x41\x01\x01\x00\x00\x03\x00\x00\x00\x00\x00\x00\x00", 16);
  options[5] = is640 ? 1 : 0;
  return run.start(options) && run.waitFor(e2e::menuReady);
}

class PointerProgram : public ::testing::TestWithParam<bool> {};

TEST_P(PointerProgram, TheDrawnPointerFollowsTheMouseWithNoButtonHeld) {
  if (!e2e::haveDisplayTools()) GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick";
  const bool is640 = GetParam();
  GameOnDisplay run;
  ASSERT_TRUE(startAtTheMenu(run, is640)) << run.output();
  // Three places on the lawn, clear of its lines, in menu points.
  const int places[3][2] = {{60, 262}, {120, 440}, {300, 268}};
  for (const auto& p : places) {
    const int x = int(float(p[0]) * run.shot.scale()), y = int(float(p[1]) * run.shot.scale());
    ASSERT_TRUE(run.pointAt(x, y));
    EXPECT_TRUE(run.waitFor([&](const Shot& s) { return arrowAt(s, x, y); }, 20))
        << "no pointer at window pixel " << x << ", " << y << "; " << run.output();
  }
  ASSERT_TRUE(run.quitFromMenu()) << run.output();
  EXPECT_TRUE(WIFEXITED(run.game.status) && WEXITSTATUS(run.game.status) == 0) << run.output();
}

// The window mode switched on the options screen by pressing the button with the mouse kept
// still on its row: the window goes full screen and back. After each switch the pointer is drawn
// where the mouse is over the window as it is now, and the next press at that same spot of the
// screen lands on the row drawn there and switches back.
TEST_P(PointerProgram, ThePointerStaysWithTheStillMouseWhenTheWindowGoesFullScreenAndBack) {
  if (!e2e::haveDisplayTools()) GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick";
  const bool is640 = GetParam();
  GameOnDisplay run;
  ASSERT_TRUE(startAtTheMenu(run, is640)) << run.output();
  const float k = run.shot.scale();
  ASSERT_TRUE(run.clickUntil(int(470 * k) + 6, int(390 * k) + 4, e2e::optionsShown)) << "no options; " << run.output();
  // The mouse on the window-mode row, at a spot of the screen that the row covers both in the
  // window (centred) and in full screen: menu point (300, 264) in the window.
  ASSERT_TRUE(run.pointAt(int(300 * k), int(264 * k)));
  int mouseX = 0, mouseY = 0;
  ASSERT_TRUE(run.display.pointer(mouseX, mouseY));
  const auto windowed = [is640](const Shot& s) { return s.sized(is640) && e2e::optionsShown(s); };
  const auto fullScreen = [](const Shot& s) { return s.fullScreen() && e2e::optionsShown(s); };
  for (const e2e::Seen& switched : {e2e::Seen(fullScreen), e2e::Seen(windowed), e2e::Seen(fullScreen)}) {
    const bool toFullScreen = run.shot.sized(is640);
    const char* to = toFullScreen ? "full screen" : "the window";
    // Pressed where the mouse is, without moving it.
    ASSERT_TRUE(run.holdUntil("mousedown 1", "mouseup 1", switched, true))
        << "the press at the still mouse did not switch to " << to << "; " << run.output();
    int windowX = 0, windowY = 0;
    ASSERT_TRUE(run.windowPlace(windowX, windowY));
    const int x = mouseX - windowX, y = mouseY - windowY;
    const auto pointerThere = [&](const Shot& s) {
      return switched(s) && arrowAt(s, x, y, float(s.w) / (is640 ? 640.0f : 800.0f));
    };
    EXPECT_TRUE(run.waitFor(pointerThere, 20))
        << "after the switch to " << to << " no pointer at window pixel " << x << ", " << y << "; " << run.output();
    const std::string shot = testsupport::shotPath(std::string("pointer-after-switch-") + (is640 ? "640-" : "800-") +
                                                   (toFullScreen ? "full-screen" : "window") + ".png");
    if (!shot.empty()) run.display.run("import -window " + run.window + " '" + shot + "'");
    int nowX = 0, nowY = 0;
    ASSERT_TRUE(run.display.pointer(nowX, nowY));
    ASSERT_TRUE(nowX == mouseX && nowY == mouseY) << "the mouse moved";
  }
  ASSERT_TRUE(kill(run.game.pid, SIGTERM) == 0 && run.game.wait(60)) << run.output();
  EXPECT_TRUE(WIFEXITED(run.game.status) && WEXITSTATUS(run.game.status) == 0) << run.output();
}

// The window moved by another client (as a window manager moves it) under the mouse kept still:
// the pointer is drawn where the mouse is over the window in its new place.
TEST_P(PointerProgram, ThePointerStaysWithTheStillMouseWhenTheWindowMoves) {
  if (!e2e::haveDisplayTools()) GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick";
  GameOnDisplay run;
  ASSERT_TRUE(startAtTheMenu(run, GetParam())) << run.output();
  // On the lawn, clear of its lines, in menu points.
  const int x = int(120 * run.shot.scale()), y = int(440 * run.shot.scale());
  ASSERT_TRUE(run.pointAt(x, y));
  ASSERT_TRUE(run.waitFor([&](const Shot& s) { return arrowAt(s, x, y); }, 20)) << run.output();
  int windowX = 0, windowY = 0;
  ASSERT_TRUE(run.windowPlace(windowX, windowY));
  const int dx = 40, dy = 24;
  ASSERT_TRUE(run.display.run("xdotool windowmove " + run.window + " " + std::to_string(windowX + dx) + " " +
                              std::to_string(windowY + dy)));
  int movedX = 0, movedY = 0;
  ASSERT_TRUE(run.windowPlace(movedX, movedY));
  ASSERT_TRUE(movedX == windowX + dx && movedY == windowY + dy) << "the window did not move";
  EXPECT_TRUE(run.waitFor([&](const Shot& s) { return arrowAt(s, x - dx, y - dy); }, 20))
      << "no pointer at window pixel " << x - dx << ", " << y - dy << " after the move; " << run.output();
  ASSERT_TRUE(run.quitFromMenu()) << run.output();
  EXPECT_TRUE(WIFEXITED(run.game.status) && WEXITSTATUS(run.game.status) == 0) << run.output();
}

INSTANTIATE_TEST_SUITE_P(BothSizes, PointerProgram, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "At640x480" : "At800x600");
                         });

}  // namespace
