/*
 * Moves the ball tick by tick and draws it with a height offset, growing scale and ground shadow.
 * Update slows a ball on the ground, lets a holder's velocity replace the result, moves it, then
 * settles walls, ground and world edges in that order; when a player is followed, copying his
 * position replaces all these steps. Changes made through SetVelocity also turn the sprite and,
 * for an upward launch of realball, run a hidden second ball through the same Update to store the
 * landing point.
 */
#include "match/CBall.h"

#include <cmath>

#include "engine/KGraphic.h"
#include "framework/CWindowHandler.h"
#include "framework/Utils.h"
#include "layout/Ball.h"
#include "layout/Pitch.h"
#include "match/CBasePlayer.h"
#include "match/CField.h"
#include "match/CObstacleList.h"
#include "match/CPlayer.h"
#include "match/CSoundMgr.h"
#include "match/CViewPort.h"
#include "match/SharedPictures.h"

// CGame points this at its own ball and clears it when destroyed; SetVelocity compares against it
// before predicting.
CBall* realball = nullptr;

namespace {
const float kBaseScale = 0.27f;
}  // namespace

CBall::CBall()
    : m_x(0),
      m_y(0),
      m_z(0),
      m_angle(0),
      m_roll(0),
      m_vx(0),
      m_vy(0),
      m_vz(0),
      m_scale(kBaseScale),
      m_field(nullptr),
      m_walls(nullptr),
      m_holder(nullptr),
      m_lasttouch(nullptr),
      m_visible(true),
      m_touched(false),
      m_prediction(nullptr),
      m_followed(nullptr),
      m_sounds(true),
      m_nextbouncex(-1000),
      m_nextbouncey(-1000) {
  m_name = "ball";
  CBlitbuf* sheet = SharedPicture(layout::kBallFile);
  if (!sheet) return;
  if (sheet->m_graphic) sheet->m_graphic->setTextureQuality(true);
  for (int i = 0; i < layout::kBallFrames; ++i) ShareCut(sheet, m_sprites[i], layout::ballFrame(i));
  sheet->Clone(m_shadow);
  CutTo(m_shadow, layout::kBallShadow);
  m_shadow.m_zoom = kBaseScale;
  m_shadow.SetBlitColor(0, 0, 0, 0.5f);
  ShareCut(sheet, m_overlay, layout::kBallOverlay);
  m_overlay.m_blend = 0.2f;
}

CBall::~CBall() { delete m_prediction; }

// One tick of the ball, step by step; the steps' order is the physics'.
bool CBall::Update() {
  // Forgets the old landing point once the ball is down. A kick made before this tick has already
  // set m_vz above 0, so its fresh prediction survives.
  if (m_z == 0 && m_vz == 0) {
    m_nextbouncex = -1000;
    m_nextbouncey = -1000;
  }
  if (m_followed) {
    m_x = m_followed->m_x;
    m_y = m_followed->m_y;
    return true;
  }
  const float x0 = m_x, y0 = m_y, z0 = m_z;
  ApplyGroundFriction();
  // After the friction, so that a held ball moves exactly at its holder's velocity.
  if (m_holder) TakeHoldersVelocity();
  m_x += m_vx;
  m_y += m_vy;
  m_z += m_vz;
  if (m_walls) ReboundFromWalls(x0, y0, z0);
  BounceOnTheGround();
  KeepInTheWorld();
  Roll(x0, y0);
  m_scale = kBaseScale + 0.005f * m_z;
  if (m_z == 0) m_touched = true;
  return true;
}

void CBall::ApplyGroundFriction() {
  if (m_z != 0) return;
  const float s = GroundSpeed();
  if (s > 0) {
    // Speed 5 becomes 4.9 with its direction kept; speed 0.15 would become 0.05 and is cut to 0,
    // so the ball really stops.
    float s2 = s - 0.1f;
    if (s2 < 0.1f) s2 = 0;
    m_vx = m_vx / s * s2;
    m_vy = m_vy / s * s2;
  }
}

