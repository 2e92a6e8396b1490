#include "frontend/Program.h"

#include <string>

#include "engine/KGraphic.h"
#include "engine/KMiscTools.h"
#include "engine/KNUV.h"
#include "engine/KResource.h"
#include "engine/KWindow.h"
#include "engine/KWindowGL.h"
#include "framework/CWindowHandler.h"
#include "frontend/FrontEnd.h"
#include "frontend/MainMenu.h"
#include "frontend/Settings.h"
#include "layout/Loading.h"
#include "match/CLauncher.h"
#include "platform/ImageRead.h"
#include "platform/MessageBox.h"
#include "platform/Window.h"

namespace {

// The pictures without which the main menu would show nothing.
const char* const kMenuPictures[] = {"data\\gfx\\menu\\menusoccer.png", "data\\gfx\\loading.png"};

// The picture opens (from the archive or as a file) and its header gives it a size.
bool pictureReadable(const char* name) {
  const std::string path = KMiscTools::makeFilePath(name);
  KResource file;
  if (file.open(path.c_str(), K_RES_READ) != K_RES_OK) return false;
  int length = 0;
  if (file.seek(K_RES_END, 0) != K_RES_OK || file.tell(&length) != K_RES_OK || length <= 0) return false;
  unsigned char head[64];
  const uint32_t n = uint32_t(length < int(sizeof head) ? length : int(sizeof head));
  if (file.seek(K_RES_BEGIN, 0) != K_RES_OK || file.read(head, n) != K_RES_OK) return false;
  uint32_t w = 0, h = 0;
  return plat::readImageSize(head, n, plat::ImageKind::Detect, w, h) && w > 0 && h > 0;
}

// Registers the archive; false (after saying so, naming the file) when it cannot be opened
// or lacks the main menu's pictures.
bool openGameData() {
  const std::string archive = KMiscTools::makeFilePath("data\\soccer.dat");
  bool usable = KResource::addArchive(archive.c_str()) == K_RES_OK;
  for (const char* picture : kMenuPictures) usable = usable && pictureReadable(picture);
  if (!usable)
    plat::showMessage("The game's data is damaged or missing",
                      archive +
                          " cannot be read or lacks the menu's pictures. Rebuild the game's data "
                          "(make run rebuilds it).");
  return usable;
}

}  // namespace

int runProgram() {
  KMiscTools::initMiscTools();
  KMiscTools::setFileSource(true);
  if (!openGameData()) return 1;
  loadOptions();
  // Every run of the match loop starts from a launcher, which builds the match or the cup.
  CWindowHandler::m_rootfactory = [] { return new CLauncher; };

  gameWindow = KNUV::createKWindow(K_OPENGL, false);
  if (!gameWindow->createGameWindow(gResolution640 ? 640 : 800, gResolution640 ? 480 : 600, -1, prefs.windowed != 0,
                                    "Plonder' Soccer")) {
    const std::string why = "The game needs a display with OpenGL 1.x (" + plat::lastWindowError() + ").";
    KMiscTools::messageBox(why.c_str(), "Plonder' Soccer could not open its window.");
    delete gameWindow;
    gameWindow = nullptr;
    return 1;
  }

  // None of the game's screens reads the screen's own copy (grabFrontBuffer): presenting need
  // not keep one.
  KWindowGL::setFrontBufferKept(false);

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
