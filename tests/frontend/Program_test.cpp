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

TEST(Program, NoWindowMeansAMessageAndAnErrorExit) {
  testsupport::TempDir config;
  testsupport::TempDir work;
  std::vector<std::string> env = baseEnvironment(config.path());
  env.push_back("SDL_VIDEODRIVER=x11");  // no display is given, so no window can open
  Child game;
  const std::string log = work.file("log.txt");
  ASSERT_TRUE(game.start({gamePath()}, env, plat::executableFolder(), log));
  ASSERT_TRUE(game.wait(20));
  ASSERT_TRUE(WIFEXITED(game.status));
  EXPECT_NE(WEXITSTATUS(game.status), 0);
  EXPECT_NE(testsupport::readFile(log).find("could not open its window"), std::string::npos)
      << testsupport::readFile(log);
  struct stat st{};
  EXPECT_NE(stat((config.path() + "/plonder-soccer/options.raw").c_str(), &st), 0);
}

// A private X server for one test, so that its pointer and keyboard are the test's alone.
struct PrivateDisplay {
  std::string name;
  Child server;
  testsupport::TempDir scratch;
  // The server picks a free display number itself and writes it out, so that two tests
  // starting at once never share one.
  bool start() {
    const std::string number = scratch.file("display.txt");
    if (!server.start({"/bin/sh", "-c",
                       "exec /usr/bin/Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>'" + number + "'"},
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

// The program started windowed on a private X server with the given options file, and its
// window found.
struct GameOnDisplay {
  PrivateDisplay display;
  testsupport::TempDir config;
  testsupport::TempDir work;
  Child game;
  std::string log, window;

  bool start(const std::string& options) {
    if (!display.start()) return false;
    config.write("plonder-soccer/options.raw", options);
    std::vector<std::string> env = baseEnvironment(config.path());
    env.push_back("DISPLAY=" + display.name);
    log = work.file("log.txt");
    if (!game.start({gamePath()}, env, plat::executableFolder(), log)) return false;
    const std::string wid = work.file("wid.txt");
    if (!display.run("timeout 20 xdotool search --sync --name \"Plonder' Soccer\" > " + wid)) return false;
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
  std::string output() const { return testsupport::readFile(log); }
};

void pause(double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }

TEST(Program, StartsIntoTheMenuVisitsTheCountryChoiceAndQuits) {
  if (!haveTool("Xvfb") || !haveTool("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
  GameOnDisplay run;
  // Windowed 640x480, volume level 15, halves of 5 minutes, normal difficulty.
  const std::string options("\x00\x00\x70\x41\x01\x01\x00\x00\x05\x00\x00\x00\x01\x00\x00\x00", 16);
  ASSERT_TRUE(run.start(options)) << run.output();

  pause(2.0);  // the loading picture, the logo and the bars
  ASSERT_TRUE(run.click(470, 289));  // "1 Player arcade"
  pause(1.0);
  // Where "Quit" stood, the country screen has nothing: the game goes on.
  ASSERT_TRUE(run.click(470, 429));
  EXPECT_FALSE(run.game.wait(0.5)) << run.output();
  ASSERT_TRUE(run.key("Escape"));
  pause(1.5);  // the flags slide out, the menu comes back
  ASSERT_TRUE(run.click(470, 429));  // "Quit"

  ASSERT_TRUE(run.game.wait(15)) << run.output();
  ASSERT_TRUE(WIFEXITED(run.game.status)) << run.output();
  EXPECT_EQ(WEXITSTATUS(run.game.status), 0) << run.output();
  EXPECT_EQ(testsupport::readFile(run.config.path() + "/plonder-soccer/options.raw"), options);
}

// A screenshot of the window through ImageMagick, as RGB bytes with rows from the top.
struct Shot {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  bool take(const PrivateDisplay& display, const std::string& window, const std::string& file) {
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
};

TEST(Program, PlaysAMatchFromTheMenuAndComesBackWithEsc) {
  if (!haveTool("Xvfb") || !haveTool("xdotool") || !haveTool("import"))
    GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick";
  GameOnDisplay run;
  // Windowed 640x480, volume level 15, halves of 3 minutes, easy.
  ASSERT_TRUE(run.start(std::string("\x00\x00\x70\x41\x01\x01\x00\x00\x03\x00\x00\x00\x00\x00\x00\x00", 16)))
      << run.output();
  // Shots are taken until one shows what is awaited (a slow machine takes longer).
  Shot shot;
  auto waitFor = [&](const std::function<bool()>& seen) {
    for (int i = 0; i < 30; ++i) {
      pause(0.5);
      if (shot.take(run.display, run.window, run.work.file("shot.ppm")) && seen()) return true;
    }
    return false;
  };

  // "1 Player arcade", then "Start" on the country screen; the fade, the loading bar, then the
  // pitch around the centre spot: lawn with the lines and the ball over it. A loaded machine
  // may not have the menu's bars in place yet: a click that found nothing is tried again.
  auto pitchShown = [&] { return shot.w == 640 && shot.h == 480 && shot.lawn(480) > 0.8; };
  bool playing = false;
  for (int attempt = 0; attempt < 3 && !playing; ++attempt) {
    pause(2.5);
    ASSERT_TRUE(run.click(470, 289)) << "attempt " << attempt << "; " << run.output();
    pause(1.5);
    ASSERT_TRUE(run.click(560, 456)) << "attempt " << attempt << "; " << run.output();
    for (int i = 0; i < 12 && !playing; ++i) {
      pause(0.5);
      playing = shot.take(run.display, run.window, run.work.file("shot.ppm")) && pitchShown();
    }
  }
  ASSERT_TRUE(playing) << "no pitch (lawn " << shot.lawn(480) << "); " << run.output();
  double green, white;
  shot.shares(480, green, white);
  EXPECT_GT(white, 0.005) << "no markings";

  // The match runs with the keys held: the walk-in, the kick-off and the human's run move the
  // picture on from the first frame of the pitch.
  const std::vector<unsigned char> first = shot.rgb;
  auto movedOn = [&] {
    if (shot.rgb.size() != first.size()) return false;
    size_t differ = 0;
    for (size_t i = 0; i < first.size(); i += 3) differ += std::abs(int(shot.rgb[i + 1]) - int(first[i + 1])) > 40;
    return differ > first.size() / 3 / 50;
  };
  ASSERT_TRUE(run.display.run("xdotool keydown Up keydown Left"));
  const bool moved = waitFor(movedOn);
  ASSERT_TRUE(run.display.run("xdotool keyup Up keyup Left"));
  ASSERT_TRUE(moved) << "the match stands still; " << run.output();
  EXPECT_GT(shot.lawn(480), 0.5) << "no pitch while playing";

  ASSERT_TRUE(run.key("Escape"));
  // The menu again: its top is the stadium, not lawn.
  ASSERT_TRUE(waitFor([&] { return shot.lawn(120) < 0.3; })) << "no menu";
  pause(1.5);  // the bars arrive
  ASSERT_TRUE(run.click(470, 429));  // "Quit"

  ASSERT_TRUE(run.game.wait(15)) << run.output();
  ASSERT_TRUE(WIFEXITED(run.game.status)) << run.output();
  EXPECT_EQ(WEXITSTATUS(run.game.status), 0) << run.output();
}

}  // namespace
