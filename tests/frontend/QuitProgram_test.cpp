// Quitting the real program: a quit (SIGTERM, the window closed, Ctrl+Q) asked for while keys
// and clicks keep arriving ends it with status 0, in every front-end screen at both sizes and
// in every state of the cup; the player's own keys in a match never quit it. Every step waits
// on what the window shows.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ProgramOnDisplay.h"
#include "frontend/Program.h"
#include "platform/Clock.h"

#include <X11/Xlib.h>

namespace {

using e2e::GameOnDisplay;
using e2e::Shot;
using e2e::windowedOptions;

// keyconfig.dat with the default keys, row by row and table by table, and some changed.
struct KeyFile {
  int32_t keys[18] = {1, 44, 1, 2, 31, 2, 0, 30, 0, 3, 32, 3, 48, 48, 75, 50, 50, 86};
  void set(int row, int table, int32_t key) { keys[row * 3 + table] = key; }
  std::string bytes() const { return std::string(reinterpret_cast<const char*>(keys), sizeof keys); }
};

// A rectangle of menu points.
struct Area {
  int x1, y1, x2, y2;
};

// Keys and clicks arriving all the time, as from a player or a tool driving the game: the
// human side's keys pressed and released and, given an area, clicks inside it (one where a click
// leads nowhere else), until stopped. Started, it has made its first round.
class InputStorm {
 public:
  bool start(const GameOnDisplay& run, const Area* clicks) {
    started = run.work.file("storm-started");
    stop = run.work.file("storm-stop");
    std::string round =
        "xdotool keydown Up keydown x sleep 0.02 keyup Up keyup x keydown Left keydown z sleep 0.02 "
        "keyup Left keyup z; ";
    if (clicks) {
      const float k = run.shot.scale();
      const int x = int(float(clicks->x1) * k), y = int(float(clicks->y1) * k);
      const int w = int(float(clicks->x2 - clicks->x1) * k), h = int(float(clicks->y2 - clicks->y1) * k);
      round += "xdotool mousemove --window " + run.window + " $((" + std::to_string(x) + " + RANDOM % " +
               std::to_string(w) + ")) $((" + std::to_string(y) + " + RANDOM % " + std::to_string(h) +
               ")) mousedown 1 sleep 0.03 mouseup 1; ";
    }
    const std::string script = "while [ ! -e '" + stop + "' ]; do " + round + ": > '" + started + "'; done";
    std::vector<std::string> env = {"DISPLAY=" + run.display.name};
    if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
    if (!loop.start({"/bin/bash", "-c", script}, env, "/", "/dev/null")) return false;
    for (int i = 0; i < 3000; ++i) {
      if (access(started.c_str(), F_OK) == 0) return true;
      if (loop.wait(0.02)) return false;
    }
    return false;
  }
  ~InputStorm() {
    if (!loop.running()) return;
    std::fclose(std::fopen(stop.c_str(), "w"));
    loop.wait(30);
  }

