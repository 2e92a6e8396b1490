/*
 * Holds the drawing, sound and button helpers shared by the menu screens, with the globals they
 * work on. drawMenuBackground, called directly or through a Backdrop, leaves the 640x480 menu view
 * set, and sheet areas are then blitted in menu coordinates. displayMouse belongs at the end of a
 * frame, as it switches to the default view. Captured pictures stand in for layers that would come
 * out the same again.
 */
#include "frontend/FrontEnd.h"

#include "engine/KGraphic.h"
#include "engine/KGraphicGL.h"
#include "engine/KInput.h"
#include "engine/KMiscTools.h"
#include "engine/KNUV.h"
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
// The arrow's tip in the pointer picture: drawn there, the tip stands at the mouse.
constexpr int kPointerTipDx = layout::kPointerTipX - layout::kPointer.x1;
constexpr int kPointerTipDy = layout::kPointerTipY - layout::kPointer.y1;

// The menu background enlarged to 800x600, and the sheet it was made of.
KGraphic* g_enlargedBackground = nullptr;
// Compared by address, not owned. It is set and cleared together with the copy, so a match with a
// non-null sheet also proves that the copy exists.
KGraphic* g_enlargedFrom = nullptr;
}  // namespace

bool pointInRect(float px, float py, float x1, float y1, float x2, float y2) {
  return px >= x1 && px <= x2 && py >= y1 && py <= y2;
}

int screenWidth() { return gResolution640 ? 640 : 800; }
int screenHeight() { return gResolution640 ? 480 : 600; }

void setMenuView(bool clear) {
  if (!gameWindow) return;
  // Cleared first: the menu pictures cover the frame, but where one failed to load, the
  // frames before would show through (moving texts smear into white blocks).
  gameWindow->setClearColor(0, 0, 0, 1);
  // The shift and the 1.25 scale go together: they keep the menu's corner on the window's corner,
  // which windowToMenu relies on when it only divides.
  if (gResolution640) gameWindow->setWorldView(0, 0, 0, 1, clear);
  else gameWindow->setWorldView(100, -75, 0, 1.25f, clear);
}

void drawMenuBackground(KGraphic* sheet, float light) {
  if (!gameWindow) return;
  const bool economies = !KGraphicGL::referenceDrawing();
  if (economies && light == 1 && sheet && sheet == g_enlargedFrom) {
    gameWindow->setWorldView(0, 0, 0, 1, false);
    g_enlargedBackground->blitAlphaRect(0, 0, g_enlargedBackground->getWidth(), g_enlargedBackground->getHeight(), 0, 0,
                                        false, false);
    setMenuView(false);
    return;
  }
  const bool covers = economies && gResolution640 && sheet && sheet->getWidth() > 0;
  setMenuView(!covers);
  if (!sheet) return;
  // The tint stays on the sheet, which also supplies the logo and pointer, so it is put back to
  // white after the blit.
  if (light != 1) sheet->setBlitColor(light, light, light, 1);
  blitSheet(sheet, layout::kMenuBackground, 0, 0);
  if (light != 1) sheet->setBlitColor(1, 1, 1, 1);
}

void enlargeMenuBackground(KGraphic* sheet) {
  // Dropped first, so an early return leaves no enlargement of another sheet behind;
  // drawMenuBackground then uses the sheet itself.
  releaseMenuBackground();
  if (gResolution640 || !gameWindow || !sheet || sheet->getWidth() <= 0) return;
  setMenuView();
  blitSheet(sheet, layout::kMenuBackground, 0, 0);
  KGraphic* copy = KNUV::createKGraphic();
  if (!copy->grabBackBuffer(nullptr)) {
    delete copy;
    return;
  }
  g_enlargedBackground = copy;
  g_enlargedFrom = sheet;
}

void releaseMenuBackground() {
  delete g_enlargedBackground;
  g_enlargedBackground = nullptr;
  g_enlargedFrom = nullptr;
}

void blitSheet(KGraphic* sheet, const layout::Rect& a, float x, float y) {
  if (sheet)
    sheet->blitAlphaRect(float(a.x1), float(a.y1), float(a.x2), float(a.y2), int16_t(x), int16_t(y), false, false);
}

