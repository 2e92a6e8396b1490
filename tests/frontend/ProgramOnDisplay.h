#pragma once
// The real program on a private X server, driven as a player drives it: clicks and keys through
// xdotool, each press held until the screen shows what it did, and screenshots through ImageMagick
// that every step waits on. Both window sizes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "platform/Paths.h"

namespace e2e {

using Clock = std::chrono::steady_clock;

inline std::string gamePath() { return plat::executableFolder() + "/plonder-soccer"; }

inline bool haveTool(const char* name) {
  const std::string cmd = std::string("command -v ") + name + " >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}
inline bool haveDisplayTools() { return haveTool("Xvfb") && haveTool("xdotool") && haveTool("import"); }

// A child process with its own environment; its output goes to a file.
struct Child {
  pid_t pid = -1;
  int status = -1;

  // `inChild`, when given, runs in the child just before it starts the program.
  bool start(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& cwd,
             const std::string& output, const std::function<void()>& inChild = {}) {
    return spawn(cwd, output, [&] {
      if (inChild) inChild();
      std::vector<char*> a, e;
      for (const std::string& s : argv) a.push_back(const_cast<char*>(s.c_str()));
      a.push_back(nullptr);
      for (const std::string& s : env) e.push_back(const_cast<char*>(s.c_str()));
      e.push_back(nullptr);
      execve(a[0], a.data(), e.data());
    });
  }
  // The child runs `body` in a copy of this process, with the given environment added, and
  // exits with its result.
  bool run(const std::function<int()>& body, const std::vector<std::string>& env, const std::string& cwd,
           const std::string& output) {
    return spawn(cwd, output, [&] {
      for (const std::string& e : env) putenv(strdup(e.c_str()));
      std::exit(body());
    });
  }
  // Waits up to `seconds` for the child to end; true when it did.
  bool wait(double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    do {
      if (waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (Clock::now() < end);
    return false;
  }
  bool running() const { return pid > 0; }
  // Forks; the child goes to `cwd`, writes its output to `output` when given and runs `child`.
  bool spawn(const std::string& cwd, const std::string& output, const std::function<void()>& child) {
    std::fflush(nullptr);  // else the child writes out what this process has not yet
    pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
      if (chdir(cwd.c_str()) != 0) _exit(127);
      if (!output.empty() && !std::freopen(output.c_str(), "w", stdout)) _exit(127);
      if (!output.empty()) dup2(fileno(stdout), 2);
      child();
      _exit(127);
    }
    return true;
  }
  ~Child() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
    }
  }
};

inline std::vector<std::string> baseEnvironment(const std::string& config) {
  std::vector<std::string> env = {"XDG_CONFIG_HOME=" + config, "SDL_AUDIODRIVER=dummy"};
  if (const char* home = std::getenv("HOME")) env.push_back(std::string("HOME=") + home);
  if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
  // Sanitizer builds: the child reads the same leak suppressions as the test.
  for (const char* name : {"LSAN_OPTIONS", "ASAN_OPTIONS", "UBSAN_OPTIONS"})
    if (const char* v = std::getenv(name)) env.push_back(std::string(name) + "=" + v);
  return env;
}

// options.raw for a game in a window at 640x480 or 800x600: volume level 15, halves of
// `halfMinutes`, easy.
inline std::string windowedOptions(bool is640, char halfMinutes = 3) {
  std::string o("\x00\x00\x70\x41\x01\x01\x00\x00\x03\x00\x00\x00\x00\x00\x00\x00", 16);
  o[5] = is640 ? 1 : 0;
  o[8] = halfMinutes;
  return o;
}

// The private X server's screen: what the game's window covers in full screen.
constexpr int kDisplayWidth = 1024, kDisplayHeight = 768;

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
                       "exec /usr/bin/Xvfb -displayfd 3 -screen 0 " + std::to_string(kDisplayWidth) + "x" +
                           std::to_string(kDisplayHeight) + "x24 -nolisten tcp -noreset 3>'" + number + "'"},
                      {}, "/", "/dev/null"))
      return false;
    for (int i = 0; i < 400; ++i) {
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
  // The numbers named `first` and `second` in what a command writes as shell assignments
  // (xdotool's --shell output, "X=12" a line).
  bool read(const std::string& cmd, const char* first, const char* second, int& a, int& b) const {
    const std::string out = scratch.file("values.txt");
    if (!run(cmd + " > '" + out + "'")) return false;
    const std::string text = "\n" + testsupport::readFile(out);
    auto value = [&text](const char* key, int& v) {
      const size_t at = text.find("\n" + std::string(key) + "=");
      if (at == std::string::npos) return false;
      v = std::atoi(text.c_str() + at + std::strlen(key) + 2);
      return true;
    };
    return value(first, a) && value(second, b);
  }
  // Where the pointer is on the screen.
  bool pointer(int& x, int& y) const { return read("xdotool getmouselocation --shell", "X", "Y", x, y); }
};

