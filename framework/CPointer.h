#pragma once
#include "framework/CGameObject.h"

class CBlitbuf;

// A picture that follows the mouse, for the match loop's pointer slot. Making one hides the
// platform's pointer.
class CPointer : public CGameObject {
 public:
  CPointer();

  // Reads the mouse; always true.
  bool Update() override;
  void Draw() override;
  // On: the hot spot is the picture's middle; off: its top-left corner.
  void SetCentered(bool on);

  CBlitbuf* m_blitbuf;  // not owned
  int m_mousex, m_mousey;
  int m_hotx, m_hoty;
  bool m_hidden;
};
