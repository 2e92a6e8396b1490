// The scripted scenes of a match (walk-in, players leaving, lap of honour), the kick-offs they
// end in, and the end of each half.
#include "framework/CWindowHandler.h"
#include "layout/Pitch.h"
#include "match/CGame.h"

// Ends a half once the clock reads 0:00 and carries the match through its scripted scenes. The
// closing scene chosen here replaces whatever restart the caller has just set up. DoStateAnimating
// prepares a scene on one tick and hands it to RunAnimation, which waits until neither team is
// animating and then picks what follows: the second half, the shoot-out, the end of the match or
// open play.
void CGame::CheckTimeFinished() {
  if (m_hud.m_minutes != 0 || m_hud.m_seconds != 0) return;
  m_openplayatzero = 0;
  m_offside.clear();
  CSoundMgr::PlayRandomSound("whistle");
  m_state = GS_ANIMATING;
  // A level score after the second half takes the other branch, so the players leave and the
  // shoot-out follows.
  if (!m_firsthalf && m_hud.GetTeamWinning() != 0) {
    m_animtype = ANIM_LAP;
  } else {
    m_team1.SetAnimExiting(true);
    m_team2.SetAnimExiting(false);
    m_animtype = ANIM_LEAVING;
  }
  m_interruption = INT_NONE;
  m_hud.StartPause();
}

void CGame::DoStateAnimating() {
  switch (m_animtype) {
    case ANIM_WALKIN:
      m_team1.SetAnimStartingGamePositions(true, !m_team1.m_goalup);
      m_team2.SetAnimStartingGamePositions(true, !m_team2.m_goalup);
      SetSpeedOfBallMiddleField(false);
      break;
    case ANIM_LEAVING:
      AddText(m_firsthalf ? "Half Time" : "Time Up", m_font);
      m_team1.SetAnimExiting(true);
      m_team2.SetAnimExiting(false);
      m_ball.m_x = layout::kCentreX;
      m_ball.m_y = layout::kHalfwayY;
      m_ball.m_z = 20;
      m_ball.m_visible = false;
      m_ball.HoldingBy(nullptr);
      m_ball.SetVelocity(0, 0, 0);
      break;
    case ANIM_LAP: {
      ClearAnimations();
      CTeam& winner = m_hud.GetTeamWinning() == 2 ? m_team2 : m_team1;
      // RunAnimation reads this at 0:00 to finish the match instead of starting a shoot-out.
      m_haswinner = true;
      winner.SetAnimRoundFieldPositions(&m_ball);
      std::string name;
      m_hud.GetStringController(winner.m_control, name);
      CFlyingText* text = AddText(name + " wins the match !", m_font);
      text->m_hold = 200;
      text->m_y = 100;
      break;
    }
    default: RunAnimation(); return;
  }
  m_animstart = CWindowHandler::m_ticks;
  // Keeps the set-up above from running again on the next tick.
  m_animtype = ANIM_RUNNING;
}

void CGame::RunAnimation() {
  // A button skips the scene once it has run for a while; the players stay where they are.
  if ((m_team1.PressingButton() != 0 || m_team2.PressingButton() != 0) && CWindowHandler::m_ticks - m_animstart > 160)
    ClearAnimations();
  if (m_team1.IsAnimating() || m_team2.IsAnimating()) return;
  ClearAnimations();
  if (m_hud.m_minutes == 0 && m_hud.m_seconds == 0) {
    if (m_firsthalf) {
      HandleEndAnimPlayersExiting();
    } else if (m_haswinner) {
      m_finished = true;
    } else {
      // Fouls count down in this same field, so a leftover 3 would judge a kick before one was set
      // up.
      m_foulcountdown = 0;  // the shoot-out's first phase
      m_state = GS_SHOOTOUT;
    }
    return;
  }
  CSoundMgr::PlayRandomSound("kick");
  m_ball.SetVelocity(m_kickoffvelocity[0], m_kickoffvelocity[1], m_kickoffvelocity[2]);
  m_offside.clear();
  m_state = GS_PLAYING;
}

void CGame::HandleEndAnimPlayersExiting() {
  // Ends change before the walk-in is set up, because that step reads m_goalup.
  m_team1.GoalUp(!m_team1.m_goalup);
  m_team2.GoalUp(!m_team2.m_goalup);
  m_team1.SetPlayersPosition();
  m_team2.SetPlayersPosition();
  m_team1.SetStartingPosition(true);
  m_team2.SetStartingPosition(false);
  m_firsthalf = !m_firsthalf;
  m_state = GS_ANIMATING;
  m_animtype = ANIM_WALKIN;
  CWindowHandler::FadeOut();
  // Without a fresh clock, RunAnimation would take the end of the walk-in for the end of another
  // half.
  m_hud.ResetTime();
  m_hud.StartPause();
  m_ball.m_z = 0;
  m_ball.m_visible = true;
  CWindowHandler::FadeIn();
}
