// Plonder' Soccer: program entry.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "KIniReader.h"
#include "KMiscTools.h"
#include "KNUV.h"
#include "KGraphic.h"
#include "KResource.h"
#include "KTrueText.h"
#include "KWindow.h"

// Until the menus exist: a test card of the picture and text code for a moment.
static void showTestCard(KWindow* window) {
  std::vector<uint32_t> wheel(64 * 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      wheel[size_t(y) * 64 + size_t(x)] = uint32_t(x * 4) | uint32_t(y * 4) << 8 | uint32_t(255 - x * 2) << 16 | 0xFFu << 24;
  KGraphic* made = KNUV::createKGraphic();
  made->makePictureFromArray(wheel.data(), 64, 64, true, false);
  KGraphic* ball = KNUV::createKGraphic(KMiscTools::makeFilePath("data\\gfx\\ball.tga"));
  ball->setTextureQuality(true);
  KGraphic* flags = KNUV::createKGraphic(KMiscTools::makeFilePath("data\\gfx\\menu\\flags.png"));
  KTrueText* title = new KTrueText(KMiscTools::makeFilePath("data\\gfx\\helv95.ttf"));
  title->setHeightPix(22);
  title->setColor(1, 1, 1, 1);

  const uint32_t until = KMiscTools::getMilliseconds() + 2500;
  window->setClearColor(0.08f, 0.1f, 0.16f, 1.0f);
  while (!window->isQuit() && KMiscTools::getMilliseconds() < until) {
    window->setWorldView(0, 0, 0, 1, true);
    made->blitAlphaRectFx(0, 0, 64, 64, 120, 208, 15, 1.5f, 1, false, false, 0, 0);
    flags->blitAlphaRect(0, 0, flags->getWidth(), flags->getHeight(), 232, 105, false, false);
    ball->blitAlphaRectFx(0, 0, 54, 54, 293, 345, 0, 1.5f, 1, false, false, 0, 0);
    made->blitAlphaRectFx(0, 0, 64, 64, 456, 208, -15, 1.5f, 0.8f, true, false, 0, 0);
    title->drawStringCentered("Plonder' Soccer", 0, 640, 60, 1);
    title->drawStringCentered("pictures and text", 0, 640, 440, 0);
    window->flipBackBuffer(true, true);
  }
  delete title;
  delete flags;
  delete ball;
  delete made;
}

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
  showTestCard(gameWindow);
  // Until the menus exist: a cleared frame until the window is closed or Ctrl+Q.
  gameWindow->setClearColor(0.12f, 0.42f, 0.18f, 1.0f);
  while (!gameWindow->isQuit()) {
    gameWindow->setWorldView(0, 0, 0, 1, true);
    gameWindow->flipBackBuffer(true, true);
  }
  delete gameWindow;
  return 0;
}
