/*
 * Turns the mouse position and the left button into a three-state picture button. Update moves
 * m_state and fires the callback, and Draw picks the picture from that state. m_normal is the one
 * required part, since its size is also the clickable area.
 */
#include "framework/CGUIButton.h"

#include <cstdint>

#include "engine/KInput.h"
#include "engine/KTrueText.h"
#include "framework/CBlitbuf.h"

CGUIButton::CGUIButton()
    : m_normal(nullptr), m_rollover(nullptr), m_pressed(nullptr), m_font(nullptr), m_x(0), m_y(0), m_state(0) {}

bool CGUIButton::mouseOver(int x, int y) const {
  // Both edges count as inside. m_normal must be set, which Update checks before calling.
  return x >= m_x && x <= m_x + m_normal->m_width && y >= m_y && y <= m_y + m_normal->m_height;
}

bool CGUIButton::Update() {
  if (!m_normal) return true;
  // The cast reads the low 16 bits as a signed number, so 65535 counts as -1, just left of the
  // screen.
  const bool over = mouseOver(int16_t(KInput::getMouseX()), int16_t(KInput::getMouseY()));
  if (KInput::getLeftButtonState()) {
    // Leaving the button while holding drops the press to 0, so a release outside finds no state 2
    // and calls nothing.
    m_state = over ? 2 : 0;
  } else if (m_state == 2 && over) {
    // Set before the callback, so the callback already sees the button as released.
    m_state = 1;
    if (m_callback) m_callback();
  } else {
    m_state = over ? 1 : 0;
  }
  return true;
}

void CGUIButton::Draw() {
  if (!m_normal) return;
  CBlitbuf* picture = m_normal;
  // A missing pressed picture falls back to the rollover one, and that to the normal one.
  if (m_state == 2 && m_pressed) picture = m_pressed;
  else if ((m_state == 1 || m_state == 2) && m_rollover) picture = m_rollover;
  picture->Draw(m_x, m_y);
  if (m_font)
    m_font->drawStringCentered(m_label.c_str(), m_x, m_x + m_normal->m_width,
                               m_y + (m_normal->m_height - m_font->getHeightPix()) / 2, 0);
}

bool CGUIButton::IsRollovering() const { return m_state == 1; }

bool CGUIButton::IsPressed() const { return m_state == 2; }
