#pragma once
#include "framework/CGameObject.h"

class CBlitbuf;

// Moves one picture in a straight line over a number of ticks while ramping its opacity.
class CMovingBB : public CGameObject {
 public:
  CMovingBB();

  // The path from (x0, y0) to (x1, y1) takes `frames` ticks; opacity goes from alpha0 to alpha1
  // (both 1: the picture's opacity is left alone).
  void SetData(CBlitbuf* picture, int x0, int y0, int x1, int y1, int frames, float alpha0, float alpha1);
  bool Update() override;
  void Draw() override;

  CBlitbuf* m_blitbuf;  // not owned
  float m_progress;     // 0 at the start, 1 or a little more once arrived
  float m_step;
  float m_x0, m_y0;
  float m_x1, m_y1;
  float m_alpha0, m_alpha1;
  bool m_removewhendone;
};
