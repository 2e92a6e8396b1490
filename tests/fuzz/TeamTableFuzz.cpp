// Fuzz target over the team table: any bytes as "flags.txt" give sixteen teams whose values
// lie in their ranges and whose texts end inside their fields.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzSeeds.h"
#include "engine/KMiscTools.h"
#include "frontend/Settings.h"

// Loads the input as a team file, then checks the global tables the load leaves behind: every
// team's numbers and texts, and both selected teams. A broken rule aborts, which is how the
// failure shows.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/plonder-teams-fuzz-" + std::to_string(getpid()) + ".txt";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  // Empty input skips the write but is still loaded, as an empty file.
  const bool written = size == 0 || std::fwrite(data, 1, size, f) == size;
  if (std::fclose(f) != 0 || !written) return 0;
  loadTeamInfoFrom(path.c_str());
  for (const TTeamInfo& t : teamInfo) {
    // A NaN colour fails too, since its comparisons are all false.
    const bool inRange = t.flag >= 0 && t.flag <= 30 && t.speed >= 0 && t.speed <= 16 && t.accuracy >= 0 &&
                         t.accuracy <= 16 && t.formation >= 0 && t.formation <= 7 && t.stripe >= 0 && t.stripe <= 2 &&
                         t.red >= 0 && t.red <= 1 && t.green >= 0 && t.green <= 1 && t.blue >= 0 && t.blue <= 1;
    // The search covers the whole field, so a text that fills it without a terminator aborts.
    if (!inRange || !std::memchr(t.name, 0, sizeof t.name) || !std::memchr(t.filename, 0, sizeof t.filename))
      std::abort();
  }
  if (selectedTeam[0] < 0 || selectedTeam[0] >= kTeamCount || selectedTeam[1] < 0 || selectedTeam[1] >= kTeamCount)
    std::abort();
  return 0;
}

std::vector<ag::Bytes> fuzzSeeds() {
  // FuzzDriver asks for the seeds before it runs any input, so this comes ahead of the first load.
  KMiscTools::initMiscTools();
  // Colours are written up to 255 here but must load as 0 to 1; TEAM16 holds both extremes of a
  // 32-bit int.
  return {
      ag::textBytes("[TEAM1]\nflag=4\nname=Testland\nfilename=p1.png\nspeed=16\naccuracy=3\nformation=7\n"
                    "red=255\ngreen=0\nblue=51\nSTRIPE=2\n\n[TEAM2]\nname=Plain\nred=128\n"
                    "[TEAM16]\nflag=-2147483648\nspeed=2147483647\n")};
}

std::string fuzzAlphabet() { return "[]=\n-0123456789TEAM"; }