void CBall::TakeHoldersVelocity() {
  float vx = 0, vy = 0;
  m_holder->GetBallVelocity(vx, vy);
  SetVelocity(vx, vy, 0);
}

void CBall::ReboundFromWalls(float x0, float y0, float z0) {
  float t = 0, b = 0;
  CPlayer* owner = nullptr;
  const int kind = m_walls->ObjectCollides(x0, y0, z0, m_x, m_y, m_z, t, b, nullptr, &owner);
  if (kind == 0) return;
  // The bounce factor also tells which sound to play, by exact comparison, so a wall with some
  // other factor rebounds silently.
  if (m_sounds && b == layout::kBoardBounce) CSoundMgr::PlayRandomSound("pub");
  if (m_sounds && b == layout::kFrameBounce) CSoundMgr::PlayRandomSound("uuu");
  m_touched = true;
  m_x = x0 + (m_x - x0) * t;
  m_y = y0 + (m_y - y0) * t;
  m_z = z0 + (m_z - z0) * t;
  // Kind 1 reverses y, any other kind reverses x, and the factor scales both: with b 0.5 and kind
  // 1, (4, -6) becomes (2, 3). Vertical speed is kept.
  const float vx = kind == 1 ? b * m_vx : -b * m_vx;
  const float vy = kind == 1 ? -b * m_vy : b * m_vy;
  // Off the wall first: a landing predicted from the wall line itself would meet the same
  // wall at once and name the wall as the landing point.
  m_x += 0.01f * vx;
  m_y += 0.01f * vy;
  m_z += 0.01f * m_vz;
  SetVelocity(vx, vy, m_vz);
  if (owner) m_lasttouch = owner;
}

void CBall::BounceOnTheGround() {
  if (m_z <= 0) {
    m_z = 0;
    // Landing at -3 goes up again at 1.5 with three quarters of the ground speed; a fall slower
    // than 2 ends here, which stops endless tiny hops.
    if (m_vz <= -2) {
      if (m_sounds) CSoundMgr::PlayRandomSound("impact");
      m_vz = -0.5f * m_vz;
      m_vx *= 0.75f;
      m_vy *= 0.75f;
      m_touched = true;
    } else {
      m_vz = 0;
    }
  } else if (m_z > 0) {
    m_vz -= 0.2f;
  }
}

void CBall::KeepInTheWorld() {
  if (m_x < 0) m_x = 0;
  if (m_x > layout::kWorldW) m_x = layout::kWorldW;
  if (m_y < 0) m_y = 0;
  if (m_y > layout::kWorldH) m_y = layout::kWorldH;
}

void CBall::Roll(float x0, float y0) {
  const float d = VectorLength(m_x - x0, m_y - y0);
  // Half a frame per unit moved, at most one frame a tick: a move of 1 takes phase 0.2 to -0.3,
  // which wraps to 24.7.
  m_roll += d > 2 ? -1.f : -0.5f * d;
  while (m_roll < 0) m_roll += 25;
  // In float a phase just below 0 wraps to exactly 25, one past the last frame.
  if (m_roll >= 25) m_roll -= 25;
}

void CBall::SetVelocity(float vx, float vy, float vz) {
  m_vx = vx;
  m_vy = vy;
  m_vz = vz;
  if (vx != 0 || vy != 0) m_angle = vectortoangle(vx, -vy) + 90;
  // The hidden ball is not realball, so its own rebounds start no further prediction. The real
  // ball's rebound off a wall while rising does predict again; a bounce on the ground sets m_vz
  // directly and does not.
  if (vz > 0 && this == realball) GetNextBallBounceOnVel(vx, vy, vz, m_nextbouncex, m_nextbouncey);
}

