// The computer's field player: every tenth tick it looks at who has the ball and sets the six
// key flags a human would press; they stay pressed until the next decision.
//
// Where several rules could decide, they are tried in the order written: the cheap conditions
// of a rule first, its rand() drawn only when the rule gets that far, and a rule ends the
// decision only when it has set some key, but for the cross: facing the middle it always ends
// the decision, as letting its button go is its kick. In the corner squares only the side's player
// nearest the ball goes for it. A shoot-out decision leaves the remembered flags as they were.
#include "match/CAIPlayer.h"

#include <cmath>
#include <cstdlib>

#include "framework/Utils.h"
#include "layout/Pitch.h"
#include "match/CBall.h"
#include "match/CGame.h"
#include "match/CTeam.h"
#include "match/GameSettings.h"

namespace {

// Bends a rating in 0..1 into an S-curve through a sine: 0 stays about 0, 0.5 stays 0.5 and 1
// about 1, but 0.25 falls to about 0.15, so differences count most in the middle.
float Skill(float s) { return 0.5f * std::sin((2 * s - 1) * 3.14f * 0.5f) + 0.5f; }

}  // namespace

CAIPlayer::CAIPlayer()
    : m_aicounter(0), m_aiball(nullptr), m_lastflags{}, m_lastx(0), m_lasty(0), m_speedskill(1), m_accuracyskill(1) {
  m_control = CTRL_COMPUTER;
}

// The difficulty is read only here, so a later change needs another call. Setting 0 squeezes both
// skills into 0..0.5 and setting 2 into 0.5..1: a curved skill of 0.5 becomes 0.25 or 0.75.
void CAIPlayer::SetAIValues(float speed, float accuracy) {
  m_speedskill = Skill(speed);
  m_accuracyskill = Skill(accuracy);
  if (prefs.difficulty == 0) {
    m_speedskill *= 0.5f;
    m_accuracyskill *= 0.5f;
  } else if (prefs.difficulty == 2) {
    m_speedskill = 0.5f * m_speedskill + 0.5f;
    m_accuracyskill = 0.5f * m_accuracyskill + 0.5f;
  }
}

// The draw runs from 0 to 0.9999 and the comparison is strict, so p of 0 or less never hits and p
// of 1 or more always does.
bool CAIPlayer::RandomHit(float p) { return p > float(std::rand() % 10000) / 10000; }

void CAIPlayer::ClearFlags() { m_up = m_down = m_left = m_right = m_button1 = m_button2 = false; }

bool CAIPlayer::AnyFlag() const { return m_up || m_down || m_left || m_right || m_button1 || m_button2; }

// Overwrites all six flags instead of adding to them. While a rule runs, m_lastflags still holds
// the decision before, as RunAI stores the new one only at the end.
void CAIPlayer::RepeatLastDecision() {
  m_up = m_lastflags[ROW_UP];
  m_down = m_lastflags[ROW_DOWN];
  m_left = m_lastflags[ROW_LEFT];
  m_right = m_lastflags[ROW_RIGHT];
  m_button1 = m_lastflags[ROW_SHOOT];
  m_button2 = m_lastflags[ROW_PASS];
}

void CAIPlayer::RunAI() {
  m_aiball = static_cast<CBall*>(GetGameObject("../ball"));
  // A full decision leaves the counter at 1, so nine calls only count and the tenth decides. The
  // early returns below leave it at 0, so the next call tries again at once.
  if (m_aicounter % 10 != 0) {
    ++m_aicounter;
    return;
  }
  m_aicounter = 0;
  ClearFlags();
  CGame* game = Game();
  if (!game || !m_aiball || !m_team) return;

  if (game->IsShootoutMode()) {
    m_up = true;
    m_button2 = true;
    // One draw in three goes left, one straight up and one right. As the counter stays at 0, each
    // further call in a shoot-out draws anew.
    const int r = std::rand() % 3;
    if (r == 0) m_left = true;
    if (r == 2) m_right = true;
    return;
  }

  CBasePlayer* holder = m_aiball->m_holder;
  // The order matters: the opponents' keeper must be tested before the general opponent case, or
  // the players would go for the ball in his hands instead of walking back to their base.
  if (holder == this) MeHoldingBall();
  else if (holder && m_team->IsInTeam(holder)) TeamHoldingBall();
  else if (holder && m_team->m_opponent && holder == &m_team->m_opponent->m_keeper) GoTo(m_basex, m_basey);
  else if (holder) OtherTeamHoldingBall();
  else NobodyHoldingBall();

  m_lastflags[ROW_UP] = m_up;
  m_lastflags[ROW_DOWN] = m_down;
  m_lastflags[ROW_LEFT] = m_left;
  m_lastflags[ROW_RIGHT] = m_right;
  m_lastflags[ROW_SHOOT] = m_button1;
  m_lastflags[ROW_PASS] = m_button2;
  m_aicounter = 1;
}

