#pragma once
// What the front-end screens share: the window, the menu sheet, the menu sounds and music, the
// 640x480 menu layout, the drawn pointer and its hit test, the sliding logo, the grey-blue
// filter of the dimmed backgrounds, and the button as one screen sees it.
#include <cstdint>
#include <functional>

#include "layout/MenuSheet.h"

class KGraphic;
class KSound;
class KWindow;

extern KWindow* gameWindow;
extern KGraphic* surface_menu;  // the menu sheet, layout::kMenuSheetFile
extern KSound* menuMusic;
extern KSound* snd_menuselect;
extern KSound* snd_menu;
extern float light;          // brightness of the menu background, 0.5 .. 1
extern float logoXposition;  // 640 (out of sight) .. 0 (in place)

// Edges included.
bool pointInRect(float px, float py, float x1, float y1, float x2, float y2);

// A point of the 640x480 menu layout.
struct MenuPoint {
  float x, y;
};
// A window position in menu coordinates: unchanged at 640x480; divided by 1.25 at 800x600,
// where the menus are shown enlarged 1.25 times from the window's top-left corner. So a point
// is hit where it is seen, whatever kind of pointer the player moves.
MenuPoint windowToMenu(float x, float y);
// The mouse in menu coordinates: what the country and key screens test.
MenuPoint menuMouse();
// The pointer picture's top-left corner (the mouse less (6, 4) window pixels) in menu
// coordinates: what the main menu and the options screen test.
MenuPoint menuPointer();
// The pointer picture with its tip at the mouse, in window pixels at both sizes.
void displayMouse(KGraphic* sheet);
// Moves and draws the logo; once it is in place the background brightens.
void displayLogo(KGraphic* sheet);
// Capture filter: grey, tinted blue.
void blackNWhiteProc(int32_t x, int32_t y, int32_t* r, int32_t* g, int32_t* b);
// The dimmed background of the country, options and key screens: the menu background drawn in
// the default view and captured through blackNWhiteProc into a new picture, which the caller
// owns. In the default view its top-left 640x480 pixels hold the background at menu scale, so
// the copy lies over the coloured background at both window sizes.
KGraphic* grabGreyBackground(KGraphic* sheet);

// The 640x480 menu layout on the window: the identity view at 640x480, scaled 1.25 at 800x600;
// cleared first unless told otherwise.
void setMenuView(bool clear = true);

// The menu background as the first layer of a screen's frame, at the light given (a grey tint,
// 1 = none), and the menu view for what follows. At 800x600 the untinted background is the
// enlargement enlargeMenuBackground made of this sheet, drawn 1:1 instead of enlarged again;
// otherwise the sheet's area in the menu view. Either covers the whole window with opaque
// pixels, so the frame is cleared first only where the background is drawn enlarged (its rim
// blends with what lies under it) or the sheet is missing.
void drawMenuBackground(KGraphic* sheet, float light = 1);
// At 800x600: the sheet's background drawn enlarged over a cleared frame, as drawMenuBackground
// would, and kept as a picture of the window's size (released by releaseMenuBackground).
void enlargeMenuBackground(KGraphic* sheet);
void releaseMenuBackground();
// The game's pixel size for this run.
int screenWidth();
int screenHeight();

// An area of the menu sheet (layout/MenuSheet.h) at (x, y).
void blitSheet(KGraphic* sheet, const layout::Rect& area, float x, float y);
void blitSheetBlend(KGraphic* sheet, const layout::Rect& area, float x, float y, float blend);

// Plays the select sound; the count lets tests see how often.
void playMenuSelect();
extern int menuSelectPlays;

// Replaces the front end's music with a new looping stream of a game-relative file.
void startMenuMusic(const char* name);
void stopMenuMusic();

// What a screen's frame starts with while it stays the same from frame to frame (the menu
// background and what is drawn over it before anything moves), captured the first frame it is
// steady and drawn back 1:1 in its place until it changes: the same pixels, drawn once.
class Backdrop {
 public:
  Backdrop() = default;
  Backdrop(const Backdrop&) = delete;
  Backdrop& operator=(const Backdrop&) = delete;
  ~Backdrop() { release(); }
  // Draws the backdrop and leaves the menu view set: `layers` (starting with
  // drawMenuBackground), captured when `steady` says they draw what they drew last frame; or,
  // while steady, the capture.
  void draw(bool steady, const std::function<void()>& layers);
  void release();

 private:
  KGraphic* kept = nullptr;
};

// The left button as one screen sees it: a press counts only when it began inside the screen,
// so a button still held from the screen before is ignored until it has been seen up.
class ScreenButton {
 public:
  // Call when the screen opens (or takes control back).
  void enter();
  // Call once per frame, before looking at the button.
  void update();
  bool down() const { return held; }
  // Down now, up in the previous frame.
  bool pressed() const { return held && !before; }
  // Up now, down in the previous frame.
  bool released() const { return !held && before; }

 private:
  bool armed = true;
  bool held = false;
  bool before = false;
};
