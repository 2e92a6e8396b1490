#pragma once
// The options screen: the sound level in fifteen squares, window or full screen, the screen
// size of the next start, the length of a half and the difficulty, and the row that opens the
// key screen. The rows slide in over a grey-blue copy of the menu background; "Back" fades the
// screen out. Every change goes into prefs at once (the level and the window mode also into
// the engine); the main menu writes the file when the program ends.
#include "frontend/FrontEnd.h"

class KGraphic;
class KTrueText;

extern KGraphic* surf_Back;   // the grey-blue copy of the background while the screen runs
extern float volumeBar;       // the panel's slide: 0 in place .. 100 out of sight
extern float volumeBarSpeed;  // -5 coming in, +10 leaving, 0 at rest
// Right edge in the menu sheet of the volume squares of each level (entry 16 is never shown).
inline constexpr const int (&squarestable)[17] = layout::kSquares;

// Runs the screen until "Back" has faded it out or the window's quit flag is set.
void doOptions(KGraphic* sheet, KTrueText* font);
// Moves, draws and handles the options panel for one frame; leaves the font opaque black.
void displaySoundBar(KGraphic* sheet, KTrueText* font, long unused);

// The options screen, one frame at a time.
class OptionsScreen {
 public:
  void setUp(KGraphic* sheet, KTrueText* font);
  // One frame; false once the screen has ended (faded out, or the window closed).
  bool frame();
  void tearDown();

 private:
  // Moves, draws and handles "Back".
  void backButton(const MenuPoint& pointer);

  KGraphic* sheet = nullptr;
  KTrueText* font = nullptr;
  float blend = 0;
  float blendStep = 0.03f;
  Backdrop backdrop;  // the background, the risen grey copy and the logo at rest
  float backEdge = 500;
  bool backArmed = true;
  bool pointingSoundPlayed = false;
};
