/*
 * Keeps a field player's position, state, pictures and body walls, and supplies the direction
 * arithmetic that the control and kick code share. SetState picks an animation and restarts it;
 * SpriteColumn turns state and frame into a picture column, which Draw shows for the current
 * facing. SetXY moves the player together with his walls, which the match's wall list points to
 * after AddObstacles. Directions count from 0, down, clockwise in 45-degree steps, with screen y
 * growing downwards.
 */
#include "match/CPlayer.h"

#include <cstdlib>

#include "engine/KGraphic.h"
#include "engine/KMiscTools.h"
#include "framework/CBBShared.h"
#include "framework/CWindowHandler.h"
#include "framework/Utils.h"
#include "layout/Players.h"
#include "match/CBall.h"
#include "match/CGame.h"
#include "match/CTeam.h"
#include "match/CViewPort.h"
#include "match/GameSettings.h"
#include "match/SharedPictures.h"

// One pointer for all players, null until it is set, so the methods here that use it test it
// first.
CBall* CPlayer::m_ball = nullptr;

namespace {
const float kDiagonal = 0.70710677f;
const float kDirX[8] = {0, -kDiagonal, -1, -kDiagonal, 0, kDiagonal, 1, kDiagonal};
const float kDirY[8] = {1, kDiagonal, 0, -kDiagonal, -1, -kDiagonal, 0, kDiagonal};
const int kFrameCounts[8] = {1, 8, 4, 3, 15, 4, 20, 1};
}  // namespace

CPlayer::CPlayer(Control c)
    : m_frame(0),
      m_facing(DIR_DOWN),
      m_tickcount(0),
      m_state(ST_IDLE),
      m_shadow(nullptr),
      m_speed(0),
      m_kickpower(0),
      m_body{},
      m_control(CTRL_COMPUTER),
      m_keys{K_VK_ERROR, K_VK_ERROR, K_VK_ERROR, K_VK_ERROR, K_VK_ERROR, K_VK_ERROR},
      m_up(false),
      m_down(false),
      m_left(false),
      m_right(false),
      m_button1(false),
      m_button2(false),
      m_released(true),
      m_aitype(AI_FORWARD),
      m_basex(0),
      m_basey(0),
      m_bumped(false),
      m_lob(false),
      m_card(0),
      m_blocked(false),
      m_fatigue(0),
      m_bumpedticks(0) {
  m_name = "player";
  // x falls in 400 to 1199 and y in 800 to 1199. m_card is already 0, so SetBaseXY places the
  // player as well as his base.
  const float y = float(800 + std::rand() % 400);
  const float x = float(400 + std::rand() % 800);
  SetBaseXY(x, y);
  SetControl(c);
}

void CPlayer::SetTShirt(CBlitbuf* sheet) { LoadGraphics(sheet); }

void CPlayer::LoadGraphics(CBlitbuf* sheet) {
  if (sheet) {
    if (sheet->m_graphic) sheet->m_graphic->setTextureQuality(true);
    for (int facing = 0; facing < layout::kPlayerFacings; ++facing) {
      for (int column = 0; column < layout::kPlayerColumns; ++column) {
        const int cell = layout::playerCellIndex(facing, column);
        // A negative index means that this facing has no cell for the column; the picture is left
        // as it was.
        if (cell < 0) continue;
        int x = 0, y = 0;
        layout::playerCellOrigin(cell, x, y);
        sheet->CloneRef(m_frames[facing][column]);
        m_frames[facing][column].CutOffSubBlitbuf(x, y, layout::kPlayerCell, layout::kPlayerCell);
      }
    }
    // The odd, diagonal facings take pictures 15 and 16, used for celebrating, from the straight
    // facing before them. This must follow the loop above, which cuts the pictures being copied.
    for (int facing = 1; facing < layout::kPlayerFacings; facing += 2) {
      m_frames[facing - 1][15].CloneRef(m_frames[facing][15]);
      m_frames[facing - 1][16].CloneRef(m_frames[facing][16]);
    }
  }
  m_shadow = SharedShadow();
}

