// Plonder' Soccer: program entry.
#include <cstdio>
#include <string>

#include "KIniReader.h"
#include "KMiscTools.h"
#include "KNUV.h"
#include "KResource.h"
#include "KWindow.h"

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

  KWindow* gameWindow = KNUV::createKWindow(K_OPENGL, false);
  if (!gameWindow->createGameWindow(640, 480, -1, true, "Plonder' Soccer")) {
    delete gameWindow;
    return 1;
  }
  // Until the menus exist: a cleared frame until the window is closed or Ctrl+Q.
  gameWindow->setClearColor(0.12f, 0.42f, 0.18f, 1.0f);
  while (!gameWindow->isQuit()) {
    gameWindow->setWorldView(0, 0, 0, 1, true);
    gameWindow->flipBackBuffer(true, true);
  }
  delete gameWindow;
  return 0;
}