// A screenshot of the window through ImageMagick as RGB bytes, rows from the top, read at window
// pixels or at menu points: at 800x600 a menu point (x, y) is shown at window pixel (1.25 x, 1.25 y),
// in full screen (the frame scaled to fill the 4:3 screen) at (1.6 x, 1.6 y) from either size.
struct Shot {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;

  // Only a shot at one of the game's window sizes, or of the full screen, counts as taken, so
  // that every read at a menu point stays inside it.
  bool take(const PrivateDisplay& display, const std::string& window, const std::string& file) {
    w = h = 0;
    // Of a window that has gone, import would wait for a window to be picked by hand.
    if (!display.run("timeout 30 import -window " + window + " -depth 8 ppm:" + file + " 2>/dev/null")) return false;
    std::ifstream f(file, std::ios::binary);
    std::string magic;
    int maxval = 0;
    f >> magic >> w >> h >> maxval;
    f.get();
    if (magic != "P6" || !(sized(true) || sized(false) || fullScreen()) || maxval != 255) return false;
    rgb.resize(size_t(w) * size_t(h) * 3);
    f.read(reinterpret_cast<char*>(rgb.data()), std::streamsize(rgb.size()));
    return bool(f);
  }
  bool sized(bool is640) const { return is640 ? (w == 640 && h == 480) : (w == 800 && h == 600); }
  bool fullScreen() const { return w == kDisplayWidth && h == kDisplayHeight; }
  float scale() const { return float(w) / 640.0f; }
  // The pixel at window pixel (x, y).
  const unsigned char* at(int x, int y) const { return &rgb[(size_t(y) * size_t(w) + size_t(x)) * 3]; }
  // The pixel showing menu point (x, y).
  const unsigned char* menu(int x, int y) const { return at(int(float(x) * scale()), int(float(y) * scale())); }
  // The shares of the pixels in window rows 0 to rows - 1 that are grass green and that are near white.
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
  // Lawn in colour at a menu point.
  bool lawnAt(int x, int y) const {
    const unsigned char* p = menu(x, y);
    return p[1] > p[0] + 40;
  }
  // A light, greyish menu bar drawn over the darker lawn or stadium.
  bool barAt(int x, int y) const {
    const unsigned char* p = menu(x, y);
    return p[0] > 90 && p[1] > 110 && p[2] > 100;
  }
  // The navy of the options rows and the key boxes.
  bool navyAt(int x, int y) const { return navy(menu(x, y)); }
  static bool navy(const unsigned char* p) { return p[2] > p[0] + 30 && p[2] > p[1] + 20; }
  // Grey, tinted blue: the dimmed backgrounds.
  bool greyAt(int x, int y) const {
    const unsigned char* p = menu(x, y);
    return p[1] < p[0] + 25 && p[2] >= p[1];
  }
  // The mean difference of two shots over a menu rectangle.
  double differenceIn(const Shot& other, int x1, int y1, int x2, int y2) const {
    if (other.w != w || other.h != h) return 255;
    double sum = 0;
    int n = 0;
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x, ++n)
        for (int k = 0; k < 3; ++k) sum += std::abs(int(menu(x, y)[k]) - int(other.menu(x, y)[k]));
    return n ? sum / (3.0 * n) : 0;
  }
};

using Seen = std::function<bool(const Shot&)>;

// The main menu with its bars in place: the lawn in colour, "Quit" (the last bar to arrive)
// stopped at its rest, and the first bar beside it.
inline bool menuReady(const Shot& s) {
  return s.lawnAt(320, 240) && s.barAt(450, 430) && s.barAt(620, 430) && s.barAt(620, 285);
}

// The country screen: its "Start" bar over the dimmed menu, no lawn in colour.
inline bool countryShown(const Shot& s) { return s.barAt(600, 456) && !s.lawnAt(320, 240) && !menuReady(s); }
// The options screen with its rows in place (rows from the left and from the right both at
// rest), over the dimmed menu.
inline bool optionsShown(const Shot& s) {
  return s.navyAt(448, 385) && s.navyAt(206, 300) && !s.lawnAt(100, 300) && !s.navyAt(130, 165);
}
// The key screen: the first and the last box, over the grey background.
inline bool keysShown(const Shot& s) { return s.navyAt(130, 165) && s.navyAt(465, 383) && s.greyAt(100, 300); }
// The cup screen: its deep blue backdrop on both sides of the bracket, and flags in the first
// round. The cup draws in the match's pixels, its 640x480 panel centred in the window.
inline bool bracketShown(const Shot& s) {
  auto at = [&s](int x, int y) { return s.at(x + (s.w - 640) / 2, y + (s.h - 480) / 2); };
  if (!(Shot::navy(at(60, 150)) && Shot::navy(at(580, 150)) && Shot::navy(at(320, 380)))) return false;
  int coloured = 0;
  for (int x = 30; x < 610; x += 5) {
    const unsigned char* p = at(x, 431);
    coloured += std::abs(int(p[0]) - int(p[2])) > 60 || p[0] + p[1] + p[2] > 600;
  }
  return coloured > 20;
}
// A match: the lawn fills the window.
inline bool pitchShown(const Shot& s) { return s.lawn(s.h) > 0.8; }

