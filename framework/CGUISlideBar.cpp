/*
 * Maps a mouse position on a track to a value from 0 to 1 and back to a knob position. Update
 * writes m_value from the mouse, SetValue writes it from code, and Draw reads it.
 */
#include "framework/CGUISlideBar.h"

#include <cstdint>

#include "engine/KInput.h"
#include "framework/CBlitbuf.h"

CGUISlideBar::CGUISlideBar()
    : m_x(0), m_y(0), m_bar(nullptr), m_knob(nullptr), m_knoby(0), m_trackx(0), m_tracklen(0), m_value(0) {}

void CGUISlideBar::SetValue(float v) {
  if (!(v > 0)) v = 0;  // NaN too
  if (v > 1) v = 1;
  m_value = v;
}

void CGUISlideBar::SetPointerCoords(int trackx, int tracklen, int knoby) {
  m_trackx = trackx;
  m_tracklen = tracklen;
  m_knoby = knoby;
}

bool CGUISlideBar::Update() {
  // A track length below 1 is turned away here because it is the divisor below.
  if (!m_bar || !m_knob || m_tracklen < 1 || !KInput::getLeftButtonState()) return true;
  const int x = int16_t(KInput::getMouseX()), y = int16_t(KInput::getMouseY());
  const int start = m_x + m_trackx;
  // Both ends are included so that exactly 0 and 1 can be reached; outside the band the value
  // stays as it was.
  if (x >= start && x <= start + m_tracklen && y >= m_y && y <= m_y + m_bar->m_height)
    m_value = float(x - start) / float(m_tracklen);
  return true;
}

void CGUISlideBar::Draw() {
  if (!m_bar || !m_knob) return;
  m_bar->Draw(m_x, m_y);
  // Half the knob's width is taken off so that its middle, not its left edge, marks the value.
  m_knob->Draw(int(float(m_tracklen) * m_value) + m_trackx + m_x - m_knob->m_width / 2, m_y + m_knoby);
}
