/*
 * Runs the key screen as a loop of its own: set up, frames until one returns false, tear down.
 * Each frame updates the button once, draws the backdrop, the buttons and the three tables, and
 * then looks for a click on a box. Such a click points keydefining at a binding inside one of the
 * tables; the window callback writes the next released key through that pointer and clears it.
 */
#include "frontend/KeysConfig.h"

#include "engine/KEvent.h"
#include "engine/KGraphic.h"
#include "engine/KInput.h"
#include "engine/KTrueText.h"
#include "engine/KWindow.h"
#include "frontend/Settings.h"

KeyHolder* keydefining = nullptr;
int ticksblink = 0;
float anim = 0;

namespace {

using layout::kKeyBoxLeft;
using layout::kKeyBoxRight;
// A box: the left part, then the right end 100 further right.
constexpr int kBoxWidth = 100 + kKeyBoxRight.w(), kBoxHeight = kKeyBoxLeft.h();
constexpr int kKeyUpEvent = 7;

KeyHolder* const kTables[3] = {p1singleplayer, p1twoplayers, p2twoplayers};
// The row index picks both a label here and the binding table[r] drawn beside it, so the two
// orders must agree.
const char* const kRowLabels[kKeyRows] = {"Up:", "Down:", "Left:", "Right:", "Shoot:", "Pass:"};

// The button as the key screen sees it ("Back", "Restore defaults" and the boxes).
ScreenButton keysButton;

// The window's key events while the screen runs: a key released binds the waiting box.
bool callback(KEvent* event) {
  if (event && event->type == kKeyUpEvent && keydefining) {
    // Larger codes are cut to K_VK_ERROR, so nothing beyond it is cast to the enum.
    const uint32_t key = event->nuvKey <= uint32_t(K_VK_ERROR) ? event->nuvKey : uint32_t(K_VK_ERROR);
    keydefining->key = EKeyboardLayout(key);
    keydefining = nullptr;
  }
  return true;
}

void drawCentredInBox(KTrueText* font, const char* text, int x, int y) {
  font->drawStringFromLeft(text, x + (kBoxWidth - font->getStringWidth(text, 0)) / 2, y + 5, 0);
}

}  // namespace

bool handleBackButton(KGraphic* sheet, KTrueText* font, float mx, float my) {
  const int k = int(40 * anim);
  blitSheetBlend(sheet, layout::kKeysBack, float(510 - k), 435, 0.2f * anim + 0.6f);
  if (font) {
    font->setColor(0.2f, 0.2f, 0.2f, 1);
    font->drawStringFromLeft("Back", 530 - k, 435, 0);
  }
  // The hit area slides left with the picture, by 40 when fully raised, so a pointer resting on
  // its left edge stays inside.
  if (my >= 435 && my <= 465 && mx >= float(510 - k) && mx <= float(810 - k)) {
    if (anim < 1) anim += 0.1f;
    if (keysButton.released()) {
      saveKeys();
      return true;
    }
    return false;
  }
  if (anim > 0) anim -= 0.1f;
  return false;
}

void handleDefaultButton(KTrueText* font, KGraphic* sheet) {
  blitSheet(sheet, layout::kRestore, 198, 420);
  if (font) font->drawStringCentered("Restore defaults", 198, 442, 425, 0);
  const MenuPoint m = menuMouse();
  // This area ends at x 442, while "Back" reaches left only to about 470, so one release cannot
  // trigger both.
  if (keysButton.released() && m.x > 198 && m.x < 442 && m.y > 420 && m.y < 458) restoreDefaults();
}

void drawKeysNames(KTrueText* font, int x, int y) {
  if (!font) return;
  for (int r = 0; r < kKeyRows; ++r) font->drawStringFromLeft(kRowLabels[r], x, y + 40 * r, 0);
}

