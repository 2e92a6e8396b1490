/*
 * Turns the options and the key tables into fixed little-endian byte images and back, and fills
 * the team table from a text file. Loading runs from file to bytes to a decoder that puts defaults
 * in place first, so a missing or short file still leaves usable values; saving encodes the same
 * globals and hands the bytes to the platform layer. Values are brought into range where they are
 * read, because screens and the match use them as indices. loadOptions has to run before the
 * window is created, since it sets gResolution640.
 */
#include "frontend/Settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/KIniReader.h"
#include "engine/KMiscTools.h"
#include "engine/KSound.h"
#include "platform/Files.h"

namespace {

const char* const kOptionsFile = "options.raw";
const char* const kKeyFile = "keyconfig.dat";

// This order is also the column order inside keyconfig.dat and the order of kDefaultKeys and
// kTableBoxX. Swapping entries would give players each other's keys from files already saved.
KeyHolder* const kTables[3] = {p1singleplayer, p1twoplayers, p2twoplayers};

const EKeyboardLayout kDefaultKeys[3][kKeyRows] = {
    {K_VK_UP, K_VK_DOWN, K_VK_LEFT, K_VK_RIGHT, K_VK_X, K_VK_Z},
    {K_VK_T, K_VK_G, K_VK_F, K_VK_H, K_VK_X, K_VK_Z},
    {K_VK_UP, K_VK_DOWN, K_VK_LEFT, K_VK_RIGHT, K_VK_DIVIDE, K_VK_OEM_PERIOD},
};
const int32_t kTableBoxX[3] = {120, 290, 460};

void putU32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v >> 16);
  p[3] = uint8_t(v >> 24);
}

// Each byte is widened before its shift: a byte of 128 or more shifted by 24 as a plain int would
// not fit a signed 32-bit value.
uint32_t getU32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Copies the float's bit pattern rather than converting its value, so fractions survive the round
// trip.
void putFloat(uint8_t* p, float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  putU32(p, v);
}

float getFloat(const uint8_t* p) {
  uint32_t v = getU32(p);
  float f;
  std::memcpy(&f, &v, 4);
  return f;
}

// The first `limit` bytes of a file in the per-user folder; false when it does not open.
bool readUserFile(const char* name, size_t limit, std::vector<uint8_t>& out) {
  // When the open fails, out still holds `limit` zero bytes, so callers must go by the return
  // value and not by the size.
  out.assign(limit, 0);
  FILE* f = plat::openRegularFile(plat::userFilePath(name));
  if (!f) return false;
  size_t n = std::fread(out.data(), 1, limit, f);
  std::fclose(f);
  // A shorter file shrinks the buffer to the bytes really read, which lets the decoders tell
  // absent fields from zero ones.
  out.resize(n);
  return true;
}

}  // namespace

std::array<uint8_t, kOptionsFileSize> encodeOptions(const TOptions& o) {
  std::array<uint8_t, kOptionsFileSize> b{};
  putFloat(&b[0], o.volume);
  b[4] = o.windowed;
  b[5] = o.res640;
  b[6] = o.padding[0];
  b[7] = o.padding[1];
  putU32(&b[8], uint32_t(o.halfMinutes));
  putU32(&b[12], uint32_t(o.difficulty));
  return b;
}

// Fields are taken by how far the data reaches: 10 bytes give the volume, both flags and the
// padding, while the half length and difficulty stay at their defaults because their four bytes
// are incomplete.
bool decodeOptions(const uint8_t* bytes, size_t size, TOptions& out) {
  out = defaultOptions();
  if (!bytes || size < 4) return false;
  out.volume = getFloat(bytes);
  if (size > 4) out.windowed = bytes[4];
  if (size > 5) out.res640 = bytes[5];
  if (size > 6) out.padding[0] = bytes[6];
  if (size > 7) out.padding[1] = bytes[7];
  if (size >= 12) out.halfMinutes = int32_t(getU32(bytes + 8));
  if (size >= 16) out.difficulty = int32_t(getU32(bytes + 12));

  // A NaN passes both comparisons below and would later index the volume squares.
  if (!std::isfinite(out.volume)) out.volume = 100.0f;
  if (out.volume < 0) out.volume = 0;
  if (out.volume > 100) out.volume = 100;
  // The options screen steps by 2 and wraps to 1 at 8, so 7 is the longest half it can produce.
  if (out.halfMinutes < 1 || out.halfMinutes > 7) out.halfMinutes = 3;
  if (out.difficulty < 0 || out.difficulty > 2) out.difficulty = 0;
  // Bytes other than 0 and 1 would make the start-up code and the screens disagree on the size.
  out.windowed = out.windowed ? 1 : 0;
  out.res640 = out.res640 ? 1 : 0;
  return true;
}

