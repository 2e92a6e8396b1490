#pragma once
// The program's main menu: the logo slides in, the background brightens, five bars slide in
// from the right and react to the pointer, the credits scroll. Its bars lead to the country
// choice and from there into a match or the cup.
#include <string>

#include "framework/Screen.h"
#include "frontend/FrontEnd.h"

class KGraphic;
class KTrueText;

struct TMenuBar {
  float x, y;    // left and top edge, menu coordinates
  float speed;   // added to x each frame; 0 at rest
  float target;  // where the bar stops
  float alpha;   // blend: 0.5 at rest, 0.75 pointed at
  char text[256];
};

constexpr int kMenuBars = 5;
extern TMenuBar menus[kMenuBars];
extern KGraphic* surf_loading;  // "data\gfx\loading.png"

// Clears the window and shows the loading picture with `step` dots (0 to 2); presents.
void displayLoading(float unused, long step);
void initMenuBar();
void displayMenuBar(KGraphic* sheet, long i, KTrueText* font);
// Fades the last drawn frame and the menu music out over 41 frames, then one black frame;
// frees the music.
void fadeToLoading(KTrueText* font, bool withLoading);
// The launch parameters of a run: players 1 or 2, or -1 for the cup.
std::string launchParameters(int players);
// Runs one match or the cup and returns when it has ended.
void StartGame(int players);
// Runs the main menu until the window's quit flag is set.
void doMenu();

// The main menu, one frame at a time.
class MainMenu {
 public:
  void setUp();
  // One frame; false when the window's quit flag has ended the menu.
  bool frame();
  void tearDown();

  KTrueText* font22 = nullptr;  // the bar labels, handed to the other screens
  KTrueText* font12 = nullptr;  // the credits

 private:
  // Runs bar i's action.
  void runAction(int i);

  int lastHover = -1;
  ScreenButton button;
  Backdrop backdrop;  // the background with the logo at rest
};

// The fade into a match, one frame at a time: 41 fading frames, then one black frame.
class LoadingFade {
 public:
  void setUp(KTrueText* font, bool withLoading);
  // Presents one frame; false once the last frame has been presented, or once the window has
  // been asked to quit.
  bool frame();
  void tearDown();
  // The music volume set by the last fading frame.
  int volume() const { return lastVolume; }

 private:
  KTrueText* font = nullptr;
  KGraphic* capture = nullptr;
  bool withLoading = false;
  float v = 1.0f;
  int frames = 0;
  int lastVolume = 100;
};
