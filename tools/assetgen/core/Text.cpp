/*
 * Turns a line of text into a coverage mask with FreeType. One layout routine walks the bytes and
 * moves the pen, and both measuring and rendering go through it, so their spacing rules agree.
 * Rendering runs it twice: first to find the extent of the ink, then to add glyph coverage into a
 * mask of that size. The face is shared state whose size is set again on every layout.
 */
#include "core/Text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace ag {

std::string dejavuFont(const char* fileName) { return std::string("/usr/share/fonts/truetype/dejavu/") + fileName; }

Font::Font(const std::string& path) {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib)) return;
  library_ = lib;
  FT_Face face = nullptr;
  // The library is stored before the face is opened, so the destructor still releases it when the
  // font file can't be loaded.
  if (FT_New_Face(lib, path.c_str(), 0, &face)) return;
  face_ = face;
}

Font::~Font() {
  // The face belongs to the library, so it has to go first.
  if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

namespace {

struct Glyph {
  int left, top, w, h, pitch;
  std::vector<unsigned char> bits;
  float advance;
};

// Lays the line out: calls fn(glyph, penX) for every character, returns the end pen x.
template <class Fn>
float layout(FT_Face face, const std::string& text, float size, float tracking, bool render, Fn fn) {
  // Sizes are in 1/64 point, and at 72 dpi a point is one pixel, so 12.5 pixels is passed as 800.
  FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(size * 64.f)), 72, 72);
  const FT_Int32 flags = (render ? FT_LOAD_RENDER : 0) | FT_LOAD_NO_HINTING;
  float pen = 0;
  FT_UInt prev = 0;
  bool kern = FT_HAS_KERNING(face);
  for (unsigned char ch : text) {
    FT_UInt index = FT_Get_Char_Index(face, ch);
    if (kern && prev && index) {
      FT_Vector delta;
      if (!FT_Get_Kerning(face, prev, index, FT_KERNING_UNFITTED, &delta)) pen += float(delta.x) / 64.f;
    }
    // A glyph that fails to load adds no advance and does not become the left partner for kerning.
    if (FT_Load_Glyph(face, index, flags)) continue;
    FT_GlyphSlot slot = face->glyph;
    fn(slot, pen);
    pen += float(slot->advance.x) / 64.f + tracking;
    prev = index;
  }
  return pen;
}

}  // namespace

float Font::advance(const std::string& text, float px, float tracking) const {
  if (!face_) return 0;
  // The layout adds tracking after each glyph it loads, so the one after the last letter is taken
  // off again.
  return layout(static_cast<FT_Face>(face_), text, px, tracking, false, [](FT_GlyphSlot, float) {}) - tracking;
}

float Font::capHeight(float px) const {
  if (!face_) return 0;
  // Measures the ink of an H drawn four times larger, which gives the height in steps of a quarter
  // pixel.
  TextLine l = render("H", px, 4, 0, 1);
  return float(l.inkY1 - l.inkY0) / 4.f;
}

TextLine Font::render(const std::string& text, float px, int scale, float tracking, int pad) const {
  TextLine out;
  if (!face_) return out;
  FT_Face face = static_cast<FT_Face>(face_);
  const float s = float(scale);
  // First pass: the extent of the ink, to size the mask.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  float end = layout(face, text, px * s, tracking * s, true, [&](FT_GlyphSlot g, float pen) {
    if (!g->bitmap.width || !g->bitmap.rows) return;
    // The pen is floored to a whole pixel here and in the second pass alike; different rounding
    // would put ink outside the measured box. The y axis points down, so the bitmap's top is
    // negated.
    float x0 = std::floor(pen) + float(g->bitmap_left), y0 = -float(g->bitmap_top);
    minX = std::min(minX, x0), maxX = std::max(maxX, x0 + float(g->bitmap.width));
    minY = std::min(minY, y0), maxY = std::max(maxY, y0 + float(g->bitmap.rows));
  });
  out.ascender = float(face->size->metrics.ascender) / 64.f;
  out.descender = float(face->size->metrics.descender) / 64.f;
  out.advance = end - tracking * s;
  // Text without ink, such as spaces, leaves the extents inverted, so the face's own line height
  // is used instead.
  if (minX > maxX) {
    minX = maxX = 0;
    minY = -out.ascender, maxY = -out.descender;
  }
  // The mask spans the ink and the pen's whole line, with the padding around, and its
  // size is a multiple of the scale so it downsamples exactly.
  float left = std::min(minX, 0.f) - float(pad) * s, right = std::max(maxX, out.advance) + float(pad) * s;
  float top = std::min(minY, -out.ascender) - float(pad) * s, bottom = std::max(maxY, -out.descender) + float(pad) * s;
  // With scale 4 and pad 2, a left edge of -8 gives an origin of 8; a right edge of 38 then makes
  // 46, rounded up to a width of 48.
  int ox = int(std::ceil(-left / s)) * scale, oy = int(std::ceil(-top / s)) * scale;
  int w = int(std::ceil((float(ox) + right) / s)) * scale, h = int(std::ceil((float(oy) + bottom) / s)) * scale;
  out.mask = Mask(w, h);
  out.originX = float(ox);
  out.baseline = float(oy);
  layout(face, text, px * s, tracking * s, true, [&](FT_GlyphSlot g, float pen) {
    const FT_Bitmap& bm = g->bitmap;
    int gx = ox + int(std::floor(pen)) + g->bitmap_left, gy = oy - g->bitmap_top;
    for (unsigned r = 0; r < bm.rows; ++r) {
      const unsigned char* row = bm.buffer + std::ptrdiff_t(r) * bm.pitch;
      for (unsigned c = 0; c < bm.width; ++c) {
        int x = gx + int(c), y = gy + int(r);
        if (x < 0 || y < 0 || x >= w || y >= h) continue;
        float& d = out.mask.at(x, y);
        // Neighbouring glyphs may overlap, so coverage is added and capped at full.
        d = std::min(1.f, d + float(row[c]) / 255.f);
      }
    }
  });
  out.inkX0 = w, out.inkY0 = h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (out.mask.at(x, y) > 0.f) {
        out.inkX0 = std::min(out.inkX0, x), out.inkX1 = std::max(out.inkX1, x + 1);
        out.inkY0 = std::min(out.inkY0, y), out.inkY1 = std::max(out.inkY1, y + 1);
      }
  // Without a covered pixel the minimums still hold the mask's size, so the box is reset to an
  // empty one at zero.
  if (out.inkX1 == 0) out.inkX0 = out.inkY0 = 0;
  return out;
}

}  // namespace ag
