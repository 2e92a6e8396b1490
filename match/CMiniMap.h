#pragma once
#include "framework/CBlitbuf.h"
#include "framework/CGameObject.h"

class CBasePlayer;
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

  void DrawTeam(const CTeam* team, float r, float g, float b);
  // One world coordinate on the radar: ten world pixels to a screen pixel.
  float ConvertX(float x) const;
  float ConvertY(float y) const;

  KGraphic* m_rectgraphic;
  CBlitbuf m_overlay;

 private:
  // A player's dot, only inside the box.
  void DrawPlayer(const CBasePlayer* p, float r, float g, float b);
  void DrawDot(float x, float y, float r, float g, float b);
};
