// Open play watched for the ball leaving the pitch or entering a goal, and the stoppage that
// follows: the announcement, the wait for it, and the reposition behind a fade.
#include <cmath>

#include "framework/CWindowHandler.h"
#include "layout/Pitch.h"
#include "match/CGame.h"

namespace {

// A half ends at its first stoppage once the clock shows 0:00, or after this much open play.
const int kOpenPlayAtZeroTicks = 30 * 80;

}  // namespace

void CGame::DoStatePlaying() {
  m_hud.EndPause();
  const float x = m_ball.m_x, y = m_ball.m_y;
  if (m_foulcountdown > 0) {
    --m_foulcountdown;
    if (m_foulcountdown == 1) {
      CallFoul();
      return;
    }
  }
  // A ball exactly on a line is in play.
  if (x < layout::kTouchLeft || x > layout::kTouchRight) {
    m_state = GS_THROWIN;
    m_interruption = INT_ANNOUNCE;
    m_eventx = x;
    m_eventy = y;
    m_hud.StartPause();
    CheckTimeFinished();
    SetLastTeamTouching();
    return;
  }
  if (y <= layout::kBallOutBottom && y >= layout::kBallOutTop) {
    // Only a ball still in play lets the half run on at 0:00, so a goal on the guard's last tick counts.
    if (m_hud.m_minutes == 0 && m_hud.m_seconds == 0 && ++m_openplayatzero >= kOpenPlayAtZeroTicks) CheckTimeFinished();
    return;
  }

  CSoundMgr::PlayRandomSound("goal");
  m_eventx = x;
  m_eventy = y;
  m_interruption = INT_ANNOUNCE;
  m_hud.StartPause();
  if (x > layout::kGoalMouthLeft && x < layout::kGoalMouthRight && m_ball.m_z < layout::kGoalHeight) {
    // The side that attacks this goal scores, also when a defender put the ball in.
    CTeam& scorer = (y > layout::kEndLineBottom) == m_team1.m_goalup ? m_team1 : m_team2;
    CTeam& other = &scorer == &m_team1 ? m_team2 : m_team1;
    scorer.SetAnimParty();
    scorer.SetIdle(false);
    other.SetIdle(true);
    return;
  }
  m_state = GS_SETPIECE;
  const float d1 = std::fabs(y - m_team1.GetMyGoalCoordsY());
  const float d2 = std::fabs(y - m_team2.GetMyGoalCoordsY());
  CTeam& defending = d1 < d2 ? m_team1 : m_team2;
  m_freekicktype = defending.IsInTeam(m_ball.m_lasttouch) ? FK_CORNERKICK : FK_GOALKICK;
  CheckTimeFinished();
  SetLastTeamTouching();
}

void CGame::SetLastTeamTouching() {
  // A ball nobody has touched (a kick-off rolling out) goes to side 1.
  m_restartteam = m_team1.IsInTeam(m_ball.m_lasttouch) ? &m_team2 : &m_team1;
}

const char* CGame::StoppageText() const {
  switch (m_state) {
    case GS_PLAYING: return "G O A L !";
    case GS_THROWIN: return "Throw In";
    case GS_SETPIECE:
      switch (m_freekicktype) {
        case FK_GOALKICK: return "Goal Kick";
        case FK_CORNERKICK: return "Corner Kick";
        case FK_FOUL: return "Foul !";
        case FK_OFFSIDE: return "Offside";
        default: return "";
      }
    default: return "";
  }
}

void CGame::RunStoppage() {
  m_offside.clear();
  m_penaltyinplay = false;
  if (m_interruption == INT_ANNOUNCE) {
    Announce();
    return;
  }
  if (m_children.ExistGameObjectWithName("flying text")) {
    if (m_state == GS_PLAYING && m_worldzoom < 1.3f) {
      m_worldzoom += 0.001f;
      CWindowHandler::m_zoom = m_worldzoom;
    }
    return;
  }
  Reposition();
}

void CGame::Announce() {
  const bool goal = m_state == GS_PLAYING;
  if (goal) {
    const CBasePlayer* scorer = m_ball.m_lasttouch;
    const std::string line = (scorer ? scorer->m_playername : std::string()) + " (" + m_hud.GetStringTime() + ")";
    AddText(line, m_smallfont)->m_y += 20;
  }
  CFlyingText* text = AddText(StoppageText(), m_font);
  if (goal) text->m_hold = 20;
  CSoundMgr::PlayRandomSound("whistle");
  m_interruption = INT_WAIT;
}

void CGame::Reposition() {
  CWindowHandler::FadeOut();
  m_interruption = INT_REPOSITION;
  SetPositions();
  for (int i = 0; i < 200; ++i) m_viewport.Update();
  CWindowHandler::FadeIn();
  m_team1.SetIdle(true);
  m_team2.SetIdle(true);
  m_interruption = INT_NONE;
  m_worldzoom = 1;
  CWindowHandler::m_zoom = 1;
  CheckTimeFinished();
}
