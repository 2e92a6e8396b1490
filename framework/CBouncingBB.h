#pragma once
#include "framework/CGameObject.h"

class CBlitbuf;

// A picture that falls from just above the screen onto a floor and bounces until it rests.
class CBouncingBB : public CGameObject {
 public:
  CBouncingBB();

  void SetData(CBlitbuf* picture, int x, int floorY, float gravity, float restitution);
  // One step of the fall; always true.
  bool Update() override;
  void Draw() override;

  int m_x;
  float m_y;
  float m_floor;
  CBlitbuf* m_blitbuf;  // not owned
  float m_restitution;
  float m_gravity;
  float m_vy;
  bool m_resting;
};
