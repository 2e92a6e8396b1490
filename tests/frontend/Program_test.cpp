// The real program, started as a player would start it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "core/Tar.h"
#include "platform/Paths.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string gamePath() { return plat::executableFolder() + "/plonder-soccer"; }

bool haveTool(const char* name) {
  const std::string cmd = std::string("command -v ") + name + " >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

// A child process with its own environment; its output goes to a file.
struct Child {
  pid_t pid = -1;
  int status = -1;

  bool start(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& cwd,
             const std::string& output) {
    pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
      if (chdir(cwd.c_str()) != 0) _exit(127);
      if (!output.empty() && !std::freopen(output.c_str(), "w", stdout)) _exit(127);
      if (!output.empty()) dup2(fileno(stdout), 2);
      std::vector<char*> a, e;
      for (const std::string& s : argv) a.push_back(const_cast<char*>(s.c_str()));
      a.push_back(nullptr);
      for (const std::string& s : env) e.push_back(const_cast<char*>(s.c_str()));
      e.push_back(nullptr);
      execve(a[0], a.data(), e.data());
      _exit(127);
    }
    return true;
  }
  // Waits up to `seconds` for the child to end; true when it did.
  bool wait(double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
      if (waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  ~Child() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
    }
  }
};

std::vector<std::string> baseEnvironment(const std::string& config) {
  std::vector<std::string> env = {"XDG_CONFIG_HOME=" + config, "SDL_AUDIODRIVER=dummy"};
  if (const char* home = std::getenv("HOME")) env.push_back(std::string("HOME=") + home);
  if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
  // Sanitizer builds: the child reads the same leak suppressions as the test.
  for (const char* name : {"LSAN_OPTIONS", "ASAN_OPTIONS", "UBSAN_OPTIONS"})
    if (const char* v = std::getenv(name)) env.push_back(std::string(name) + "=" + v);
  return env;
}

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
    struct stat st{};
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
         std::ofstream(a, std::ios::binary).write(reinterpret_cast<const char*>(body.data()), std::streamsize(body.size()));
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

// A private X server for one test, so that its pointer and keyboard are the test's alone.
struct PrivateDisplay {
  std::string name;
  Child server;
  testsupport::TempDir scratch;
  // The server picks a free display number itself and writes it out, so that two tests
  // starting at once never share one. It never resets when its last client leaves (xdotool
  // comes and goes before the game connects).
  bool start() {
    const std::string number = scratch.file("display.txt");
    if (!server.start({"/bin/sh", "-c",
                       "exec /usr/bin/Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>'" + number + "'"},
                      {}, "/", "/dev/null"))
      return false;
    for (int i = 0; i < 200; ++i) {
      const std::string text = testsupport::readFile(number);
      if (!text.empty() && text.back() == '\n') {
        name = ":" + text.substr(0, text.size() - 1);
        return run("xdotool getdisplaygeometry >/dev/null 2>&1");
      }
      if (server.wait(0.05)) return false;
    }
    return false;
  }
  bool run(const std::string& cmd) const { return std::system(("DISPLAY=" + name + " " + cmd).c_str()) == 0; }
};

