#include "frontend/Options.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/KGraphic.h"
#include "engine/KSound.h"
#include "engine/KTrueText.h"
#include "engine/KWindow.h"
#include "frontend/KeysConfig.h"
#include "frontend/Settings.h"

KGraphic* surf_Back = nullptr;
float volumeBar = 100;
float volumeBarSpeed = 0;

namespace {

using layout::kRowPanel;
constexpr int kMaxLevel = 15;
// Every row is hit over this span, wherever the slide has it drawn.
constexpr float kRowLeft = 203, kRowRight = 449;

// The button as the options panel sees it.
ScreenButton optionsButton;

// Panels coming in from the right stand at 200 + 4.4 vb, those from the left at 200 - 4.5 vb
// (or - 4.4 vb); every row's text comes in from the left.
int slid(float factor, float offset) { return int(factor * volumeBar + offset); }

bool onRow(const MenuPoint& p, float top) { return pointInRect(p.x, p.y, kRowLeft, top, kRowRight, top + 40); }

void rowText(KTrueText* font, const char* text, float offset, int y) {
  if (!font) return;
  font->setColor(1, 1, 1, 0.9f);
  font->drawStringFromLeft(text, slid(-4.5f, offset), y, 0);
}

// The level shown and kept: the volume brought into 0..15 (a non-finite one counts as full).
int soundLevel() {
  if (!std::isfinite(prefs.volume)) prefs.volume = 100;
  prefs.volume = std::clamp(prefs.volume, 0.0f, float(kMaxLevel));
  return int(prefs.volume);
}

// While the button is held over the squares, the level under the pointer; level 1 is silence.
void pickSoundLevel(const MenuPoint& p) {
  if (!optionsButton.down()) return;
  for (int k = 1; k <= kMaxLevel; ++k) {
    if (!pointInRect(p.x, p.y, 225, 207, float(squarestable[k] + 137), 240)) continue;
    prefs.volume = float(k);
    const long v = k > 1 ? long(k * 100 / kMaxLevel) : 0;
    KSound::setGlobalVolumes(v, v);
    return;
  }
}

void windowModeRow(KGraphic* sheet, KTrueText* font, const MenuPoint& p) {
  blitSheet(sheet, kRowPanel, float(slid(-4.5f, 200)), 240);
  if (prefs.windowed != 0) rowText(font, "Windowed", 270, 250);
  else rowText(font, "Fullscreen", 275, 250);
  if (!optionsButton.pressed() || !onRow(p, 240)) return;
  const bool toWindow = prefs.windowed != 1;
  if (gameWindow) gameWindow->toggleFullScreen(!toWindow);
  prefs.windowed = toWindow ? 1 : 0;
  playMenuSelect();
}

// True when the key screen ran: its frames have taken the back buffer, so what this frame drew
// before is gone, and the frame ends without being presented.
bool keysRow(KGraphic* sheet, KTrueText* font, const MenuPoint& p) {
  blitSheet(sheet, kRowPanel, float(slid(4.4f, 200)), 400);
  rowText(font, "Keys configuration", 230, 410);
  if (!optionsButton.released() || !onRow(p, 400)) return false;
  doKeysConfig(sheet, font);
  optionsButton.enter();  // the button counts afresh from here
  return true;
}

// Set by the panel when the key screen ran in this frame.
bool keysScreenRan = false;

void screenSizeRow(KGraphic* sheet, KTrueText* font, const MenuPoint& p) {
  blitSheet(sheet, kRowPanel, float(slid(4.4f, 200)), 280);
  rowText(font, prefs.res640 != 1 ? "800x600" : "640x480", 285, 290);
  if (!optionsButton.pressed() || !onRow(p, 280)) return;
  prefs.res640 = prefs.res640 != 1 ? 1 : 0;
  playMenuSelect();
}

void halfLengthRow(KGraphic* sheet, KTrueText* font, const MenuPoint& p) {
  blitSheet(sheet, kRowPanel, float(slid(4.4f, 200)), 320);
  if (optionsButton.pressed() && onRow(p, 320)) {
    prefs.halfMinutes += 2;
    if (prefs.halfMinutes >= 8) prefs.halfMinutes = 1;
    playMenuSelect();
  }
  char text[64];
  std::snprintf(text, sizeof text, "Half duration: %d'", int(prefs.halfMinutes));
  rowText(font, text, 245, 330);
}

void difficultyRow(KGraphic* sheet, KTrueText* font, const MenuPoint& p) {
  blitSheet(sheet, kRowPanel, float(slid(-4.4f, 200)), 360);
  if (optionsButton.pressed() && onRow(p, 360)) {
    prefs.difficulty += 1;
    if (prefs.difficulty >= 3) prefs.difficulty = 0;
    playMenuSelect();
  }
  struct Label {
    const char* text;
    float offset;
  };
  static const Label labels[3] = {{"easy", 300}, {"normal", 295}, {"hard", 305}};
  if (prefs.difficulty >= 0 && prefs.difficulty <= 2) {
    const Label& l = labels[prefs.difficulty];
    rowText(font, l.text, l.offset, 370);
  }
}

}  // namespace

