#include "match/CGame.h"

#include <cstdlib>
#include <cstring>

#include "engine/KInput.h"
#include "engine/KMiscTools.h"
#include "engine/KTrueText.h"
#include "framework/CBBShared.h"
#include "framework/CWindowHandler.h"
#include "framework/Screen.h"
#include "framework/Utils.h"
#include "layout/FieldSheet.h"
#include "layout/Pitch.h"
#include "match/CPlayer.h"
#include "match/GameSettings.h"
#include "match/LoadingSteps.h"
#include "match/SharedPictures.h"

namespace {

// A fixed-size text field of the team table as a string, never reading past the field.
template <size_t N>
std::string FieldText(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

const TTeamInfo& ChosenCountry(int i) { return CountryAt(selectedTeam[i]); }

}  // namespace

CGame::CGame() : m_yellowanim(3), m_redanim(3) {
  ReportLoadingStep(2);
  m_name = "game";
  OpenFonts();
  SetUpBall();
  RegisterPitchWalls();
  AddObjectAtBack(&m_field);
  AddObjectAtBack(&m_ball);
  BuildSides();
  AddScreenObjects();
  m_hud.StartPause();
  KInput::joyEnable(0);
  KInput::joyEnable(1);
  BuildCards();
  m_animstart = CWindowHandler::m_ticks;
  m_board.m_results = &m_penaltyresults[0][0];
}

void CGame::OpenFonts() {
  m_font = new KTrueText(KMiscTools::makeFilePath("data\\gfx\\helv95.ttf"));
  m_smallfont = new KTrueText(KMiscTools::makeFilePath("data\\gfx\\menu\\frahv.ttf"));
  m_smallfont->setHeightPix(12);
}

// The ball on the centre spot, followed by the camera, known to the players as the match's.
void CGame::SetUpBall() {
  m_viewport.m_ball = &m_ball;
  m_ball.m_x = layout::kCentreX;
  m_ball.m_y = layout::kHalfwayY;
  CPlayer::m_ball = &m_ball;
  realball = &m_ball;
  m_ball.m_field = &m_field;
  m_ball.m_walls = &m_walls;
}

// The pitch's walls go first, in their order: a move meets the first wall in list order.
void CGame::RegisterPitchWalls() {
  for (const layout::PitchWall& w : layout::kPitchWalls) {
    if (w.alongX) m_walls.AddObstacleXH(w.at, w.from, w.zmin, w.to, w.zmax, w.bounce);
    else m_walls.AddObstacleYH(w.at, w.from, w.zmin, w.to, w.zmax, w.bounce);
  }
}

// The camera, then the objects drawn over the pitch in screen coordinates.
void CGame::AddScreenObjects() {
  AddObjectAtBack(&m_viewport);
  AddObjectAtBack(&m_minimap);
  AddObjectAtBack(&m_hud);
  AddObjectAtBack(&m_board);
}

void CGame::BuildSide(CTeam& team, int country, bool goalup, const std::string& sheetKey, const std::string& sheet,
                      Control control) {
  const TTeamInfo& info = ChosenCountry(country);
  team.AddTeamTo(this);
  team.GoalUp(goalup);
  team.SetFormation(info.formation);
  team.SetPlayersPosition();
  if (CBlitbuf* shirts = LoadShirtSheet(sheet, sheetKey.c_str())) team.SetTeamTShirt(shirts);
  team.SetControl(control);
}

void CGame::BuildSides() {
  const bool twoPlayers = CWindowHandler::GetValueParameter("players") == 2;
  const std::string sheet1 = FieldText(ChosenCountry(0).filename);
  std::string sheet2 = FieldText(ChosenCountry(1).filename);
  // Two sides never wear the same shirts.
  if (sheet2 == sheet1) sheet2 = sheet1 == "player1.png" ? "player4.png" : "player1.png";

  BuildSide(m_team1, 0, false, "team1", sheet1, twoPlayers ? CTRL_PLAYER1 : CTRL_SINGLE);
  m_haswinner = false;
  m_team1.SetStartingPosition(true);
  BuildSide(m_team2, 1, true, "team2", sheet2, twoPlayers ? CTRL_PLAYER2 : CTRL_COMPUTER);

  const TTeamInfo& first = ChosenCountry(0);
  const TTeamInfo& second = ChosenCountry(1);
  m_team1.SetAIValues(float(first.speed) / 15, float(first.accuracy) / 15);
  m_team2.SetAIValues(float(second.speed) / 15, float(second.accuracy) / 15);
  m_team1.LoadPlayersNames(FieldText(first.name).c_str());
  m_team2.LoadPlayersNames(FieldText(second.name).c_str());
  m_team2.SetStartingPosition(false);
  m_team1.m_opponent = &m_team2;
  m_team2.m_opponent = &m_team1;
}

void CGame::BuildCards() {
  const CBlitbuf* base = SharedPicture(layout::kFieldSheetFile);
  ShareCut(base, m_yellowcard, layout::kYellowCard);
  ShareCut(base, m_redcard, layout::kRedCard);
  int x, y;
  m_yellowcard.GetCenteredCoords(x, y, SCREEN_WIDTH, SCREEN_HEIGHT);
  m_yellowanim.SetDefaultAnimFadePicture(&m_yellowcard, x, y, 40, 150);
  AddObjectAtBack(&m_yellowanim);
  m_redcard.GetCenteredCoords(x, y, SCREEN_WIDTH, SCREEN_HEIGHT);
  m_redanim.SetDefaultAnimFadePicture(&m_redcard, x, y, 40, 150);
  AddObjectAtBack(&m_redanim);
}

CGame::~CGame() {
  // The texts draw with the match's fonts, so they go first; so does a pause text left with
  // the parent when the match ends while paused.
  m_children.RemoveObjectsWithName("flying text", true);
  if (m_pausecount > 1 && GetParent()) GetParent()->m_children.RemoveObjectsWithName("flying text", true);
  delete m_font;
  delete m_smallfont;
  m_font = m_smallfont = nullptr;
  CWindowHandler::m_zoom = 1;  // a cup fixture left during a goal's zoom leaves the cup unzoomed
  if (realball == &m_ball) realball = nullptr;
  if (CPlayer::m_ball == &m_ball) CPlayer::m_ball = nullptr;
}

bool CGame::Update() {
  if (HandlePauseKey()) return true;
  const bool escape = KInput::isPressed(K_VK_ESCAPE);
  if (escape || m_finished) {
    FinalizeGame();
    if (escape && m_cupleft) *m_cupleft = true;
    return false;
  }
  if (std::rand() % 2500 == 0) CSoundMgr::PlayRandomSound("ingame");
  CViewPort::DrawBlueBar(0, 0, 0);
  m_team1.FindActivePlayer(&m_ball);
  m_team2.FindActivePlayer(&m_ball);
  DropOffsideMarksIfOpponentPlayed();
  if (m_interruption != INT_NONE) {
    RunStoppage();
    return true;
  }
  switch (m_state) {
    case GS_PLAYING: DoStatePlaying(); break;
    case GS_SETPIECE: DoStateFreeKick(); break;
    case GS_THROWIN: DoStateThrowin(); break;
    case GS_ANIMATING: DoStateAnimating(); break;
    case GS_SHOOTOUT: DoStatePenaltyRound(); break;
    default: break;
  }
  return true;
}

// The player updated last keeps a ball that players of both sides reach in the same tick, so
// the sides take turns at it, tick by tick; drawing and every other use of the list keep the
// sides' order. Every tenth tick the turn is kept once: the computer players decide every tenth
// tick, and so their decisions come in both orders alike.
void CGame::UpdateSubTree() {
  const int tick = m_subtreeticks++;
  const bool side2first = (tick + tick / 10) % 2 == 1;
  if (side2first) MoveSideBefore(m_team2, m_team1);
  m_children.UpdateList();
  if (side2first) MoveSideBefore(m_team1, m_team2);
}

void CGame::MoveSideBefore(CTeam& moved, CTeam& other) {
  m_children.MoveRunBefore(&moved.m_players[0], &moved.m_keeper, &other.m_players[0]);
}

void CGame::Draw() {}

CFlyingText* CGame::AddText(const std::string& text, KTrueText* font, CGameObject* parent) {
  auto* line = new CFlyingText(text, font);
  (parent ? parent : this)->AddObjectAtBack(line);
  return line;
}

void CGame::AddCubeObstacle(float x, float y, float w, float h, bool closeFar, bool closeNear, float zmax) {
  if (closeFar) m_walls.AddObstacleXH(y + h, x, 0, x + w, zmax, 0.01f);
  if (closeNear) m_walls.AddObstacleXH(y, x, 0, x + w, zmax, 0.01f);
  m_walls.AddObstacleYH(x, y, 0, y + h, zmax, 0.01f);
  m_walls.AddObstacleYH(x + w, y, 0, y + h, zmax, 0.01f);
}

void CGame::FinalizeGame() {
  // A single match reports nothing; a cup fixture tells the cup whether the human side won.
  if (!m_worldcupmatch || !m_cupresult) return;
  const int winner = m_hud.GetTeamWinning();
  const CTeam* side = winner == 1 ? &m_team1 : winner == 2 ? &m_team2 : nullptr;
  *m_cupresult = side && side->m_control != CTRL_COMPUTER ? 1 : 2;
}

void CGame::SetSpeedOfBallMiddleField(bool) {
  m_kickoffvelocity[0] = -5;
  m_kickoffvelocity[1] = 0;
  m_kickoffvelocity[2] = 0;
  m_penaltyinplay = false;
}

bool CGame::BallIsInField() const {
  const float x = m_ball.m_x, y = m_ball.m_y;
  return x > layout::kTouchLeft && x < layout::kTouchRight && y > layout::kEndLineTop && y < layout::kEndLineBottom;
}

const CPlayer* CGame::GetClosestPlayerTo(float x, float y, const CPlayer* exclude) const {
  const CPlayer* a = m_team1.GetClosestPlayerTo(x, y, exclude);
  const CPlayer* b = m_team2.GetClosestPlayerTo(x, y, exclude);
  if (!a || !b) return nullptr;
  return Distance(a->m_x, a->m_y, x, y) < Distance(b->m_x, b->m_y, x, y) ? a : b;
}

void CGame::ClearAnimations() {
  m_team1.ClearAnimations();
  m_team2.ClearAnimations();
}

void CGame::ResumeWithoutTaker() {
  m_taker = nullptr;
  m_state = GS_PLAYING;
}
