#include "framework/CMovingBBAnim.h"

CMovingBBAnim::CMovingBBAnim(int n) : m_index(n > 0 ? n : 0), m_current(nullptr) {
  if (n > 0) m_steps.reserve(size_t(n));
}

bool CMovingBBAnim::Update() {
  // A step that is no longer a child (the owner emptied the children to restart) never moves
  // again: waiting for it would stop the sequence for good.
  if (m_current && !m_children.IsInList(m_current)) m_current = nullptr;
  if (m_index < 0 || size_t(m_index) >= m_steps.size()) return true;
  if (m_current && m_current->m_progress < 1) return true;
  if (m_current) m_children.RemoveFromList(m_current, false);
  m_current = &m_steps[size_t(m_index)];
  m_current->m_progress = 0;
  AddObjectAtBack(m_current);
  m_index += 1;
  return true;
}

void CMovingBBAnim::Draw() {}

void CMovingBBAnim::SetDefaultAnimFadePicture(CBlitbuf* picture, int x, int y, int fadeFrames, int holdFrames) {
  // The steps may be reallocated: no child may keep pointing into them.
  m_children.Clear(false);
  m_current = nullptr;
  m_steps.resize(3);
  m_steps[0].SetData(picture, x, y, x, y, fadeFrames, 0, 1);
  m_steps[1].SetData(picture, x, y, x, y, holdFrames, 1, 1);
  m_steps[2].SetData(picture, x, y, x, y, fadeFrames, 1, 0);
  m_index = 3;
}

void CMovingBBAnim::Restart() {
  m_children.Clear(false);
  m_current = nullptr;
  m_index = 0;
}
