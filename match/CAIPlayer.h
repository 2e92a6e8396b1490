#pragma once
#include "match/CPlayer.h"

class CBall;
class CGame;

// A field player the computer drives while its m_control is 0: every ten ticks it looks at who
// has the ball and sets the six key flags a human would press.
class CAIPlayer : public CPlayer {
 public:
  CAIPlayer();

  void RunAI() override;

  void SetAIValues(float speed, float accuracy);
  bool RandomHit(float p);
  bool IsTherePlayerOnDirection(int dir, bool ownSide, int dist);
  float DistanceToOpponentGoal();
  bool IsInCornerSquares(CBasePlayer* p, float w, float h);
  void GoTo(float x, float y);
  void GoToBaseRelativeBall();
  void TakeBall();
  void ShootTo(float x, float y);
  void MeHoldingBall();
  void TeamHoldingBall();
  void OtherTeamHoldingBall();
  void NobodyHoldingBall();
  bool IsHalfDirCorrect(int dir);
  bool IsDirCorrect(int dir);
  void GetOpponentGoal(float& x, float& y);
  int AskedDirection();
  void SetPlayerAngle(float a);

  int m_aicounter;
  CBall* m_aiball;
  bool m_lastflags[6];  // up, down, left, right, button 1, button 2
  float m_lastx, m_lasty;
  float m_speedskill;
  float m_accuracyskill;

 private:
  void ClearFlags();
  bool AnyFlag() const;
  void RepeatLastDecision();
  // Or-s in the keys of direction d (0..7).
  void SetKeysInDirection(int d);
  // A direction exactly opposite to the facing turns the facing one step first, so that a
  // holder never loses the ball by reversing.
  void TurnFromReversal();
  // The player's x lies in the attacked goal's aiming span.
  bool IsInGoalCoordinatesX() const;
  void TakeSetPiece(bool shoot);
  void ThrowIn();
  bool TryPass();
  bool TryClearNearOwnGoal();
  bool TryCross();
  bool TryShot(bool shoot);
  void Dribble();
};
