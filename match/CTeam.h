#pragma once
#include <list>
#include <set>
#include <string>
#include <utility>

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
  bool IsAnimating() const;
  void SetAnimParty();
  void SetPlayersState(State s);
  void MovePlayersToBase();
  void SetPositionsRelativeToBall(CBall* ball);
  void GetPenaltyPos(const CPlayer* p, float& x, float& y) const;
  void SetPenaltyPosition(bool flipx, bool flipy, float cx, float cy, CPlayer* except);

  // Queries. Those that find a player hand out a writable one from a writable team.
  const CBasePlayer* GetPlayer(int n) const;
  CBasePlayer* GetPlayer(int n) { return Writable(std::as_const(*this).GetPlayer(n)); }
  bool IsInTeam(const CBasePlayer* p) const;
  bool IsHolding(const CBall* ball) const;
  void GetOppositeGoalCoords(float& x1, float& x2, float& y) const;
  float GetOppositeGoalCoordsY() const;
  float GetMyGoalCoordsY() const;
  float GetMaxY() const;
  float GetMinY() const;
  void GetPlayersWithYLowerThan(float y, std::set<const CPlayer*>& out, const CPlayer* except) const;
  void GetPlayersWithYGreaterThan(float y, std::set<const CPlayer*>& out, const CPlayer* except) const;
  const CPlayer* GetClosestPlayerTo(float x, float y, const CPlayer* except) const;
  CPlayer* GetClosestPlayerTo(float x, float y, const CPlayer* except) {
    return Writable(std::as_const(*this).GetClosestPlayerTo(x, y, except));
  }
  const CPlayer* FindPlayerToPass(float x, float y, float angle) const;
  CPlayer* FindPlayerToPass(float x, float y, float angle) {
    return Writable(std::as_const(*this).FindPlayerToPass(x, y, angle));
  }
  bool IsTherePlayerOnDirection(float x, float y, int dir, int dist) const;
  int RankingOnDistanceTo(const CBasePlayer* p, float x, float y) const;
  const CPlayer* GetPlayerRankClose(int rank, float x, float y) const;
  CPlayer* GetPlayerRankClose(int rank, float x, float y) {
    return Writable(std::as_const(*this).GetPlayerRankClose(rank, x, y));
  }
  const CPlayer* GetBestHeadShotPlayer(const CPlayer* me) const;
  CPlayer* GetBestHeadShotPlayer(const CPlayer* me) { return Writable(std::as_const(*this).GetBestHeadShotPlayer(me)); }
  const CPlayer* GetPlayerByPos(AIType t, int n, const CPlayer* except) const;
  CPlayer* GetPlayerByPos(AIType t, int n, const CPlayer* except) {
    return Writable(std::as_const(*this).GetPlayerByPos(t, n, except));
  }
  int PressingButton() const;
  int PressingDir() const;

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

 private:
  // A player of this team found by a const query, handed out by the writable team.
  template <class T>
  static T* Writable(const T* p) {
    return const_cast<T*>(p);
  }
};
