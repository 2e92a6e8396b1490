// A side's set-up, formations, placements and scripted walks, and its players' names.
#include "match/CTeam.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/KMiscTools.h"
#include "framework/CGameObject.h"
#include "framework/Utils.h"
#include "layout/Pitch.h"
#include "match/CBall.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace {

// The formations, each a list of lines from the own goal, one letter per field player.
const char* const kFormations[8][4] = {
    {"dddd", "mmmm", "ff", nullptr}, {"d", "mddd", "mfmm", "f"}, {"dddd", "mmfm", "m", "f"},
    {"d", "mddd", "mmm", "ff"},      {"ddd", "mmmd", "m", "ff"}, {"dddd", "mmm", "ffm", nullptr},
    {"ddd", "mdm", "mffm", nullptr}, {"dmd", "dmd", "mfm", "f"},
};

}  // namespace

CTeam::CTeam()
    : m_goalup(true),
      m_formation(6),
      m_control(CTRL_COMPUTER),
      m_opponent(nullptr),
      m_idle(true),
      m_closest{},
      m_prevclosest{},
      m_activeindex(0),
      m_buttonwasdown(false) {}

// The tree receives the players' addresses, not copies, so the team must stay in place as long as
// the parent uses them.
void CTeam::AddTeamTo(CGameObject* parent) {
  for (CAIPlayer& p : m_players) {
    parent->AddObjectAtBack(&p);
    p.m_team = this;
    p.AddObstacles();
  }
  parent->AddObjectAtBack(&m_keeper);
  m_keeper.m_team = this;
}

// Base places aren't worked out again here. ImplementFormation mirrors them by m_goalup, so call
// this before SetPlayersPosition.
void CTeam::GoalUp(bool up) {
  m_goalup = up;
  m_keeper.GoalUp(up);
  for (CAIPlayer& p : m_players) p.m_facing = up ? DIR_DOWN : DIR_UP;
}

// A number out of range leaves the present formation, which keeps m_formation a valid index into
// kFormations.
void CTeam::SetFormation(long n) {
  if (n >= 0 && n <= 7) m_formation = int(n);
}

void CTeam::SetPlayersPosition() {
  std::list<std::string> lines;
  for (const char* line : kFormations[m_formation])
    if (line) lines.push_back(line);
  ImplementFormation(lines);
}

// Spreads the lines evenly over the formation's depth and each line's players evenly over its
// width. Dividing by the count plus one leaves a gap at both ends: four players stand at 1/5, 2/5,
// 3/5 and 4/5 of the width. The caller's list is empty afterwards.
void CTeam::ImplementFormation(std::list<std::string>& lines) {
  int counts[3] = {0, 0, 0};
  int n = 0;
  const float dy = layout::kFormationDepth / float(lines.size() + 1);
  float y = layout::kEndLineTop + dy;
  for (const std::string& line : lines) {
    const float dx = layout::kFormationWidth / float(line.size() + 1);
    float x = layout::kTouchLeft + dx;
    for (char letter : line) {
      myassert(counts[AI_DEFENDER] <= 4 && counts[AI_MIDFIELDER] <= 4 && counts[AI_FORWARD] <= 2 && n <= 10);
      AIType type = AI_FORWARD;
      if (letter == 'd') type = AI_DEFENDER;
      else if (letter == 'm') type = AI_MIDFIELDER;
      else myassert(letter == 'f');
      // Keeps the write inside m_players whatever myassert does with a list that is too long.
      if (n < 10) {
        CAIPlayer& p = m_players[n];
        p.m_aitype = type;
        p.SetBaseXY(x, m_goalup ? y : 2 * layout::kHalfwayY - y);  // mirrored about the halfway line
      }
      ++counts[type];
      ++n;
      x += dx;
    }
    y += dy;
  }
  lines.clear();
  // Whatever its shape, a formation must add up to four defenders, four midfielders and two
  // forwards; the kick-off asks for forwards 0 and 1.
  myassert(counts[AI_DEFENDER] == 4 && counts[AI_MIDFIELDER] == 4 && counts[AI_FORWARD] == 2 && n == 10);
}

void CTeam::SetControl(Control c) { m_control = c; }

void CTeam::SetAIValues(float speed, float accuracy) {
  for (CAIPlayer& p : m_players) p.SetAIValues(speed, accuracy);
}

void CTeam::SetTeamTShirt(CBlitbuf* sheet) {
  for (CAIPlayer& p : m_players) p.SetTShirt(sheet);
}

