/*
 * Draws text straight onto a canvas with FreeType, blending each glyph's coverage as it goes.
 * Measuring and drawing step through the bytes with the same advance plus tracking, without
 * kerning. Each call sets the face's pixel size first, because the face is shared between them and
 * keeps the last size used.
 */
#include "TextRaster.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

namespace ag {

TextRaster::TextRaster(const std::string& fontPath) {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib)) return;
  lib_ = lib;
  FT_Face face = nullptr;
  if (FT_New_Face(lib, fontPath.c_str(), 0, &face)) return;
  face_ = face;
}

TextRaster::~TextRaster() {
  if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
  if (lib_) FT_Done_FreeType(static_cast<FT_Library>(lib_));
}

float TextRaster::width(const std::string& text, int px, float tracking) const {
  if (!face_) return 0;
  FT_Face face = static_cast<FT_Face>(face_);
  FT_Set_Pixel_Sizes(face, 0, FT_UInt(px));
  float w = 0;
  for (unsigned char ch : text) {
    if (FT_Load_Char(face, ch, FT_LOAD_DEFAULT)) continue;
    w += face->glyph->advance.x / 64.f + tracking;
  }
  // Tracking was added after the last letter too, so it is removed; empty text has none to remove.
  return text.empty() ? 0 : w - tracking;
}

float TextRaster::capHeight(int px) const {
  if (!face_) return 0;
  FT_Face face = static_cast<FT_Face>(face_);
  FT_Set_Pixel_Sizes(face, 0, FT_UInt(px));
  // Without a usable H the height is estimated: 20 pixels gives 14.
  if (FT_Load_Char(face, 'H', FT_LOAD_DEFAULT)) return float(px) * 0.7f;
  return face->glyph->metrics.horiBearingY / 64.f;
}

void TextRaster::draw(Canvas& c, const std::string& text, float x, float y, int px, const Color& col, float tracking) const {
  if (!face_) return;
  FT_Face face = static_cast<FT_Face>(face_);
  FT_Set_Pixel_Sizes(face, 0, FT_UInt(px));
  float pen = x;
  for (unsigned char ch : text) {
    if (FT_Load_Char(face, ch, FT_LOAD_RENDER)) continue;
    FT_GlyphSlot g = face->glyph;
    // Only the drawing position is rounded. The pen keeps its fraction, so rounding errors don't
    // build up along the line.
    int ox = int(std::lround(pen)) + g->bitmap_left, oy = int(std::lround(y)) - g->bitmap_top;
    for (unsigned r = 0; r < g->bitmap.rows; ++r)
      for (unsigned q = 0; q < g->bitmap.width; ++q) {
        unsigned char a = g->bitmap.buffer[r * unsigned(g->bitmap.pitch) + q];
        if (a) c.blend(ox + int(q), oy + int(r), col, a / 255.f);
      }
    pen += g->advance.x / 64.f + tracking;
  }
}

}  // namespace ag
