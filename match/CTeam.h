#pragma once
#include <list>
#include <set>
#include <string>

#include "match/CAIPlayer.h"
#include "match/CGoalKeeper.h"

class CBall;
class CBlitbuf;
class CGameObject;

// One side of a match: ten field players and a goalkeeper, its formation, the goal it defends,
// who controls it, and the side-wide queries and placements. Never copied: its players'
// addresses are in the match's tree and wall list.
class CTeam {
 public:
  CTeam();
  CTeam(const CTeam&) = delete;
  CTeam& operator=(const CTeam&) = delete;

  // Set-up.
  void AddTeamTo(CGameObject* parent);
  void GoalUp(bool up);
  void SetFormation(long n);
  void SetPlayersPosition();
  void ImplementFormation(std::list<std::string>& lines);
  void SetControl(Control c);
  void SetAIValues(float speed, float accuracy);
  void SetTeamTShirt(CBlitbuf* sheet);
  void LoadPlayersNames(const char* country);
  void SetIdle(bool idle);

  // Placements and scripted walks.
  void SetStartingPosition(bool left);
  void SetAnimStartingGamePositions(bool walk, bool kickoff);
  void SetAnimExiting(bool left);
  void SetAnimRoundFieldPositions(CBall* ball);
  void ClearAnimations();
  bool IsAnimating();
  void SetAnimParty();
  void SetPlayersState(State s);
  void MovePlayersToBase();
  void SetPositionsRelativeToBall(CBall* ball);
  void GetPenaltyPos(CPlayer* p, float& x, float& y);
  void SetPenaltyPosition(bool flipx, bool flipy, float cx, float cy, CPlayer* except);

  // Queries.
  CBasePlayer* GetPlayer(int n);
  bool IsInTeam(CBasePlayer* p);
  bool IsHolding(CBall* ball);
  void GetOppositeGoalCoords(float& x1, float& x2, float& y);
  float GetOppositeGoalCoordsY();
  float GetMyGoalCoordsY();
  float GetMaxY();
  float GetMinY();
  void GetPlayersWithYLowerThan(float y, std::set<CPlayer*>& out, CPlayer* except);
  void GetPlayersWithYGreaterThan(float y, std::set<CPlayer*>& out, CPlayer* except);
  CPlayer* GetClosestPlayerTo(float x, float y, CPlayer* except);
  CPlayer* FindPlayerToPass(float x, float y, float angle);
  bool IsTherePlayerOnDirection(float x, float y, int dir, int dist);
  int RankingOnDistanceTo(CBasePlayer* p, float x, float y);
  CPlayer* GetPlayerRankClose(int rank, float x, float y);
  CPlayer* GetBestHeadShotPlayer(CPlayer* me);
  CPlayer* GetPlayerByPos(AIType t, int n, CPlayer* except);
  int PressingButton();
  int PressingDir();

  // Every tick: which field player the side's controller steers.
  void FindActivePlayer(CBall* ball);

  CAIPlayer m_players[10];
  CGoalKeeper m_keeper;
  bool m_goalup;  // defends the top goal and attacks downwards
  int m_formation;
  Control m_control;
  CTeam* m_opponent;
  bool m_idle;
  CPlayer* m_closest[3];
  CPlayer* m_prevclosest[3];
  int m_activeindex;
  bool m_buttonwasdown;
};
