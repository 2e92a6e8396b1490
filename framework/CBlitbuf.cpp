/*
 * Draws one rectangle of a picture with its own flip, angle, zoom, blend and tint. The Draw
 * variants work out a position and pass it to the engine picture, most of them through Blit, and
 * do nothing without a picture. Several buffers may point at one KGraphic: m_isref marks the
 * sharers, and ReleasePicture deletes the picture only for the owner, so the owner has to outlive
 * the buffers that share with it.
 */
#include "framework/CBlitbuf.h"

#include <cstdint>

#include "engine/KGraphic.h"
#include "engine/KMiscTools.h"
#include "engine/KNUV.h"

namespace {
// The engine takes destinations as 16-bit values; far-off positions stay far off.
int16_t clampToShort(int v) {
  // A plain cast would wrap around: 40000 would turn into -25536 and land on the wrong side, while
  // here it becomes 32767.
  if (v < INT16_MIN) return INT16_MIN;
  if (v > INT16_MAX) return INT16_MAX;
  return int16_t(v);
}
}  // namespace

CBlitbuf::CBlitbuf()
    : m_alphamode(1),
      m_graphic(nullptr),
      m_srcx(0),
      m_srcy(0),
      m_height(0),
      m_width(0),
      m_flipx(false),
      m_flipy(false),
      m_isref(false),
      m_zoom(1),
      m_angle(0),
      m_centerx(0),
      m_centery(0),
      m_blend(1),
      m_useblitcolor(false),
      m_blitcolor{1, 1, 1, 1},
      m_scalefromcenter(true) {}

// The default constructor runs first because the assignment reads m_graphic and m_isref, which
// must already be null and false.
CBlitbuf::CBlitbuf(const CBlitbuf& other) : CBlitbuf() { *this = other; }

// A copy shares the picture: only the buffer that loaded it ever frees it.
CBlitbuf& CBlitbuf::operator=(const CBlitbuf& other) {
  if (this == &other) return *this;
  // When both already hold the same picture m_isref is left alone, so an owner assigned from one
  // of its sharers stays the owner.
  if (m_graphic != other.m_graphic) {
    ReleasePicture();
    m_graphic = other.m_graphic;
    m_isref = m_graphic != nullptr;
  }
  m_alphamode = other.m_alphamode;
  m_filename = other.m_filename;
  // CopyVars leaves out the alpha mode and the file name, hence the two separate assignments
  // before it.
  other.CopyVars(*this);
  return *this;
}

CBlitbuf::~CBlitbuf() { ReleasePicture(); }

void CBlitbuf::ReleasePicture() {
  // Deleting null does nothing, so an empty buffer needs no check; resetting both fields makes a
  // second call harmless.
  if (!m_isref) delete m_graphic;
  m_graphic = nullptr;
  m_isref = false;
}

bool CBlitbuf::Load(const std::string& file) {
  ReleasePicture();
  m_graphic = KNUV::createKGraphic();
  if (m_graphic) {
    m_graphic->setColorKey(true, 255, 0, 255);
    // A file that does not load leaves an empty picture, which draws nothing.
    m_graphic->loadPicture(KMiscTools::makeFilePath(file.c_str()), true, true);
  }
  m_filename = file;
  m_srcx = m_srcy = 0;
  m_width = m_graphic ? int(m_graphic->getWidth()) : 0;
  m_height = m_graphic ? int(m_graphic->getHeight()) : 0;
  m_isref = false;
  return m_graphic != nullptr;
}

void CBlitbuf::Clear() { ReleasePicture(); }

void CBlitbuf::Clone(CBlitbuf& target) const {
  if (this == &target) return;
  target.Load(m_filename);
  // Has to follow Load, which resets the rectangle to the whole picture; the other way round a
  // cut-out would be lost.
  CopyVars(target);
}

void CBlitbuf::CloneRef(CBlitbuf& target) const {
  if (this == &target) return;
  // Must happen before the pointer is overwritten, or a picture owned by the target would leak.
  if (target.m_graphic != m_graphic) target.ReleasePicture();
  // Sharing back into the owner of this very picture keeps it the owner.
  bool owner = target.m_graphic == m_graphic && m_graphic && !target.m_isref;
  target.m_graphic = m_graphic;
  target.m_filename = m_filename;
  target.m_isref = !owner;
  CopyVars(target);
}