void CPlayer::SetBaseXY(float x, float y) {
  m_basex = x;
  m_basey = y;
  // A sent-off player stays off the pitch; only his base moves.
  if (m_card == 2 && m_path.empty()) return;
  m_x = x;
  m_y = y;
}

// The animation restarts even when the state stays the same. Going to ground also releases the
// ball, so a fallen player does not go on holding it.
void CPlayer::SetState(State s) {
  m_state = s;
  m_frame = 0;
  if (s == ST_GROUND && m_ball && m_ball->m_holder == this) m_ball->HoldingBy(nullptr);
}

bool CPlayer::IsRunning() const { return m_state == ST_RUNNING; }

// A sent-off player with no path left ignores the move. Otherwise the walls form a square reaching
// 5 px each way: at (100, 200) it spans x 95 to 105 and y 195 to 205. They are overwritten in
// place, so the pointers registered by AddObstacles stay good.
void CPlayer::SetXY(float x, float y) {
  if (m_card == 2 && m_path.empty()) return;
  m_x = x;
  m_y = y;
  const float l = x - 5, r = x + 5, t = y - 5, b = y + 5;
  m_body[0] = {l, b, r, b, 0, 30, 0.5f, this};  // bottom
  m_body[1] = {l, t, l, b, 0, 30, 0.5f, this};  // left
  m_body[2] = {l, t, r, t, 0, 30, 0.5f, this};  // top
  m_body[3] = {r, t, r, b, 0, 30, 0.5f, this};  // right
}

// The wall list answers with the first wall met in its order, so the order of these pushes matters
// when a move crosses two sides. The list receives addresses inside this object, so the player
// must outlive his entries.
void CPlayer::AddObstacles() {
  CGame* game = Game();
  if (!game) return;
  for (int wall : {2, 1, 3, 0}) game->m_walls.m_obstacles.push_back(&m_body[wall]);
}

void CPlayer::GetBallVelocity(float& vx, float& vy) const {
  vx = 0;
  vy = 0;
  if (m_state != ST_RUNNING || m_blocked) return;
  DirToScreenCoords(m_facing, vx, vy);
  const float speed = GetRunningSpeed();
  vx *= speed;
  vy *= speed;
}

// Fatigue 500 gives a factor of 0.85, so 1.7 without the ball and about 1.45 with it; from 1000 on
// the factor stays at 0.7.
float CPlayer::GetRunningSpeed() const {
  const float base = m_ball && m_ball->m_holder == this ? 1.7f : 2.0f;
  float tiredness = 1 - 0.0003f * float(m_fatigue);
  if (tiredness < 0.7f) tiredness = 0.7f;
  return base * tiredness;
}

// With first = 3, frames 3 to 6 give 3, 2, 1 and 0; the floor keeps a long slide from running
// backwards.
float CPlayer::CalculateTackleSpeed(int frame, int first) {
  if (frame < first) return 3.0f;
  const float speed = 3.0f - float(frame - first);
  return speed > 0 ? speed : 0.f;
}

int CPlayer::FramesCant() const {
  myassert(m_state >= 0 && m_state < 8);
  return kFrameCounts[m_state];
}

void CPlayer::DirToScreenCoords(int d, float& dx, float& dy) {
  if (d < 0 || d > 7) {
    dx = dy = 0;
    return;
  }
  dx = kDirX[d];
  dy = kDirY[d];
}

float CPlayer::DirAngle(int d) {
  float dx, dy;
  DirToScreenCoords(d, dx, dy);
  return vectortoangle(dx, -dy);
}