void displaySoundBar(KGraphic* sheet, KTrueText* font, long) {
  volumeBar += volumeBarSpeed;
  if (volumeBarSpeed < 0 && volumeBar < 0) {
    volumeBar = 0;
    volumeBarSpeed = 0;
  }
  if (volumeBarSpeed > 0 && volumeBar > 100) {
    volumeBar = 100;
    volumeBarSpeed = 0;
  }
  const MenuPoint p = menuPointer();

  if (font) {
    font->setColor(0, 0, 0, 0.7f);
    font->drawStringFromLeft("Volume", slid(4.4f, 280), 182, 0);
  }
  blitSheet(sheet, layout::kVolumePanel, float(slid(4.4f, 200)), 200);
  const int level = soundLevel();
  pickSoundLevel(p);
  // The level from before this frame's press: a new one shows in the next frame.
  blitSheet(sheet, layout::squaresRect(level), float(slid(4.4f, 225)), 207);

  windowModeRow(sheet, font, p);
  keysScreenRan = keysRow(sheet, font, p);
  if (!keysScreenRan) {
    screenSizeRow(sheet, font, p);
    halfLengthRow(sheet, font, p);
    difficultyRow(sheet, font, p);
  }
  if (font) font->setColor(0, 0, 0, 1);
}

void OptionsScreen::setUp(KGraphic* s, KTrueText* f) {
  sheet = s;
  font = f;
  surf_Back = grabGreyBackground(sheet);
  volumeBar = 100;
  volumeBarSpeed = -5;
  blend = 0;
  blendStep = 0.03f;
  backEdge = 500;
  backArmed = true;
  pointingSoundPlayed = false;
  optionsButton.enter();
}

void OptionsScreen::backButton(const MenuPoint& p) {
  if (backArmed && pointInRect(p.x, p.y, backEdge, 430, 640, 463)) {
    backEdge = std::max(backEdge - 5, 450.0f);
    blitSheetBlend(sheet, layout::kMenuBar, float(int(backEdge)), 430, 0.75f);
    if (!pointingSoundPlayed) playMenuSelect();
    pointingSoundPlayed = true;
    if (optionsButton.down()) {
      volumeBarSpeed = 10;
      blendStep = -0.02f;
      backArmed = false;
    }
  } else {
    backEdge = std::min(backEdge + 5, 500.0f);
    blitSheetBlend(sheet, layout::kMenuBar, float(int(backEdge)), 430, blend);
    pointingSoundPlayed = false;
  }
  if (!font) return;
  font->setColor(0, 0, 0, blend);
  font->drawStringFromLeft("Back", int(backEdge + 25), 433, 0);
  font->setColor(1, 1, 1, blend);
}

bool OptionsScreen::frame() {
  if (!gameWindow || !surf_Back) return false;
  optionsButton.update();
  // The grey copy risen and the logo at rest, neither changes from frame to frame.
  backdrop.draw(blend >= 0.75f && logoXposition <= 0 && light >= 1, [&] {
    drawMenuBackground(sheet);
    surf_Back->blitAlphaRectFx(0, 0, 640, 480, 0, 0, 0, 1, blend, false, false, 0, 0);
    displayLogo(sheet);
  });

  blend += blendStep;
  if (blend > 0.75f) blend = 0.75f;
  if (blend < 0) return false;

  backButton(menuPointer());
  displaySoundBar(sheet, font, 0);
  if (keysScreenRan) return !gameWindow->isQuit();
  displayMouse(sheet);
  gameWindow->flipBackBuffer(true, true);
  return !gameWindow->isQuit();
}

void OptionsScreen::tearDown() {
  backdrop.release();
  delete surf_Back;
  surf_Back = nullptr;
}

void doOptions(KGraphic* sheet, KTrueText* font) {
  OptionsScreen screen;
  screen.setUp(sheet, font);
  while (screen.frame()) {
  }
  screen.tearDown();
}
