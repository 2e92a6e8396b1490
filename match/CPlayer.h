#pragma once
#include "engine/KInput.h"
#include "framework/CBlitbuf.h"
#include "match/CBasePlayer.h"
#include "match/GameSettings.h"
#include "match/PlayerTypes.h"
#include "match/TObstacle.h"

class CBall;
class CGame;

// A field player: a body on the pitch with eight facings, driven only through its six key
// flags, which the human's keys (GetUserInput) or the computer (RunAI) set every tick.
class CPlayer : public CBasePlayer {
 public:
  explicit CPlayer(Control c = CTRL_COMPUTER);

  // The computer's decision for this tick; it sets the same key flags a human would.
  virtual void RunAI() = 0;

  void Draw() override;
  void GetBallVelocity(float& vx, float& vy) const override;
  bool IsRunning() const override;
  void DerivedUpdate() override;
  void SetXY(float x, float y) override;
  bool GoToAnim(float x, float y) override;
  void IdleAnimating() override;
  void EndAnimation() override;

  // Body, pictures and placement.
  void SetTShirt(CBlitbuf* sheet);
  void LoadGraphics(CBlitbuf* sheet);
  void SetBaseXY(float x, float y);
  void SetState(State s);
  // Registers the four body walls with the match's walls: top, left, right, bottom.
  void AddObstacles();

  // One step of dist px along the facing, added to x, y; true when a wall stopped it or a
  // slide tackle hit a player.
  bool MovePlayer(float& x, float& y, float dist);
  void UpdatePlayerPosition(bool holding);

  float GetRunningSpeed() const;
  static float CalculateTackleSpeed(int frame, int first);
  int FramesCant() const;
  // The unit vector of direction d (0, 0 for none).
  static void DirToScreenCoords(int d, float& dx, float& dy);
  // The angle of direction d's unit vector in degrees, 0 right and 90 up (0 for none).
  static float DirAngle(int d);
  // The direction pointing against (dx, dy): pass (own position - target) to face the target.
  static int VectorToDir(float dx, float dy);
  int GetBallDirection(const CBall* ball) const;
  // The number of 45-degree steps between two directions, 0..4.
  static int DifferenceDirections(int a, int b);
  static bool IsOppositeDir(int a, int b);
  // The sprite Draw would draw now.
  const CBlitbuf* GetGraphic() const;
  CBlitbuf& Sprite();
  // The sheet column of the sprite drawn now (by the state table), within the sheet.
  int SpriteColumn() const;

  // Control: the key flags and what they do.
  void SetControl(Control c);
  void GetUserInput();
  int PressingButton() const;  // 1 button 1, 2 button 2, 0 none
  int PressingDir() const;     // 1 left, 2 right, 0 none
  // The direction the held direction keys give, or kNoDirection.
  int DirectionFromFlags() const;
  void HandleInput(CBall* ball);
  void HandleInputThrowingIn();

  // Kicks, headers, dribbling and tackles.
  void PrepareBigKick(int dir);
  void ShootBigKick(int dir);
  void PassBall(int dir);
  void KickBall(float angle, float speed, float vz);
  float GetAngleToShoot(int dir) const;
  void TryToHeadBall(CBall* ball);
  bool EnoughNearGoal() const;
  void TryToStickBall(CBall* ball, bool force);
  // The ball lies where TryToStickBall takes it: in front, closer than 20 px, lower than 5.
  bool BallAtFeet(const CBall* ball) const;
  void CheckFoul(CPlayer* victim);
  // The angle and speed of a kick with vertical speed vz that comes down at the target.
  void CalculateForceTo(const CPlayer* target, float& angle, float& speed, float vz) const;

  // Positioning by the side's rules (the team's placements and the computer player).
  float GetPositionYRelativeToBall(bool onside) const;
  float GetFakedY(float y, bool goalup) const;

  // The match this player plays in (its parent), or none.
  const CGame* Game() const;
  CGame* Game();
  // The nearest other field player of either side, not sent off; none when either side has
  // nobody left or the player has no side.
  const CPlayer* ClosestOtherPlayer() const;

  int m_frame;
  int m_facing;     // Direction
  int m_tickcount;  // ticks since the last animation step
  int m_state;      // State
  CBlitbuf m_frames[8][21];
  CBlitbuf* m_shadow;  // shared, not owned
  float m_speed;
  float m_kickpower;    // charge of the kick being prepared, 0..1
  TObstacle m_body[4];  // bottom, left, top, right
  Control m_control;
  EKeyboardLayout m_keys[kKeyRows];  // by KeyRow
  bool m_up, m_down, m_left, m_right, m_button1, m_button2;
  bool m_released;  // both buttons were up after the last input handling
  AIType m_aitype;
  float m_basex, m_basey;  // formation position
  bool m_bumped;           // a slide tackle of this player has run into another player
  bool m_lob;              // the kick being charged is a lob
  int m_card;              // 0 none, 1 booked, 2 sent off
  bool m_blocked;          // the last step met a wall
  unsigned int m_fatigue;
  int m_bumpedticks;  // ticks the bumped flag has been set

  // The match's ball (the same as realball).
  static CBall* m_ball;

  // Within this distance of the nearest opponent a bumped tackler stays bumped.
  static constexpr float kBumpClearDistance = 10.f;
  // An opponent takes a held ball only once its holder has had it this many ticks.
  static constexpr int kHoldSpellTicks = 40;
  // A bumped flag never lasts longer than this many ticks.
  static constexpr int kBumpMaxTicks = 60;
};