// Adding 22.5 rounds to the nearest eighth of a turn, and the shift by 2 maps eighths to direction
// numbers. A target to the right gives (-1, 0), 180 degrees: 202 / 45 = 4, then 6, which is right.
int CPlayer::VectorToDir(float dx, float dy) {
  if (dx == 0 && dy == 0) return DIR_DOWN;
  const float a = vectortoangle(dx, dy);
  return ((int(a + 22.5f) % 360) / 45 + 2) % 8;
}

int CPlayer::GetBallDirection(const CBall* ball) const {
  if (m_x == ball->m_x && m_y == ball->m_y) return DIR_DOWN;
  return VectorToDir(m_x - ball->m_x, m_y - ball->m_y);
}

// More than half a turn is counted the other way round: 7 and 0 differ by 1, not 7.
int CPlayer::DifferenceDirections(int a, int b) {
  int d = a - b;
  if (d < 0) d += 8;
  return d < 5 ? d : 8 - d;
}

bool CPlayer::IsOppositeDir(int a, int b) { return DifferenceDirections(a, b) == 4; }

int CPlayer::SpriteColumn() const {
  const int f = m_frame;
  int column = f;
  switch (m_state) {
    case ST_HEADER: column = 9; break;
    case ST_THROWIN: column = 10 + f; break;
    case ST_TACKLE: column = f <= 2 ? 13 : 14; break;
    // Two frames share a picture: frames 0 to 3 give columns 15, 15, 16, 16.
    case ST_CELEBRATING: column = 15 + f / 2; break;
    case ST_GROUND: column = f <= 4 ? 17 : 20; break;
    default: break;
  }
  // A frame carried over from another state (a walk begun on the ground) stays on the sheet.
  if (column < 0) column = 0;
  if (column >= layout::kPlayerColumns) column = layout::kPlayerColumns - 1;
  return column;
}

const CBlitbuf* CPlayer::GetGraphic() const {
  const int facing = m_facing >= 0 && m_facing < 8 ? m_facing : 0;
  return &m_frames[facing][SpriteColumn()];
}

CBlitbuf& CPlayer::Sprite() {
  const int facing = m_facing >= 0 && m_facing < 8 ? m_facing : 0;
  return m_frames[facing][SpriteColumn()];
}

void CPlayer::Draw() {
  if (m_card == 2 && m_path.empty()) return;
  // The position is the spot on the ground, 30 px in and 40 px down from the sprite's corner. The
  // shadow is drawn first so that the sprite covers it.
  const int left = int(m_x) - 30, top = int(m_y) - 40;
  if (m_shadow) CViewPort::DrawMoving(*m_shadow, left + 17, int(m_y) - 10, m_x, m_y, 0);
  CViewPort::DrawMoving(Sprite(), left, top, m_x, m_y, 0);
  CGame* game = Game();
  if (!game || (game->m_state != GS_PLAYING && game->m_state != GS_SETPIECE)) return;
  if (m_control == CTRL_COMPUTER) return;
  CViewPort::DrawKText(m_control == CTRL_PLAYER2 ? "2P" : "1P", left + 30, top);
  if (m_kickpower <= 0) return;
  if (m_button1) {
    // Below 0.3 ShootBigKick turns a kick that is no lob into a pass, so this bar starts there: a
    // charge of 0.65 gives 0.5.
    if (m_kickpower > 0.3f) CViewPort::DrawBlueBar(float(left), float(top), (m_kickpower - 0.3f) / 0.7f);
  } else {
    CViewPort::DrawGreenBar(float(left), float(top), m_kickpower);
  }
}

// Null when there is no parent or it is not a match, so callers test the result.
const CGame* CPlayer::Game() const { return dynamic_cast<const CGame*>(GetParent()); }

CGame* CPlayer::Game() { return dynamic_cast<CGame*>(GetParent()); }

const CPlayer* CPlayer::ClosestOtherPlayer() const {
  const CGame* game = Game();
  return game ? game->GetClosestPlayerTo(m_x, m_y, this) : nullptr;
}
