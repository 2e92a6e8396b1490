#pragma once
// The files that keep the options, the three key tables and the sixteen countries between
// runs (the records themselves are in GameSettings.h, where the match reads them too).
//
// "options.raw" (16 bytes) and "keyconfig.dat" (72 bytes) live in the per-user folder and are
// written through a temporary file and a rename. Their bytes are encoded field by field as
// little-endian values, never by writing a struct.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "match/GameSettings.h"

constexpr size_t kOptionsFileSize = 16;
constexpr size_t kKeyFileSize = 72;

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
// The keys a run of the match loop plays with: the two two-player tables for `players` 2, the
// single player's table otherwise (one match against the computer, or the cup).
std::vector<EKeyboardLayout> matchKeys(int players);
void saveKeys();
void restoreDefaults();
// The display name of a key, in one buffer that the next call overwrites.
char* getkeyname(long key);
void loadTeamInfo();
// loadTeamInfo on a given text table (a full path).
void loadTeamInfoFrom(const char* path);
