// The penalty shoot-out at the top goal: takers, the walks into place, judging each kick, the
// marks and the decision, best of five pairs and then sudden death.
#include <cstdlib>

#include "layout/Pitch.h"
#include "match/CGame.h"
#include "match/CTeam.h"

namespace {

// The shoot-out's phases, kept in m_foulcountdown.
enum PenaltyPhase : int { PP_SETUP = 0, PP_KEEPERS = 1, PP_KICK = 2, PP_JUDGE = 3 };

const int kGoalMark = 1, kMissMark = 2;
// Pairs of sudden death without a decision before the coin decides.
const int kSuddenDeathPairs = 10;

}  // namespace

void CGame::DoStatePenaltyRound() {
  switch (m_foulcountdown) {
    case PP_SETUP: SetUpPenaltyKick(); break;
    case PP_KEEPERS: WaitForKeepers(); break;
    case PP_KICK: FollowPenaltyKick(); break;
    case PP_JUDGE: JudgePenaltyKick(); break;
    default: m_foulcountdown = PP_SETUP; break;
  }
}

void CGame::SetUpPenaltyKick() {
  if (m_children.ExistGameObjectWithName("flying text")) return;
  m_team1.SetIdle(true);
  m_team2.SetIdle(true);
  if (m_penaltykicks == 0) {
    SetPositionsPenaltyKick(&m_team2, false);
    m_team1.m_keeper.GoalUp(true);
    m_team2.m_keeper.GoalUp(true);
    m_team1.m_keeper.SetXY(layout::kCentreX - layout::kShootoutAside, layout::kPenaltySpotTopY);
    m_team2.m_keeper.SetXY(layout::kCentreX, layout::kGoalLineTop);
  } else {
    m_ball.m_x = layout::kCentreX;
    m_ball.m_y = layout::kPenaltySpotTopY;
    m_ball.m_z = 0;
    m_ball.m_visible = true;
    m_ball.SetVelocity(0, 0, 0);
  }
  m_team1.SetPlayersState(ST_IDLE);
  m_team2.SetPlayersState(ST_IDLE);
  SetAnimChangePlayerTakingPenalty();
  m_foulcountdown = PP_KEEPERS;
}

void CGame::WaitForKeepers() {
  const CGoalKeeper& k1 = m_team1.m_keeper;
  const CGoalKeeper& k2 = m_team2.m_keeper;
  if (!k1.m_path.empty() || !k2.m_path.empty()) return;
  if (k1.m_y >= layout::kInTopGoalY && k2.m_y >= layout::kInTopGoalY) return;
  m_taker = GetPlayerTakingPenalty(-1);
  if (!m_taker) {
    // Nobody left to shoot: the ball stays on the spot and the kick is judged a miss.
    m_foulcountdown = PP_JUDGE;
    return;
  }
  m_foulcountdown = PP_KICK;
  m_state = GS_SETPIECE;
  m_freekicktype = FK_SHOOTOUT;
}

void CGame::FollowPenaltyKick() {
  const bool over = m_ball.m_y > layout::kBallOutBottom || m_ball.m_y < layout::kBallOutTop;
  if (over || m_ball.GroundSpeed() == 0) m_foulcountdown = PP_JUDGE;
}

void CGame::JudgePenaltyKick() {
  const int n = m_penaltykicks;
  const int row = n % 2, slot = (n / 2) % 5;
  CTeam& shooting = row == 0 ? m_team1 : m_team2;
  CTeam& other = row == 0 ? m_team2 : m_team1;
  const bool overLine = m_ball.m_y > layout::kBallOutBottom || m_ball.m_y < layout::kBallOutTop;
  const bool between = m_ball.m_x > layout::kGoalMouthLeft && m_ball.m_x < layout::kGoalMouthRight;
  const bool goal = between && m_ball.m_z < layout::kGoalHeight && overLine;
  auto* text = new CFlyingText(goal ? "GOAL !!" : "Failed", m_font);
  CSoundMgr::PlayRandomSound(goal ? "goal" : "uuu");
  m_penaltyresults[row][slot] = goal ? kGoalMark : kMissMark;
  (goal ? shooting : other).SetAnimParty();
  m_board.m_flip = 1.0f;
  if (row == 1 && slot == 4) m_board.m_blanking = true;
  AddObjectAtBack(text);
  m_penaltykicks += 1;
  m_foulcountdown = PP_SETUP;
  CheckPenaltiesFinished();
}

