/*
 * Runs the screen on which one or two teams are picked, animated frame by frame. chooseCountry
 * calls setUp, repeats frame until it reports start or back, then calls tearDown. A click on a
 * flag goes straight into the global selectedTeam, so leaving with Escape does not undo it. The
 * choosing flag steers the motion: while true the panels, grids and button come in, and Escape
 * turns it false and sends them out. The pictures and the small font held in globals live from
 * setUp to tearDown.
 */
#include "frontend/CountryChoice.h"

#include <algorithm>

#include "engine/KGraphic.h"
#include "engine/KInput.h"
#include "engine/KMiscTools.h"
#include "engine/KNUV.h"
#include "engine/KTrueText.h"
#include "engine/KWindow.h"
#include "frontend/FrontEnd.h"
#include "frontend/Settings.h"
#include "layout/Flags.h"
#include "layout/Shirts.h"

KGraphic* surf_flags = nullptr;
KGraphic* surf_shirtIn = nullptr;
KGraphic* surf_shirt = nullptr;
KTrueText* kttChooseSmall = nullptr;
float globalEffect = 0;
float shifty = -420;
float flagArrival = 200;

namespace {

using layout::kFlagCell;

// The button as the country screen sees it (its flag grids read it too).
ScreenButton countryButton;

KGraphic* loadScreenPicture(const char* name) {
  KGraphic* g = KNUV::createKGraphic();
  g->loadPicture(KMiscTools::makeFilePath(name), true, true);
  g->setTextureQuality(true);
  return g;
}

void freePicture(KGraphic*& g) {
  delete g;
  g = nullptr;
}

// Counts whole cells only. Without a sheet the result is 0, and displayFlagSelection then skips
// the flag pictures but still takes clicks.
int flagColumns() { return surf_flags ? int(surf_flags->getWidth()) / kFlagCell : 0; }
int flagRows() { return surf_flags ? int(surf_flags->getHeight()) / kFlagCell : 0; }

// One skill bar of `points` 7-pixel segments at (x, y).
void drawSkillBar(KGraphic* sheet, int points, float x, float y) {
  const layout::Rect& full = layout::kSkillFull;
  const layout::Rect& empty = layout::kSkillEmpty;
  // With 7 pixels a point, 5 points make w 35: the empty strip is drawn from its 35th pixel on, at
  // x + 35, and the full strip fills the 35 pixels before it, so the two meet without overlapping.
  const float w = float(layout::kSkillPitch * std::clamp(points, 0, 16));
  if (w < float(full.w()))
    sheet->blitAlphaRect(float(empty.x1) + w, float(empty.y1), float(empty.x2), float(empty.y2), int16_t(x + w),
                         int16_t(y), false, false);
  if (w > 0)
    sheet->blitAlphaRect(float(full.x1), float(full.y1), float(full.x1) + w, float(full.y2), int16_t(x), int16_t(y),
                         false, false);
}

void drawOutlined(const char* text, long x, long y, bool fromRight, float outlineGrey, float outlineAlpha,
                  float textGrey, float textAlpha) {
  if (!kttChooseSmall || !text) return;
  auto draw = [&](long px, long py) {
    if (fromRight) kttChooseSmall->drawStringFromRight(text, px, py, 0);
    else kttChooseSmall->drawStringFromLeft(text, px, py, 0);
  };
  // Four copies, each shifted by one pixel to a different side, form the outline; the text must
  // come last to lie over them. The font keeps the text colour afterwards.
  kttChooseSmall->setColor(outlineGrey, outlineGrey, outlineGrey, outlineAlpha);
  draw(x - 1, y);
  draw(x, y - 1);
  draw(x, y + 1);
  draw(x + 1, y);
  kttChooseSmall->setColor(textGrey, textGrey, textGrey, textAlpha);
  draw(x, y);
}

}  // namespace

// Cells count from 0. An unusable cell also gives 0, the same as a real left edge can, so callers
// have to check the cell themselves.
long getFlagLeft(long cell) {
  const int c = flagColumns();
  return c > 0 && cell >= 0 ? layout::flagCellRect(int(cell), c).x1 : 0;
}