// A screenshot of the window through ImageMagick, as RGB bytes with rows from the top.
struct Shot {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  bool take(const PrivateDisplay& display, const std::string& window, const std::string& file) {
    w = h = 0;
    if (!display.run("import -window " + window + " -depth 8 ppm:" + file + " 2>/dev/null")) return false;
    std::ifstream f(file, std::ios::binary);
    std::string magic;
    int maxval = 0;
    f >> magic >> w >> h >> maxval;
    f.get();
    if (magic != "P6" || w <= 0 || h <= 0 || maxval != 255) return false;
    rgb.resize(size_t(w) * size_t(h) * 3);
    f.read(reinterpret_cast<char*>(rgb.data()), std::streamsize(rgb.size()));
    return bool(f);
  }
  bool is640() const { return w == 640 && h == 480; }
  const unsigned char* at(int x, int y) const { return &rgb[(size_t(y) * size_t(w) + size_t(x)) * 3]; }
  // The shares of the pixels in rows 0 to rows - 1 that are grass green and that are near white.
  void shares(int rows, double& green, double& white) const {
    int n = 0, g = 0, wh = 0;
    for (int y = 0; y < rows && y < h; y += 2)
      for (int x = 0; x < w; x += 2, ++n) {
        const unsigned char* p = at(x, y);
        g += p[1] > p[0] + 20 && p[1] > p[2] + 20;
        wh += p[0] > 170 && p[1] > 170 && p[2] > 170;
      }
    green = n ? double(g) / n : 0;
    white = n ? double(wh) / n : 0;
  }
  double lawn(int rows) const {
    double green, white;
    shares(rows, green, white);
    return green;
  }
  // A light, greyish bar drawn over the darker lawn or stadium.
  bool barAt(int x, int y) const {
    const unsigned char* p = at(x, y);
    return p[0] > 90 && p[1] > 110 && p[2] > 100;
  }
  // The main menu with its bars in place: the lawn in colour, "Quit" (the last bar to arrive)
  // stopped at its rest, and the first bar beside it.
  bool menuReady() const {
    if (!is640()) return false;
    const unsigned char* centre = at(320, 240);
    return centre[1] > centre[0] + 40 && barAt(450, 430) && barAt(620, 430) && barAt(620, 285);
  }
  // The country screen: the menu behind it greyed, the Start button up.
  bool countryShown() const {
    if (!is640()) return false;
    const unsigned char* centre = at(320, 240);
    return centre[1] < centre[0] + 30 && barAt(560, 456) && barAt(600, 456);
  }
  bool pitchShown() const { return is640() && lawn(480) > 0.8; }
};

// The program started windowed on a private X server with the given options file, and its
// window found. Every step waits on what the window shows, with generous time-outs, so a
// loaded machine only makes it slower.
struct GameOnDisplay {
  PrivateDisplay display;
  testsupport::TempDir config;
  testsupport::TempDir work;
  Child game;
  std::string log, window;
  Shot shot;

  bool start(const std::string& options, const std::string& exe = gamePath()) {
    if (!display.start()) return false;
    config.write("plonder-soccer/options.raw", options);
    std::vector<std::string> env = baseEnvironment(config.path());
    env.push_back("DISPLAY=" + display.name);
    log = work.file("log.txt");
    if (!game.start({exe}, env, "/", log)) return false;
    const std::string wid = work.file("wid.txt");
    if (!display.run("timeout 60 xdotool search --sync --name \"Plonder' Soccer\" > " + wid)) return false;
    window = std::to_string(std::atol(testsupport::readFile(wid).c_str()));
    return true;
  }
  // Each press is held for a while: a press and a release within one frame would be missed.
  bool click(int x, int y) const {
    return display.run("xdotool mousemove --window " + window + " " + std::to_string(x) + " " +
                       std::to_string(y) + " sleep 0.1 mousedown 1 sleep 0.15 mouseup 1");
  }
  bool key(const std::string& name) const {
    return display.run("xdotool keydown " + name + " sleep 0.15 keyup " + name);
  }
  // Takes screenshots until one shows what is awaited, for up to `seconds`.
  bool waitFor(const std::function<bool(const Shot&)>& seen, double seconds = 60) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
      if (shot.take(display, window, work.file("shot.ppm")) && seen(shot)) return true;
      if (game.wait(0.2)) return false;  // the game has ended
    }
    return false;
  }
  // Acts (a click, a key) until the screen shows what the act leads to. On a loaded machine
  // one frame may outlast the press: while the screen still shows `before` some seconds
  // after the act, nothing came of it and it is made again.
  bool actUntil(const std::function<bool()>& act, const std::function<bool(const Shot&)>& before,
                const std::function<bool(const Shot&)>& after) {
    for (int attempt = 0; attempt < 5; ++attempt) {
      if (!act()) return false;
      const auto acted = Clock::now();
      bool left = false;
      while (Clock::now() < acted + std::chrono::seconds(60)) {
        if (shot.take(display, window, work.file("shot.ppm"))) {
          if (after(shot)) return true;
          if (!before(shot)) left = true;
          else if (!left && Clock::now() > acted + std::chrono::seconds(4)) break;
        }
        if (game.wait(0.2)) return false;
      }
      if (left) return false;  // something happened, but not what was awaited
    }
    return false;
  }
  bool clickUntil(int x, int y, const std::function<bool(const Shot&)>& before,
                  const std::function<bool(const Shot&)>& after) {
    return actUntil([&] { return click(x, y); }, before, after);
  }
  // "Quit" on the main menu, clicked again while the game runs on.
  bool quitFromMenu() {
    for (int attempt = 0; attempt < 5; ++attempt) {
      if (!click(470, 429)) return false;
      if (game.wait(10)) return true;
    }
    return false;
  }
  std::string output() const { return testsupport::readFile(log); }
};