namespace {

// One name line: at most 999 bytes, its line end included; the rest of a longer line is
// dropped so that it never becomes the next name. Empty at the end of the file.
std::string ReadNameLine(FILE* f) {
  char buffer[1000];
  if (!std::fgets(buffer, sizeof buffer, f)) return std::string();
  std::string line = buffer;
  if (!line.empty() && line.back() != '\n') {
    int c;
    while ((c = std::fgetc(f)) != EOF && c != '\n') {
    }
  }
  return line;
}

}  // namespace

void CTeam::LoadPlayersNames(const char* country) {
  // A null or refused name, like a file that can't be opened, leaves the present names as they
  // are.
  if (!country || !plat::isSafeDataName(country)) return;
  const std::string name = std::string("data\\") + country + ".txt";
  const char* path = KMiscTools::makeFilePath(name.c_str());
  if (!path) return;
  // Only a regular file, opened without waiting: a FIFO would hold the match's start for ever.
  FILE* f = plat::openRegularFile(plat::resolvePath(path));
  if (!f) return;
  // The goalkeeper's name comes first, then the field players' in the order of m_players. A file
  // that ends early gives the remaining players empty names.
  m_keeper.m_playername = ReadNameLine(f);
  for (CAIPlayer& p : m_players) p.m_playername = ReadNameLine(f);
  std::fclose(f);
}

void CTeam::SetIdle(bool idle) { m_idle = idle; }

// Both sides queue along the halfway line from their own touch line, the goalkeeper last, with the
// step's sign making one side the mirror of the other.
void CTeam::SetStartingPosition(bool left) {
  const float x0 = left ? layout::kTouchLeft : layout::kTouchRight;
  const float step = left ? -layout::kLineUpStep : layout::kLineUpStep;
  for (int i = 0; i < 10; ++i) m_players[i].SetXY(x0 + float(i) * step, layout::kHalfwayY);
  m_keeper.SetXY(x0 + 10 * step, layout::kHalfwayY);
}

// With walk the places are queued as points to go to; without it the field players are put there
// at once and the goalkeeper isn't moved. At a kick-off the two takers get their own spots instead
// of a place in their own half.
void CTeam::SetAnimStartingGamePositions(bool walk, bool kickoff) {
  CPlayer* k1 = GetPlayerByPos(AI_FORWARD, 0, nullptr);
  // Passing k1 as the exception keeps the takers apart: with forward 0 sent off, GetPlayerByPos
  // may already have chosen forward 1 as k1.
  CPlayer* k2 = GetPlayerByPos(AI_FORWARD, 1, k1);
  // Read before anyone is moved: the half in which the side now stands decides on which side of
  // the centre it walks in.
  const float s = m_players[0].m_x < layout::kCentreX ? -1.f : 1.f;
  for (CAIPlayer& p : m_players) {
    if (kickoff && (&p == k1 || &p == k2)) continue;
    const float b = p.m_basey;
    // Halfway between the base and the own end line.
    const float ty = m_goalup ? (b - layout::kEndLineTop) * 0.5f + layout::kEndLineTop
                              : layout::kEndLineBottom - (layout::kEndLineBottom - b) * 0.5f;
    if (walk) {
      p.AddPointToGo(layout::kCentreX + layout::kWalkInSide * s, layout::kHalfwayY);
      p.AddPointToGo(p.m_basex, ty);
    } else {
      p.SetXY(p.m_basex, ty);
    }
    // The points were queued above for everybody, so a player sent off has his taken away again
    // and stays where he is.
    if (p.m_card == 2) p.ClearPoints();
  }
  if (kickoff) {
    if (walk) {
      if (k1) k1->AddPointToGo(layout::kKickOffFirstX, layout::kHalfwayY);
      if (k2) k2->AddPointToGo(layout::kKickOffSecondX, layout::kHalfwayY);
    } else {
      if (k1) k1->SetXY(layout::kKickOffFirstX, layout::kHalfwayY);
      if (k2) k2->SetXY(layout::kKickOffSecondX, layout::kHalfwayY);
      return;
    }
  }
  if (walk) {
    // The goal is read off the opponent: if that side defends the top, this goalkeeper walks to
    // the bottom. With no opponent set he goes to the top.
    const bool bottom = m_opponent && m_opponent->m_goalup;
    m_keeper.AddPointToGo(layout::kGoalAimMiddle, bottom ? layout::kGoalLineBottom : layout::kGoalLineTop);
  }
}