 private:
  e2e::Child loop;
  std::string started, stop;
};

enum class Quit { Signal, Close, CtrlQ };
const char* name(Quit q) { return q == Quit::Signal ? "SIGTERM" : q == Quit::Close ? "window close" : "Ctrl+Q"; }

// What a window manager sends when the player closes the window.
bool sendClose(const std::string& display, const std::string& window) {
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return false;
  const ::Window w = std::stoul(window);
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  const bool sent = XSendEvent(d, w, False, NoEventMask, &e) != 0;
  XFlush(d);
  XCloseDisplay(d);
  return sent;
}

// Asks the game to quit and waits for it to end; false when it did not. Ctrl+Q is held until then.
bool quitEndsIt(GameOnDisplay& run, Quit how) {
  const double seconds = 60;
  switch (how) {
    case Quit::Signal: return kill(run.game.pid, SIGTERM) == 0 && run.game.wait(seconds);
    case Quit::Close: return sendClose(run.display.name, run.window) && run.game.wait(seconds);
    case Quit::CtrlQ: return run.holdUntilEnded("keydown Control_L keydown q", "keyup q keyup Control_L", seconds);
  }
  return false;
}

// Asks the game to quit and sees it end with status 0; says how long it took.
void expectQuitEndsIt(GameOnDisplay& run, Quit how, const std::string& where) {
  const auto asked = e2e::Clock::now();
  ASSERT_TRUE(quitEndsIt(run, how)) << where << ": still running 60 s after " << name(how) << "; " << run.output();
  const double seconds = std::chrono::duration<double>(e2e::Clock::now() - asked).count();
  std::printf("%s: ended %.2f s after %s\n", where.c_str(), seconds, name(how));
  ASSERT_TRUE(WIFEXITED(run.game.status)) << where << "; " << run.output();
  EXPECT_EQ(WEXITSTATUS(run.game.status), 0) << where << "; " << run.output();
}

// Pressed with the menu's pointer (its picture's corner, (6, 4) from the mouse) on menu point
// (x, y), held until the screen shows `seen`.
bool clickMenu(GameOnDisplay& run, int x, int y, const e2e::Seen& seen) {
  const float k = run.shot.scale();
  return run.clickUntil(int(float(x) * k) + 6, int(float(y) * k) + 4, seen);
}

// ---- the front-end screens

struct Screen {
  const char* name;
  std::function<bool(GameOnDisplay&)> reach;  // from the menu just shown
  Area clicks;                                // where clicks lead nowhere else
};

const Screen kScreens[] = {
    {"main menu", [](GameOnDisplay&) { return true; }, {20, 250, 300, 400}},
    {"country choice",
     [](GameOnDisplay& run) { return clickMenu(run, 470, 289, e2e::countryShown); },
     {45, 100, 120, 420}},
    {"options", [](GameOnDisplay& run) { return clickMenu(run, 470, 390, e2e::optionsShown); }, {20, 170, 190, 420}},
    {"key configuration",
     [](GameOnDisplay& run) {
       // The key row acts when released.
       const float k = run.shot.scale();
       return clickMenu(run, 470, 390, e2e::optionsShown) &&
              run.clickAcrossFrames(int(440 * k) + 6, int(420 * k) + 4) && run.waitFor(e2e::keysShown);
     },
     {20, 120, 110, 420}},
};

struct ScreenCase {
  int screen;
  bool is640;
  Quit how;
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
  *os << kScreens[c.screen].name << (c.is640 ? " at 640x480, " : " at 800x600, ") << name(c.how);
}

class QuitInAScreen : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(QuitInAScreen, EndsTheProgramWhileInputKeepsArriving) {
  if (!e2e::haveDisplayTools()) GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick";
  const ScreenCase& c = GetParam();
  const Screen& screen = kScreens[c.screen];
  GameOnDisplay run;
  ASSERT_TRUE(run.start(windowedOptions(c.is640))) << run.output();
  ASSERT_TRUE(run.waitFor(e2e::menuReady)) << "no menu; " << run.output();
  ASSERT_TRUE(screen.reach(run)) << "no " << screen.name << "; " << run.output();
  InputStorm storm;
  ASSERT_TRUE(storm.start(run, &screen.clicks)) << run.output();
  expectQuitEndsIt(run, c.how, std::string(screen.name) + (c.is640 ? " at 640x480" : " at 800x600"));
}

// Every screen at both sizes; the three ways to quit take turns, so that each screen meets two.
std::vector<ScreenCase> screenCases() {
  std::vector<ScreenCase> out;
  const Quit ways[] = {Quit::Signal, Quit::Close, Quit::CtrlQ};
  int turn = 0;
  for (int s = 0; s < 4; ++s)
    for (bool is640 : {true, false}) out.push_back({s, is640, ways[turn++ % 3]});
  return out;
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, QuitInAScreen, ::testing::ValuesIn(screenCases()),
                         [](const ::testing::TestParamInfo<ScreenCase>& i) {
                           std::string n = kScreens[i.param.screen].name;
                           for (char& ch : n)
                             if (ch == ' ') ch = '_';
                           return n + (i.param.is640 ? "_640x480_" : "_800x600_") +
                                  (i.param.how == Quit::Signal  ? "SIGTERM"
                                   : i.param.how == Quit::Close ? "Close"
                                                                : "CtrlQ");
                         });

// ---- the cup

// The cup from the menu: its country screen and Start.
bool startACup(GameOnDisplay& run) { return clickMenu(run, 470, 324, e2e::countryShown) && e2e::startTheCup(run); }
// Then the bracket with the first pairing.
bool reachThePairing(GameOnDisplay& run) { return startACup(run) && run.waitFor(e2e::bracketShown); }

struct CupCase {
  bool is640;
  Quit how;
};

void PrintTo(const CupCase& c, std::ostream* os) { *os << (c.is640 ? "640x480, " : "800x600, ") << name(c.how); }

class QuitInTheCup : public ::testing::TestWithParam<CupCase> {};

// The pairing shows for a few seconds; keys arrive (a click would start the fixture).
TEST_P(QuitInTheCup, AtThePairing) {
  if (!e2e::haveDisplayTools()) GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick";
  GameOnDisplay run;
  ASSERT_TRUE(run.start(windowedOptions(GetParam().is640))) << run.output();
  ASSERT_TRUE(run.waitFor(e2e::menuReady)) << "no menu; " << run.output();
  InputStorm storm;
  ASSERT_TRUE(storm.start(run, nullptr)) << run.output();
  ASSERT_TRUE(reachThePairing(run)) << "no pairing; " << run.output();
  expectQuitEndsIt(run, GetParam().how, "the cup's pairing");
}

TEST_P(QuitInTheCup, DuringAFixture) {
  if (!e2e::haveDisplayTools()) GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick";
  GameOnDisplay run;
  ASSERT_TRUE(run.start(windowedOptions(GetParam().is640))) << run.output();
  ASSERT_TRUE(run.waitFor(e2e::menuReady)) << "no menu; " << run.output();
  ASSERT_TRUE(reachThePairing(run)) << "no pairing; " << run.output();
  ASSERT_TRUE(run.waitFor(e2e::pitchShown)) << "no fixture; " << run.output();
  const Area pitch{40, 40, 600, 440};
  InputStorm storm;
  ASSERT_TRUE(storm.start(run, &pitch)) << run.output();
  expectQuitEndsIt(run, GetParam().how, "a cup fixture");
}

INSTANTIATE_TEST_SUITE_P(BothSizes, QuitInTheCup,
                         ::testing::Values(CupCase{true, Quit::Signal}, CupCase{false, Quit::Close}),
                         [](const ::testing::TestParamInfo<CupCase>& i) {
                           return std::string(i.param.is640 ? "At640x480" : "At800x600");
                         });

// After a fixture the cup screen comes back: the next round drawn, or the final screen after a
// lost fixture. A fixture lasts minutes of the match's clock, so the game's own code runs here
// with a clock ten times as fast as real time (its one seam for time); halves of one minute.
uint64_t tenfoldClock() {
  static const auto start = e2e::Clock::now();
  return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(e2e::Clock::now() - start).count()) * 10;
}
int fastProgram() {
  plat::setClockSource(tenfoldClock);
  return runProgram();
}

