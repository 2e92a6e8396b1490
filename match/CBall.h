#pragma once
#include "framework/CBlitbuf.h"
#include "framework/CGameObject.h"

class CBasePlayer;
class CField;
class CObstacleList;
class CPlayer;

// The match ball, child "ball" of the match. It rolls with ground friction, flies under
// gravity, bounces on the ground and rebounds from the walls of the match with its sounds, and
// is drawn through the camera as a rolling, rotating sprite with a height perspective and a
// ground shadow. An upward kick of the real ball predicts where it first comes down.
class CBall : public CGameObject {
 public:
  CBall();
  ~CBall() override;
  CBall(const CBall&) = delete;
  CBall& operator=(const CBall&) = delete;

  bool Update() override;
  void Draw() override;

  void SetVelocity(float vx, float vy, float vz);
  // Where the ball, launched now from here with this velocity, first touches the ground or a
  // wall, found by running a hidden second ball through the same physics. Real ball only.
  void GetNextBallBounceOnVel(float vx, float vy, float vz, float& x, float& y);
  void GetNextBallBounceOnActualVel(float& x, float& y) const;
  // The length of the velocity along the ground.
  float GroundSpeed() const;
  // Straight-line position after n ticks, without friction or walls.
  void GetPrediction(int n, float& x, float& y) const;
  // p holds (or dribbles) the ball; none releases it.
  void HoldingBy(CBasePlayer* p);
  // Ticks since the holder took the ball (from a loose ball or from another player).
  int HeldFor() const;
  // From now on the ball copies p's position every tick and is not drawn.
  void FollowPlayer(CPlayer* p);
  void BounceOnGoalKeeper();
  // Where the sprite is drawn (perspective applied) and, when both are given, its ground point.
  void GetDrawCoords(int& x, int& y, int& size, int* groundX, int* groundY) const;

  float m_x, m_y, m_z;
  float m_angle;  // sprite rotation: the direction of the last non-zero ground velocity + 90
  float m_roll;   // rolling phase 0..25; the frame drawn is its integer part
  float m_vx, m_vy, m_vz;
  CBlitbuf m_sprites[25];
  CBlitbuf m_shadow;  // its own copy of the picture, because the tint belongs to the picture
  CBlitbuf m_overlay;
  float m_scale;
  CField* m_field;
  CObstacleList* m_walls;
  CBasePlayer* m_holder;
  CBasePlayer* m_lasttouch;
  bool m_visible;
  bool m_touched;  // touched the ground or a wall during the last update
  CBall* m_prediction;
  CPlayer* m_followed;
  bool m_sounds;
  float m_nextbouncex, m_nextbouncey;  // (-1000, -1000) while the ball lies still
  int m_takenat = 0;                   // the match tick the holder took the ball

  // More ticks than any flight of the ball lasts.
  static const int kMaxPredictionTicks = 5000;

 private:
  // The steps of one tick, in their order.
  void ApplyGroundFriction();
  void TakeHoldersVelocity();
  // The move from (x0, y0, z0) stopped at the first wall it meets, and turned back from it.
  void ReboundFromWalls(float x0, float y0, float z0);
  // Gravity in the air; on landing a bounce, or the ball stays down.
  void BounceOnTheGround();
  void KeepInTheWorld();
  // The rolling phase advances with the distance moved from (x0, y0).
  void Roll(float x0, float y0);
};

// The match's ball, the only one that predicts its landings.
extern CBall* realball;
