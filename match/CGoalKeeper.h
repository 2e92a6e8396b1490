#pragma once
#include "framework/CBlitbuf.h"
#include "match/CBasePlayer.h"

class CBall;
class CGame;

// The goalkeeper's state.
enum GoalKeeperState : int {
  GK_STANDING = 0,
  GK_WALKING = 1,
  GK_UNUSED = 2,  // never entered
  GK_DIVING = 3,
  GK_GOALKICK = 4,  // standing at the ball before a goal kick, facing front
};

// The goalkeeper of one side: its own pictures and movement, its decisions in play and at
// penalties. It has no body walls.
class CGoalKeeper : public CBasePlayer {
 public:
  CGoalKeeper();
  ~CGoalKeeper() override;

  void Draw() override;
  void GetBallVelocity(float& vx, float& vy) const override;
  void DerivedUpdate() override;
  void SetXY(float x, float y) override;
  bool GoToAnim(float x, float y) override;
  void IdleAnimating() override;
  void EndAnimation() override;

  void GoalUp(bool up);
  void LoadGraphics();
  void Reset();
  void SetGKState(GoalKeeperState s);
  void UpdateFrame(bool penalty);
  void WalkTo(float x, float y);
  void UpdateNonInterrumpibleAction(bool boosted);
  void BounceBall(CBall* b);
  void ExecuteAIArea6();

  // Decisions.
  void DefaultAction(CBall* ball);
  int FindBallArea(float x, float y, float z, bool opponentHolds) const;
  bool PredictSides(CBall* ball);
  int DirFacing(CBall* ball);
  void ExecuteAIArea(int area);
  void ExecuteAIArea1();
  void ExecuteAIArea2();
  void ExecuteAIArea3();
  void ExecuteAIArea4();
  void ExecuteAIArea5();
  void ActionInGoal();
  void CatchBall(CBall* ball);
  void InteractiveShoot(CBall* ball);
  void ShootStrong(CBall* ball);
  void PassToNearestPlayer(CBall* ball);

  bool m_goalup;  // guards the top goal
  int m_dir;      // 0 front, 1 left, 2 right
  CBlitbuf m_standing[3];
  CBlitbuf m_walk[6];
  CBlitbuf m_dive[4][3];
  CBlitbuf m_holding;
  CBlitbuf* m_shadow;
  float m_bandleft, m_bandright;
  float m_liney;
  GoalKeeperState m_state;
  float m_frame;
  bool m_divedonprediction;
  int m_cooldown;
  int m_stepcount;
  float m_targetx;
  float m_power;
  int m_penaltydive;  // 0 front, 1 left, 2 right, -1 none

 private:
  CBlitbuf* CurrentPicture();
  CBall* Ball();
  CGame* Game();
  bool PenaltyMode();
  float DistanceTo(float x, float y) const;
  // After a kick or a pass: the ball was last his, he stands, and the kick is judged for offside.
  void PlayedOn(CBall* ball);
  float AngleTo(float x, float y) const;
};