void CBlitbuf::CopyVars(CBlitbuf& target) const {
  target.m_srcx = m_srcx;
  target.m_srcy = m_srcy;
  target.m_width = m_width;
  target.m_height = m_height;
  target.m_flipx = m_flipx;
  target.m_flipy = m_flipy;
  target.m_zoom = m_zoom;
  target.m_angle = m_angle;
  target.m_centerx = m_centerx;
  target.m_centery = m_centery;
  target.m_useblitcolor = m_useblitcolor;
  for (int i = 0; i < 4; ++i) target.m_blitcolor[i] = m_blitcolor[i];
  target.m_blend = m_blend;
  target.m_scalefromcenter = m_scalefromcenter;
}

// The rectangle is in coordinates of the whole picture, not relative to an earlier cut, and is not
// checked against the picture's size.
void CBlitbuf::CutOffSubBlitbuf(int x, int y, int w, int h) {
  m_srcx = x;
  m_srcy = y;
  m_width = w;
  m_height = h;
}

void CBlitbuf::SetBlitColor(float r, float g, float b, float a) {
  // The tint stays in use until m_useblitcolor is cleared directly.
  m_useblitcolor = true;
  m_blitcolor[0] = r;
  m_blitcolor[1] = g;
  m_blitcolor[2] = b;
  m_blitcolor[3] = a;
}

void CBlitbuf::GetCenteredCoords(int& x, int& y, int w, int h) const {
  // A 100 wide rectangle in a 640 wide area gives 270; one wider than the area gives a negative
  // position. The zoom is not counted.
  x = (w - m_width) / 2;
  y = (h - m_height) / 2;
}

void CBlitbuf::GetScaledCoords(float x, float y, float& cx, float& cy, float& zw, float& zh) const {
  // Gives the zoomed size and the corner it gets when the centre stays put: width 100, zoom 2 and
  // x 300 give zw 200 and cx 50 + 300 - 100 = 250.
  zw = float(m_width) * m_zoom;
  zh = float(m_height) * m_zoom;
  cx = float(m_width / 2) + x - 0.5f * zw;
  cy = float(m_height / 2) + y - 0.5f * zh;
}

// The engine zooms about the rectangle's centre; moving the centre by the zoomed half size
// keeps the top-left corner at (x, y).
void CBlitbuf::CornerCoords(int x, int y, int& dx, int& dy) const {
  float cx, cy, zw, zh;
  GetScaledCoords(float(x), float(y), cx, cy, zw, zh);
  // Shifts by as much as the zoom moved the corner, in the opposite direction: with cx 250 for x
  // 300, dx is 350, and the zoomed rectangle then spans 300 to 500.
  dx = int(float(x) + float(x) - cx);
  dy = int(float(y) + float(y) - cy);
}

void CBlitbuf::Blit(int dx, int dy) {
  if (m_useblitcolor)  // the tint stays on the picture, for every buffer that shares it
    m_graphic->setBlitColor(m_blitcolor[0], m_blitcolor[1], m_blitcolor[2], m_blitcolor[3]);
  m_graphic->setAlphaMode(m_alphamode != 0);
  m_graphic->blitAlphaRectFx(float(m_srcx), float(m_srcy), float(m_srcx + m_width), float(m_srcy + m_height),
                             clampToShort(dx), clampToShort(dy), m_angle, m_zoom, m_blend, m_flipx, m_flipy, m_centerx,
                             m_centery);
}

void CBlitbuf::Draw(int x, int y) {
  if (!m_graphic) return;
  int dx = x, dy = y;
  if (!m_scalefromcenter && m_zoom != 1) CornerCoords(x, y, dx, dy);
  Blit(dx, dy);
}

void CBlitbuf::DrawExactCoordinates(int x, int y) {
  if (!m_graphic) return;
  int dx, dy;
  CornerCoords(x, y, dx, dy);
  Blit(dx, dy);
}

// Uses the unzoomed size, which still centres a zoomed picture as long as it is scaled from its
// centre.
void CBlitbuf::DrawCentered(int x, int y, int w, int h) { Draw(x + (w - m_width) / 2, y + (h - m_height) / 2); }

void CBlitbuf::DrawCenteredX(int y, int x, int w) { Draw(x + (w - m_width) / 2, y); }

void CBlitbuf::Draw(int dx, int dy, int sx, int sy, int w, int h) {
  if (!m_graphic) return;
  m_graphic->setAlphaMode(m_alphamode != 0);
  // The stored rectangle, flips and rotation centre are bypassed, and no tint is set here.
  m_graphic->blitAlphaRectFx(float(sx), float(sy), float(sx + w), float(sy + h), clampToShort(dx), clampToShort(dy),
                             m_angle, m_zoom, m_blend, false, false, 0, 0);
}
