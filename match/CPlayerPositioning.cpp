// Where a field player stands by its side's rules: its formation place shifted with the ball,
// kept short of the offside line.
#include <algorithm>

#include "layout/Pitch.h"
#include "match/CBall.h"
#include "match/CGame.h"
#include "match/CPlayer.h"
#include "match/CTeam.h"

// For a side the computer doesn't run, moves the ball's y 370 towards the goal it attacks, so its
// players stand further forward. This holds in play and at a foul's set piece.
float CPlayer::GetFakedY(float y, bool goalup) const {
  const CGame* game = Game();
  if (!game || !m_team || m_team->m_control == CTRL_COMPUTER) return y;
  const bool play = game->m_state == GS_PLAYING || (game->m_state == GS_SETPIECE && game->m_freekicktype == FK_FOUL);
  if (!play) return y;
  return goalup ? y + 370 : y - 370;
}

float CPlayer::GetPositionYRelativeToBall(bool onside) const {
  const CGame* game = Game();
  if (!game || !m_team) return m_basey;
  const float b = m_basey, ballY = game->m_ball.m_y;
  const bool up = m_team->m_goalup;
  float v = GetFakedY(ballY, up) - (layout::kHalfwayY - b);
  if (game->m_state == GS_PLAYING) {
    // In play nobody strays more than 378 from his base: with a base of 500, a place of 1000
    // becomes 878.
    if (v - b > 378) v = b + 378;
    if (v - b < -378) v = b - 378;
  }
  v = up ? std::min(std::max(v, 345.f), 1559.f) : std::min(std::max(v, 245.f), 1459.f);
  if (onside && ballY > 372.1f && ballY < 1431.9f && m_team->m_opponent) {
    if (up) {
      // The line is the ball or the opponent's last field player, whichever is further forward;
      // the goalkeeper isn't counted.
      const float line = std::max(ballY, m_team->m_opponent->GetMaxY());
      if (v > line) v = line - 10;
    } else {
      const float line = std::min(ballY, m_team->m_opponent->GetMinY());
      if (v < line) v = line + 10;
    }
  }
  return v;
}
