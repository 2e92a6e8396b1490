#include "frontend/MainMenu.h"

#include <cstdio>
#include <cstring>

#include "engine/KGraphic.h"
#include "engine/KInput.h"
#include "engine/KMiscTools.h"
#include "engine/KNUV.h"
#include "engine/KSound.h"
#include "engine/KTrueText.h"
#include "engine/KWindow.h"
#include "framework/CWindowHandler.h"
#include "frontend/CountryChoice.h"
#include "frontend/Credits.h"
#include "frontend/Options.h"
#include "frontend/Settings.h"
#include "layout/Loading.h"

TMenuBar menus[kMenuBars];
KGraphic* surf_loading = nullptr;

namespace {

const char* const kMenuMusic = "data\\sfx\\menu\\music.ogg";
const char* const kMenuFont = "data\\gfx\\menu\\FRAHV.TTF";
const char* const kBarLabels[kMenuBars] = {"1 Player arcade", "1 Player cup", "2 Players", "Options", "Quit"};

// The bars that lead to a match: the country screen's mode and StartGame's players.
struct MatchBar {
  long mode;
  int players;
};
const MatchBar kMatchBars[3] = {{1, 1}, {2, -1}, {0, 2}};

KSound* newSample(const char* name) {
  KSound* s = new KSound();
  s->loadSample(KMiscTools::makeFilePath(name), 100, false, 1);
  return s;
}

}  // namespace

namespace {

// The loading picture with `step` dots, without presenting.
void drawLoading(long step) {
  if (!surf_loading) return;
  const float w = step <= 2 ? float(layout::kLoadingWordW + layout::kLoadingDotStep * step) : float(layout::kLoadingW);
  const int x = int(float(screenWidth() - surf_loading->getWidth()) * 0.5f);
  const int y = gResolution640 ? 220 : 280;
  surf_loading->blitAlphaRect(0, 0, w, surf_loading->getHeight(), int16_t(x), int16_t(y), false, false);
}

}  // namespace

void displayLoading(float, long step) {
  if (!gameWindow) return;
  gameWindow->setWorldView(0, 0, 0, 1, true);
  drawLoading(step);
  gameWindow->flipBackBuffer(true, true);
}

void initMenuBar() {
  for (int i = 0; i < kMenuBars; ++i) {
    TMenuBar& b = menus[i];
    b.x = float(640 + 35 * i);
    b.y = float(270 + 35 * i);
    b.speed = -20;
    b.target = 370;
    b.alpha = 0.5f;
    std::snprintf(b.text, sizeof b.text, "%s", kBarLabels[i]);
  }
  logoXposition = 640;
  if (snd_menu) snd_menu->playSample();
}

void displayMenuBar(KGraphic* sheet, long i, KTrueText* font) {
  if (i < 0 || i >= kMenuBars) return;
  TMenuBar& b = menus[i];
  b.x += b.speed;
  if ((b.speed < 0 && b.x < b.target) || (b.speed > 0 && b.x > b.target)) {
    b.x = b.target;
    b.speed = 0;
  }
  blitSheetBlend(sheet, layout::kMenuBar, float(int(b.x)), float(int(b.y)), b.alpha);
  if (font) font->drawStringFromLeft(b.text, long(b.x + 25), long(b.y + 3), 0);
}

std::string launchParameters(int players) {
  char text[64];
  std::snprintf(text, sizeof text, "/players=%d /worldcup=%d", players, players == -1 ? 1 : 0);
  return text;
}

void StartGame(int players) {
  SCREEN_WIDTH = screenWidth();
  SCREEN_HEIGHT = screenHeight();
  loadKeys();
  const std::string parameters = launchParameters(players);
  // The players' own keys never quit the run they play in.
  const std::vector<EKeyboardLayout> keys = matchKeys(players);
  KInput::setPlayerKeys(keys.data(), int(keys.size()));
  {
    CWindowHandler handler;
    // Without a launcher to make the run's root there is no match to play, only an empty loop.
    if (CWindowHandler::m_rootfactory) handler.PlayGame(gameWindow, parameters.c_str(), false);
  }
  KInput::setPlayerKeys(nullptr, 0);
}

void LoadingFade::setUp(KTrueText* f, bool loading) {
  font = f;
  withLoading = loading;
  capture = KNUV::createKGraphic();
  capture->grabBackBuffer(nullptr);
  v = 1.0f;
  frames = 0;
  lastVolume = 100;
}

bool LoadingFade::frame() {
  if (!gameWindow) return false;
  gameWindow->setClearColor(0, 0, 0, 1);
  gameWindow->setWorldView(0, 0, 0, 1, true);
  if (frames < 41) {
    lastVolume = int(100 * v);
    if (menuMusic) menuMusic->setVolume(lastVolume);
    v -= 0.025f;
    capture->blitAlphaRectFx(0, 0, float(screenWidth()), float(screenHeight()), 0, 0, 0, 1, v, false, false, 0, 0);
  } else {
    // The fade is over: the music goes, and one black frame follows.
    delete capture;
    capture = nullptr;
    stopMenuMusic();
  }
  if (withLoading) drawLoading(0);
  gameWindow->flipBackBuffer(true, true);
  return ++frames <= 41 && !gameWindow->isQuit();
}

