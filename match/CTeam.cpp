// A side's set-up, formations, placements and scripted walks, and its players' names.
#include "match/CTeam.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "match/CBall.h"
#include "engine/KMiscTools.h"
#include "framework/CGameObject.h"
#include "framework/Utils.h"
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

void CTeam::AddTeamTo(CGameObject* parent) {
  for (CAIPlayer& p : m_players) {
    parent->AddObjectAtBack(&p);
    p.m_team = this;
    p.AddObstacles();
  }
  parent->AddObjectAtBack(&m_keeper);
  m_keeper.m_team = this;
}

void CTeam::GoalUp(bool up) {
  m_goalup = up;
  m_keeper.GoalUp(up);
  for (CAIPlayer& p : m_players) p.m_facing = up ? DIR_DOWN : DIR_UP;
}

void CTeam::SetFormation(long n) {
  if (n >= 0 && n <= 7) m_formation = int(n);
}

void CTeam::SetPlayersPosition() {
  std::list<std::string> lines;
  for (const char* line : kFormations[m_formation])
    if (line) lines.push_back(line);
  ImplementFormation(lines);
}

void CTeam::ImplementFormation(std::list<std::string>& lines) {
  int counts[3] = {0, 0, 0};
  int n = 0;
  const float dy = 1314.f / float(lines.size() + 1);
  float y = 145 + dy;
  for (const std::string& line : lines) {
    const float dx = 1014.f / float(line.size() + 1);
    float x = 136 + dx;
    for (char letter : line) {
      myassert(counts[AI_DEFENDER] <= 4 && counts[AI_MIDFIELDER] <= 4 && counts[AI_FORWARD] <= 2 && n <= 10);
      AIType type = AI_FORWARD;
      if (letter == 'd')
        type = AI_DEFENDER;
      else if (letter == 'm')
        type = AI_MIDFIELDER;
      else
        myassert(letter == 'f');
      if (n < 10) {
        CAIPlayer& p = m_players[n];
        p.m_aitype = type;
        p.SetBaseXY(x, m_goalup ? y : 1804 - y);
      }
      ++counts[type];
      ++n;
      x += dx;
    }
    y += dy;
  }
  lines.clear();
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
  if (!country || !plat::isSafeDataName(country)) return;
  const std::string name = std::string("data\\") + country + ".txt";
  const char* path = KMiscTools::makeFilePath(name.c_str());
  if (!path) return;
  // Only a regular file, opened without waiting: a FIFO would hold the match's start for ever.
  FILE* f = plat::openRegularFile(plat::resolvePath(path));
  if (!f) return;
  m_keeper.m_playername = ReadNameLine(f);
  for (CAIPlayer& p : m_players) p.m_playername = ReadNameLine(f);
  std::fclose(f);
}

void CTeam::SetIdle(bool idle) { m_idle = idle; }

void CTeam::SetStartingPosition(bool left) {
  const float x0 = left ? 136 : 1150, step = left ? -50 : 50;
  for (int i = 0; i < 10; ++i) m_players[i].SetXY(x0 + float(i) * step, 902);
  m_keeper.SetXY(x0 + 10 * step, 902);
}

void CTeam::SetAnimStartingGamePositions(bool walk, bool kickoff) {
  CPlayer* k1 = GetPlayerByPos(AI_FORWARD, 0, nullptr);
  CPlayer* k2 = GetPlayerByPos(AI_FORWARD, 1, k1);
  const float s = m_players[0].m_x < 643 ? -1.f : 1.f;
  for (CAIPlayer& p : m_players) {
    if (kickoff && (&p == k1 || &p == k2)) continue;
    const float b = p.m_basey;
    const float ty = m_goalup ? (b - 145) * 0.5f + 145 : 1659 - (1659 - b) * 0.5f;
    if (walk) {
      p.AddPointToGo(643 + 150 * s, 902);
      p.AddPointToGo(p.m_basex, ty);
    } else {
      p.SetXY(p.m_basex, ty);
    }
    if (p.m_card == 2) p.ClearPoints();
  }
  if (kickoff) {
    if (walk) {
      if (k1) k1->AddPointToGo(664, 902);
      if (k2) k2->AddPointToGo(593, 902);
    } else {
      if (k1) k1->SetXY(664, 902);
      if (k2) k2->SetXY(593, 902);
      return;
    }
  }
  if (walk) m_keeper.AddPointToGo(627.5f, m_opponent && m_opponent->m_goalup ? 1649 : 150);
}

void CTeam::SetAnimExiting(bool left) {
  const float x = left ? -100 : 1380;
  for (CAIPlayer& p : m_players) p.AddPointToGo(x, 902);
  m_keeper.AddPointToGo(x, 902);
}

void CTeam::SetAnimRoundFieldPositions(CBall* ball) {
  // Players sent off stay off the pitch, and the ball goes round with one who runs.
  CPlayer* carrier = m_players[5].m_card != 2 ? &m_players[5] : nullptr;
  for (CAIPlayer& p : m_players) {
    if (p.m_card == 2) continue;
    if (!carrier) carrier = &p;
    p.AddPointToGo(186, 195);
    p.AddPointToGo(186, 1609);
    p.AddPointToGo(1100, 1609);
    p.AddPointToGo(1100, 195);
    p.AddPointToGo(186, 195);
  }
  if (ball && carrier) ball->FollowPlayer(carrier);
}

void CTeam::ClearAnimations() {
  for (CAIPlayer& p : m_players) p.ClearPoints();
  m_keeper.ClearPoints();
}

bool CTeam::IsAnimating() {
  for (CAIPlayer& p : m_players)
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

void CTeam::SetPositionsRelativeToBall(CBall*) {
  for (CAIPlayer& p : m_players) p.SetXY(p.m_basex, p.GetPositionYRelativeToBall(false));
}

void CTeam::GetPenaltyPos(CPlayer* p, float& x, float& y) {
  int k = -1;
  for (int i = 0; i < 10; ++i)
    if (p == &m_players[i]) k = i;
  if (k < 0) {
    myassert(static_cast<CBasePlayer*>(p) == &m_keeper);
    k = 10;
  }
  const float a = float(30 + 6 * k) * 3.14f / 180;
  x = m_goalup ? 643 + 200 * std::cos(a) : 643 - 200 * std::cos(a);
  y = 350 + 200 * std::sin(a);
}

void CTeam::SetPenaltyPosition(bool flipx, bool flipy, float cx, float cy, CPlayer* except) {
  float a = 30;
  const float sx = flipx ? -1.f : 1.f, sy = flipy ? -1.f : 1.f;
  for (CAIPlayer& p : m_players) {
    if (&p == except) continue;
    const float r = a * 3.14f / 180;
    p.SetXY(cx + 200 * std::cos(r) * sx, cy + 200 * std::sin(r) * sy);
    a += 6;
  }
  m_keeper.SetXY(627.5f, m_goalup ? 150 : 1649);
}