// The bracket after the pitch: the cup screen a fixture leads back to.
bool playAFixture(GameOnDisplay& run) {
  return run.waitFor(e2e::pitchShown, 120) && run.waitFor(e2e::bracketShown, 600);
}

// The cup's last word ("GAME OVER", or the champion's) standing over the bracket, in the middle
// of the window 200 to 232 pixels from its top.
bool finalTextShown(const Shot& s) {
  if (!e2e::bracketShown(s)) return false;
  int white = 0;
  for (int y = 200; y < 232; ++y)
    for (int x = s.w / 2 - 80; x < s.w / 2 + 80; ++x) {
      const unsigned char* p = s.at(x, y);
      white += p[0] > 200 && p[1] > 200 && p[2] > 200;
    }
  return white > 200;
}

// The cup run from its start with the human side's keys all through (its kicks in a shoot-out
// are taken), by the game's code on the tenfold clock. On that clock the pairing passes within
// a few shots, and the button may still be down when it shows (which starts the fixture at
// once): the fixture is what comes next either way.
struct FastCup {
  GameOnDisplay run;
  InputStorm storm;
  bool start(bool is640) {
    return run.startHere(windowedOptions(is640, 1), fastProgram) && run.waitFor(e2e::menuReady) &&
           storm.start(run, nullptr) && startACup(run);
  }
};

TEST(QuitAfterACupFixture, JustAfterIt) {
  if (!e2e::haveDisplayTools()) GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick";
  FastCup cup;
  ASSERT_TRUE(cup.start(true)) << "no cup; " << cup.run.output();
  ASSERT_TRUE(playAFixture(cup.run)) << "no cup screen after the fixture; " << cup.run.output();
  expectQuitEndsIt(cup.run, Quit::CtrlQ, "the cup screen just after a fixture at 640x480");
}

