/*
 * Slides a line of text across the screen as a function of one progress value. Update advances it
 * and ends the object, while Draw asks LineX for the position, so the motion can be computed
 * without a font or a screen.
 */
#include "framework/CFlyingText.h"

#include "engine/KTrueText.h"
#include "framework/Screen.h"

CFlyingText::CFlyingText(const std::string& text, KTrueText* font)
    : m_progress(0), m_text(text), m_font(font), m_y(200), m_hold(10), m_shadow(false) {
  m_name = "flying text";
}

bool CFlyingText::Update() {
  m_progress += 0.05f;
  // With the default hold of 10 the object ends once progress passes 13, after about 260 ticks.
  return !(m_progress > float(m_hold + 3));
}

int CFlyingText::LineX(float p, int hold, int lineWidth, int screenWidth) {
  float centred = float(screenWidth - lineWidth) * 0.5f;
  // For a 200 pixel line on an 800 pixel screen the centred position is 300; progress 0 gives 800
  // and 0.5 gives 150 + 400 = 550.
  float x = p < 1 ? centred * p + (1 - p) * float(screenWidth) : centred;
  // The factor drops below 0 after one unit, carrying the line off to the left: with hold 10, x is
  // 300 at progress 11, 0 at 12 and -300 at 13.
  if (p >= float(hold + 1)) x = x * (1 - (p - float(hold) - 1));
  return int(x);
}

void CFlyingText::Draw() {
  if (!m_font) return;
  int x = LineX(m_progress, m_hold, m_font->getStringWidth(m_text.c_str(), 0), SCREEN_WIDTH);
  if (m_shadow) {
    m_font->setColor(0, 0, 0, 1);
    m_font->drawStringFromLeft(m_text.c_str(), x + 5, m_y + 5, 0);
    // Without this the line itself would be drawn in the shadow's black.
    m_font->setColor(1, 1, 1, 1);
  }
  m_font->drawStringFromLeft(m_text.c_str(), x, m_y, 0);
}
