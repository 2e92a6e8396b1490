// What the drawing economies save per frame: the main menu, the country screen and a match at
// kick-off drawn on the real window without the frame cap, the reference way and the economical
// way in turns of a few frames each, so that both see the same load on a busy machine. Prints
// the CPU milliseconds per frame (every thread of the process) of each way.
//   build/bin/bench_drawing [--offscreen] [--rounds N] [--frames N]
// --offscreen draws full screen on a display larger than the frame, so into the offscreen frame.
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "MatchHarness.h"
#include "ScriptedInput.h"
#include "SdlHelpers.h"
#include "TestSupport.h"
#include "engine/KGraphicGL.h"
#include "engine/KMiscTools.h"
#include "engine/KNUV.h"
#include "engine/KResource.h"
#include "engine/KTrueText.h"
#include "engine/KWindowGL.h"
#include "frontend/CountryChoice.h"
#include "frontend/FrontEnd.h"
#include "frontend/MainMenu.h"
#include "frontend/Settings.h"
#include "layout/MenuSheet.h"

namespace {

double cpuMilliseconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return double(ts.tv_sec) * 1000.0 + double(ts.tv_nsec) / 1e6;
}

struct Options {
  bool offscreen = false;
  int rounds = 40;
  int frames = 10;  // per turn
};

std::unique_ptr<KWindowGL> openWindow(int w, int h, const Options& o) {
  gResolution640 = w == 640;
  auto window = std::make_unique<KWindowGL>();
  if (!window->createGameWindow(w, h, -1, !o.offscreen, "drawing bench")) return nullptr;
  window->setMaxFrameRate(0);
  window->setCallBack(testsupport::dropFocusLoss);
  gameWindow = window.get();
  return window;
}

// Draws `frame` in turns of the reference way and the economical way; prints both.
void measure(const char* scene, const Options& o, const std::function<void()>& frame) {
  double spent[2] = {0, 0};
  for (int r = 0; r < 2 * o.rounds; ++r) {
    const int way = r % 2;  // 0 the reference, 1 the economies
    KGraphicGL::setReferenceDrawing(way == 0);
    frame();  // the first frame of a turn settles the way's state
    glFinish();
    const double start = cpuMilliseconds();
    for (int i = 0; i < o.frames; ++i) frame();
    glFinish();
    spent[way] += cpuMilliseconds() - start;
  }
  KGraphicGL::setReferenceDrawing(false);
  const double n = double(o.rounds) * o.frames;
  std::printf("%-16s reference %6.2f ms/frame   economical %6.2f ms/frame   (%.0f%%)\n", scene, spent[0] / n,
              spent[1] / n, 100.0 * spent[1] / spent[0]);
  std::fflush(stdout);
}

void benchMenu(int w, const Options& o) {
  auto window = openWindow(w, w * 3 / 4, o);
  if (!window) return;
  MainMenu menu;
  menu.setUp();
  for (int i = 0; i < 100; ++i) menu.frame();  // settled
  measure(w == 640 ? "menu 640x480" : "menu 800x600", o, [&] { menu.frame(); });
  menu.tearDown();
  stopMenuMusic();
  gameWindow = nullptr;
}

void benchCountry(const Options& o) {
  auto window = openWindow(800, 600, o);
  if (!window) return;
  KGraphic* sheet = KNUV::createKGraphic();
  sheet->loadPicture(KMiscTools::makeFilePath(layout::kMenuSheetFile), true, true);
  sheet->setTextureQuality(true);
  enlargeMenuBackground(sheet);  // as the main menu has it ready
  KTrueText font(KMiscTools::makeFilePath("data\\gfx\\menu\\FRAHV.TTF"));
  font.setHeightPix(22);
  font.setColor(0, 0, 0, 1);
  CountryScreen screen;
  screen.setUp(sheet, &font, 1);
  for (int i = 0; i < 60; ++i) screen.frame();
  measure("country 800x600", o, [&] { screen.frame(); });
  screen.tearDown();
  stopMenuMusic();
  releaseMenuBackground();
  delete sheet;
  gameWindow = nullptr;
}

void benchMatch(const Options& o) {
  auto window = openWindow(800, 600, o);
  if (!window) return;
  matchtest::MatchHarness::Options mo;
  mo.window = window.get();
  matchtest::MatchHarness run(mo);
  run.Start();
  CGame* game = run.Game();
  if (!game) return;
  game->m_team1.SetControl(CTRL_COMPUTER);
  run.RunUntil([&] { return game->m_state == GS_PLAYING; }, 3000);
  run.Tick();
  measure("match 800x600", o, [&] { run.Frame(); });
  gameWindow = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--offscreen")) o.offscreen = true;
    else if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc) o.rounds = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) o.frames = std::atoi(argv[++i]);
  }
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  testsupport::TempDir home;
  setenv("XDG_CONFIG_HOME", home.path().c_str(), 1);
  KMiscTools::initMiscTools();
  KMiscTools::setFileSource(true);
  KResource::addArchive(KMiscTools::makeFilePath("data\\soccer.dat"));
  loadTeamInfo();
  // As the game runs: no screen reads the presented frame back.
  KWindowGL::setFrontBufferKept(false);
  testsupport::ScriptedInput input;
  input.x = input.y = -100;  // the pointer out of sight
  input.install();
  std::printf("drawing bench: %s, %d turns of %d frames each way, load ", o.offscreen ? "offscreen" : "into the window",
              o.rounds, o.frames);
  if (FILE* f = std::fopen("/proc/loadavg", "r")) {
    char load[64] = {};
    if (std::fgets(load, sizeof load, f)) std::fputs(load, stdout);
    std::fclose(f);
  }
  benchMenu(800, o);
  benchMenu(640, o);
  benchCountry(o);
  benchMatch(o);
  return 0;
}
