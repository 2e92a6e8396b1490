// Fuzz target over the text-table reader: any bytes as a table, then the lookups the game
// makes (and a few it never makes), without a crash or a read outside the text.
#include <cstdint>
#include <string>

#include "FuzzSeeds.h"
#include "engine/KIniReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  KIniReader ini;
  if (!ini.setIni(reinterpret_cast<const char*>(data), uint32_t(size))) return 0;
  const std::string longKey(600, 'k');
  for (const char* section : {"TEAM1", "TEAM16", "", "[", longKey.c_str()})
    for (const char* key : {"name", "flag", "STRIPE", "", "=", longKey.c_str()}) {
      char text[128];
      ini.getString(section, key, text, sizeof text);
      char one[1];
      ini.getString(section, key, one, sizeof one);
      ini.getValue(section, key, -1);
    }
  return 0;
}

std::vector<ag::Bytes> fuzzSeeds() {
  return {ag::textBytes("[TEAM1]\nflag=4\nname=Testland\nfilename=p1.png\nspeed=16\n\n[TEAM2]\nname=Plain\nred=128\n"),
          ag::textBytes("[TEAM16]\r\nSTRIPE=2\r\n")};
}

std::string fuzzAlphabet() { return "[]=\n\r-0123456789 TEAMflag"; }