// A lost fixture ends the cup; a won one leads to the next round, and on to the final screen.
TEST(QuitAfterACupFixture, OnTheFinalScreen) {
  if (!e2e::haveDisplayTools()) GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick";
  FastCup cup;
  ASSERT_TRUE(cup.start(false)) << "no cup; " << cup.run.output();
  bool final = false;
  for (int fixture = 0; fixture < 4 && !final; ++fixture) {
    ASSERT_TRUE(playAFixture(cup.run)) << "no cup screen after fixture " << fixture << "; " << cup.run.output();
    final = cup.run.waitFor(finalTextShown, 30);
  }
  ASSERT_TRUE(final) << "no final screen; " << cup.run.output();
  const std::string shot = testsupport::shotPath("cup-final-screen.png");
  if (!shot.empty()) cup.run.display.run("import -window " + cup.run.window + " '" + shot + "'");
  expectQuitEndsIt(cup.run, Quit::Signal, "the cup's final screen at 800x600");
}

// ---- quits a launcher would lose

// The game started with SIGTERM blocked or ignored, as whatever starts it may leave them: the
// signal still ends it.
TEST(QuitProgram, SigtermQuitsThoughTheGameWasStartedWithItBlockedOrIgnored) {
  if (!e2e::haveDisplayTools()) GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick";
  struct Case {
    const char* what;
    void (*inChild)();
  } cases[] = {
      {"blocked",
       [] {
         sigset_t s;
         sigemptyset(&s);
         sigaddset(&s, SIGTERM);
         sigprocmask(SIG_BLOCK, &s, nullptr);
       }},
      {"ignored", [] { signal(SIGTERM, SIG_IGN); }},
  };
  for (const Case& c : cases) {
    GameOnDisplay run;
    ASSERT_TRUE(run.start(windowedOptions(true), e2e::gamePath(), c.inChild)) << c.what << "; " << run.output();
    ASSERT_TRUE(run.waitFor(e2e::menuReady)) << c.what << ": no menu; " << run.output();
    expectQuitEndsIt(run, Quit::Signal, std::string("the menu, SIGTERM ") + c.what + " at the start");
  }
}

// ---- the player's own keys

// Up on Q and shoot on the left Ctrl: holding both in a match plays on, and Esc pressed with
// both still held leaves it for the menu, which stays while they are held; let go and pressed
// again there, Ctrl+Q quits.
TEST(QuitProgram, ThePlayersOwnKeysNeverQuitTheMatchAndCtrlQQuitsTheMenu) {
  if (!e2e::haveDisplayTools()) GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick";
  GameOnDisplay run;
  KeyFile keys;
  keys.set(0, 0, 41);  // up: Q
  keys.set(4, 0, 9);   // shoot: left Ctrl
  run.config.write("plonder-soccer/keyconfig.dat", keys.bytes());
  ASSERT_TRUE(run.start(windowedOptions(true))) << run.output();
  ASSERT_TRUE(run.waitFor(e2e::menuReady)) << "no menu; " << run.output();
  ASSERT_TRUE(clickMenu(run, 470, 289, e2e::countryShown)) << "no country screen; " << run.output();
  ASSERT_TRUE(run.clickUntil(560, 456, e2e::pitchShown)) << "no pitch; " << run.output();
  // Both keys held until frames of the match have read them, then Esc while they are still
  // held, and frames of the menu with them held.
  ASSERT_TRUE(
      run.holdWhile("keydown Control_L keydown q", "keyup q keyup Control_L",
                    [&run] { return run.framesPass() && run.keyUntil("Escape", e2e::menuReady) && run.framesPass(4); }))
      << "the match or the menu after it ended with the player's keys held; " << run.output();
  expectQuitEndsIt(run, Quit::CtrlQ, "the menu after a match");
}

// A Ctrl that is nobody's key, held from the country screen through the start of the match (as
// the player's keys are bound): Q pressed in the match makes the chord, and the game ends.
TEST(QuitProgram, ACtrlHeldAsAMatchStartsQuitsWithAFreshQ) {
  if (!e2e::haveDisplayTools()) GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick";
  GameOnDisplay run;
  ASSERT_TRUE(run.start(windowedOptions(true))) << run.output();
  ASSERT_TRUE(run.waitFor(e2e::menuReady)) << "no menu; " << run.output();
  ASSERT_TRUE(clickMenu(run, 470, 289, e2e::countryShown)) << "no country screen; " << run.output();
  ASSERT_TRUE(run.holdWhile(
      "keydown Control_L", "keyup Control_L",
      [&run] { return run.clickUntil(560, 456, e2e::pitchShown) && run.holdUntilEnded("keydown q", "keyup q"); }))
      << "still running with Ctrl held through the match's start and Q pressed; " << run.output();
  ASSERT_TRUE(WIFEXITED(run.game.status)) << run.output();
  EXPECT_EQ(WEXITSTATUS(run.game.status), 0) << run.output();
}

}  // namespace
