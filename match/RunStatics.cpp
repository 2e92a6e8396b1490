/*
 * Puts the match's static state back to its starting values, clearing pointers such as the
 * launcher and the ball without deleting their objects.
 */
#include "match/RunStatics.h"

#include "framework/CBlitbuf.h"
#include "framework/CWindowHandler.h"
#include "match/CBall.h"
#include "match/CLauncher.h"
#include "match/CPlayer.h"
#include "match/CSoundMgr.h"
#include "match/CViewPort.h"
#include "match/LoadingSteps.h"

void ResetRunStatics() {
  for (CBlitbuf& piece : CLauncher::m_loading) piece = CBlitbuf();
  launcher = nullptr;
  SetLoadingStepCallback(nullptr);
  realball = nullptr;
  CPlayer::m_ball = nullptr;
  CViewPort::m_todraw = nullptr;
  // Texts left over from an ended run would otherwise still be queued in the next.
  CViewPort::m_towritelist.clear();
  CViewPort::m_barx = CViewPort::m_bary = CViewPort::m_barfill = 0;
  CViewPort::m_barr = CViewPort::m_barg = CViewPort::m_barb = 0;
  CSoundMgr::m_sounds.clear();
  CSoundMgr::m_lastsound = 0;
  CSoundMgr::m_listener = nullptr;
  CWindowHandler::m_zoom = 1;
}
