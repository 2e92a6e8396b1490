#pragma once
// The records that outlive one screen: the options, the three key tables, the sixteen
// countries and the two chosen teams, with the files that keep them between runs.
//
// "options.raw" (16 bytes) and "keyconfig.dat" (72 bytes) live in the per-user folder and are
// written through a temporary file and a rename. Their bytes are encoded field by field as
// little-endian values, never by writing a struct.
#include <array>
#include <cstddef>
#include <cstdint>

#include "KInput.h"

struct TOptions {
  float volume;          // sound level: 0..15 on the options screen, 0..100 accepted on load
  uint8_t windowed;      // 1 window, 0 full screen
  uint8_t res640;        // 1 640x480, 0 800x600 (from the next start)
  uint8_t padding[2];    // kept as read, written back unchanged
  int32_t halfMinutes;   // 1..7
  int32_t difficulty;    // 0 easy, 1 normal, 2 hard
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

constexpr int kKeyRows = 6;  // up, down, left, right, shoot, pass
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

constexpr size_t kOptionsFileSize = 16;
constexpr size_t kKeyFileSize = 72;

// The options of a first start: full screen, 800x600, volume 100, halves of 3 minutes, easy.
TOptions defaultOptions();

// The 16 bytes of options.raw for a record, padding included.
std::array<uint8_t, kOptionsFileSize> encodeOptions(const TOptions& options);
// A record from the bytes of options.raw: the defaults, overwritten by every field wholly
// present, then brought into range (a non-finite volume becomes 100, both flags 0 or 1).
// False (and the defaults) for fewer than 4 bytes, which count as no file.
bool decodeOptions(const uint8_t* bytes, size_t size, TOptions& out);

// The 72 bytes of keyconfig.dat: row by row, within a row table by table.
std::array<uint8_t, kKeyFileSize> encodeKeys();
// Takes the whole 4-byte values present (at most 18) into the tables; a value outside 0..100
// becomes 100 (no key). Bindings without a value keep what they hold.
void decodeKeys(const uint8_t* bytes, size_t size);

void loadOptions();
void saveOptions();
void loadKeys();
void saveKeys();
void restoreDefaults();
// The display name of a key, in one buffer that the next call overwrites.
char* getkeyname(long key);
void loadTeamInfo();
// loadTeamInfo on a given text table (a full path).
void loadTeamInfoFrom(const char* path);