void loadOptions() {
  std::vector<uint8_t> bytes;
  bool present = readUserFile(kOptionsFile, kOptionsFileSize, bytes);
  // The decoder stands first in the && so that it runs even without a file; with size 0 it fills
  // prefs with the defaults and returns false.
  present = decodeOptions(bytes.data(), present ? bytes.size() : 0, prefs) && present;
  gResolution640 = prefs.res640 != 0;
  if (present) {
    // Scales the 0..15 level to the engine's percentage, as the options screen does: level 6 gives
    // 40. Without a usable file the engine's volumes are left untouched.
    const long v = long(prefs.volume * 100 / 15);
    KSound::setGlobalVolumes(v, v);
  }
}

void saveOptions() {
  const auto bytes = encodeOptions(prefs);
  plat::writeUserFile(kOptionsFile, bytes.data(), bytes.size());
}

// Resets the boxes' screen positions as well as the keys; rows stand 40 apart, from y 150 to 350.
void restoreDefaults() {
  for (int t = 0; t < 3; ++t) {
    for (int r = 0; r < kKeyRows; ++r) {
      kTables[t][r].x = kTableBoxX[t];
      kTables[t][r].y = 150 + 40 * r;
      kTables[t][r].key = kDefaultKeys[t][r];
    }
  }
}

std::array<uint8_t, kKeyFileSize> encodeKeys() {
  std::array<uint8_t, kKeyFileSize> b{};
  // Each row takes 12 bytes, one 4-byte value per table: row 2 of table 1 lands at 28, and the
  // last value starts at 68 and ends the 72 bytes.
  for (int r = 0; r < kKeyRows; ++r)
    for (int t = 0; t < 3; ++t) putU32(&b[size_t(12 * r + 4 * t)], uint32_t(kTables[t][r].key));
  return b;
}

void decodeKeys(const uint8_t* bytes, size_t size) {
  if (!bytes) return;
  for (int r = 0; r < kKeyRows; ++r) {
    for (int t = 0; t < 3; ++t) {
      const size_t at = size_t(12 * r + 4 * t);
      // Offsets only grow, so once one value does not fit, none of the later ones can.
      if (at + 4 > size) return;
      const int32_t v = int32_t(getU32(bytes + at));
      // Anything else would look a key up outside the key table.
      kTables[t][r].key = v >= 0 && v <= 100 ? EKeyboardLayout(v) : K_VK_ERROR;
    }
  }
}

void loadKeys() {
  // The defaults must come first: decodeKeys leaves bindings beyond the end of a short file as
  // they are, and never sets the box positions.
  restoreDefaults();
  std::vector<uint8_t> bytes;
  if (readUserFile(kKeyFile, kKeyFileSize, bytes)) decodeKeys(bytes.data(), bytes.size());
}

// With two players the first player's six keys come before the second's. The cup's -1 takes the
// single-player branch.
std::vector<EKeyboardLayout> matchKeys(int players) {
  std::vector<EKeyboardLayout> keys;
  auto add = [&keys](const KeyHolder* table) {
    for (int r = 0; r < kKeyRows; ++r) keys.push_back(table[r].key);
  };
  if (players == 2) {
    add(p1twoplayers);
    add(p2twoplayers);
  } else {
    add(p1singleplayer);
  }
  return keys;
}

void saveKeys() {
  const auto bytes = encodeKeys();
  plat::writeUserFile(kKeyFile, bytes.data(), bytes.size());
}

