#pragma once
#include <vector>

#include "framework/CGameObject.h"
#include "framework/CMovingBB.h"

// Plays a fixed sequence of moves one after another; the running step is its only child.
class CMovingBBAnim : public CGameObject {
 public:
  // Room for n steps; the sequence counts as finished until its owner starts it.
  explicit CMovingBBAnim(int n);

  bool Update() override;
  void Draw() override;
  // Three steps standing at (x, y): fade in, hold, fade out.
  void SetDefaultAnimFadePicture(CBlitbuf* picture, int x, int y, int fadeFrames, int holdFrames);
  // Starts the sequence again from its first step, whatever runs now.
  void Restart();

  std::vector<CMovingBB> m_steps;  // never resized while a step runs: the child list holds its address
  int m_index;                     // the step to start next
  CMovingBB* m_current;            // the step that runs now, or null
};
