#pragma once
#include <string>
#include <vector>

#include "framework/CBlitbuf.h"

// A bitmap font cut from one picture: a row of equally wide glyphs for the letters from 'A' on.
class CBBFont {
 public:
  CBBFont();

  // Cuts the picture into glyphs of glyphWidth; the picture's width must be a multiple of it.
  void SetData(CBlitbuf* picture, int glyphWidth);
  // Each character's glyph at x, advancing by the first glyph's width; spaces and characters
  // without a glyph only advance.
  void DrawString(const std::string& text, int x, int y);
  // As DrawString, the letters rippling up and down; each call moves the ripple on.
  void DrawStringDancing(const std::string& text, int x, int y);
  // Zooms every glyph (the advance stays the unzoomed width).
  void Scale(float zoom);

  std::vector<CBlitbuf> m_glyphs;
  float m_phase;

 private:
  // The glyph for a character, or null.
  CBlitbuf* glyphFor(char c);
};