// The key's number is the index into the names, so their order must follow EKeyboardLayout. Some
// names occur twice: 51 and 61 both show "0". Numbers outside 0..99, including the 100 that
// decodeKeys stores for a bad value, show "None".
char* getkeyname(long key) {
  static const char* const names[] = {
      "Left",        "Up",    "Down",     "Right",     "Space",     "L Shift",    "R Shift", "Return", "R Control",
      "L Control",   "F1",    "F2",       "F3",        "F4",        "F5",         "F6",      "F7",     "F8",
      "F9",          "F10",   "F11",      "F12",       "Backspace", "Tab",        "Esc",     "A",      "B",
      "C",           "D",     "E",        "F",         "G",         "H",          "I",       "J",      "K",
      "L",           "M",     "N",        "O",         "P",         "Q",          "R",       "S",      "T",
      "U",           "V",     "W",        "X",         "Y",         "Z",          "0",       "1",      "2",
      "3",           "4",     "5",        "6",         "7",         "8",          "9",       "0",      "1",
      "2",           "3",     "4",        "5",         "6",         "7",          "8",       "9",      "*",
      "+",           "-",     ".",        "/",         "Clear",     "Menu",       "L Win",   "R Win",  "Num Lock",
      "Scroll Lock", "Oem 1", "Oem Plus", "Oem Comma", "Oem Minus", "Oem Period", "Oem 2",   "Oem 3",  "Oem 4",
      "Oem 5",       "Oem 6", "Oem 7",    "End",       "Home",      "Del",        "Insert",  "F13",    "Page Up",
      "Page Down",
  };
  static_assert(sizeof names / sizeof names[0] == 100, "one name for each key 0..99");
  static char buffer[32];
  const char* name = key >= 0 && key < 100 ? names[key] : "None";
  std::snprintf(buffer, sizeof buffer, "%s", name);
  return buffer;
}

void loadTeamInfo() { loadTeamInfoFrom(KMiscTools::makeFilePath("data\\flags.txt")); }

namespace {
// The ranges of the team table's values, applied once where they are read, so no screen or
// match computes with a damaged value (a flag of INT_MIN, say): flag cells of the 5 x 6 flag
// sheet (0 none), skill points of the 16-point bars, the eight formations, the three shirt
// patterns and 8-bit colours.
constexpr int kMaxFlag = 30, kMaxSkill = 16, kMaxFormation = 7, kMaxStripe = 2, kMaxColour = 255;

// Clamps to 0..high, so a colour of 300 becomes 255 and a negative flag becomes 0.
int valueIn(KIniReader& ini, const char* section, const char* key, int high) {
  return std::clamp(int(ini.getValue(section, key, 0)), 0, high);
}
}  // namespace

// Section TEAM1 fills teamInfo[0], and so on up to kTeamCount.
void loadTeamInfoFrom(const char* path) {
  KIniReader ini;
  ini.setIni(path);
  for (int n = 1; n <= kTeamCount; ++n) {
    char section[16];
    std::snprintf(section, sizeof section, "TEAM%d", n);
    TTeamInfo& t = teamInfo[n - 1];
    t.flag = valueIn(ini, section, "flag", kMaxFlag);
    ini.getString(section, "name", t.name, sizeof t.name);
    ini.getString(section, "filename", t.filename, sizeof t.filename);
    t.speed = valueIn(ini, section, "speed", kMaxSkill);
    t.accuracy = valueIn(ini, section, "accuracy", kMaxSkill);
    t.formation = valueIn(ini, section, "formation", kMaxFormation);
    // Dividing by 255.0 keeps the fraction; an integer division would turn each shade below 255
    // into 0.
    t.red = float(valueIn(ini, section, "red", kMaxColour) / 255.0);
    t.green = float(valueIn(ini, section, "green", kMaxColour) / 255.0);
    t.blue = float(valueIn(ini, section, "blue", kMaxColour) / 255.0);
    t.stripe = int16_t(valueIn(ini, section, "STRIPE", kMaxStripe));
  }
  // Seeding has to precede the two draws, or each run would start with the same pair of teams. The
  // draws are independent, so both sides can get the same team.
  std::srand(KMiscTools::getMilliseconds());
  selectedTeam[0] = std::rand() % kTeamCount;
  selectedTeam[1] = std::rand() % kTeamCount;
}
