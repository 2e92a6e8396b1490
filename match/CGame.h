#pragma once
#include <set>
#include <utility>

#include "framework/CBlitbuf.h"
#include "framework/CFlyingText.h"
#include "framework/CGameObject.h"
#include "framework/CMovingBBAnim.h"
#include "match/CBall.h"
#include "match/CField.h"
#include "match/CGameState.h"
#include "match/CHud.h"
#include "match/CMiniMap.h"
#include "match/CObstacleList.h"
#include "match/CPenaltyBoard.h"
#include "match/CSoundMgr.h"
#include "match/CTeam.h"
#include "match/CViewPort.h"
#include "match/MatchFwd.h"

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
  // The children in their order, but the two sides' players take turns at being updated last.
  void UpdateSubTree() override;
  void Draw() override;

  // The walls of an open box from (x, y) to (x + w, y + h), 0 to zmax high, bounce 0.01: the
  // far side when closeFar, the near side when closeNear, then always both sides along y.
  void AddCubeObstacle(float x, float y, float w, float h, bool closeFar, bool closeNear, float zmax);
  // A cup fixture writes its result where the cup told it to.
  void FinalizeGame();
  void SetSpeedOfBallMiddleField(bool unused);
  bool BallIsInField() const;
  bool IsShootoutMode() const { return ::IsShootoutMode(m_state, m_freekicktype); }
  // The nearest field player of either side (not sent off, not exclude); side 2's on a tie;
  // none when either side has none.
  const CPlayer* GetClosestPlayerTo(float x, float y, const CPlayer* exclude) const;
  CPlayer* GetClosestPlayerTo(float x, float y, const CPlayer* exclude) {
    return const_cast<CPlayer*>(std::as_const(*this).GetClosestPlayerTo(x, y, exclude));
  }

  // The halves and the scripted scenes.
  // Ends the period when the clock shows 0:00.
  void CheckTimeFinished();
  void DoStateAnimating();
  // Half time, once the players have left: ends swapped, a new walk-in and a new clock.
  void HandleEndAnimPlayersExiting();

  // Open play, stoppages and restarts.
  void DoStatePlaying();
  void DoStateFreeKick();
  // A throw-in ends as soon as the thrower has let go of the ball.
  void DoStateThrowin();
  void SetLastTeamTouching();
  void SetPositions();
  void SetPositionsGoalKick(CTeam* t);
  void SetPositionsCornerKick(CTeam* t);
  void SetPositionsThrowin(CTeam* t);
  void SetPositionsFoulKick(CTeam* t);
  void SetInitialPositions(CTeam* scorer);
  void SetPositionsOffSide(CTeam* t);
  // A called foul restarts as a penalty inside the fouling side's area, else as a free kick.
  void SetPositionsFoul();
  void SetPositionsPenaltyKick(CTeam* t, bool inMatch);
  // After a restart's placement no field player's body overlaps another's.
  void KeepBodiesApart();

  // What a field player's tackles, passes and receptions tell the match.
  void FoulPending(float x, float y, CTeam* fouled, int card, CPlayer* fouler);
  // Marks the passer's team-mates who stand offside now. The passer is a field player, or a
  // keeper kicking the ball on in open play: a side's new kick replaces the earlier marks.
  void CalculateOffsidePlayers(const CBasePlayer* passer);
  // Stops play when the receiver was marked offside and no stoppage runs; always drops the marks.
  void CheckOffside(CPlayer* receiver);
  // Drops the offside marks once the other side has played the ball.
  void DropOffsideMarksIfOpponentPlayed();
  // Inside the penalty area of the top goal (goalUp) or of the bottom goal, lines included.
  bool IsInArea(bool goalUp, float x, float y) const;
  // A penalty or shoot-out kick waits at one of the spots.
  bool ShootingPenalty() const;
  // The fouler of a red-card foul walks off and is sent off.
  void SendOffFouler();

  // The penalty shoot-out.
  void DoStatePenaltyRound();
  // The taker of shoot-out kick n (-1: the next one); none outside the shoot-out, or when the
  // side has no field player left.
  const CPlayer* GetPlayerTakingPenalty(int n) const;
  CPlayer* GetPlayerTakingPenalty(int n) {
    return const_cast<CPlayer*>(std::as_const(*this).GetPlayerTakingPenalty(n));
  }
  void SetAnimChangePlayerTakingPenalty();
  void CheckPenaltiesFinished();
  void SetWinningTeam(int side);
  // Empties slots 0..4 of both sides' shoot-out marks.
  void ResetPenaltyBoard();

  CViewPort m_viewport;
  CField m_field;
  CBall m_ball;
  CObstacleList m_walls;
  int m_state = GS_ANIMATING;  // GameState
  float m_worldzoom = 1;
  KTrueText* m_font = nullptr;
  KTrueText* m_smallfont = nullptr;
  CTeam m_team1;
  CTeam m_team2;
  int m_animtype = ANIM_WALKIN;      // AnimType
  int m_freekicktype = FK_GOALKICK;  // FreeKickType
  float m_kickoffvelocity[3] = {-5, 0, 0};
  int m_interruption = INT_NONE;  // Interruption
  float m_eventx = 0, m_eventy = 0;
  CBasePlayer* m_taker = nullptr;
  int m_foulcountdown = 0;  // also the shoot-out's phase
  CTeam* m_fouledteam = nullptr;
  int m_foulcard = 0;
  CPlayer* m_fouler = nullptr;
  CMiniMap m_minimap;
  CHud m_hud;
  bool m_firsthalf = true;
  CBlitbuf m_yellowcard, m_redcard;
  CMovingBBAnim m_yellowanim, m_redanim;
  CSoundMgr m_soundmgr;
  int m_animstart = 0;
  bool m_worldcupmatch = false;
  // Where a cup fixture writes its result (1 the human side won, 2 it did not), given by the cup
  // that made it; none for a single match.
  int* m_cupresult = nullptr;
  // Set when the player leaves a cup fixture with Esc: the cup ends with it, the same whether
  // the key was tapped or held.
  bool* m_cupleft = nullptr;
  bool m_finished = false;
  int m_pausecount = 0;
  CTeam* m_restartteam = nullptr;
  std::set<const CPlayer*> m_offside;
  int m_penaltyresults[2][6] = {};
  int m_penaltykicks = 0;
  CPenaltyBoard m_board;
  bool m_haswinner = false;
  bool m_penaltyinplay = false;

 private:
  // The pending foul's spot: another stoppage before the call reuses m_eventx and m_eventy.
  float m_foulx = 0, m_fouly = 0;
  // Ticks of open play this half with the clock at 0:00.
  int m_openplayatzero = 0;
  // Ticks of the match's children so far: they give the order of the two sides' updates.
  int m_subtreeticks = 0;

  // P pressed and released pauses, the next press and release resumes; true while paused.
  bool HandlePauseKey();
  void Pause();
  void Resume();
  // The running scene: skipped by a button, then the kick-off or the end of the period.
  void RunAnimation();
  // One tick of a running stoppage: the announcement, then the wait and the reposition.
  void RunStoppage();
  void Announce();
  // The pending foul stops play, with its card.
  void CallFoul();
  // The shoot-out's phases: set up the next kick, wait for the keepers, follow the ball, judge.
  void SetUpPenaltyKick();
  void WaitForKeepers();
  void FollowPenaltyKick();
  void JudgePenaltyKick();
  void Reposition();
  // The text that announces the current stoppage.
  const char* StoppageText() const;
  // The steps of building the match, in their order.
  void OpenFonts();
  void SetUpBall();
  void RegisterPitchWalls();
  void AddScreenObjects();
  void BuildSides();
  void BuildSide(CTeam& team, int country, bool goalup, const std::string& sheetKey, const std::string& sheet,
                 Control control);
  void BuildCards();
  // Puts moved's players and keeper in the child list just before other's.
  void MoveSideBefore(CTeam& moved, CTeam& other);
  // Both sides' paths cut short.
  void ClearAnimations();
  // A flying announcement in the match's font, added to parent (the match unless given).
  CFlyingText* AddText(const std::string& text, KTrueText* font, CGameObject* parent = nullptr);
  // A restart without a taker (every field player sent off) goes on in open play at once.
  void ResumeWithoutTaker();
};
