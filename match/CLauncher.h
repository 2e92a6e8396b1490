#pragma once
#include "framework/CBlitbuf.h"
#include "framework/CGameObject.h"

class KTrueText;

// The root of every run of the match loop: it makes a single match or the knock-out cup as its
// only child and ends the loop once that child is gone. It also cuts the loading bar and shows
// it for each step a match reports while it is being built (LoadingSteps.h).
class CLauncher : public CGameObject {
 public:
  CLauncher();
  ~CLauncher() override;
  CLauncher(const CLauncher&) = delete;
  CLauncher& operator=(const CLauncher&) = delete;

  bool Update() override;

  // One presented frame with the loading bar's pieces 0 to step (0..2).
  static void DrawLoading(int step);
  static void DrawLoadingAux(int piece);

  KTrueText* m_debuggerfont;

  // The bar's three pieces, sharing the run's loading picture; empty outside a run.
  static CBlitbuf m_loading[3];
};

// The launcher of the running loop, or none.
extern CLauncher* launcher;