// Without an opponent team the answer is false, so the way counts as free. m_team itself must be
// set, which RunAI checks before any rule runs.
bool CAIPlayer::IsTherePlayerOnDirection(int dir, bool ownSide, int dist) const {
  const CTeam* side = ownSide ? m_team : m_team->m_opponent;
  return side && side->IsTherePlayerOnDirection(m_x, m_y, dir, dist);
}

float CAIPlayer::DistanceToOpponentGoal() const {
  return Distance(m_x, m_y, layout::kGoalAimMiddle, m_team->GetOppositeGoalCoordsY());
}

// The boxes reach w and h inwards from the touch and end lines, edges included. With 400 x 400, x
// must be in 136..536 or 750..1150 and y in 145..545 or 1259..1659; a point outside the lines is
// in no box.
bool CAIPlayer::IsInCornerSquares(const CBasePlayer* p, float w, float h) const {
  const float x = p->m_x, y = p->m_y;
  const bool sideX = (x >= layout::kTouchLeft && x <= layout::kTouchLeft + w) ||
                     (x >= layout::kTouchRight - w && x <= layout::kTouchRight);
  const bool endY = (y >= layout::kEndLineTop && y <= layout::kEndLineTop + h) ||
                    (y >= layout::kEndLineBottom - h && y <= layout::kEndLineBottom);
  return sideX && endY;
}

// Directions run clockwise on the screen from 0 (down) through 2 (left), 4 (up) and 6 (right), so
// d + 4 is the opposite. Keys are added to those already set; a caller that wants to replace a
// direction must clear the flags first.
void CAIPlayer::SetKeysInDirection(int d) {
  static const bool keys[8][4] = {
      // up, down, left, right
      // clang-format off
      {false, true, false, false}, {false, true, true, false},  {false, false, true, false},
      {true, false, true, false},  {true, false, false, false}, {true, false, false, true},
      {false, false, false, true}, {false, true, false, true},
      // clang-format on
  };
  myassert(d >= 0 && d < 8);
  if (d < 0 || d > 7) return;
  m_up = m_up || keys[d][0];
  m_down = m_down || keys[d][1];
  m_left = m_left || keys[d][2];
  m_right = m_right || keys[d][3];
}

// Takes degrees from 0 up, with 0 to the right and 90 up the screen, and picks the nearest of
// eight sectors about 45 wide: 100 gives up. The right-hand sector straddles 0, so it is tested at
// both ends.
void CAIPlayer::SetPlayerAngle(float a) {
  if (a < 22) SetKeysInDirection(DIR_RIGHT);
  else if (a < 67) SetKeysInDirection(DIR_UPRIGHT);
  else if (a < 112) SetKeysInDirection(DIR_UP);
  else if (a < 157) SetKeysInDirection(DIR_UPLEFT);
  else if (a < 202) SetKeysInDirection(DIR_LEFT);
  else if (a < 247) SetKeysInDirection(DIR_DOWNLEFT);
  else if (a < 292) SetKeysInDirection(DIR_DOWN);
  else if (a < 337) SetKeysInDirection(DIR_DOWNRIGHT);
  else SetKeysInDirection(DIR_RIGHT);
}

// With no direction to read from the flags the answer is DIR_LEFT, so a caller cannot tell that
// case from a real left.
int CAIPlayer::AskedDirection() const {
  const int d = DirectionFromFlags();
  return d == kNoDirection ? DIR_LEFT : d;
}

// Must run after the keys are set. If they ask for the exact opposite of the facing, the facing
// itself moves on one step: facing 0 (down) with up pressed becomes 1 (down-left).
void CAIPlayer::TurnFromReversal() {
  const int d = DirectionFromFlags();
  if (d != kNoDirection && (d + 4) % 8 == int(m_facing)) m_facing = Direction((int(m_facing) + 1) % 8);
}

void CAIPlayer::GoTo(float x, float y) { GoTo(x, y, 10); }