// How many of the cup screen's sixteen first-round flags are drawn: all but the two of the
// pairing while it blinks them away, and none where the screen is something else. A flag has
// light pixels; the empty box behind it has none.
inline int firstRoundFlagsShown(const Shot& s) {
  const int ox = (s.w - 640) / 2, oy = (s.h - 480) / 2;
  int flags = 0;
  for (int i = 0; i < 16; ++i) {
    int light = 0;
    for (int dx = 2; dx < 33; dx += 3)
      for (int dy = 4; dy < 30; dy += 3) {
        const unsigned char* p = s.at(ox + 26 + 37 * i + dx, oy + 414 + dy);
        light += p[0] + p[1] + p[2] > 300;
      }
    flags += light > 10;
  }
  return flags;
}

// Counts, shot by shot while the bracket shows, how often the pairing's flags went from shown
// to hidden or back: each change is at least one blink's half (15 ticks) after the one before.
struct PairingBlinks {
  int changes = 0;
  int last = -1;
  void see(const Shot& s) {
    const int n = bracketShown(s) ? firstRoundFlagsShown(s) : -1;
    if (n < 0) return;
    if (last >= 0 && n != last) ++changes;
    last = n;
  }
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
  int pointer[2] = {0, 0};  // where the mouse was last moved, in window pixels
  int screenshots = 0;      // screenshots the game has written (eventsTaken asks for them)

