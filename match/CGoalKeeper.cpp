// The goalkeeper's body: pictures, animation frames, walking, diving and drawing.
#include "match/CGoalKeeper.h"

#include <cstdlib>

#include "engine/KGraphic.h"
#include "framework/CBBShared.h"
#include "framework/CWindowHandler.h"
#include "framework/Utils.h"
#include "layout/GoalKeeper.h"
#include "layout/Pitch.h"
#include "match/CBall.h"
#include "match/CGame.h"
#include "match/CPlayer.h"
#include "match/CTeam.h"
#include "match/CViewPort.h"
#include "match/SharedPictures.h"

namespace {

// Cuts one cell of the keeper sheet, named by where the keeper faces, what it does and the frame.
void CutCell(const CBlitbuf* sheet, CBlitbuf& out, layout::KeeperCell::View view, layout::KeeperCell::Kind kind,
             int frame) {
  out = CBlitbuf();
  if (sheet) sheet->CloneRef(out);
  for (const layout::KeeperCell& c : layout::keeperCells())
    if (c.view == view && c.kind == kind && c.frame == frame) {
      out.CutOffSubBlitbuf(c.x, c.y, layout::kKeeperCellW, layout::kKeeperCellH);
      return;
    }
}

}  // namespace

CGoalKeeper::CGoalKeeper()
    : m_goalup(true),
      m_dir(0),
      m_shadow(nullptr),
      m_bandleft(layout::kKeeperBandLeft),
      m_bandright(layout::kKeeperBandRight),
      m_liney(layout::kGoalLineTop),
      m_state(GK_STANDING),
      m_frame(0),
      m_divedonprediction(false),
      m_cooldown(0),
      m_stepcount(0),
      m_targetx(0),
      m_power(0),
      m_penaltydive(-1) {
  m_name = "goalkeeper";
  m_x = (m_bandleft + m_bandright) * 0.5f;
  m_y = m_liney;
  LoadGraphics();
}

CGoalKeeper::~CGoalKeeper() {}

// Changing ends reloads the cuts, since the front view differs between the two goals. The x
// position and the state stay as they were.
void CGoalKeeper::GoalUp(bool up) {
  m_goalup = up;
  m_liney = up ? layout::kGoalLineTop : layout::kGoalLineBottom;
  m_y = m_liney;
  LoadGraphics();
}

void CGoalKeeper::LoadGraphics() {
  using Cell = layout::KeeperCell;
  CBlitbuf* sheet = SharedPicture(layout::kKeeperFile);
  if (sheet && sheet->m_graphic) sheet->m_graphic->setTextureQuality(true);
  const Cell::View front = m_goalup ? Cell::Down : Cell::Up;
  // The index is m_dir itself, 0 front, 1 left and 2 right, so this order and that of the dive
  // columns below must match it.
  CutCell(sheet, m_standing[0], front, Cell::Standing, 0);
  CutCell(sheet, m_standing[1], Cell::Left, Cell::Standing, 0);
  CutCell(sheet, m_standing[2], Cell::Right, Cell::Standing, 0);
  for (int k = 0; k < 6; ++k) CutCell(sheet, m_walk[k], front, Cell::Walking, k);
  for (int p = 0; p < 4; ++p) {
    CutCell(sheet, m_dive[p][0], front, Cell::DiveFront, p);
    CutCell(sheet, m_dive[p][1], Cell::Left, Cell::DiveSide, p);
    CutCell(sheet, m_dive[p][2], Cell::Right, Cell::DiveSide, p);
  }
  CutCell(sheet, m_holding, front, Cell::Holding, 0);
  m_shadow = SharedShadow();
}

void CGoalKeeper::Reset() {
  m_x = (m_bandleft + m_bandright) * 0.5f;
  m_y = m_liney;
  SetGKState(GK_STANDING);
}

// Frame and power restart only on a real change of state. WalkTo asks for GK_WALKING on every
// call, and a reset each time would freeze the walk on its first picture.
void CGoalKeeper::SetGKState(GoalKeeperState s) {
  if (s != m_state) {
    m_state = s;
    m_frame = 0;
    m_power = 0;
  }
  if (m_state == GK_GOALKICK) m_dir = 0;
}

void CGoalKeeper::SetXY(float x, float y) {
  m_x = x;
  m_y = y;
}

void CGoalKeeper::GetBallVelocity(float& vx, float& vy) const {
  vx = 0;
  vy = 0;
}

