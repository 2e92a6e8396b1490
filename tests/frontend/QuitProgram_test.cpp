// Quitting the real program: the player's own keys in a match never quit it, while Ctrl+Q does
// in the menu. Every step waits on what the window shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ProgramOnDisplay.h"

namespace {

using e2e::GameOnDisplay;
using e2e::Shot;

// Windowed at 640x480, volume level 15, halves of 3 minutes, easy.
const std::string kOptions640("\x00\x00\x70\x41\x01\x01\x00\x00\x03\x00\x00\x00\x00\x00\x00\x00", 16);

// keyconfig.dat with the default keys, row by row and table by table, and some changed.
struct KeyFile {
  int32_t keys[18] = {1, 44, 1, 2, 31, 2, 0, 30, 0, 3, 32, 3, 48, 48, 75, 50, 50, 86};
  void set(int row, int table, int32_t key) { keys[row * 3 + table] = key; }
  std::string bytes() const { return std::string(reinterpret_cast<const char*>(keys), sizeof keys); }
};

// The country screen: the menu behind it greyed, the Start button up.
bool countryShown(const Shot& s) {
  const unsigned char* centre = s.menu(320, 240);
  return centre[1] < centre[0] + 30 && s.barAt(560, 456) && s.barAt(600, 456) && !e2e::menuReady(s);
}
bool pitchShown(const Shot& s) { return s.lawn(s.h) > 0.8; }

// Up on Q and shoot on the left Ctrl: holding both in a match plays on, and Esc leaves it for
// the menu, where Ctrl+Q quits.
TEST(QuitProgram, ThePlayersOwnKeysNeverQuitTheMatchAndCtrlQQuitsTheMenu) {
  if (!e2e::haveDisplayTools()) GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick";
  GameOnDisplay run;
  KeyFile keys;
  keys.set(0, 0, 41);  // up: Q
  keys.set(4, 0, 9);   // shoot: left Ctrl
  run.config.write("plonder-soccer/keyconfig.dat", keys.bytes());
  ASSERT_TRUE(run.start(kOptions640)) << run.output();
  ASSERT_TRUE(run.waitFor(e2e::menuReady)) << "no menu; " << run.output();
  ASSERT_TRUE(run.clickUntil(470 + 6, 289 + 4, e2e::menuReady, countryShown)) << "no country screen; " << run.output();
  ASSERT_TRUE(run.clickUntil(560, 456, countryShown, pitchShown)) << "no pitch; " << run.output();
  // Both keys held a while, then Esc: the match takes the keys' events before the Esc.
  ASSERT_TRUE(run.display.run("xdotool keydown Control_L keydown q sleep 1 keyup q keyup Control_L"));
  ASSERT_TRUE(run.keyUntil("Escape", pitchShown, e2e::menuReady))
      << "no menu after the player's keys and Esc; " << run.output();
  ASSERT_TRUE(run.display.run("xdotool keydown Control_L keydown q sleep 0.15 keyup q keyup Control_L"));
  ASSERT_TRUE(run.game.wait(60)) << "Ctrl+Q in the menu did not quit; " << run.output();
  ASSERT_TRUE(WIFEXITED(run.game.status)) << run.output();
  EXPECT_EQ(WEXITSTATUS(run.game.status), 0) << run.output();
}

}  // namespace
