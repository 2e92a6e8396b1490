#pragma once
// The sixteen countries of the game, shared by the generators that draw their flags,
// shirts and player sheets.
#include <array>
#include <cstdint>

namespace ag {

struct TeamDef {
  int flag;                // flag cell 1..16 in flags.png
  const char* name;        // at most 11 ASCII letters and blanks; also the name file's name
  int speed, accuracy;     // 0..16
  int formation;           // 0..7
  uint8_t r, g, b;         // shirt colour
  int stripe;              // 0 plain, 1 vertical stripes, 2 hoops
  uint32_t shorts, socks;  // kit colours (0xRRGGBB)
  uint32_t flagColors[3];  // the flag's colours, for the flag drawer
  int flagStyle;           // the flag's design (see the flag generator)
  int nameStyle;           // syllable flavour of the player names
};

const std::array<TeamDef, 16>& teams();

}  // namespace ag
