#pragma once
#include "framework/CBlitbuf.h"
#include "framework/CGameObject.h"

class CTeam;
class KGraphic;

// The radar in the bottom-left corner: a dot per player and one for the ball over a small
// picture of the pitch's lines, in screen coordinates.
class CMiniMap : public CGameObject {
 public:
  CMiniMap();
  ~CMiniMap() override;
  CMiniMap(const CMiniMap&) = delete;
  CMiniMap& operator=(const CMiniMap&) = delete;

  bool Update() override;
  void Draw() override;

  void DrawTeam(CTeam* team, float r, float g, float b);
  float ConvertX(float x);
  float ConvertY(float y);

  KGraphic* m_rectgraphic;
  CBlitbuf m_overlay;
};
