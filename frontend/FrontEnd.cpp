#include "frontend/FrontEnd.h"

#include "engine/KGraphic.h"
#include "engine/KInput.h"
#include "engine/KMiscTools.h"
#include "engine/KSound.h"
#include "engine/KWindow.h"
#include "frontend/Settings.h"

KWindow* gameWindow = nullptr;
KGraphic* surface_menu = nullptr;
KSound* menuMusic = nullptr;
KSound* snd_menuselect = nullptr;
KSound* snd_menu = nullptr;
float light = 0.5f;
float logoXposition = 640.0f;
int menuSelectPlays = 0;

namespace {
constexpr SheetRect kLogoTop = {0, 494, 640, 602};
constexpr SheetRect kLogoBottom = {0, 602, 640, 663};
constexpr SheetRect kPointer = {315, 768, 353, 806};
}  // namespace

bool pointInRect(float px, float py, float x1, float y1, float x2, float y2) {
  return px >= x1 && px <= x2 && py >= y1 && py <= y2;
}

int screenWidth() { return gResolution640 ? 640 : 800; }
int screenHeight() { return gResolution640 ? 480 : 600; }

void setMenuView() {
  if (!gameWindow) return;
  // Cleared first: the menu pictures cover the frame, but where one failed to load, the
  // frames before would show through (moving texts smear into white blocks).
  gameWindow->setClearColor(0, 0, 0, 1);
  if (gResolution640)
    gameWindow->setWorldView(0, 0, 0, 1, true);
  else
    gameWindow->setWorldView(100, -75, 0, 1.25f, true);
}

void blitSheet(KGraphic* sheet, const SheetRect& a, float x, float y) {
  if (sheet) sheet->blitAlphaRect(a.x1, a.y1, a.x2, a.y2, int16_t(x), int16_t(y), false, false);
}

void blitSheetBlend(KGraphic* sheet, const SheetRect& a, float x, float y, float blend) {
  if (sheet) sheet->blitAlphaRectFx(a.x1, a.y1, a.x2, a.y2, int16_t(x), int16_t(y), 0, 1, blend, false, false, 0, 0);
}

void displayMouse(KGraphic* sheet) {
  int mx = KInput::getMouseX() - 6;
  int my = KInput::getMouseY() - 4;
  if (!gResolution640) {
    mx = int(1.25f * float(mx));
    my = int(1.25f * float(my));
  }
  if (gameWindow) gameWindow->setDefaultWorldView();
  blitSheet(sheet, kPointer, float(mx), float(my));
}

void displayLogo(KGraphic* sheet) {
  logoXposition -= 40;
  if (logoXposition <= 0) {
    logoXposition = 0;
    light += 0.02f;
    if (light > 1) light = 1;
  }
  blitSheet(sheet, kLogoTop, float(int(logoXposition)), 0);
  blitSheet(sheet, kLogoBottom, float(-int(logoXposition)), 108);
}

void blackNWhiteProc(int32_t, int32_t, int32_t* r, int32_t* g, int32_t* b) {
  const int32_t m = (*r + *g + *b) / 3;
  *r = m * 225 / 255;
  *g = m * 225 / 255;
  *b = m;
}

void playMenuSelect() {
  ++menuSelectPlays;
  if (snd_menuselect) snd_menuselect->playSample();
}

void stopMenuMusic() {
  delete menuMusic;
  menuMusic = nullptr;
}

void startMenuMusic(const char* name) {
  stopMenuMusic();
  menuMusic = new KSound();
  menuMusic->loadStream(KMiscTools::makeFilePath(name));
  menuMusic->playStream(true);
}

void ScreenButton::enter() {
  armed = !KInput::getLeftButtonState();
  held = false;
  before = false;
}

void ScreenButton::update() {
  const bool now = KInput::getLeftButtonState();
  if (!now) armed = true;
  before = held;
  held = armed && now;
}