void CGoalKeeper::UpdateFrame(bool penalty) {
  m_frame += 0.25f;
  float count = 1;
  switch (m_state) {
    case GK_STANDING: count = 1; break;
    case GK_WALKING: count = 6; break;
    case GK_UNUSED:
    case GK_DIVING:
      if (!penalty) count = 10;
      else if (m_dir != 0) count = 5;
      else count = float(int(1 + 5 * (std::rand() % 75) / 100));
      break;
    case GK_GOALKICK: count = 4; break;
  }
  if (m_frame < count) return;
  // A dive ends in standing; walking loops instead, so its frame stays inside m_walk: 5.75 + 0.25
  // reaches 6 and goes back to 0.
  if (m_state == GK_DIVING || m_state == GK_UNUSED) {
    m_state = GK_STANDING;
    m_frame = 0;
    m_power = 0;
    m_divedonprediction = false;
  } else {
    m_frame -= count;
  }
}

// Moves two pixels per call towards the point and stops within five, which also keeps the division
// from meeting a zero distance. DerivedUpdate calls UpdateFrame once more after this, so in play
// the walk advances half a frame per tick.
void CGoalKeeper::WalkTo(float x, float y) {
  SetGKState(GK_WALKING);
  UpdateFrame(false);
  const float dx = x - m_x, dy = y - m_y;
  const float d = DistanceTo(x, y);
  if (d < 5) {
    SetGKState(GK_STANDING);
    return;
  }
  m_x += 2 * dx / d;
  m_y += 2 * dy / d;
}

// WalkTo stops up to five pixels short, so arrival is finished by placing him exactly on the
// point. EndAnimation compares m_y for equality and needs that.
bool CGoalKeeper::GoToAnim(float x, float y) {
  WalkTo(x, y);
  if (DistanceTo(x, y) >= 5) return false;
  SetXY(x, y);
  return true;
}

// Only a dive moves him here, along m_dir; a front dive goes out from the goal line. A boosted one
// covers 1.2 * 1.3 = 1.56 times the tackle speed.
void CGoalKeeper::UpdateNonInterrumpibleAction(bool boosted) {
  if (m_state != GK_DIVING) return;
  float v = CPlayer::CalculateTackleSpeed(int(m_frame), 4) * 1.2f;
  if (boosted) v *= 1.3f;
  if (m_dir == 1) m_x -= v;
  else if (m_dir == 2) m_x += v;
  else if (m_goalup) m_y += v;
  else m_y -= v;
}

void CGoalKeeper::EndAnimation() {
  CGame* game = Game();
  if (!game || !game->IsShootoutMode() || m_y != layout::kPenaltySpotTopY) return;
  if (m_team && m_team->m_opponent) m_team->m_opponent->m_keeper.AddPointToGo(layout::kCentreX, layout::kGoalLineTop);
}

void CGoalKeeper::IdleAnimating() {
  CGame* game = Game();
  if (!game) return;
  const bool open = game->m_state == GS_PLAYING && game->m_interruption <= 0;
  const bool foulKick = game->m_state == GS_SETPIECE && game->m_freekicktype == FK_FOUL;
  if (open || foulKick) DerivedUpdate();
}

CBlitbuf* CGoalKeeper::CurrentPicture() {
  switch (m_state) {
    case GK_STANDING:
    case GK_GOALKICK: {
      CBall* ball = Ball();
      if (ball && ball->m_holder == this) return &m_holding;
      return &m_standing[m_dir];
    }
    case GK_WALKING: return &m_walk[int(m_frame)];
    case GK_DIVING: {
      const int f = int(m_frame);
      // Whole frames pick the phase: 0, then 1 to 4, 5 to 7, and 8 to 9. At 4.75 the second
      // picture still shows, at 5 the third.
      const int phase = f == 0 ? 0 : f <= 4 ? 1 : f <= 7 ? 2 : 3;
      return &m_dive[phase][m_dir];
    }
    default: myassert(false); return nullptr;
  }
}

void CGoalKeeper::Draw() {
  CBlitbuf* picture = CurrentPicture();
  if (!picture) return;
  const float ox = -67 / 2.f, oy = -60 / 2.f - 10;
  if (m_shadow) CViewPort::DrawMoving(*m_shadow, int(m_x + ox) + 17, int(m_y + oy) + 30, m_x, m_y, 0);
  CViewPort::DrawMoving(*picture, int(m_x + ox), int(m_y + oy), m_x, m_y, 0);
  if (m_power > 0) CViewPort::DrawGreenBar(m_x + ox, m_y + oy + 10, m_power);
}

void CGoalKeeper::BounceBall(CBall* b) { b->BounceOnGoalKeeper(); }

// Nothing to do here: once ExecuteAIArea returns, DefaultAction itself catches or parries a ball
// in area 6.
void CGoalKeeper::ExecuteAIArea6() {}

CBall* CGoalKeeper::Ball() { return static_cast<CBall*>(GetGameObject("../ball")); }

CGame* CGoalKeeper::Game() { return dynamic_cast<CGame*>(GetParent()); }