void CAIPlayer::GoTo(float x, float y, float stop) {
  // The comparison is strict, so a stop of 0 never ends the walk, even on the point itself.
  if (Distance(m_x, m_y, x, y) < stop) return;
  // World y grows downwards while the angles grow upwards, hence the minus.
  float a = vectortoangle(x - m_x, -(y - m_y));
  // The same position as at the last walking decision means the player is stuck: he tries a random
  // direction, and one time in five presses button2 as well.
  if (m_x == m_lastx && m_y == m_lasty) {
    a = float(std::rand() % 360);
    if (std::rand() % 5 == 0) m_button2 = true;
  }
  m_lastx = m_x;
  m_lasty = m_y;
  SetPlayerAngle(a);
  TurnFromReversal();
}

// GoTo stops 10 px short of its point, but the ball is only taken in front of the feet: a
// player closer than that beside or behind it, or facing an opponent who keeps it, would stand
// there for good. At the ball the walk goes on, its stuck rule included.
void CAIPlayer::GoToBall() { GoTo(m_aiball->m_x, m_aiball->m_y, 0); }

void CAIPlayer::GoToBaseRelativeBall() { GoTo(m_basex, GetPositionYRelativeToBall(true)); }

void CAIPlayer::TeamHoldingBall() {
  if (m_aiball->m_holder == &m_team->m_keeper) GoTo(m_basex, m_basey);
  else GoToBaseRelativeBall();
}

void CAIPlayer::NobodyHoldingBall() {
  CBall* ball = m_aiball;
  // For a ball on the ground only the nearest player goes. For one in the air the two nearest do,
  // making for its next bounce, or pressing button2 once within 20 pixels of it.
  if (ball->m_z == 0) {
    if (m_team->GetClosestPlayerTo(ball->m_x, ball->m_y, nullptr) == this) GoToBall();
    else GoToBaseRelativeBall();
    return;
  }
  const int rank = m_team->RankingOnDistanceTo(this, ball->m_x, ball->m_y);
  if (rank != 1 && rank != 2) {
    GoToBaseRelativeBall();
    return;
  }
  if (Distance(m_x, m_y, ball->m_x, ball->m_y) < 20) {
    m_button2 = true;
    return;
  }
  float x, y;
  ball->GetNextBallBounceOnActualVel(x, y);
  GoTo(x, y);
}

void CAIPlayer::OtherTeamHoldingBall() {
  CBall* ball = m_aiball;
  // The cut to a whole number makes the number of chasers step up with skill: 0.4 gives 2, 0.6
  // gives 3.
  const int limit = int(2 * m_accuracyskill + 2);
  const int rank = m_team->RankingOnDistanceTo(this, ball->m_x, GetFakedY(ball->m_y, !m_team->m_goalup));
  CGame* game = Game();
  if (rank > limit || game->m_state == GS_THROWIN) {
    GoToBaseRelativeBall();
    return;
  }
  if (IsInCornerSquares(ball->m_holder, 400, 400) &&
      m_team->GetClosestPlayerTo(ball->m_x, ball->m_y, nullptr) != this) {
    GoToBaseRelativeBall();
    return;
  }
  TakeBall();
}

void CAIPlayer::TakeBall() {
  CBall* ball = m_aiball;
  // Weaker players react later: at accuracy 1 the old keys are repeated in 30% of decisions, at
  // 0.5 in 65%.
  if (!RandomHit(0.7f * m_accuracyskill)) RepeatLastDecision();
  else if (Game()->m_state == GS_PLAYING) GoToBall();
  else  // a set piece's taker is not run into: the walk stops short of him
    GoTo(ball->m_x, ball->m_y);
  // Tried after either kind of walk, and only if button2 was up in the last decision, so that this
  // rule makes a fresh press and does not prolong an old one.
  if (Distance(m_x, m_y, ball->m_x, ball->m_y) < 40 && !m_lastflags[ROW_PASS] && ball->m_holder &&
      ball->m_holder->IsRunning() && RandomHit(0.2f * m_accuracyskill))
    m_button2 = true;
}

