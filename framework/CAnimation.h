#pragma once
#include <string>
#include <vector>

#include "framework/CGameObject.h"

class CBlitbuf;

// A frame animation from numbered picture files, played once at its speed; it asks to be
// removed after its last frame.
class CAnimation : public CGameObject {
 public:
  CAnimation();

  // Frame k is the pattern with its first "{xx}" replaced by k ("anim{xx}.png" gives anim7.png),
  // from the run's shared store; a pattern without "{xx}" loads no frames. extra has no effect.
  void Load(const std::string& pattern, int x, int y, float speed, int count, int extra);
  bool Update() override;
  void Draw() override;

  std::vector<CBlitbuf*> m_frames;  // pictures of the shared store, not owned
  int m_framecount;
  float m_frame;
  float m_speed;
  int m_x, m_y;
};
