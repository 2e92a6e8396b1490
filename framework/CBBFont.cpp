/*
 * Cuts a picture strip into glyph buffers that refer to the same picture, then draws text by
 * looking up each character's glyph and stepping a fixed advance. Drawing before any glyphs are
 * set does nothing.
 */
#include "framework/CBBFont.h"

#include <cmath>

#include "engine/KGraphic.h"
#include "framework/Utils.h"

CBBFont::CBBFont() : m_phase(0) {}

void CBBFont::SetData(CBlitbuf* picture, int glyphWidth) {
  myassert(picture != nullptr && glyphWidth >= 1);
  const int W = picture->m_graphic ? int(picture->m_graphic->getWidth()) : 0;
  const int H = picture->m_graphic ? int(picture->m_graphic->getHeight()) : 0;
  myassert(W % glyphWidth == 0);
  const int n = W / glyphWidth;
  for (int i = 0; i < n; ++i) {
    CBlitbuf glyph;
    picture->CloneRef(glyph);
    // With 16-pixel glyphs, 'C' is glyph 2 and starts at x 32.
    glyph.CutOffSubBlitbuf(i * glyphWidth, 0, glyphWidth, H);
    m_glyphs.push_back(glyph);
  }
}

// The pointer leads into m_glyphs, so it must not be kept across a SetData call, which may move
// the glyphs.
CBlitbuf* CBBFont::glyphFor(char c) {
  // Characters below 'A' (the space among them) have no glyph.
  if (c == ' ' || c < 'A') return nullptr;
  const size_t i = size_t(c - 'A');
  return i < m_glyphs.size() ? &m_glyphs[i] : nullptr;
}

void CBBFont::DrawString(const std::string& text, int x, int y) {
  if (m_glyphs.empty()) return;
  const int advance = m_glyphs[0].m_width;
  for (char c : text) {
    if (CBlitbuf* glyph = glyphFor(c)) glyph->Draw(x, y);
    x += advance;
  }
}

void CBBFont::DrawStringDancing(const std::string& text, int x, int y) {
  if (m_glyphs.empty()) return;
  const int advance = m_glyphs[0].m_width;
  // The ripple reaches a fifth of the glyph height each way: 4 pixels for a height of 20.
  const float lift = float(m_glyphs[0].m_height) * 0.2f;
  for (size_t i = 0; i < text.size(); ++i) {
    if (CBlitbuf* glyph = glyphFor(text[i])) glyph->Draw(x, int(float(y) + sinf(float(i) * 0.4f + m_phase) * lift));
    x += advance;
  }
  m_phase += 0.1f;
  // Wraps after about one full sine turn, so the phase stays small and the ripple runs on without
  // a visible jump.
  if (m_phase > 6.28f) m_phase -= 6.28f;
}

void CBBFont::Scale(float zoom) {
  for (CBlitbuf& glyph : m_glyphs) glyph.m_zoom = zoom;
}