  // The game runs from the root folder: it finds its data by its own path, never by the
  // folder it was started in.
  // `inChild` runs in the game's process before it starts (to hand it what a launcher might).
  bool start(const std::string& options, const std::string& exe = gamePath(),
             const std::function<void()>& inChild = {}) {
    if (!display.start()) return false;
    config.write("plonder-soccer/options.raw", options);
    std::vector<std::string> env = baseEnvironment(config.path());
    env.push_back("DISPLAY=" + display.name);
    log = work.file("log.txt");
    if (!game.start({exe}, env, "/", log, inChild)) return false;
    return findWindow();
  }
  // The game's own code run in a copy of this process instead of its executable (a test can
  // then hand it a faster clock): `program` is the game's entry.
  bool startHere(const std::string& options, const std::function<int()>& program) {
    if (!display.start()) return false;
    config.write("plonder-soccer/options.raw", options);
    std::vector<std::string> env = baseEnvironment(config.path());
    env.push_back("DISPLAY=" + display.name);
    log = work.file("log.txt");
    if (!game.run(program, env, "/", log)) return false;
    return findWindow();
  }
  // The window's top-left corner on the screen.
  bool windowPlace(int& x, int& y) const {
    return display.read("xdotool getwindowgeometry --shell " + window, "X", "Y", x, y);
  }
  bool findWindow() {
    const std::string wid = work.file("wid.txt");
    if (!display.run("timeout 60 xdotool search --sync --name \"Plonder' Soccer\" > " + wid)) return false;
    window = std::to_string(std::atol(testsupport::readFile(wid).c_str()));
    return true;
  }
  // Presses and holds (xdotool's `press`) until `done` says so, then releases (`release`). The
  // game reads the keyboard and the button once a frame, so a press released before a frame
  // read it would be lost: one held until its effect shows never is, however slow the frames.
  // The release, too, is left until a frame has read it (unless the game has ended): a press
  // right after a release that no frame saw would be no press at all. That wait moves the
  // mouse a little and back, unless `mouseStill` says it must not move at all.
  bool holdWhile(const std::string& press, const std::string& release, const std::function<bool()>& done,
                 bool mouseStill = false) {
    if (!display.run("xdotool " + press)) return false;
    const bool happened = done();
    return display.run("xdotool " + release) && happened &&
           (!game.running() || (mouseStill ? eventsTaken() : framesPass()));
  }
  // Held until the screen shows what the press leads to.
  bool holdUntil(const std::string& press, const std::string& release, const Seen& seen, bool mouseStill = false) {
    return holdWhile(
        press, release, [&] { return waitFor(seen); }, mouseStill);
  }
  // Held until the game has read the input in a frame of its own: for what acts only on the
  // release, or shows nothing at all.
  bool holdAcrossFrames(const std::string& press, const std::string& release) {
    return holdWhile(press, release, [&] { return framesPass(); });
  }
  // Held until the game has ended.
  bool holdUntilEnded(const std::string& press, const std::string& release, double seconds = 60) {
    return holdWhile(press, release, [&] { return game.wait(seconds); });
  }
  // Moves the mouse to window pixel (x, y).
  bool pointAt(int x, int y) {
    pointer[0] = x;
    pointer[1] = y;
    return display.run("xdotool mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y));
  }
  // The button pressed at window pixel (x, y) and held until the screen shows `seen`.
  bool clickUntil(int x, int y, const Seen& seen) {
    return pointAt(x, y) && holdUntil("mousedown 1", "mouseup 1", seen);
  }
  // A click tapped at window pixel (x, y), its press and release sent at once, then `seen` awaited.
  bool tapUntil(int x, int y, const Seen& seen) {
    return pointAt(x, y) && display.run("xdotool click 1") && waitFor(seen);
  }
  bool clickAcrossFrames(int x, int y) { return pointAt(x, y) && holdAcrossFrames("mousedown 1", "mouseup 1"); }
  bool keyUntil(const std::string& name, const Seen& seen) {
    return holdUntil("keydown " + name, "keyup " + name, seen);
  }
  bool keyAcrossFrames(const std::string& name) { return holdAcrossFrames("keydown " + name, "keyup " + name); }
  // Takes screenshots until one shows what is awaited, for up to `seconds`.
  bool waitFor(const Seen& seen, double seconds = 60) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
      if (shot.take(display, window, work.file("shot.ppm")) && seen(shot)) return true;
      if (game.wait(0.2)) return false;  // the game has ended
    }
    return false;
  }
  // True once the screenshots have shown `frames` new frames, each one unlike the shot before
  // it. A new frame was presented after the shot before it was taken, and the frame after it
  // read its input after that presentation: from the second new frame on, the game has read
  // whatever was pressed before the first shot. The pointer is nudged after each new frame, so
  // that a still screen draws a different one: by two window pixels, at least one menu point at
  // 800x600.
  bool framesPass(int frames = 2) {
    std::vector<unsigned char> last;
    int seen = -1, nudge = 2;
    return waitFor([&](const Shot& s) {
      if (seen >= 0 && s.rgb == last) return false;
      last = s.rgb;
      if (++seen >= frames) return true;
      pointAt(pointer[0] + nudge, pointer[1]);
      nudge = -nudge;
      return false;
    });
  }
  // True once a frame of the game has taken every event sent before this call, the mouse left
  // where it is: the screenshot keys (left Shift with F6) held until the screenshot they ask
  // for is written, which the flip of a frame that read the keys does.
  bool eventsTaken() {
    if (!display.run("xdotool keydown Shift_L keydown F6")) return false;
    const bool written = nextScreenshotWritten();
    return display.run("xdotool keyup F6 keyup Shift_L") && written;
  }
  // Waits up to `seconds` for the game's next screenshot file, and counts it when it comes.
  bool nextScreenshotWritten(double seconds = 60) {
    const std::string next = screenshotFile(screenshots + 1);
    bool written = false;
    for (auto end = Clock::now() + std::chrono::duration<double>(seconds);
         !written && Clock::now() < end && !game.wait(0.05);)
      written = access(next.c_str(), F_OK) == 0;
    screenshots += written;
    return written;
  }
  std::string screenshotFile(int n) const {
    return config.path() + "/plonder-soccer/screenshot" + std::to_string(n) + ".tga";
  }
  // "Quit" on the main menu the last shot showed, held until the game has ended. The click puts
  // the menu's pointer (its picture's corner, (6, 4) from the mouse) on the bar.
  bool quitFromMenu() {
    const int x = int(470 * shot.scale()) + 6, y = int(429 * shot.scale()) + 4;
    return pointAt(x, y) && holdUntilEnded("mousedown 1", "mouseup 1");
  }
  std::string output() const { return testsupport::readFile(log); }
  std::string settingsFile(const std::string& name) const {
    return testsupport::readFile(config.path() + "/plonder-soccer/" + name);
  }
};

// "Start" on the cup's country screen, tapped (pressed and released at once), then that screen
// gone. A button still down when the cup shows its pairing would start the fixture at once; a
// tap never is, however slow the frames.
inline bool startTheCup(GameOnDisplay& run) {
  const float k = run.shot.scale();
  return run.tapUntil(int(560 * k), int(456 * k), [](const Shot& s) { return !countryShown(s); });
}

}  // namespace e2e
