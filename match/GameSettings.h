#pragma once
// The records the front end fills and the match reads: the options, the three key tables, the
// sixteen countries and the two chosen teams. Their files are the front end's (Settings.h).
#include <cstdint>

#include "engine/KInput.h"

struct TOptions {
  float volume;         // sound level: 0..15 on the options screen, 0..100 accepted on load
  uint8_t windowed;     // 1 window, 0 full screen
  uint8_t res640;       // 1 640x480, 0 800x600 (from the next start)
  uint8_t padding[2];   // kept as read, written back unchanged
  int32_t halfMinutes;  // 1..7
  int32_t difficulty;   // 0 easy, 1 normal, 2 hard
};

extern TOptions prefs;
// The screen size of this run (true 640x480), fixed when the options are loaded.
extern bool gResolution640;

// One key binding and where its box stands on the key screen.
struct KeyHolder {
  int32_t x;
  int32_t y;
  EKeyboardLayout key;  // held as 32 bits; 100 (K_VK_ERROR) for none
};

// The six rows of a key table, in the order the key screen and the key file keep them; a
// player's keys and its key flags come in the same rows (shoot is button 1, pass button 2).
enum KeyRow : int { ROW_UP = 0, ROW_DOWN = 1, ROW_LEFT = 2, ROW_RIGHT = 3, ROW_SHOOT = 4, ROW_PASS = 5 };
constexpr int kKeyRows = ROW_PASS + 1;
extern KeyHolder p1singleplayer[kKeyRows];
extern KeyHolder p1twoplayers[kKeyRows];
extern KeyHolder p2twoplayers[kKeyRows];

struct TTeamInfo {
  int32_t flag;  // cell of flags.png counted from 1
  char name[128];
  int32_t speed;
  int32_t accuracy;
  int32_t formation;
  int16_t stripe;
  float red, green, blue;
  char filename[260];
};

constexpr int kTeamCount = 16;
extern TTeamInfo teamInfo[kTeamCount];
extern int32_t selectedTeam[2];

// Whether n is an index into the team table.
inline bool IsCountryIndex(int n) { return n >= 0 && n < kTeamCount; }
// The index n, or the first country's for an index off the table, and that country.
inline int CountryIndex(int n) { return IsCountryIndex(n) ? n : 0; }
inline const TTeamInfo& CountryAt(int n) { return teamInfo[CountryIndex(n)]; }

// The options of a first start: full screen, 800x600, volume 100, halves of 3 minutes, easy.
TOptions defaultOptions();
