#pragma once
// The key screen: the six keys of the single player and of both players of a two-player match,
// each in a box. A click on a box makes it wait (it blinks "?"); the next key released binds
// it. "Back" writes the three tables to the key file, Esc leaves them changed in memory only,
// "Restore defaults" puts the default keys back.
#include "frontend/FrontEnd.h"
#include "match/GameSettings.h"

class KGraphic;
class KTrueText;

extern KeyHolder* keydefining;  // the binding waiting for a key, or null
extern int ticksblink;          // blink counter of the waiting box, 0..30
extern float anim;              // how far "Back" is raised, 0..1

// Runs the screen until "Back", Esc or the window's quit flag.
void doKeysConfig(KGraphic* sheet, KTrueText* font);
// Animates and draws "Back"; true when the button was released over it, after saving.
bool handleBackButton(KGraphic* sheet, KTrueText* font, float mx, float my);
// Draws "Restore defaults"; a release over it restores the default keys in memory.
void handleDefaultButton(KTrueText* font, KGraphic* sheet);
// The row labels at (x, y + 40 r).
void drawKeysNames(KTrueText* font, int x, int y);
// The six boxes of one table at (x, y + 40 r) with their key names, or the waiting mark.
void drawKeysValues(KTrueText* font, KGraphic* sheet, int x, int y, KeyHolder* table);
// Makes the binding whose box is under (mx, my) the waiting one.
void checkKeyDefining(float mx, float my);
void checkKeyDefining(KeyHolder* table, float mx, float my);

// The key screen, one frame at a time.
class KeysScreen {
 public:
  void setUp(KGraphic* sheet, KTrueText* font);
  // One frame; false once the screen has ended ("Back", Esc or the window closed).
  bool frame();
  // Frees the grey copy; a binding still waiting is dropped and the key callback removed, so
  // no key released later (in a match) changes a table.
  void tearDown();

 private:
  KGraphic* sheet = nullptr;
  KTrueText* font = nullptr;
  KGraphic* grey = nullptr;
  Backdrop backdrop;  // the grey copy, which never changes
  bool ending = false;
};
