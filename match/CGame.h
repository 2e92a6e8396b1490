#pragma once
#include <set>

#include "match/CBall.h"
#include "match/CField.h"
#include "match/CGameState.h"
#include "match/CHud.h"
#include "match/CMiniMap.h"
#include "match/CObstacleList.h"
#include "match/CPenaltyBoard.h"
#include "match/CSoundMgr.h"
#include "match/CViewPort.h"
#include "match/MatchFwd.h"
#include "framework/CBlitbuf.h"
#include "framework/CGameObject.h"
#include "framework/CMovingBBAnim.h"

class KTrueText;

// One match, from the walk-in to the final whistle: object "game", the parent of the pitch,
// the ball, the players, the camera and the screen-space displays, which read its state
// directly. It holds every piece of the match by value, so it is never copied and always lives
// on the heap (walls, back pointers and the child list hold addresses of its members).
class CGame : public CGameObject {
 public:
  CGame();
  ~CGame() override;
  CGame(const CGame&) = delete;
  CGame& operator=(const CGame&) = delete;

  bool Update() override;
  void Draw() override;

  // The walls of an open box from (x, y) to (x + w, y + h), 0 to zmax high, bounce 0.01: the
  // far side when closeFar, the near side when closeNear, then always both sides along y.
  void AddCubeObstacle(float x, float y, float w, float h, bool closeFar, bool closeNear, float zmax);
  // Reports a cup fixture's result to the cup.
  void FinalizeGame();
  void SetSpeedOfBallMiddleField(bool unused);
  bool BallIsInField() const;
  bool IsShootoutMode() const { return ::IsShootoutMode(m_state, m_freekicktype); }
  // Empties slots 0..4 of both sides' shoot-out marks.
  void ResetPenaltyBoard();

  CViewPort m_viewport;
  CField m_field;
  CBall m_ball;
  CObstacleList m_walls;
  int m_state;  // GameState
  float m_worldzoom;
  KTrueText* m_font;
  KTrueText* m_smallfont;
  int m_animtype;      // AnimType
  int m_freekicktype;  // FreeKickType
  float m_kickoffvelocity[3];
  int m_interruption;  // Interruption
  float m_eventx, m_eventy;
  CBasePlayer* m_taker;
  int m_foulcountdown;  // also the shoot-out's phase
  CTeam* m_fouledteam;
  int m_foulcard;
  CPlayer* m_fouler;
  bool m_firsthalf;
  CBlitbuf m_yellowcard, m_redcard;
  CMovingBBAnim m_yellowanim, m_redanim;
  CSoundMgr m_soundmgr;
  int m_animstart;
  bool m_worldcupmatch;
  bool m_finished;
  int m_pausecount;
  CTeam* m_restartteam;
  std::set<CPlayer*> m_offside;
  int m_penaltyresults[2][6];
  int m_penaltykicks;
  bool m_haswinner;
  bool m_penaltyinplay;
};
