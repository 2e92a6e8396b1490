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
  bool IsTherePlayerOnDirection(int dir, bool ownSide, int dist) const;
  float DistanceToOpponentGoal() const;
  // p stands within w of a touch line and within h of an end line.
  bool IsInCornerSquares(const CBasePlayer* p, float w, float h) const;
  void GoTo(float x, float y);
  void GoToBaseRelativeBall();
  void TakeBall();
  void ShootTo(float x, float y);
  void MeHoldingBall();
  void TeamHoldingBall();
  void OtherTeamHoldingBall();
  void NobodyHoldingBall();
  bool IsHalfDirCorrect(int dir) const;
  bool IsDirCorrect(int dir) const;
  void GetOpponentGoal(float& x, float& y) const;
  int AskedDirection() const;
  void SetPlayerAngle(float a);

  int m_aicounter;
  CBall* m_aiball;
  bool m_lastflags[kKeyRows];  // the flags of the last decision, by KeyRow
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
  // GoTo, standing still closer than stop px to the point.
  void GoTo(float x, float y, float stop);
  // GoTo the ball, all the way to it.
  void GoToBall();
  void TakeSetPiece(bool shoot);
  void ThrowIn();
  bool TryPass();
  bool TryClearNearOwnGoal();
  bool TryCross();
  bool TryShot(bool shoot);
  void Dribble();
};