void CBall::GetNextBallBounceOnVel(float vx, float vy, float vz, float& x, float& y) {
  myassert(this == realball);
  if (!m_prediction) m_prediction = new CBall;
  CBall* p = m_prediction;
  p->m_x = m_x;
  p->m_y = m_y;
  p->m_z = m_z;
  p->SetVelocity(vx, vy, vz);
  p->m_touched = false;
  p->m_walls = m_walls;
  p->m_sounds = false;
  int ticks = 0;
  while (!p->m_touched) {
    p->Update();
    // An airborne ball loses 0.2 of vertical speed every tick: only non-finite input gets here.
    myassert(++ticks < kMaxPredictionTicks);
  }
  x = p->m_x;
  y = p->m_y;
}

void CBall::GetNextBallBounceOnActualVel(float& x, float& y) const {
  x = m_nextbouncex;
  y = m_nextbouncey;
}

float CBall::GroundSpeed() const { return VectorLength(m_vx, m_vy); }

void CBall::GetPrediction(int n, float& x, float& y) const {
  x = m_x + float(n) * m_vx;
  y = m_y + float(n) * m_vy;
}

void CBall::HoldingBy(CBasePlayer* p) {
  // Repeated calls by the same holder leave the time alone, so HeldFor keeps counting. A release
  // keeps m_lasttouch.
  if (p && p != m_holder) m_takenat = CWindowHandler::m_ticks;
  m_holder = p;
  if (p) m_lasttouch = p;
}

int CBall::HeldFor() const { return CWindowHandler::m_ticks - m_takenat; }

void CBall::FollowPlayer(CPlayer* p) {
  m_followed = p;
  m_visible = false;
}

void CBall::BounceOnGoalKeeper() {
  m_vx = 0.5f * m_vx;
  m_vy = -0.5f * m_vy;
  m_vz = 0.5f * m_vz;
}

void CBall::GetDrawCoords(int& x, int& y, int& size, int* groundX, int* groundY) const {
  const int gx = int(m_x - 27), gy = int(m_y - 27);
  // Height shifts the sprite up and away from the centre line: at x 843, 200 right of it, a ball
  // 50 high is drawn 10 further right and 25 higher.
  const float sx = CField::DistanceToVerticalCenter(m_x) * 0.001f * m_z;
  const float sy = -0.5f * m_z;
  if (groundX && groundY) {
    *groundX = gx;
    *groundY = gy;
  }
  x = gx + int(sx);
  y = gy + int(sy);
  size = int(layout::kBallCell * m_scale);
}

void CBall::Draw() {
  if (!m_visible) return;
  // A phase that is not a number (a position that is not) still names a frame.
  const int index = m_roll >= 0 && m_roll < 25 ? int(m_roll) : 0;
  CBlitbuf& frame = m_sprites[index];
  frame.m_zoom = m_scale;
  frame.m_angle = m_angle;
  m_shadow.m_zoom = kBaseScale;
  m_overlay.m_zoom = m_scale;

  int dx, dy, size, gx, gy;
  GetDrawCoords(dx, dy, size, &gx, &gy);

  const float s = GroundSpeed();
  // A dribbled ball swings 0 to 5 pixels ahead of its position in the drawing only; the test for s
  // also prevents a division by zero.
  if (m_z == 0 && m_holder && m_holder->IsRunning() && s != 0) {
    const float b = fabsf(sinf(float(CWindowHandler::m_ticks) * 0.1f) * 5);
    dx += int(m_vx / s * b);
    dy += int(m_vy / s * b);
  }

  frame.m_alphamode = 1;
  CViewPort::DrawMoving(frame, dx, dy, m_x, m_y, m_z);
  m_overlay.m_alphamode = 0;
  m_overlay.m_blend = 0.22f;
  m_overlay.m_zoom = m_scale;
  CViewPort::DrawMoving(m_overlay, dx, dy, m_x, m_y, m_z);
  if (m_z > 0) {
    m_shadow.SetBlitColor(0, 0, 0, 0.5f);
    CViewPort::Draw(m_shadow, gx, gy, LAYER_GROUND);
  }
}
