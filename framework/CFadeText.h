#pragma once
#include <string>

#include "framework/CGameObject.h"

class KTrueText;

// A line of text centred on the screen that fades in, shows and fades out, then asks to be
// removed. Mode 0 fades in over 200 ticks and ends at tick 500; mode 1 starts three quarters
// visible; mode -1 fades out slowly until tick 900.
class CFadeText : public CGameObject {
 public:
  // Takes ownership of the font.
  CFadeText(const std::string& text, int mode, KTrueText* font);
  ~CFadeText() override;
  CFadeText(const CFadeText&) = delete;
  CFadeText& operator=(const CFadeText&) = delete;

  bool Update() override;
  void Draw() override;
  // The opacity at the current tick, 0..1.
  float Alpha() const;

  int m_tick;
  std::string m_text;
  KTrueText* m_font;
  int m_endtick;
  int m_y;
};