void CTeam::SetAnimExiting(bool left) {
  const float x = left ? layout::kExitLeftX : layout::kExitRightX;
  for (CAIPlayer& p : m_players) p.AddPointToGo(x, layout::kHalfwayY);
  m_keeper.AddPointToGo(x, layout::kHalfwayY);
}

void CTeam::SetAnimRoundFieldPositions(CBall* ball) {
  // Players sent off stay off the pitch, and the ball goes round with one who runs.
  CPlayer* carrier = m_players[5].m_card != 2 ? &m_players[5] : nullptr;
  for (CAIPlayer& p : m_players) {
    if (p.m_card == 2) continue;
    if (!carrier) carrier = &p;
    // The first corner is repeated at the end to close the lap: down the left, across the bottom,
    // up the right and back along the top.
    p.AddPointToGo(layout::kInsideLeft, layout::kInsideTop);
    p.AddPointToGo(layout::kInsideLeft, layout::kInsideBottom);
    p.AddPointToGo(layout::kInsideRight, layout::kInsideBottom);
    p.AddPointToGo(layout::kInsideRight, layout::kInsideTop);
    p.AddPointToGo(layout::kInsideLeft, layout::kInsideTop);
  }
  if (ball && carrier) ball->FollowPlayer(carrier);
}

void CTeam::ClearAnimations() {
  for (CAIPlayer& p : m_players) p.ClearPoints();
  m_keeper.ClearPoints();
}

// Looks at the queued points alone, not at m_pathActive, so it can turn false while a finished
// walk still awaits its EndAnimation.
bool CTeam::IsAnimating() const {
  for (const CAIPlayer& p : m_players)
    if (!p.m_path.empty()) return true;
  return !m_keeper.m_path.empty();
}

void CTeam::SetAnimParty() {
  for (CAIPlayer& p : m_players) p.SetState(ST_CELEBRATING);
}

void CTeam::SetPlayersState(State s) {
  for (CAIPlayer& p : m_players) p.SetState(s);
}

void CTeam::MovePlayersToBase() {
  for (CAIPlayer& p : m_players) p.SetXY(p.m_basex, p.m_basey);
}

// Passing false leaves out the offside line, so the places follow from the ball and the base
// alone.
void CTeam::SetPositionsRelativeToBall(CBall*) {
  for (CAIPlayer& p : m_players) p.SetXY(p.m_basex, p.GetPositionYRelativeToBall(false));
}

// Gives a waiting place on an arc below the top penalty spot, at 30 + 6k degrees. Field players
// get 30 to 84 degrees and the goalkeeper, as k = 10, gets 90. The side defending the top stands
// to the right of the centre and the other side to the left, so the two arcs don't cover each
// other.
void CTeam::GetPenaltyPos(const CPlayer* p, float& x, float& y) const {
  int k = -1;
  for (int i = 0; i < 10; ++i)
    if (p == &m_players[i]) k = i;
  if (k < 0) {
    // Whoever isn't a field player of this side must be its goalkeeper; a player of the other side
    // or null breaks the rule.
    myassert(static_cast<const CBasePlayer*>(p) == &m_keeper);
    k = 10;
  }
  const float a = float(30 + 6 * k) * 3.14f / 180;
  const int r = layout::kPenaltyWaitRadius;
  x = m_goalup ? layout::kCentreX + r * std::cos(a) : layout::kCentreX - r * std::cos(a);
  y = layout::kPenaltySpotTopY + r * std::sin(a);
}

void CTeam::SetPenaltyPosition(bool flipx, bool flipy, float cx, float cy, CPlayer* except) {
  float a = 30;
  const float sx = flipx ? -1.f : 1.f, sy = flipy ? -1.f : 1.f;
  for (CAIPlayer& p : m_players) {
    if (&p == except) continue;
    const float r = a * 3.14f / 180;
    p.SetXY(cx + layout::kPenaltyWaitRadius * std::cos(r) * sx, cy + layout::kPenaltyWaitRadius * std::sin(r) * sy);
    // The angle grows only when somebody is placed, so leaving out a player opens no gap: nine
    // players stand at 30 to 78 degrees, ten at 30 to 84.
    a += 6;
  }
  m_keeper.SetXY(layout::kGoalAimMiddle, m_goalup ? layout::kGoalLineTop : layout::kGoalLineBottom);
}