long getFlagTop(long cell) {
  const int c = flagColumns();
  return c > 0 && cell >= 0 ? layout::flagCellRect(int(cell), c).y1 : 0;
}

void drawTextOutline(const char* text, long x, long y) { drawOutlined(text, x, y, false, 0, 0.5f, 1, 1); }
void drawTextOutlineFromRight(const char* text, long x, long y) { drawOutlined(text, x, y, true, 0, 0.5f, 1, 1); }
void drawTextOutlineFade(const char* text, long x, long y) { drawOutlined(text, x, y, false, 0.5f, 0.2f, 0.95f, 0.7f); }

void displayFlagSelection(long side, long mode) {
  // selectedTeam is used as an index into teamInfo, here and later in the frame by drawChosenTeam,
  // which does no check of its own.
  for (int32_t& s : selectedTeam) s = std::clamp(s, 0, kTeamCount - 1);
  const MenuPoint mouse = menuMouse();
  const int other = side == 0 ? 1 : 0;
  const int columns = flagColumns();
  const int cells = columns * flagRows();
  for (int i = 0; i < kTeamCount; ++i) {
    // Two flags to a row: team 5 stands in column 1, row 2, so at y = 180 and, on side 0 once the
    // grid has arrived, at x = 85.
    const int column = i % 2, row = i / 2;
    const int y = 100 + 40 * row;
    const int x =
        side == 0 ? int(45.0f + float(40 * column) - flagArrival) : int(530.0f + float(40 * column) + flagArrival);
    // A team held by the other side is refused, except in mode 2, where that other side is not
    // shown and its old choice must not block a flag.
    if (countryButton.down() && pointInRect(mouse.x, mouse.y, float(x), float(y), float(x + 35), float(y + 35)) &&
        selectedTeam[side] != i && !(mode != 2 && selectedTeam[other] == i)) {
      selectedTeam[side] = i;
      playMenuSelect();
    }
    // A missing or narrow sheet, or a flag number outside it, draws no flag.
    const int cell = teamInfo[i].flag - 1;
    if (!surf_flags || cell < 0 || cell >= cells) continue;
    const float shade = selectedTeam[side] == i ? 1.0f : 0.5f;
    surf_flags->setBlitColor(shade, shade, shade, 1);
    const float left = float(getFlagLeft(cell)), top = float(getFlagTop(cell));
    surf_flags->blitAlphaRect(left, top, left + kFlagCell, top + kFlagCell, int16_t(x), int16_t(y), false, false);
  }
}

void drawDetails(KGraphic* sheet, long side) {
  if (!sheet) return;
  // Any non-zero side reads the second choice. The index is clamped here too, so the function does
  // not depend on displayFlagSelection having run.
  const TTeamInfo& t = teamInfo[std::clamp(selectedTeam[side ? 1 : 0], 0, kTeamCount - 1)];
  const float bx = side == 0 ? 151 : 391;
  drawSkillBar(sheet, t.speed, bx, float(int(shifty + 159)));
  drawSkillBar(sheet, t.accuracy, bx, float(int(shifty + 192)));
  const int f = std::clamp(t.formation, 0, layout::kFormations - 1);
  blitSheet(sheet, layout::formationRect(f), side == 0 ? 180 : 420, float(int(shifty + 224)));
}

void CountryScreen::setUp(KGraphic* s, KTrueText* f, long m) {
  sheet = s;
  font = f;
  mode = m;
  // The screen owns this picture and the ones loaded below, and tearDown frees them; sheet and
  // font stay the caller's.
  grey = grabGreyBackground(sheet);

  surf_shirtIn = loadScreenPicture(layout::kShirtInsideFile);
  surf_shirt = loadScreenPicture(layout::kShirtOutlineFile);
  surf_flags = loadScreenPicture(layout::kFlagsFile);
  kttChooseSmall = new KTrueText(KMiscTools::makeFilePath("data\\gfx\\menu\\FRAHV.TTF"));
  kttChooseSmall->setHeightPix(16);

  // These are globals that still hold the end state of the last visit, so the entry animation has
  // to be wound back by hand.
  flagArrival = 200;
  globalEffect = 0;
  shifty = -420;
  startMenuMusic("data\\sfx\\menu\\soccerbgm.ogg");
  greyBlend = 0;
  startEdge = 640;
  choosing = true;
  countryButton.enter();
}

