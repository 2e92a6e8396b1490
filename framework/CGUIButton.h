#pragma once
#include <functional>
#include <string>

#include "framework/CGameObject.h"

class CBlitbuf;
class KTrueText;

// A picture button with a mouse-over and a pressed look and a label. A click is a release over
// the button after a press; a press abandoned outside it does nothing.
class CGUIButton : public CGameObject {
 public:
  CGUIButton();

  // Follows the mouse; always true.
  bool Update() override;
  void Draw() override;
  bool IsRollovering() const;
  bool IsPressed() const;

  CBlitbuf* m_normal;    // the button's picture and size; not owned
  CBlitbuf* m_rollover;  // optional
  CBlitbuf* m_pressed;   // optional
  KTrueText* m_font;     // optional, not owned
  int m_x, m_y;
  std::string m_label;
  int m_state;  // 0 normal, 1 mouse over, 2 pressed
  std::function<void()> m_callback;

 private:
  bool mouseOver(int x, int y) const;
};
