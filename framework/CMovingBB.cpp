#include "framework/CMovingBB.h"

#include "framework/CBlitbuf.h"

CMovingBB::CMovingBB()
    : m_blitbuf(nullptr),
      m_progress(0),
      m_step(0),
      m_x0(0),
      m_y0(0),
      m_x1(0),
      m_y1(0),
      m_alpha0(0),
      m_alpha1(0),
      m_removewhendone(false) {
  m_name = "movingbb";
}

void CMovingBB::SetData(CBlitbuf* picture, int x0, int y0, int x1, int y1, int frames, float alpha0, float alpha1) {
  m_blitbuf = picture;
  m_x0 = float(x0);
  m_y0 = float(y0);
  m_x1 = float(x1);
  m_y1 = float(y1);
  // Fewer than one frame would make the step infinite and the position undefined: arrive at once.
  m_step = 1.0f / float(frames < 1 ? 1 : frames);
  m_progress = 0;
  m_alpha0 = alpha0;
  m_alpha1 = alpha1;
}

bool CMovingBB::Update() {
  // Not clamped: the last step may carry the progress a little past 1.
  if (m_progress < 1 && m_blitbuf) m_progress += m_step;
  return !(m_removewhendone && m_progress >= 1);
}

void CMovingBB::Draw() {
  if (!m_blitbuf) return;
  float p = m_progress, q = 1 - p;
  int x = int(q * m_x0 + p * m_x1);
  int y = int(q * m_y0 + p * m_y1);
  if (!(m_alpha0 == 1 && m_alpha1 == 1)) m_blitbuf->m_blend = q * m_alpha0 + p * m_alpha1;
  m_blitbuf->Draw(x, y);
}
