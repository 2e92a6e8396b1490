// Plonder' Soccer: program entry.
#include <cstdio>
#include <string>

#include "KIniReader.h"
#include "KMiscTools.h"
#include "KResource.h"

int main() {
  KMiscTools::initMiscTools();
  KMiscTools::setFileSource(true);
  KResource::addArchive(KMiscTools::makeFilePath("data\\soccer.dat"));

  KIniReader ini;
  int teams = 0;
  if (ini.setIni(KMiscTools::makeFilePath("data\\flags.txt"))) {
    for (int i = 1; i <= 16; ++i) {
      char name[128];
      std::string section = "TEAM" + std::to_string(i);
      if (ini.getString(section.c_str(), "name", name, sizeof name) && name[0]) ++teams;
    }
  }
  std::printf("Plonder' Soccer: %d teams ready\n", teams);
  return 0;
}
