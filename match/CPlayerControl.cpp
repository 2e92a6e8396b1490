/*
 * Turns input into the six key flags and the flags into movement, kicks, headers, tackles and
 * throws. GetUserInput fills the flags from joystick and keyboard; the two handlers read only the
 * flags, so they work the same whoever set them. A kick spans several ticks: m_kickpower, m_lob
 * and m_released carry its charge and the button history from one HandleInput call to the next.
 */
#include "match/CBall.h"
#include "match/CGame.h"
#include "match/CPlayer.h"
#include "match/GameSettings.h"

void CPlayer::SetControl(Control c) {
  m_control = c;
  const KeyHolder* table = nullptr;
  if (c == CTRL_SINGLE) table = p1singleplayer;
  else if (c == CTRL_PLAYER1) table = p1twoplayers;
  else if (c == CTRL_PLAYER2) table = p2twoplayers;
  // Computer control has no key table and leaves m_keys unchanged.
  if (!table) return;
  for (int row = 0; row < kKeyRows; ++row) m_keys[row] = table[row].key;
}

void CPlayer::GetUserInput() {
  const int joystick = m_control == CTRL_PLAYER2 ? 1 : 0;
  m_down = KInput::joyDown(joystick);
  m_left = KInput::joyLeft(joystick);
  m_right = KInput::joyRight(joystick);
  m_up = KInput::joyUp(joystick);
  m_button1 = KInput::joyButtonN(joystick, 1);
  m_button2 = KInput::joyButtonN(joystick, 2);
  m_down = KInput::isPressed(m_keys[ROW_DOWN]) || m_down;
  m_left = KInput::isPressed(m_keys[ROW_LEFT]) || m_left;
  m_button1 = KInput::isPressed(m_keys[ROW_SHOOT]) || m_button1;
  m_right = KInput::isPressed(m_keys[ROW_RIGHT]) || m_right;
  m_button2 = KInput::isPressed(m_keys[ROW_PASS]) || m_button2;
  m_up = KInput::isPressed(m_keys[ROW_UP]) || m_up;
  CGame* game = Game();
  // Cleared after joystick and keyboard are merged, so neither can bring button 1 into a
  // shoot-out.
  if (game && game->IsShootoutMode()) m_button1 = false;
}

int CPlayer::PressingButton() const { return m_button1 ? 1 : m_button2 ? 2 : 0; }

int CPlayer::PressingDir() const { return m_left ? 1 : m_right ? 2 : 0; }

// Later tests override earlier ones, so the diagonals come last. Left with right gives right, and
// up with down gives down.
int CPlayer::DirectionFromFlags() const {
  int dir = kNoDirection;
  if (m_left) dir = DIR_LEFT;
  if (m_right) dir = DIR_RIGHT;
  if (m_up) dir = DIR_UP;
  if (m_down) dir = DIR_DOWN;
  if (m_up && m_left) dir = DIR_UPLEFT;
  if (m_up && m_right) dir = DIR_UPRIGHT;
  if (m_down && m_left) dir = DIR_DOWNLEFT;
  if (m_down && m_right) dir = DIR_DOWNRIGHT;
  return dir;
}

void CPlayer::HandleInput(CBall* ball) {
  const bool holding = ball->m_holder == this;
  int dir = DirectionFromFlags();
  // A charge in progress freezes state and facing; the direction keys then only aim the kick.
  if (m_kickpower == 0 && m_state != ST_WAITING) {
    if (dir == kNoDirection) {
      SetState(ST_IDLE);
    } else if (dir != m_facing || m_state != ST_RUNNING) {
      // Turning straight back while running loses the ball. The local holding keeps its value for
      // the rest of this tick.
      if (holding && m_state == ST_RUNNING && IsOppositeDir(m_facing, dir)) ball->HoldingBy(nullptr);
      SetState(ST_RUNNING);
      m_facing = dir;
    }
  }
  if (holding) {
    if (dir == kNoDirection) dir = m_facing;
    if (m_button1 || m_button2) {
      PrepareBigKick(dir);
      // Remembered for the release, when both button flags are already clear. A kick that
      // PrepareBigKick fires at full charge still uses the previous tick's value.
      m_lob = m_button2;
    } else if (m_kickpower > 0) {
      ShootBigKick(dir);
    }
  } else if (m_released) {
    // m_released demands a fresh press, so a button still held after a kick starts no header or
    // tackle. With the ball above 20 a header takes precedence over a tackle.
    if (ball->m_z > 20 && (m_button1 || m_button2)) SetState(ST_HEADER);
    if (m_state != ST_HEADER && m_button2) SetState(ST_TACKLE);
    m_kickpower = 0;
  }
  m_released = !m_button1 && !m_button2;
}

void CPlayer::HandleInputThrowingIn() {
  // He stays on the side he already faces; straight up or down counts as right.
  const bool facingLeft = m_facing >= DIR_DOWNLEFT && m_facing <= DIR_UPLEFT;
  if (facingLeft) m_facing = m_up ? DIR_UPLEFT : m_down ? DIR_DOWNLEFT : DIR_LEFT;
  else m_facing = m_up ? DIR_UPRIGHT : m_down ? DIR_DOWNRIGHT : DIR_RIGHT;
  // Only the holder throws: a button held on through the follow-through throws nothing more.
  if (!(m_button1 || m_button2) || !m_ball || m_ball->m_holder != this) return;
  float dx, dy;
  DirToScreenCoords(m_facing, dx, dy);
  m_ball->SetVelocity(5 * dx, 5 * dy, 4);
  m_ball->m_visible = true;
  m_ball->HoldingBy(nullptr);
}
