// The real program, started as a player would start it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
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
  bool start() {
    for (int n = 150; n < 250; ++n) {
      struct stat st{};
      if (stat(("/tmp/.X" + std::to_string(n) + "-lock").c_str(), &st) == 0) continue;
      name = ":" + std::to_string(n);
      if (!server.start({"/usr/bin/Xvfb", name, "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, {}, "/", "/dev/null"))
        return false;
      for (int i = 0; i < 100; ++i) {
        if (run("xdotool getdisplaygeometry >/dev/null 2>&1")) return true;
        if (server.wait(0.05)) break;  // the number was taken after all
      }
    }
    return false;
  }
  bool run(const std::string& cmd) const { return std::system(("DISPLAY=" + name + " " + cmd).c_str()) == 0; }
};

TEST(Program, StartsIntoTheMenuVisitsTheCountryChoiceAndQuits) {
  if (!haveTool("Xvfb") || !haveTool("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
  PrivateDisplay display;
  ASSERT_TRUE(display.start());

  testsupport::TempDir config;
  testsupport::TempDir work;
  // Windowed 640x480, volume level 15, halves of 5 minutes, normal difficulty.
  const std::string options("\x00\x00\x70\x41\x01\x01\x00\x00\x05\x00\x00\x00\x01\x00\x00\x00", 16);
  config.write("plonder-soccer/options.raw", options);

  std::vector<std::string> env = baseEnvironment(config.path());
  env.push_back("DISPLAY=" + display.name);
  Child game;
  const std::string log = work.file("log.txt");
  ASSERT_TRUE(game.start({gamePath()}, env, plat::executableFolder(), log));

  const std::string wid = work.file("wid.txt");
  ASSERT_TRUE(display.run("timeout 20 xdotool search --sync --name \"Plonder' Soccer\" > " + wid))
      << testsupport::readFile(log);
  const std::string window = std::to_string(std::atol(testsupport::readFile(wid).c_str()));
  // Each press is held for a while: a press and a release within one frame would be missed.
  auto click = [&](int x, int y) {
    return display.run("xdotool mousemove --window " + window + " " + std::to_string(x) + " " +
                       std::to_string(y) + " sleep 0.1 mousedown 1 sleep 0.15 mouseup 1");
  };
  auto pause = [](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); };

  pause(2.0);  // the loading picture, the logo and the bars
  ASSERT_TRUE(click(470, 289));  // "1 Player arcade"
  pause(1.0);
  // Where "Quit" stood, the country screen has nothing: the game goes on.
  ASSERT_TRUE(click(470, 429));
  EXPECT_FALSE(game.wait(0.5)) << testsupport::readFile(log);
  ASSERT_TRUE(display.run("xdotool keydown Escape sleep 0.15 keyup Escape"));
  pause(1.5);  // the flags slide out, the menu comes back
  ASSERT_TRUE(click(470, 429));  // "Quit"

  ASSERT_TRUE(game.wait(15)) << testsupport::readFile(log);
  ASSERT_TRUE(WIFEXITED(game.status)) << testsupport::readFile(log);
  EXPECT_EQ(WEXITSTATUS(game.status), 0) << testsupport::readFile(log);
  EXPECT_EQ(testsupport::readFile(config.path() + "/plonder-soccer/options.raw"), options);
}

}  // namespace
