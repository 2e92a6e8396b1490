#include "match/CLauncher.h"

#include <cstdlib>

#include "engine/KGraphic.h"
#include "engine/KInput.h"
#include "engine/KMiscTools.h"
#include "engine/KTrueText.h"
#include "engine/KWindow.h"
#include "framework/CWindowHandler.h"
#include "framework/Screen.h"
#include "framework/Utils.h"
#include "layout/Loading.h"
#include "match/CGame.h"
#include "match/CWorldCup.h"
#include "match/LoadingSteps.h"
#include "match/RunStatics.h"
#include "match/SharedPictures.h"

CLauncher* launcher = nullptr;
CBlitbuf CLauncher::m_loading[3];

namespace {

// The loading picture's size in whole pixels; 0 without one.
void LoadingSize(int& w, int& h) {
  KGraphic* g = CLauncher::m_loading[0].m_graphic;
  w = g ? int(g->getWidth()) : 0;
  h = g ? int(g->getHeight()) : 0;
}

}  // namespace

CLauncher::CLauncher() : m_debuggerfont(nullptr) {
  ResetRunStatics();
  launcher = this;
  SetLoadingStepCallback(&CLauncher::DrawLoading);
  std::srand(KMiscTools::getMilliseconds());

  CBlitbuf* picture = SharedPicture(layout::kLoadingFile);
  if (picture) {
    for (CBlitbuf& piece : m_loading) picture->CloneRef(piece);
    int w, h;
    LoadingSize(w, h);
    // A picture narrower than the first two pieces leaves the last one empty.
    for (int i = 0; i < layout::kLoadingPieces; ++i) CutTo(m_loading[i], layout::loadingPiece(i, w, h));
  }

  if (CWindowHandler::GetValueParameter("worldcup") == 1) AddObjectAtBack(new CWorldCup);
  else AddObjectAtBack(new CGame);
  // The run begins: a click made on the screen before it (a double-click's second on Start) is
  // not the cup's, whose pairing a click ends.
  KInput::forgetWaitingClicks();

  m_debuggerfont = new KTrueText(KMiscTools::makeFilePath("data\\gfx\\helv95.ttf"));
  m_debuggerfont->setHeightPix(8);
  CWindowHandler::InitDebugger(m_debuggerfont, 20);
}

CLauncher::~CLauncher() {
  m_children.Clear(true);
  // The loop's debugging text and the loading pieces must not outlive what they point into.
  if (CWindowHandler::m_debugfont == m_debuggerfont) CWindowHandler::m_debugfont = nullptr;
  delete m_debuggerfont;
  if (launcher == this) ResetRunStatics();
}

bool CLauncher::Update() {
  if (m_children.size() == 0) CWindowHandler::m_quit = true;
  return true;
}

void CLauncher::DrawLoading(int step) {
  myassert(step >= 0 && step <= 2);
  KWindow* screen = CWindowHandler::m_screen;
  if (!screen) return;
  CGameObject* cup = nullptr;
  if (CWindowHandler::GetValueParameter("worldcup") == 1 && launcher) cup = launcher->GetGameObject("worldcup");
  if (cup) cup->Draw();
  else CWindowHandler::ClearScreen();
  for (int i = 0; i <= step; ++i) DrawLoadingAux(i);
  screen->flipBackBuffer(true, true);
}

void CLauncher::DrawLoadingAux(int piece) {
  if (piece < 0 || piece > 2) return;
  int w, h;
  LoadingSize(w, h);
  const int x = (SCREEN_WIDTH - w) / 2 + layout::kLoadingPieceX[piece];
  const int y = (SCREEN_HEIGHT - h) / 2 - 80;
  m_loading[piece].Draw(x, y);
}