void CAIPlayer::ShootTo(float x, float y) {
  const float a = vectortoangle(x - m_x, m_y - y);
  const float f = DirAngle(m_facing & 7);
  SetPlayerAngle(a);
  // Button2 goes down once the facing is within 22 degrees of the target; otherwise it keeps its
  // last state, so a press already begun is held while he turns.
  m_button2 = distancetoangle(a, f) < 22 ? true : m_lastflags[ROW_PASS];
  CGoalKeeper* keeper = m_team->m_opponent ? &m_team->m_opponent->m_keeper : nullptr;
  // A keeper closer than 100 pixels overrides the aim and releases the button.
  if (keeper && Distance(m_x, m_y, keeper->m_x, keeper->m_y) < 100) m_button2 = false;
  // With button2 already down in the last decision, the sideways keys are chosen afresh. Inside
  // the aim span he goes without one with a chance of half his speed skill; otherwise he steers
  // towards the centre line.
  if (m_lastflags[ROW_PASS]) {
    m_left = m_right = false;
    if (!(IsInGoalCoordinatesX() && RandomHit(0.5f * m_speedskill))) {
      if (m_x < layout::kCentreX) m_right = true;
      else m_left = true;
    }
  }
}

bool CAIPlayer::IsInGoalCoordinatesX() const { return m_x >= layout::kGoalAimLeft && m_x <= layout::kGoalAimRight; }

// Left (2) and right (6) count as forward for both sides; only the three directions pointing back
// are refused.
bool CAIPlayer::IsHalfDirCorrect(int dir) const {
  if (m_team->m_goalup) return dir == 6 || dir == 7 || dir == 0 || dir == 1 || dir == 2;
  return dir >= 2 && dir <= 6;
}

bool CAIPlayer::IsDirCorrect(int dir) const { return dir == (m_team->m_goalup ? DIR_DOWN : DIR_UP); }

void CAIPlayer::GetOpponentGoal(float& x, float& y) const {
  x = layout::kGoalAimMiddle;
  y = m_team->GetOppositeGoalCoordsY();
}

void CAIPlayer::MeHoldingBall() {
  // Drawn once before any rule, with a chance from 0.3 at speed skill 0 to 1 at skill 1, and
  // handed to whichever rule needs it.
  const bool shoot = RandomHit(0.7f * m_speedskill + 0.3f);
  if (m_state == ST_WAITING) {
    TakeSetPiece(shoot);
    return;
  }
  if (m_state == ST_THROWIN) {
    ThrowIn();
    return;
  }
  // The flags are clear when the rules start, and a rule that declines leaves them clear, so
  // AnyFlag in each one speaks for that rule alone. Dribble runs only if all four decline.
  if (TryPass() || TryClearNearOwnGoal() || TryCross() || TryShot(shoot)) return;
  Dribble();
}

void CAIPlayer::TakeSetPiece(bool shoot) {
  const bool down = m_team->m_goalup;  // attacks downwards
  m_button2 = true;
  // Facing along the pitch he keeps button2; facing across it he swaps it for button1. On a
  // diagonal facing button2 is pressed alone.
  if (m_facing == DIR_UP || m_facing == DIR_DOWN) {
    SetKeysInDirection(m_facing);
    if (shoot) {
      if (m_x > layout::kCentreX) m_left = true;
      else m_right = true;
    }
  } else if (m_facing == DIR_LEFT || m_facing == DIR_RIGHT) {
    m_button2 = false;
    m_button1 = true;
    SetKeysInDirection(m_facing);
    if (shoot) {
      // The extra key points away from the goal attacked: from a corner at the bottom end, up
      // leads back into the field.
      if (down) m_up = true;
      else m_down = true;
    }
  }
}

void CAIPlayer::ThrowIn() {
  if (m_team->m_goalup) {
    if (m_y < 1204.7999f) m_down = true;
  } else if (m_y > 599.2f) {
    m_up = true;
  }
  // He may hold the ball for several decisions, as each one presses button2 with a chance of only
  // one in ten.
  if (std::rand() % 10 == 0) m_button2 = true;
}

bool CAIPlayer::TryPass() {
  if (!IsTherePlayerOnDirection(m_facing, true, 400)) return false;
  // A pass takes two decisions: one presses button1, the next repeats the direction with the
  // button released.
  if (m_lastflags[ROW_SHOOT]) {
    RepeatLastDecision();
    m_button1 = false;
  } else if (DistanceToOpponentGoal() > 200) {
    // A forward or sideways facing doubles the chance: at speed skill 0.8 it is 0.4, against 0.2
    // when facing back.
    const float p = IsHalfDirCorrect(m_facing) ? 0.5f * m_speedskill : 0.25f * m_speedskill;
    if (RandomHit(p)) {
      m_button1 = true;
      SetKeysInDirection(m_facing);
    }
  }
  return AnyFlag();
}

