/*
 * Scales world positions down into a box at the foot of the screen and paints it in layers: a
 * faint dark ground, the players, the ball, then the pitch lines on top. Draw reads the teams and
 * the ball afresh each time, so no position is stored here and Update has nothing to do.
 */
#include "match/CMiniMap.h"

#include "engine/KGraphic.h"
#include "engine/KNUV.h"
#include "framework/Screen.h"
#include "layout/FieldSheet.h"
#include "layout/Pitch.h"
#include "match/CBall.h"
#include "match/CGame.h"
#include "match/CPlayer.h"
#include "match/CTeam.h"
#include "match/SharedPictures.h"

CMiniMap::CMiniMap() : m_rectgraphic(KNUV::createKGraphic()) {
  ShareCut(SharedPicture(layout::kFieldSheetFile), m_overlay, layout::kMiniMap);
  m_overlay.m_zoom = layout::kMiniMapZoom;
}

CMiniMap::~CMiniMap() { delete m_rectgraphic; }

bool CMiniMap::Update() { return true; }

float CMiniMap::ConvertX(float x) const {
  return (x - layout::kTouchLeft) / layout::kMiniMapScale + layout::kMiniMapLeft;
}

// The box is measured up from the screen's lower edge. At ten world pixels to one, a point 500
// below the top end line lands 50 pixels under the box's top.
float CMiniMap::ConvertY(float y) const {
  return (y - layout::kEndLineTop) / layout::kMiniMapScale + float(SCREEN_HEIGHT) - layout::kMiniMapTop;
}

void CMiniMap::DrawDot(float x, float y, float r, float g, float b) {
  m_rectgraphic->drawRect(x - 1, y - 1, x + 1, y + 1, r, g, b, 1);
}

void CMiniMap::DrawPlayer(const CBasePlayer* p, float r, float g, float b) {
  if (!p) return;
  const CPlayer* field = dynamic_cast<const CPlayer*>(p);
  // A player with card 2 gets no dot. A goalkeeper is not a CPlayer, so the cast gives null and
  // this test passes him by.
  if (field && field->m_card == 2) return;
  const float x = ConvertX(p->m_x), y = ConvertY(p->m_y);
  const float h = float(SCREEN_HEIGHT);
  const bool inBox = x > layout::kMiniMapLeft && x < layout::kMiniMapRight && y > h - layout::kMiniMapTop &&
                     y < h - layout::kMiniMapBottom;
  if (inBox) DrawDot(x, y, r, g, b);
}

void CMiniMap::DrawTeam(const CTeam* team, float r, float g, float b) {
  if (!team) return;
  for (int i = 0; i <= 10; ++i) DrawPlayer(team->GetPlayer(i), r, g, b);
}

void CMiniMap::Draw() {
  if (!m_rectgraphic) return;
  const float h = float(SCREEN_HEIGHT);
  const float top = h - layout::kMiniMapTop, bottom = h - layout::kMiniMapBottom;
  m_rectgraphic->drawRect(layout::kMiniMapLeft, top, layout::kMiniMapRight, bottom, 0, 0, 0, 0.2f);
  if (CGame* game = dynamic_cast<CGame*>(GetParent())) {
    DrawTeam(&game->m_team1, 0, 0, 1);
    DrawTeam(&game->m_team2, 1, 0, 0);
  }
  if (auto* ball = dynamic_cast<CBall*>(GetGameObject("../ball")))
    DrawDot(ConvertX(ball->m_x), ConvertY(ball->m_y), 1, 1, 1);
  m_overlay.Draw(layout::kMiniMapLinesX, int(h) - layout::kMiniMapLinesY);
}
