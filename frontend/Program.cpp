#include "frontend/Program.h"

#include <string>

#include "match/CLauncher.h"
#include "framework/CWindowHandler.h"
#include "engine/KGraphic.h"
#include "engine/KMiscTools.h"
#include "engine/KNUV.h"
#include "engine/KResource.h"
#include "engine/KWindow.h"
#include "layout/Loading.h"
#include "frontend/MainMenu.h"
#include "frontend/FrontEnd.h"
#include "frontend/Settings.h"
#include "platform/Window.h"

int runProgram() {
  KMiscTools::initMiscTools();
  KMiscTools::setFileSource(true);
  KResource::addArchive(KMiscTools::makeFilePath("data\\soccer.dat"));
  loadOptions();
  // Every run of the match loop starts from a launcher, which builds the match or the cup.
  CWindowHandler::m_rootfactory = [] { return new CLauncher; };

  gameWindow = KNUV::createKWindow(K_OPENGL, false);
  if (!gameWindow->createGameWindow(gResolution640 ? 640 : 800, gResolution640 ? 480 : 600, -1,
                                    prefs.windowed != 0, "Plonder' Soccer")) {
    const std::string why = "The game needs a display with OpenGL 1.x. " + plat::lastWindowError();
    KMiscTools::messageBox(why.c_str(), "Plonder' Soccer could not open its window.");
    delete gameWindow;
    gameWindow = nullptr;
    return 1;
  }

  loadTeamInfo();
  surf_loading = KNUV::createKGraphic(KMiscTools::makeFilePath(layout::kLoadingFile));
  displayLoading(1.0f, 0);
  doMenu();

  delete surf_loading;
  surf_loading = nullptr;
  saveOptions();
  delete gameWindow;
  gameWindow = nullptr;
  return 0;
}