bool CountryScreen::startButton() {
  const MenuPoint mouse = menuMouse();
  float blend = 0.5f;
  bool pressed = false;
  if (!choosing) {
    // startEdge is the bar's left edge and moves 10 pixels a frame. It rests at 450, slides to 400
    // under the mouse and returns when the mouse leaves. After Escape it runs out to 650, and this
    // branch never reports a press.
    startEdge = std::min(startEdge + 10, 650);
  } else if (pointInRect(mouse.x, mouse.y, float(startEdge), 440, 640, 473)) {
    startEdge = std::max(startEdge - 10, 400);
    blend = 0.75f;
    pressed = countryButton.down();
  } else if (startEdge > 450) {
    startEdge = std::max(startEdge - 10, 450);
  } else {
    startEdge = std::min(startEdge + 10, 450);
  }
  blitSheetBlend(sheet, layout::kMenuBar, float(startEdge), 440, blend);
  return pressed;
}

void CountryScreen::advanceEffects() {
  if (choosing) {
    // At these steps the panels take about 20 frames to drop in and the grey about 40 to rise; the
    // same rates apply on the way out.
    greyBlend = std::min(greyBlend + 0.02f, 0.8f);
    globalEffect = std::min(globalEffect + 0.05f, 1.0f);
  } else {
    greyBlend = std::max(greyBlend - 0.02f, 0.0f);
    globalEffect = std::max(globalEffect - 0.05f, 0.0f);
  }
  // Maps the effect to an offset: 0 gives -420, 0.5 gives -210 and 1 gives 0, the resting place.
  shifty = (1 - globalEffect) * -420;
}

// advanceEffects caps greyBlend at exactly 0.8f, so the test below holds from then on, until
// Escape clears choosing and the grey starts to sink.
void CountryScreen::drawBackdrop() {
  // The grey copy risen, the background and the copy stay as they are.
  backdrop.draw(choosing && greyBlend >= 0.8f, [&] {
    drawMenuBackground(sheet);
    grey->blitAlphaRectFx(0, 0, 640, 480, 0, 0, 0, 1, greyBlend, false, false, 0, 0);
  });
}

void CountryScreen::drawFlagGrids() {
  displayFlagSelection(0, mode);
  if (bothSides()) {
    displayFlagSelection(1, mode);
    blitSheet(sheet, layout::kVersus, 300, float(int(shifty + 56)));
  }
}

void CountryScreen::drawPanels() {
  blitSheet(sheet, layout::kTitle, 208, float(int(shifty)));
  blitSheet(sheet, layout::kSidePanel, 140, float(int(shifty + 135)));
  if (bothSides()) blitSheet(sheet, layout::kSidePanel, 380, float(int(shifty + 135)));
  drawDetails(sheet, 0);
  if (bothSides()) drawDetails(sheet, 1);
}

// The grids refuse a team the other side holds, but mode 2 skips that check, so the two choices
// can be equal when a two-sided screen opens. Both are then replaced, by teams 0 and 1.
void CountryScreen::separateEqualChoices() {
  if (bothSides() && selectedTeam[0] == selectedTeam[1]) {
    selectedTeam[0] = 0;
    selectedTeam[1] = 1;
  }
}