const CPlayer* CGame::GetPlayerTakingPenalty(int n) const {
  if (!IsShootoutMode()) return nullptr;
  if (n == -1) n = m_penaltykicks;
  if (n < 0) return nullptr;
  const CTeam& side = n % 2 == 1 ? m_team2 : m_team1;
  // The k-th player met going round the field players 1..10 again and again, skipping those sent
  // off: the (k-1)-th of the players left, counted round as many times as it takes.
  const CPlayer* available[10];
  int count = 0;
  for (int i = 1; i <= 10; ++i) {
    const CPlayer* p = static_cast<const CPlayer*>(side.GetPlayer(i));
    if (p && p->m_card != 2) available[count++] = p;
  }
  if (count == 0) return nullptr;
  const int k = (n / 2) % 10 + 1;
  return available[(k - 1) % count];
}

void CGame::SetAnimChangePlayerTakingPenalty() {
  const int n = m_penaltykicks;
  CTeam& shooting = n % 2 == 1 ? m_team2 : m_team1;
  CTeam& other = &shooting == &m_team1 ? m_team2 : m_team1;
  if (CPlayer* t = GetPlayerTakingPenalty(-1)) {
    // The last leg ends on the run-up line; arriving there puts the ball at his feet.
    const float x = t->m_x, midy = (t->m_y + layout::kShootoutRunUpY) / 2;
    t->AddPointToGo(x, midy);
    t->AddPointToGo(layout::kCentreX, midy);
    t->AddPointToGo(layout::kCentreX, layout::kShootoutRunUpY);
  }
  m_taker = nullptr;
  if (n < 1) return;
  if (CPlayer* previous = GetPlayerTakingPenalty(n - 1)) {
    float x, y;
    other.GetPenaltyPos(previous, x, y);
    previous->AddPointToGo(x, y);
  }
  const int aside = &shooting == &m_team1 ? -layout::kShootoutAside : layout::kShootoutAside;
  shooting.m_keeper.AddPointToGo(layout::kCentreX + aside, layout::kPenaltySpotTopY);
}

void CGame::CheckPenaltiesFinished() {
  const int n = m_penaltykicks;
  if (n % 2 == 1) return;
  if (n <= 10) {
    int g1 = 0, g2 = 0;
    for (int i = 0; i < 5; ++i) {
      g1 += m_penaltyresults[0][i] == kGoalMark;
      g2 += m_penaltyresults[1][i] == kGoalMark;
    }
    const int r = n / 2, d = g1 - g2;
    if (r + d > 5) SetWinningTeam(1);
    else if (r - d > 5) SetWinningTeam(2);
    return;
  }
  const int slot = (n / 2 - 1) % 5;
  const int m1 = m_penaltyresults[0][slot], m2 = m_penaltyresults[1][slot];
  if (m1 == kGoalMark && m2 == kMissMark) SetWinningTeam(1);
  else if (m1 == kMissMark && m2 == kGoalMark) SetWinningTeam(2);
  // Sudden death can go on for ever: with no field player left on either side every kick is a
  // miss, and two players can make every kick end the same way. After ten pairs, or at once
  // when nobody is left to shoot, a coin decides.
  else if (n / 2 - 5 >= kSuddenDeathPairs || (!GetPlayerTakingPenalty(n) && !GetPlayerTakingPenalty(n + 1)))
    SetWinningTeam(std::rand() % 2 + 1);
}

void CGame::SetWinningTeam(int side) {
  CSoundMgr::PlayRandomSound("whistle");
  m_hud.m_winner = side;
  m_state = GS_ANIMATING;
  m_animtype = ANIM_LAP;
  m_interruption = INT_NONE;
}

void CGame::ResetPenaltyBoard() {
  for (auto& row : m_penaltyresults)
    for (int i = 0; i < 5; ++i) row[i] = 0;
}
