// The real program, started as a player would start it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ProgramOnDisplay.h"
#include "TestSupport.h"
#include "core/Tar.h"
#include "platform/Paths.h"

namespace {

using e2e::baseEnvironment;
using e2e::Child;
using e2e::GameOnDisplay;
using e2e::gamePath;
using e2e::menuReady;
using e2e::Shot;

// Without a display that shows a window the game says so and ends; it never runs on unseen on
// one of SDL's display-less drivers.
TEST(Program, NoWindowMeansAMessageAndAnErrorExit) {
  struct Case {
    std::vector<std::string> env;
    const char* why;
  } cases[] = {
      {{"SDL_VIDEODRIVER=x11"}, ""},  // the user's choice of driver is kept
      {{}, "no display"},
      {{"DISPLAY=:9876"}, "no display"},  // a server that is not there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.env.empty() ? "nothing set" : c.env[0]);
    testsupport::TempDir config;
    testsupport::TempDir work;
    std::vector<std::string> env = baseEnvironment(config.path());
    env.insert(env.end(), c.env.begin(), c.env.end());
    Child game;
    const std::string log = work.file("log.txt");
    ASSERT_TRUE(game.start({gamePath()}, env, plat::executableFolder(), log));
    ASSERT_TRUE(game.wait(20));
    ASSERT_TRUE(WIFEXITED(game.status));
    EXPECT_EQ(WEXITSTATUS(game.status), 1);
    const std::string said = testsupport::readFile(log);
    EXPECT_NE(said.find("could not open its window"), std::string::npos) << said;
    EXPECT_NE(said.find(c.why), std::string::npos) << said;
    struct stat st {};
    EXPECT_NE(stat((config.path() + "/plonder-soccer/options.raw").c_str(), &st), 0);
  }
}

// The game and its data copied into a folder of its own, for runs on damaged data.
bool copyGame(const std::string& folder) {
  const std::string from = plat::executableFolder();
  const std::string cmd = "mkdir -p '" + folder + "' && cp '" + from + "/plonder-soccer' '" + folder + "/' && cp -r '" +
                          from + "/data' '" + folder + "/'";
  return std::system(cmd.c_str()) == 0;
}

TEST(Program, DamagedDataMeansOneMessageAndAnErrorExit) {
  struct Case {
    const char* what;
    std::function<bool(const std::string& archive)> damage;
  } cases[] = {
      {"cut at 700 bytes", [](const std::string& a) { return truncate(a.c_str(), 700) == 0; }},
      {"missing", [](const std::string& a) { return unlink(a.c_str()) == 0; }},
      {"without the menu's pictures",
       [](const std::string& a) {
         ag::TarWriter tar;
         if (!tar.add("data/flags.txt", ag::textBytes("1,Nowhere,1,1,1,1,1\n"))) return false;
         const ag::Bytes body = tar.finish();
         std::ofstream(a, std::ios::binary)
             .write(reinterpret_cast<const char*>(body.data()), std::streamsize(body.size()));
         return true;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir config, work;
    const std::string folder = work.file("game");
    ASSERT_TRUE(copyGame(folder));
    const std::string archive = folder + "/data/soccer.dat";
    ASSERT_TRUE(c.damage(archive));
    Child game;
    const std::string log = work.file("log.txt");
    ASSERT_TRUE(game.start({folder + "/plonder-soccer"}, baseEnvironment(config.path()), folder, log));
    ASSERT_TRUE(game.wait(20));
    ASSERT_TRUE(WIFEXITED(game.status));
    EXPECT_EQ(WEXITSTATUS(game.status), 1);
    const std::string said = testsupport::readFile(log);
    EXPECT_NE(said.find("damaged or missing"), std::string::npos) << said;
    EXPECT_NE(said.find(archive), std::string::npos) << said;
    EXPECT_NE(said.find("make run"), std::string::npos) << said;
  }
}

// The country screen: the menu behind it greyed, the Start button up.
bool countryShown(const Shot& s) {
  if (!s.sized(true)) return false;
  const unsigned char* centre = s.at(320, 240);
  return centre[1] < centre[0] + 30 && s.barAt(560, 456) && s.barAt(600, 456);
}
bool pitchShown(const Shot& s) { return s.sized(true) && s.lawn(480) > 0.8; }

TEST(Program, StartsIntoTheMenuVisitsTheCountryChoiceAndQuits) {
  if (!e2e::haveDisplayTools()) GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick";
  GameOnDisplay run;
  // Windowed 640x480, volume level 15, halves of 5 minutes, normal difficulty.
  const std::string options("\x00\x00\x70\x41\x01\x01\x00\x00\x05\x00\x00\x00\x01\x00\x00\x00", 16);
  ASSERT_TRUE(run.start(options)) << run.output();

  ASSERT_TRUE(run.waitFor(menuReady)) << "no menu; " << run.output();
  ASSERT_TRUE(run.clickUntil(470, 289, countryShown)) << "no country screen; " << run.output();
  // Where "Quit" stood, the country screen has nothing: the game goes on, and the Escape
  // after it (taken after the click) leads back to the menu.
  ASSERT_TRUE(run.clickAcrossFrames(470, 429)) << "the click on nothing; " << run.output();
  ASSERT_TRUE(run.keyUntil("Escape", menuReady)) << "no menu again; " << run.output();
  ASSERT_TRUE(run.quitFromMenu()) << run.output();
  ASSERT_TRUE(WIFEXITED(run.game.status)) << run.output();
  EXPECT_EQ(WEXITSTATUS(run.game.status), 0) << run.output();
  EXPECT_EQ(run.settingsFile("options.raw"), options);
}

TEST(Program, PlaysAMatchFromTheMenuAndComesBackWithEsc) {
  if (!e2e::haveDisplayTools()) GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick";
  GameOnDisplay run;
  // Windowed 640x480, volume level 15, halves of 3 minutes, easy.
  ASSERT_TRUE(run.start(std::string("\x00\x00\x70\x41\x01\x01\x00\x00\x03\x00\x00\x00\x00\x00\x00\x00", 16)))
      << run.output();

  // "1 Player arcade", then "Start" on the country screen; the fade, the loading bar, then the
  // pitch around the centre spot: lawn with the lines and the ball over it.
  ASSERT_TRUE(run.waitFor(menuReady)) << "no menu; " << run.output();
  ASSERT_TRUE(run.clickUntil(470, 289, countryShown)) << "no country screen; " << run.output();
  ASSERT_TRUE(run.clickUntil(560, 456, pitchShown)) << "no pitch (lawn " << run.shot.lawn(480) << "); " << run.output();
  double green, white;
  run.shot.shares(480, green, white);
  EXPECT_GT(white, 0.005) << "no markings";

  // The match runs with the keys held: the walk-in, the kick-off and the human's run move the
  // picture on from the first frame of the pitch.
  const std::vector<unsigned char> first = run.shot.rgb;
  auto movedOn = [&](const Shot& shot) {
    if (shot.rgb.size() != first.size()) return false;
    size_t differ = 0;
    for (size_t i = 0; i < first.size(); i += 3) differ += std::abs(int(shot.rgb[i + 1]) - int(first[i + 1])) > 40;
    return differ > first.size() / 3 / 50;
  };
  ASSERT_TRUE(run.holdUntil("keydown Up keydown Left", "keyup Up keyup Left", movedOn))
      << "the match stands still; " << run.output();
  EXPECT_GT(run.shot.lawn(480), 0.5) << "no pitch while playing";

  ASSERT_TRUE(run.keyUntil("Escape", menuReady)) << "no menu again; " << run.output();
  ASSERT_TRUE(run.quitFromMenu()) << run.output();
  ASSERT_TRUE(WIFEXITED(run.game.status)) << run.output();
  EXPECT_EQ(WEXITSTATUS(run.game.status), 0) << run.output();
}

// Installed below a path far longer than the 260 bytes of the original platform, the game
// still finds all its data: the menu comes up with its pictures and its text.
TEST(Program, FindsItsDataBelowAVeryLongPath) {
  if (!e2e::haveDisplayTools()) GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick";
  testsupport::TempDir base;
  std::string folder = base.path();
  for (char c : std::string("abcd")) folder += "/" + std::string(100, c);
  ASSERT_GT(folder.size(), 400u);
  ASSERT_TRUE(copyGame(folder));
  GameOnDisplay run;
  ASSERT_TRUE(run.start(std::string("\x00\x00\x70\x41\x01\x01\x00\x00\x03\x00\x00\x00\x00\x00\x00\x00", 16),
                        folder + "/plonder-soccer"))
      << run.output();
  ASSERT_TRUE(run.waitFor(menuReady)) << "no menu; " << run.output();
  // The labels are drawn on the bars: dark text on the first one.
  int dark = 0;
  for (int x = 395; x < 560; ++x)
    for (int y = 275; y < 298; ++y) dark += run.shot.at(x, y)[0] < 60;
  EXPECT_GT(dark, 100) << "no label on the first bar";
  ASSERT_TRUE(run.quitFromMenu()) << run.output();
  EXPECT_TRUE(WIFEXITED(run.game.status) && WEXITSTATUS(run.game.status) == 0) << run.output();
}

}  // namespace
