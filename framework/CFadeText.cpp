/*
 * Shows a centred line whose opacity depends only on a tick counter. Update counts and returns
 * false at the end tick, upon which the parent's list deletes the object and the font with it.
 */
#include "framework/CFadeText.h"

#include "engine/KTrueText.h"
#include "framework/Screen.h"

CFadeText::CFadeText(const std::string& text, int mode, KTrueText* font)
    : m_tick(mode == 1 ? 150 : 0),
      m_text(text),
      m_font(font),
      m_endtick(mode == -1 ? 900 : 500),
      m_y((SCREEN_HEIGHT - (font ? font->getHeightPix() : 0)) / 4) {
  m_name = "fadetext";
}

CFadeText::~CFadeText() { delete m_font; }

bool CFadeText::Update() {
  ++m_tick;
  return m_tick < m_endtick;
}

float CFadeText::Alpha() const {
  const float t = float(m_tick), e = float(m_endtick);
  if (m_tick <= 200) return t / 200;
  if (m_tick < 300) return 1;
  // Falls from 1 at tick 300 to 0 at the end tick: with an end of 500, tick 400 gives -100 / -200
  // = 0.5.
  return (t - e) / (300 - e);
}

void CFadeText::Draw() {
  if (!m_font) return;
  m_font->setColor(1, 1, 1, Alpha());
  m_font->drawStringCentered(m_text.c_str(), 0, SCREEN_WIDTH, m_y, 0);
}