void blitSheetBlend(KGraphic* sheet, const layout::Rect& a, float x, float y, float blend) {
  if (sheet)
    sheet->blitAlphaRectFx(float(a.x1), float(a.y1), float(a.x2), float(a.y2), int16_t(x), int16_t(y), 0, 1, blend,
                           false, false, 0, 0);
}

MenuPoint windowToMenu(float x, float y) {
  if (gResolution640) return {x, y};
  return {x / 1.25f, y / 1.25f};
}

MenuPoint menuMouse() { return windowToMenu(float(KInput::getMouseX()), float(KInput::getMouseY())); }

// The tip offset is in window pixels, so it comes off before scaling: at 800x600 a mouse at (506,
// 304) gives (400, 240).
MenuPoint menuPointer() {
  return windowToMenu(float(KInput::getMouseX() - kPointerTipDx), float(KInput::getMouseY() - kPointerTipDy));
}

void displayMouse(KGraphic* sheet) {
  if (gameWindow) gameWindow->setDefaultWorldView();
  blitSheet(sheet, layout::kPointer, float(KInput::getMouseX() - kPointerTipDx),
            float(KInput::getMouseY() - kPointerTipDy));
}

void displayLogo(KGraphic* sheet) {
  // From 640 the logo arrives on the 16th call, its halves sliding in from opposite sides. Light
  // then climbs from 0.5 in about 25 calls and is clamped to exactly 1, the value
  // drawMenuBackground compares with.
  logoXposition -= 40;
  if (logoXposition <= 0) {
    logoXposition = 0;
    light += 0.02f;
    if (light > 1) light = 1;
  }
  blitSheet(sheet, layout::kLogoTop, float(int(logoXposition)), 0);
  blitSheet(sheet, layout::kLogoBottom, float(-int(logoXposition)), 108);
}

void blackNWhiteProc(int32_t, int32_t, int32_t* r, int32_t* g, int32_t* b) {
  // The mean is taken before a channel is overwritten, and multiplied before dividing because
  // these are integers: (30, 60, 90) has mean 60 and becomes (52, 52, 60).
  const int32_t m = (*r + *g + *b) / 3;
  *r = m * 225 / 255;
  *g = m * 225 / 255;
  *b = m;
}

KGraphic* grabGreyBackground(KGraphic* sheet) {
  if (gameWindow) gameWindow->setDefaultWorldView();
  blitSheet(sheet, layout::kMenuBackground, 0, 0);
  KGraphic* grey = KNUV::createKGraphic();
  grey->grabBackBuffer(blackNWhiteProc);
  return grey;
}

void Backdrop::draw(bool steady, const std::function<void()>& layers) {
  // While a capture is in use, layers is not called, so whatever it advances, such as the logo,
  // stands still until steady is false.
  if (!steady || KGraphicGL::referenceDrawing()) release();
  if (!kept || !gameWindow) {
    layers();
    if (!steady || KGraphicGL::referenceDrawing() || !gameWindow) return;
    // Captured right after the layers, before the caller draws anything that moves. A failed grab
    // is dropped and the next frame tries again.
    kept = KNUV::createKGraphic();
    if (!kept->grabBackBuffer(nullptr)) release();
    return;
  }
  gameWindow->setWorldView(0, 0, 0, 1, false);
  kept->blitAlphaRect(0, 0, kept->getWidth(), kept->getHeight(), 0, 0, false, false);
  setMenuView(false);
}

void Backdrop::release() {
  delete kept;
  kept = nullptr;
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
  // A click made on the screen before (a double-click's second) is not this one's.
  KInput::forgetWaitingClicks();
  armed = !KInput::getLeftButtonState();
  held = false;
  before = false;
}

void ScreenButton::update() {
  const bool now = KInput::getLeftButtonState();
  if (!now) armed = true;
  // The old state is saved before it is replaced, so a press or release shows for one update. If
  // the button was down at enter(), letting it go arms it without reporting a release.
  before = held;
  held = armed && now;
}
