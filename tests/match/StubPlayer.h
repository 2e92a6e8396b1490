#pragma once
// A field player with no behaviour of its own, for tests that need a wall owner, a ball
// holder or a player to follow and no real player.
#include "match/CPlayer.h"

namespace matchtest {

struct StubPlayer : CPlayer {
  void GetBallVelocity(float& vx, float& vy) const override {
    vx = ballvx;
    vy = ballvy;
  }
  bool IsRunning() const override { return running; }
  void DerivedUpdate() override {}
  void SetXY(float x, float y) override {
    m_x = x;
    m_y = y;
  }
  bool GoToAnim(float, float) override { return true; }
  void RunAI() override {}

  float ballvx = 0, ballvy = 0;
  bool running = false;
};

}  // namespace matchtest