// Presses no button: it only runs on when he already faces straight at the other end. The chance
// falls from 0.2 at accuracy 0 to 0.05 at 1, unless button1 was down in the last decision.
bool CAIPlayer::TryClearNearOwnGoal() {
  if (Distance(m_x, m_y, layout::kGoalAimMiddle, m_team->GetMyGoalCoordsY()) >= 400) return false;
  if (!m_lastflags[ROW_SHOOT] && !RandomHit(0.2f - 0.15f * m_accuracyskill)) return false;
  if (IsDirCorrect(m_facing) && !m_lastflags[ROW_PASS]) SetKeysInDirection(m_facing);
  return AnyFlag();
}

bool CAIPlayer::TryCross() {
  if (!IsInCornerSquares(this, 400, 100)) return false;
  const bool attackingHalf = m_team->m_goalup ? m_y > layout::kHalfwayY : m_y <= layout::kHalfwayY;
  if (!attackingHalf) return false;
  const int middle = m_x < layout::kCentreX ? DIR_RIGHT : DIR_LEFT;
  // He first turns to face across the pitch; the charge starts only in a later decision, when the
  // facing is right.
  if (m_facing != middle) {
    SetKeysInDirection(middle);
  } else {
    const CPlayer* header = m_team->GetBestHeadShotPlayer(this);
    // The further away the header stands, the longer the charge: 200 pixels across gives about
    // 0.68. With nobody to head it the threshold is 1.
    const float threshold = header ? 0.45f + 0.0011538462f * std::fabs(header->m_x - m_x) : 1.f;
    // Past the threshold no key is pressed: the charge goes off along the facing as a cross,
    // and no later rule may take the held kick over.
    if (m_kickpower <= threshold) m_button1 = true;
  }
  return true;
}

// Without the shoot draw the last keys are repeated; if there were none, the rule declines and he
// dribbles.
bool CAIPlayer::TryShot(bool shoot) {
  if (DistanceToOpponentGoal() > 400 || !IsHalfDirCorrect(m_facing)) return false;
  if (shoot) ShootTo(layout::kGoalAimMiddle, m_team->GetOppositeGoalCoordsY());
  else RepeatLastDecision();
  return AnyFlag();
}

void CAIPlayer::Dribble() {
  const bool down = m_team->m_goalup;
  const int forward = down ? DIR_DOWN : DIR_UP;
  const int rightDiag = down ? DIR_DOWNRIGHT : DIR_UPRIGHT;
  const int leftDiag = down ? DIR_DOWNLEFT : DIR_UPLEFT;
  // A reference, so it also turns true when a diagonal sets the forward key, which ends the search
  // below.
  bool& forwardKey = down ? m_down : m_up;

  if (!IsTherePlayerOnDirection(forward, false, 100)) SetKeysInDirection(forward);
  if (!forwardKey) {
    // The coin decides only which diagonal is tried first; the other is used if that one is
    // blocked or leads outside the inner frame.
    const bool rightFirst = std::rand() % 2 == 0;
    for (int k = 0; k < 2 && !forwardKey; ++k) {
      const bool right = (k == 0) == rightFirst;
      if (right && !IsTherePlayerOnDirection(rightDiag, false, 100) && m_x < layout::kInsideRight)
        SetKeysInDirection(rightDiag);
      if (!right && !IsTherePlayerOnDirection(leftDiag, false, 100) && m_x > layout::kInsideLeft)
        SetKeysInDirection(leftDiag);
    }
  }
  if (!forwardKey) {
    if (IsTherePlayerOnDirection(m_facing, false, 100)) {
      SetKeysInDirection(std::rand() % 8);
    } else {
      SetKeysInDirection(m_facing);
      // Running back towards his own end line within the 50-pixel margin, he turns along it to the
      // middle. The flags are cleared first because the key towards the line would otherwise stay
      // pressed.
      const bool nearOwnLine = down ? m_y < layout::kInsideTop : m_y > layout::kInsideBottom;
      const bool towardsLine = down ? m_up : m_down;
      if (nearOwnLine && towardsLine) {
        ClearFlags();
        if (m_x > layout::kCentreX) m_left = true;
        else m_right = true;
      }
    }
  }
  TurnFromReversal();
}
