#pragma once
#include "CBasePlayer.h"

class CBall;

// A field player: the body on the pitch that a human's keys or the computer drive.
class CPlayer : public CBasePlayer {
 public:
  CPlayer();

  // The computer's decision for this tick; it sets the same key flags a human would.
  virtual void RunAI() = 0;

  int m_card;  // 0 none, 1 booked, 2 sent off

  // The match's ball (the same as realball).
  static CBall* m_ball;
};
