#pragma once
#include "framework/CGameObject.h"

class CBlitbuf;

// A horizontal slider for a value from 0 to 1: a bar picture and a knob that a held left
// button drags along the track.
class CGUISlideBar : public CGameObject {
 public:
  CGUISlideBar();

  // The value, held to 0..1.
  void SetValue(float v);
  void SetPointerCoords(int trackx, int tracklen, int knoby);
  // Follows a held left button inside the track's band; always true.
  bool Update() override;
  void Draw() override;

  int m_x, m_y;
  CBlitbuf* m_bar;   // not owned
  CBlitbuf* m_knob;  // not owned
  int m_knoby;       // relative to m_y
  int m_trackx;      // relative to m_x
  int m_tracklen;    // below 1 the slider does not follow the mouse
  float m_value;
};
