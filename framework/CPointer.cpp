/*
 * Keeps a picture at the mouse position: Update stores the mouse reading, Draw subtracts the hot
 * spot from it, and SetCentered derives that hot spot from the picture's size.
 */
#include "framework/CPointer.h"

#include <cstdint>

#include "engine/KGraphic.h"
#include "engine/KInput.h"
#include "framework/CBlitbuf.h"

CPointer::CPointer() : m_blitbuf(nullptr), m_mousex(0), m_mousey(0), m_hotx(0), m_hoty(0), m_hidden(false) {
  m_name = "mousepointer";
  KInput::hidePointer();
}

bool CPointer::Update() {
  m_mousex = int16_t(KInput::getMouseX());
  m_mousey = int16_t(KInput::getMouseY());
  return true;
}

void CPointer::Draw() {
  if (!m_hidden && m_blitbuf) m_blitbuf->Draw(m_mousex - m_hotx, m_mousey - m_hoty);
}

void CPointer::SetCentered(bool on) {
  // Without a picture the hot spot falls back to (0, 0), so m_blitbuf has to be set first.
  KGraphic* g = m_blitbuf ? m_blitbuf->m_graphic : nullptr;
  if (on && g) {
    m_hotx = int(g->getWidth()) / 2;
    m_hoty = int(g->getHeight()) / 2;
  } else {
    m_hotx = m_hoty = 0;
  }
}