void CountryScreen::drawChosenTeam(int side) {
  const TTeamInfo& t = teamInfo[selectedTeam[side]];
  const float dx = side == 0 ? 0.0f : 240.0f;  // side 2's shirt stands 240 further right
  if (kttChooseSmall) {
    // A dark copy one pixel right and two pixels down goes first, as a shadow under the white
    // name.
    kttChooseSmall->setColor(0, 0, 0, 0.9f);
    kttChooseSmall->drawStringCentered(t.name, side == 0 ? 145 : 386, side == 0 ? 266 : 505, long(shifty + 372), 0);
    kttChooseSmall->setColor(1, 1, 1, 1);
    kttChooseSmall->drawStringCentered(t.name, side == 0 ? 144 : 385, side == 0 ? 265 : 504, long(shifty + 370), 0);
  }
  const layout::Rect& cut = layout::kShirtCut;
  // The shirt is built in layers: the inside tinted with the team colour, the stripes over it, the
  // outline on top. Another order would cover the stripes or the outline.
  if (surf_shirtIn) {
    surf_shirtIn->setBlitColor(t.red, t.green, t.blue, 1);
    surf_shirtIn->blitAlphaRect(float(cut.x1), float(cut.y1), float(cut.x2), float(cut.y2), int16_t(160 + dx),
                                int16_t(int(shifty + 293)), false, false);
  }
  // A stripe number outside the table means a plain shirt.
  if (t.stripe >= 0 && t.stripe < layout::kStripePatterns)
    blitSheet(sheet, layout::stripeRect(t.stripe), 158 + dx, float(int(shifty + 290)));
  if (surf_shirt)
    surf_shirt->blitAlphaRect(float(cut.x1), float(cut.y1), float(cut.x2), float(cut.y2), int16_t(150 + dx),
                              int16_t(int(shifty + 280)), false, false);
}

void CountryScreen::drawSideLabels() {
  blitSheet(sheet, layout::kLabelPlayer1, 74, float(int(shifty + 50)));
  if (mode == 0) blitSheet(sheet, layout::kLabelPlayer2, 430, float(int(shifty + 50)));
  if (mode == 1) blitSheet(sheet, layout::kLabelComputer, 400, float(int(shifty + 50)));
}

// From 200 the grids need 20 frames to arrive; from 0 they need 65 to leave. That is longer than
// the panels, grey and button take, so the screen ends after their exit is complete.
bool CountryScreen::moveFlagGrids() {
  if (choosing) {
    flagArrival = std::max(flagArrival - 10, 0.0f);
    return false;
  }
  flagArrival += 10;
  if (flagArrival < 650) return false;
  flagArrival = 650;
  return true;
}

// Drawing and input share one pass, and later calls paint over earlier ones. The button state is
// updated first because the grids and startButton both read it.
CountryScreen::Result CountryScreen::frame() {
  if (!gameWindow) return kBack;
  countryButton.update();
  advanceEffects();
  drawBackdrop();
  drawFlagGrids();
  drawPanels();
  separateEqualChoices();
  for (int side = 0; side < (bothSides() ? 2 : 1); ++side) drawChosenTeam(side);
  drawSideLabels();

  // A press leaves at once, so this last frame is drawn but not flipped to the screen.
  if (startButton()) return kStart;
  if (font) font->drawStringFromLeft("Start", startEdge + 25, 443, 0);
  // Escape does not leave directly: it starts the exit motion, and kBack follows when
  // moveFlagGrids reports the grids gone. Nothing sets choosing again before the next setUp.
  if (KInput::isPressed(K_VK_ESCAPE)) choosing = false;

  displayMouse(sheet);
  gameWindow->flipBackBuffer(true, true);

  // The grids gone off the screen after Escape: back to the menu.
  if (moveFlagGrids()) return kBack;
  // A closed window goes back to the menu, which then ends, rather than building a match.
  if (gameWindow->isQuit()) return kBack;
  return kRunning;
}

// Nulling the globals matters as much as freeing them: flagColumns, drawOutlined and
// drawChosenTeam test them and draw nothing once they are null.
void CountryScreen::tearDown() {
  backdrop.release();
  freePicture(grey);
  freePicture(surf_shirtIn);
  freePicture(surf_shirt);
  freePicture(surf_flags);
  delete kttChooseSmall;
  kttChooseSmall = nullptr;
}

bool chooseCountry(KGraphic* sheet, KTrueText* font, long mode) {
  CountryScreen screen;
  screen.setUp(sheet, font, mode);
  CountryScreen::Result r;
  // The body is empty because frame does all the work, including the flip.
  while ((r = screen.frame()) == CountryScreen::kRunning) {
  }
  screen.tearDown();
  return r == CountryScreen::kStart;
}
