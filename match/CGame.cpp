#include "match/CGame.h"

#include <cstdlib>

#include "match/CLauncher.h"
#include "match/CPlayer.h"
#include "engine/KInput.h"
#include "engine/KMiscTools.h"
#include "engine/KTrueText.h"
#include "framework/CBBShared.h"
#include "framework/CWindowHandler.h"
#include "framework/Screen.h"
#include "layout/FieldSheet.h"

CGame::CGame()
    : m_state(GS_ANIMATING),
      m_worldzoom(1),
      m_font(nullptr),
      m_smallfont(nullptr),
      m_animtype(ANIM_WALKIN),
      m_freekicktype(FK_GOALKICK),
      m_kickoffvelocity{-5, 0, 0},
      m_interruption(INT_NONE),
      m_eventx(0),
      m_eventy(0),
      m_taker(nullptr),
      m_foulcountdown(0),
      m_fouledteam(nullptr),
      m_foulcard(0),
      m_fouler(nullptr),
      m_firsthalf(true),
      m_yellowanim(3),
      m_redanim(3),
      m_animstart(0),
      m_worldcupmatch(false),
      m_finished(false),
      m_pausecount(0),
      m_restartteam(nullptr),
      m_penaltyresults{},
      m_penaltykicks(0),
      m_haswinner(false),
      m_penaltyinplay(false) {
  CLauncher::DrawLoading(2);
  m_name = "game";

  m_font = new KTrueText(KMiscTools::makeFilePath("data\\gfx\\helv95.ttf"));
  m_smallfont = new KTrueText(KMiscTools::makeFilePath("data\\gfx\\menu\\frahv.ttf"));
  m_smallfont->setHeightPix(12);

  m_viewport.m_ball = &m_ball;
  m_ball.m_x = 643;
  m_ball.m_y = 902;
  CPlayer::m_ball = &m_ball;
  realball = &m_ball;
  m_ball.m_field = &m_field;
  m_ball.m_walls = &m_walls;

  // Order matters: a move meets the first wall in list order.
  m_walls.AddObstacleYH(61, 170, 0, 820, 30, 0.8f);  // boards
  m_walls.AddObstacleYH(61, 990, 0, 1637, 30, 0.8f);
  m_walls.AddObstacleYH(1202, 170, 0, 820, 30, 0.8f);
  m_walls.AddObstacleYH(1202, 990, 0, 1637, 30, 0.8f);
  m_walls.AddObstacleXH(57, 169, 0, 1111, 30, 0.8f);
  m_walls.AddObstacleXH(1760, 169, 0, 1111, 30, 0.8f);
  m_walls.AddObstacleXH(0, 0, 0, 1280, 1000, 0.5f);  // the world's edges
  m_walls.AddObstacleXH(1792, 0, 0, 1280, 1000, 0.5f);
  m_walls.AddObstacleYH(0, 0, 0, 1792, 1000, 0.5f);
  m_walls.AddObstacleYH(1280, 0, 0, 1792, 1000, 0.5f);
  m_walls.AddObstacleXH(150, 543, 0, 555, 60, 1);  // top goal: posts, net, crossbar
  m_walls.AddObstacleXH(150, 734, 0, 746, 60, 1);
  AddCubeObstacle(543, 135, 195, 15, false, true, 60);
  m_walls.AddObstacleXH(150, 543, 50, 738, 60, 1);
  m_walls.AddObstacleXH(1649, 543, 0, 555, 60, 1);  // bottom goal
  m_walls.AddObstacleXH(1649, 734, 0, 746, 60, 1);
  AddCubeObstacle(543, 1649, 195, 15, true, false, 60);
  m_walls.AddObstacleXH(1649, 543, 50, 738, 60, 1);

  AddObjectAtBack(&m_field);
  AddObjectAtBack(&m_ball);
  AddObjectAtBack(&m_viewport);

  KInput::joyEnable(0);
  KInput::joyEnable(1);

  CBlitbuf* base =
      CWindowHandler::m_bbshared ? CWindowHandler::m_bbshared->LoadFile(layout::kFieldSheetFile) : nullptr;
  if (base) {
    base->CloneRef(m_yellowcard);
    base->CloneRef(m_redcard);
  }
  m_yellowcard.CutOffSubBlitbuf(layout::kYellowCard.x, layout::kYellowCard.y, layout::kYellowCard.w, layout::kYellowCard.h);
  m_redcard.CutOffSubBlitbuf(layout::kRedCard.x, layout::kRedCard.y, layout::kRedCard.w, layout::kRedCard.h);
  int x, y;
  m_yellowcard.GetCenteredCoords(x, y, SCREEN_WIDTH, SCREEN_HEIGHT);
  m_yellowanim.SetDefaultAnimFadePicture(&m_yellowcard, x, y, 40, 150);
  AddObjectAtBack(&m_yellowanim);
  m_redcard.GetCenteredCoords(x, y, SCREEN_WIDTH, SCREEN_HEIGHT);
  m_redanim.SetDefaultAnimFadePicture(&m_redcard, x, y, 40, 150);
  AddObjectAtBack(&m_redanim);

  m_animstart = CWindowHandler::m_ticks;
}

CGame::~CGame() {
  delete m_font;
  delete m_smallfont;
  m_children.RemoveObjectsWithName("flying text", true);
  if (realball == &m_ball) realball = nullptr;
  if (CPlayer::m_ball == &m_ball) CPlayer::m_ball = nullptr;
}

bool CGame::Update() {
  if (KInput::isPressed(K_VK_ESCAPE) || m_finished) {
    FinalizeGame();
    return false;
  }
  if (std::rand() % 2500 == 0) CSoundMgr::PlayRandomSound("ingame");
  CViewPort::DrawBlueBar(0, 0, 0);
  return true;
}

void CGame::Draw() {}

void CGame::AddCubeObstacle(float x, float y, float w, float h, bool closeFar, bool closeNear, float zmax) {
  if (closeFar) m_walls.AddObstacleXH(y + h, x, 0, x + w, zmax, 0.01f);
  if (closeNear) m_walls.AddObstacleXH(y, x, 0, x + w, zmax, 0.01f);
  m_walls.AddObstacleYH(x, y, 0, y + h, zmax, 0.01f);
  m_walls.AddObstacleYH(x + w, y, 0, y + h, zmax, 0.01f);
}

void CGame::FinalizeGame() {
  // A single match reports nothing.
  if (!m_worldcupmatch) return;
}

void CGame::SetSpeedOfBallMiddleField(bool) {
  m_kickoffvelocity[0] = -5;
  m_kickoffvelocity[1] = 0;
  m_kickoffvelocity[2] = 0;
  m_penaltyinplay = false;
}

bool CGame::BallIsInField() {
  return m_ball.m_x > 136 && m_ball.m_x < 1150 && m_ball.m_y > 145 && m_ball.m_y < 1659;
}
