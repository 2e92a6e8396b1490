#pragma once
#include "framework/CBlitbuf.h"
#include "framework/CGameObject.h"

// The pitch's picture, child "field" of the match: lawn, line markings, advertising boards and
// goal frames, queued with the camera in world coordinates in the layers that let players and
// ball pass behind or in front of them. Building it shows the first two loading steps.
class CField : public CGameObject {
 public:
  CField();
  ~CField() override;
  CField(const CField&) = delete;
  CField& operator=(const CField&) = delete;

  bool Update() override;
  void Draw() override;

  // Signed distance from the vertical centre line x 643 (negative on the left half).
  static float DistanceToVerticalCenter(float x);
  // Signed distance from the halfway line y 902.
  static float DistanceToHorizontalCenter(float y);

  CBlitbuf m_quarters[4];  // markings: top-left, top-right, bottom-left, bottom-right
  CBlitbuf m_lawn[6];
  CBlitbuf m_goals[2];   // top (posts and crossbar), bottom
  CBlitbuf m_topnet;     // the top goal's net, behind whoever stands in its mouth
  CBlitbuf m_boards[6];  // left upper, right upper, left lower, right lower, top, bottom
  int m_lawnindex;       // the tile of the whole match
};
