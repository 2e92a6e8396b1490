#pragma once
#include <list>
#include <string>
#include <utility>

#include "framework/CGameObject.h"

class CTeam;

// What field players and goalkeepers share: a position, a side, a queue of points to walk to
// and a name. The ball asks its holder for its velocity through this class.
class CBasePlayer : public CGameObject {
 public:
  CBasePlayer();
  CBasePlayer(const CBasePlayer&) = delete;
  CBasePlayer& operator=(const CBasePlayer&) = delete;

  // Every tick: walks the path while there is one, otherwise acts as the match's state allows.
  bool Update() override;

  // The velocity a ball held by this player takes on.
  virtual void GetBallVelocity(float& vx, float& vy) const = 0;
  virtual bool IsRunning() const;
  virtual void DerivedUpdate() = 0;
  virtual void SetXY(float x, float y) = 0;
  // One step of a walk to (x, y); true once the point is reached.
  virtual bool GoToAnim(float x, float y) = 0;
  virtual void IdleAnimating();
  // Runs once when a walk has just ended.
  virtual void EndAnimation();

  void AddPointToGo(float x, float y);
  // Cuts the walk short: the player is put at its last point at once.
  void ClearPoints();

  float m_x;
  float m_y;
  CTeam* m_team;
  std::list<std::pair<float, float>> m_path;  // points still to walk to, first first
  bool m_pathActive;                          // a path was being walked at the last update
  std::string m_playername;
};