void drawKeysValues(KTrueText* font, KGraphic* sheet, int x, int y, KeyHolder* table) {
  for (int r = 0; r < kKeyRows; ++r) {
    const int ry = y + 40 * r;
    blitSheet(sheet, kKeyBoxLeft, float(x), float(ry));
    blitSheet(sheet, kKeyBoxRight, float(x + 100), float(ry));
    if (&table[r] != keydefining) {
      if (font) drawCentredInBox(font, getkeyname(table[r].key), x, ry);
      continue;
    }
    // At most one box waits, so the count moves once per frame: "?" shows for counts 0 to 14, a
    // blank for 15 to 30.
    ticksblink += 1;
    if (ticksblink >= 31) ticksblink = 0;
    // Centred by the mark's width, so the blank does not move it.
    if (font)
      font->drawStringFromLeft(ticksblink < 15 ? "?" : " ", x + (kBoxWidth - font->getStringWidth("?", 0)) / 2, ry + 5,
                               0);
  }
}

void checkKeyDefining(KeyHolder* table, float mx, float my) {
  for (int r = 0; r < kKeyRows; ++r) {
    // The hit test reads the position stored in the binding, but drawKeysValues is told where to
    // draw, so moving a column means changing both.
    const KeyHolder& b = table[r];
    if (mx > float(b.x) && mx < float(b.x + kBoxWidth) && my > float(b.y) && my < float(b.y + kBoxHeight))
      keydefining = &table[r];
  }
}

void checkKeyDefining(float mx, float my) {
  for (KeyHolder* table : kTables) checkKeyDefining(table, mx, my);
}

void KeysScreen::setUp(KGraphic* s, KTrueText* f) {
  sheet = s;
  font = f;
  ending = false;
  loadKeys();
  // The globals reset here outlive the screen object, so a second visit would otherwise start with
  // the old values.
  anim = 0;
  keydefining = nullptr;
  keysButton.enter();
  if (gameWindow) gameWindow->setNUVCallBack(callback);
  grey = grabGreyBackground(sheet);
}

bool KeysScreen::frame() {
  if (!gameWindow || ending) return false;
  keysButton.update();
  const bool escape = KInput::isPressed(K_VK_ESCAPE);
  const MenuPoint m = menuMouse();
  backdrop.draw(true, [&] {
    setMenuView();
    grey->blitAlphaRect(0, 0, 640, 480, 0, 0, false, false);
  });
  // "Back" is evaluated first, so it is still drawn on the frame that Esc ends.
  ending = handleBackButton(sheet, font, m.x, m.y) || escape;

  if (font) {
    // "Back" leaves the font dark grey; the white set here also serves the key names and "Restore
    // defaults", which set no colour themselves.
    font->setColor(1, 1, 1, 1);
    font->drawStringFromLeft("1P Single player", 120, 110, 0);
    font->drawStringFromLeft("1P", 350, 110, 0);
    font->drawStringFromLeft("2P", 520, 110, 0);
  }
  drawKeysNames(font, 20, 155);
  drawKeysValues(font, sheet, 120, 150, p1singleplayer);
  drawKeysValues(font, sheet, 290, 150, p1twoplayers);
  drawKeysValues(font, sheet, 460, 150, p2twoplayers);
  handleDefaultButton(font, sheet);
  // This screen's own pointer, in the menu's view: at 800x600 it is shown enlarged, at the mouse.
  blitSheet(sheet, layout::kKeysPointer, m.x, m.y);
  // While a box waits, clicks on other boxes are ignored; the wait ends with a released key or
  // with the screen.
  if (!keydefining && keysButton.down()) checkKeyDefining(m.x, m.y);
  gameWindow->flipBackBuffer(true, true);
  return !ending && !gameWindow->isQuit();
}

void KeysScreen::tearDown() {
  backdrop.release();
  delete grey;
  grey = nullptr;
  keydefining = nullptr;
  if (gameWindow) gameWindow->setNUVCallBack(nullptr);
}

// The sheet and font stay the caller's; the screen frees only the pictures it made.
void doKeysConfig(KGraphic* sheet, KTrueText* font) {
  KeysScreen screen;
  screen.setUp(sheet, font);
  while (screen.frame()) {
  }
  screen.tearDown();
}
