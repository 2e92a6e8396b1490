/*
 * Moves a picture down under gravity and bounces it off a floor. SetData has to supply the picture
 * and the motion values first; then each Update advances the fall and Draw shows the result.
 */
#include "framework/CBouncingBB.h"

#include <cmath>

#include "framework/CBlitbuf.h"

CBouncingBB::CBouncingBB()
    : m_x(0), m_y(0), m_floor(0), m_blitbuf(nullptr), m_restitution(0), m_gravity(0), m_vy(0), m_resting(false) {}

void CBouncingBB::SetData(CBlitbuf* picture, int x, int floorY, float gravity, float restitution) {
  m_blitbuf = picture;
  m_x = x;
  m_floor = float(floorY);
  m_gravity = gravity;
  m_restitution = restitution;
  // Starts with the picture's bottom edge at 0. m_y is the top edge, so m_floor is where the top
  // comes to a halt.
  m_y = picture ? -float(picture->m_height) : 0;
  m_vy = 0;
}

bool CBouncingBB::Update() {
  m_vy += m_gravity;
  m_y += m_vy;
  if (m_y > m_floor) {
    m_y = m_floor;
    // A landing speed of 10 with restitution 0.5 becomes -5, half as fast upwards.
    m_vy = -m_vy * m_restitution;
  }
  // Both tests are needed: the speed is also near zero at the top of a bounce, far from the floor.
  if (std::fabs(m_vy) < 0.1f && std::fabs(m_y - m_floor) < 0.1f) m_resting = true;
  return true;
}

void CBouncingBB::Draw() {
  if (m_blitbuf) m_blitbuf->Draw(m_x, int(m_y));
}