bool menuReady(const Shot& s) { return s.menuReady(); }
bool countryShown(const Shot& s) { return s.countryShown(); }
bool pitchShown(const Shot& s) { return s.pitchShown(); }

bool haveDisplayTools() { return haveTool("Xvfb") && haveTool("xdotool") && haveTool("import"); }

TEST(Program, StartsIntoTheMenuVisitsTheCountryChoiceAndQuits) {
  if (!haveDisplayTools()) GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick";
  GameOnDisplay run;
  // Windowed 640x480, volume level 15, halves of 5 minutes, normal difficulty.
  const std::string options("\x00\x00\x70\x41\x01\x01\x00\x00\x05\x00\x00\x00\x01\x00\x00\x00", 16);
  ASSERT_TRUE(run.start(options)) << run.output();

  ASSERT_TRUE(run.waitFor(menuReady)) << "no menu; " << run.output();
  ASSERT_TRUE(run.clickUntil(470, 289, menuReady, countryShown)) << "no country screen; " << run.output();
  // Where "Quit" stood, the country screen has nothing: the game goes on, and the Escape
  // after it (taken after the click) leads back to the menu.
  ASSERT_TRUE(run.click(470, 429));
  ASSERT_TRUE(run.actUntil([&] { return run.key("Escape"); }, countryShown, menuReady))
      << "no menu again; " << run.output();
  ASSERT_TRUE(run.quitFromMenu()) << run.output();
  ASSERT_TRUE(WIFEXITED(run.game.status)) << run.output();
  EXPECT_EQ(WEXITSTATUS(run.game.status), 0) << run.output();
  EXPECT_EQ(testsupport::readFile(run.config.path() + "/plonder-soccer/options.raw"), options);
}

TEST(Program, PlaysAMatchFromTheMenuAndComesBackWithEsc) {
  if (!haveDisplayTools()) GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick";
  GameOnDisplay run;
  // Windowed 640x480, volume level 15, halves of 3 minutes, easy.
  ASSERT_TRUE(run.start(std::string("\x00\x00\x70\x41\x01\x01\x00\x00\x03\x00\x00\x00\x00\x00\x00\x00", 16)))
      << run.output();

  // "1 Player arcade", then "Start" on the country screen; the fade, the loading bar, then the
  // pitch around the centre spot: lawn with the lines and the ball over it.
  ASSERT_TRUE(run.waitFor(menuReady)) << "no menu; " << run.output();
  ASSERT_TRUE(run.clickUntil(470, 289, menuReady, countryShown)) << "no country screen; " << run.output();
  ASSERT_TRUE(run.clickUntil(560, 456, countryShown, pitchShown))
      << "no pitch (lawn " << run.shot.lawn(480) << "); " << run.output();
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
  ASSERT_TRUE(run.display.run("xdotool keydown Up keydown Left"));
  const bool moved = run.waitFor(movedOn);
  ASSERT_TRUE(run.display.run("xdotool keyup Up keyup Left"));
  ASSERT_TRUE(moved) << "the match stands still; " << run.output();
  EXPECT_GT(run.shot.lawn(480), 0.5) << "no pitch while playing";

  ASSERT_TRUE(run.actUntil([&] { return run.key("Escape"); }, pitchShown, menuReady))
      << "no menu again; " << run.output();
  ASSERT_TRUE(run.quitFromMenu()) << run.output();
  ASSERT_TRUE(WIFEXITED(run.game.status)) << run.output();
  EXPECT_EQ(WEXITSTATUS(run.game.status), 0) << run.output();
}

// Installed below a path far longer than the 260 bytes of the original platform, the game
// still finds all its data: the menu comes up with its pictures and its text.
TEST(Program, FindsItsDataBelowAVeryLongPath) {
  if (!haveDisplayTools()) GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick";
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
