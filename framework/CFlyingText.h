#pragma once
#include <string>

#include "framework/CGameObject.h"

class KTrueText;

// An announcement line ("G O A L !") that flies in from the right, stays, flies out to the left
// and removes itself.
class CFlyingText : public CGameObject {
 public:
  CFlyingText(const std::string& text, KTrueText* font);

  bool Update() override;
  void Draw() override;
  // Where a line of lineWidth pixels starts on a screen of screenWidth pixels at this progress.
  static int LineX(float progress, int hold, int lineWidth, int screenWidth);

  float m_progress;  // 0..1 flying in, up to m_hold + 1 staying, up to m_hold + 3 flying out
  std::string m_text;
  KTrueText* m_font;  // not owned
  int m_y;            // top of the line
  int m_hold;         // staying time in units of 20 ticks
  bool m_shadow;      // a black copy 5 pixels right and down under a white line
};
