/*
 * Plays a run of numbered pictures by moving a fractional frame position on at each update and
 * drawing the picture at its whole part. With a speed of 0.25 each picture lasts four updates.
 */
#include "framework/CAnimation.h"

#include "framework/CBBShared.h"
#include "framework/CBlitbuf.h"
#include "framework/CWindowHandler.h"

CAnimation::CAnimation() : m_framecount(0), m_frame(0), m_speed(0), m_x(0), m_y(0) {}

void CAnimation::Load(const std::string& pattern, int x, int y, float speed, int count, int) {
  static const std::string kNumber = "{xx}";
  const size_t at = pattern.find(kNumber);
  if (at != std::string::npos && CWindowHandler::m_bbshared) {
    for (int k = 0; k < count; ++k) {
      std::string file = pattern;
      file.replace(at, kNumber.size(), std::to_string(k));
      bool failed = false;
      CBlitbuf* frame = CWindowHandler::m_bbshared->LoadFile(file, &failed);
      if (!failed && frame) m_frames.push_back(frame);
    }
  }
  // Counts the pictures that loaded, not those asked for, so a failed one shortens the animation.
  m_framecount = int(m_frames.size());
  m_frame = 0;
  m_speed = speed;
  m_x = x;
  m_y = y;
}

bool CAnimation::Update() {
  m_frame += m_speed;
  return m_frame < float(m_framecount);
}

// The negated comparison also turns away a NaN position.
void CAnimation::Draw() {
  if (!(m_frame >= 0) || m_frame >= float(m_framecount) || m_frame >= float(m_frames.size())) return;
  m_frames[size_t(m_frame)]->Draw(m_x, m_y);
}
