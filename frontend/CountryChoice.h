#pragma once
// The country choice before a match or the cup: two grids of sixteen flags, one per side, the
// chosen teams' skills, formation, name and shirt on a panel each, and a Start button.
//
// Modes: 0 "2 Players" (both sides, side 2 labelled player 2), 1 "1 Player arcade" (both sides,
// side 2 labelled computer), 2 "1 Player cup" (side 1 only).
#include "frontend/FrontEnd.h"

class KGraphic;
class KTrueText;

extern KGraphic* surf_flags;    // the flag sheet (layout/Flags.h), cut in 35x35 cells
extern KGraphic* surf_shirtIn;  // the shirt's inside (layout/Shirts.h), tinted by the team colour
extern KGraphic* surf_shirt;    // the shirt's outline (layout/Shirts.h)
extern KTrueText* kttChooseSmall;
extern float globalEffect;  // 0..1: how far the panels have dropped in
extern float shifty;        // the panels' vertical offset
extern float flagArrival;   // the flag grids' horizontal offset: 200 at entry, 0 in place

// Runs the screen: true to start with selectedTeam as chosen, false to go back.
bool chooseCountry(KGraphic* sheet, KTrueText* font, long mode);
void displayFlagSelection(long side, long mode);
void drawDetails(KGraphic* sheet, long side);
long getFlagLeft(long cell);
long getFlagTop(long cell);
void drawTextOutline(const char* text, long x, long y);
void drawTextOutlineFromRight(const char* text, long x, long y);
void drawTextOutlineFade(const char* text, long x, long y);

// The country screen, one frame at a time.
class CountryScreen {
 public:
  enum Result { kRunning, kStart, kBack };
  void setUp(KGraphic* sheet, KTrueText* font, long mode);
  Result frame();
  void tearDown();

 private:
  // A frame's steps, in the order they draw.
  void advanceEffects();
  void drawBackdrop();
  void drawFlagGrids();
  void drawPanels();
  void separateEqualChoices();  // two sides never show one country
  void drawChosenTeam(int side);
  void drawSideLabels();
  // Moves, draws and handles the Start button; true when it was pressed.
  bool startButton();
  // Slides the flag grids in, or out after Escape; true once they are gone.
  bool moveFlagGrids();
  bool bothSides() const { return mode != 2; }

  KGraphic* sheet = nullptr;
  KTrueText* font = nullptr;
  long mode = 1;
  KGraphic* grey = nullptr;
  float greyBlend = 0;
  Backdrop backdrop;  // the background under the risen grey copy
  int startEdge = 640;
  bool choosing = true;
};