void LoadingFade::tearDown() {
  delete capture;
  capture = nullptr;
  if (font) font->setColor(0, 0, 0, 1);
}

void fadeToLoading(KTrueText* font, bool withLoading) {
  LoadingFade fade;
  fade.setUp(font, withLoading);
  while (fade.frame()) {
  }
  fade.tearDown();
}

void MainMenu::setUp() {
  if (gResolution640) initTheCredits();
  else initTheCredits800();
  light = 0.5f;
  KInput::hidePointer();

  surface_menu = KNUV::createKGraphic();
  surface_menu->loadPicture(KMiscTools::makeFilePath(layout::kMenuSheetFile), true, true);
  surface_menu->setTextureQuality(true);
  enlargeMenuBackground(surface_menu);
  displayLoading(1.0f, 1);

  font22 = new KTrueText(KMiscTools::makeFilePath(kMenuFont));
  font22->setHeightPix(22);
  font22->setColor(0, 0, 0, 1);
  displayLoading(1.0f, 2);

  font12 = new KTrueText(KMiscTools::makeFilePath(kMenuFont));
  font12->setHeightPix(12);
  if (KGraphic* atlas = font22->getAtlas()) atlas->setTextureQuality(true);

  snd_menuselect = newSample("data\\sfx\\menu\\menuselect.ogg");
  snd_menu = newSample("data\\sfx\\menu\\menuarrival.ogg");
  startMenuMusic(kMenuMusic);

  initMenuBar();
  lastHover = -1;
  button.enter();
}

void MainMenu::runAction(int i) {
  if (i < 3) {
    const MatchBar& m = kMatchBars[i];
    if (chooseCountry(surface_menu, font22, m.mode)) {
      fadeToLoading(font22, false);
      // The menu's own copies of its pictures are not kept through the match (they are made
      // again when the menu needs them).
      backdrop.release();
      releaseMenuBackground();
      // A quit asked for during the fade builds no match to leave at once.
      if (gameWindow->isQuit()) return;
      StartGame(m.players);
      enlargeMenuBackground(surface_menu);
    }
    if (gameWindow->isQuit()) return;
    initMenuBar();
    startMenuMusic(kMenuMusic);
    return;
  }
  if (i == 3) {
    doOptions(surface_menu, font22);
    if (gameWindow->isQuit()) return;
    initMenuBar();
    logoXposition = 0;  // the logo stays; the bars slide in again
    return;
  }
  if (gameWindow) gameWindow->terminate();
}

bool MainMenu::frame() {
  if (!gameWindow) return false;
  // Once the background is bright and the logo at rest, neither changes from frame to frame.
  const bool steady = light >= 1 && logoXposition <= 0 && surface_menu && surface_menu->getWidth() > 0;
  button.update();
  const MenuPoint pointer = menuPointer();
  backdrop.draw(steady, [&] {
    drawMenuBackground(surface_menu, light);
    displayLogo(surface_menu);
  });

  if (light >= 1) {
    int notPointed = 0;
    for (int i = 0; i < kMenuBars; ++i) {
      TMenuBar& b = menus[i];
      const bool on = pointInRect(pointer.x, pointer.y, b.x, b.y, 640, b.y + 30);
      if (!on && b.x <= 370) {
        b.alpha = 0.5f;
        b.target = 370;
        b.speed = 10;
        ++notPointed;
      } else {
        if (i != lastHover && b.x <= 370 && b.speed == 0) playMenuSelect();
        b.target = 300;
        b.speed = -10;
        b.alpha = 0.75f;
        if (on && button.pressed()) {
          runAction(i);
          lastHover = i;
          // Whatever ran had frames of its own and left its last one in the back buffer: the
          // button counts afresh, and the menu's next frame starts from a cleared one.
          button.enter();
          return !gameWindow->isQuit();
        } else {
          lastHover = i;
        }
      }
      if (notPointed == kMenuBars) lastHover = -1;
      displayMenuBar(surface_menu, i, font22);
    }
  }

  gameWindow->setDefaultWorldView();
  if (gResolution640) animateCredits(font12);
  else animateCredits800(font12);
  displayMouse(surface_menu);
  gameWindow->flipBackBuffer(true, true);
  return !gameWindow->isQuit();
}

void MainMenu::tearDown() {
  stopMenuMusic();
  delete snd_menuselect;
  snd_menuselect = nullptr;
  delete snd_menu;
  snd_menu = nullptr;
  backdrop.release();
  releaseMenuBackground();
  delete surface_menu;
  surface_menu = nullptr;
  delete font22;
  font22 = nullptr;
  delete font12;
  font12 = nullptr;
}

void doMenu() {
  MainMenu menu;
  menu.setUp();
  while (menu.frame()) {
  }
  menu.tearDown();
}
