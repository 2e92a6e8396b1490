/*
 * Draws and measures text with FreeType glyphs packed into one shared picture per font object.
 * Opening a font or changing its line height throws that picture away, and the next draw or colour
 * call packs a new one. Drawing then takes a rectangle of the picture for each character and moves
 * the pen by the stored advance. Measuring goes another way: it asks FreeType for advances and
 * caches them by byte, so a width can be had before any picture exists.
 */
#include "engine/KTrueText.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/KGraphic.h"
#include "engine/KNUV.h"
#include "platform/Files.h"
#include "platform/Paths.h"

// Opened by the first object constructed and shared by later ones, so a destructor closes its own
// face but leaves this alone.
FT_LibraryRec_* KTrueText::_lpFreeTypeLib = nullptr;

namespace {

// Outlines only: a face's embedded strikes would come as 1-bit bitmaps.
const FT_Int32 kLoadFlags = FT_LOAD_RENDER | FT_LOAD_NO_BITMAP;

// A face with tiny design units makes every glyph enormous at the requested size: a glyph
// wider or taller than this many times the size is skipped, and the atlas never grows past
// kMaxAtlasSide (within any GL texture limit).
const int kGlyphSizeFactor = 4;
const int kMaxAtlasSide = 4096;

// Loads and renders the glyph of c unless its outline is larger than `limit` pixels.
bool renderGlyph(FT_Face face, FT_ULong c, int limit) {
  // Loading without rendering yields the metrics first, so an oversized outline is turned down
  // before a bitmap is allocated for it. Metrics are in 1/64 pixel: a limit of 56 pixels compares
  // against 3584.
  if (FT_Load_Char(face, c, kLoadFlags & ~FT_LOAD_RENDER) != 0) return false;
  const FT_Glyph_Metrics& m = face->glyph->metrics;
  if (m.width > FT_Pos(limit) * 64 || m.height > FT_Pos(limit) * 64) return false;
  return FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0;
}

// FreeType keeps the height in 1/64 pixel; the shift drops the fraction.
int lineHeightOf(FT_Face face) { return face && face->size ? int(face->size->metrics.height >> 6) : 0; }

// One glyph's coverage, row by row (whatever the sign of FreeType's pitch), 0..255.
struct Coverage {
  int w = 0, h = 0;
  std::vector<uint8_t> px;
};

Coverage coverageOf(const FT_Bitmap& bm) {
  Coverage c;
  c.w = int(bm.width);
  c.h = int(bm.rows);
  // A blank glyph such as the space ends here with no pixels; render skips its copy but still uses
  // its advance.
  if (c.w <= 0 || c.h <= 0 || !bm.buffer) return Coverage{std::max(c.w, 0), std::max(c.h, 0), {}};
  c.px.assign(size_t(c.w) * size_t(c.h), 0);
  const int pitch = std::abs(bm.pitch);
  for (int y = 0; y < c.h; ++y) {
    // A negative pitch means the rows are stored bottom-up.
    const int srcRow = bm.pitch < 0 ? c.h - 1 - y : y;
    const unsigned char* s = bm.buffer + size_t(srcRow) * size_t(pitch);
    uint8_t* d = &c.px[size_t(y) * size_t(c.w)];
    if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
      // Scales fewer grey levels up to 0..255: with 5 greys the top value is 4, and a 2 becomes 2
      // * 255 / 4 = 127.
      const int levels = bm.num_grays > 1 ? bm.num_grays - 1 : 255;
      for (int x = 0; x < c.w; ++x) d[x] = levels == 255 ? s[x] : uint8_t(s[x] * 255 / levels);
    } else if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
      // Eight pixels to a byte, leftmost in the highest bit: x = 10 tests mask 0x20 of byte 1.
      for (int x = 0; x < c.w; ++x) d[x] = (s[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
    }
  }
  return c;
}

}  // namespace

KTrueText::KTrueText(const char* path) {
  if (!_lpFreeTypeLib) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) == 0) _lpFreeTypeLib = lib;
  }
  loadFontFile(path);
  setHeightPix(14);
}

KTrueText::~KTrueText() {
  dropAtlas();
  if (face) FT_Done_Face(face);
  face = nullptr;
}

void KTrueText::dropAtlas() {
  // The picture goes first, since it points into the pixels freed below.
  delete atlas;
  atlas = nullptr;
  atlasPixels.clear();
  atlasPixels.shrink_to_fit();
}

void KTrueText::loadFontFile(const char* path) {
  // The old face must be closed before fontBytes is refilled, because a memory face reads from
  // that buffer for as long as it is open.
  if (face) FT_Done_Face(face);
  face = nullptr;
  // The glyphs of another face are no use.
  dropAtlas();
  std::fill(std::begin(advanceState), std::end(advanceState), uint8_t(0));
  if (!_lpFreeTypeLib || !path) return;
  // Read through the platform (regular files only, of a sane size); FreeType reads the copy.
  fontBytes.clear();
  if (!plat::readWholeFile(plat::resolvePath(path), fontBytes) || fontBytes.empty()) return;
  FT_Face opened = nullptr;
  if (FT_New_Memory_Face(_lpFreeTypeLib, fontBytes.data(), FT_Long(fontBytes.size()), 0, &opened) == 0) face = opened;
}

void KTrueText::setHeightPix(int pixels) {
  if (!face) return;
  const int before = lineHeightOf(face);
  FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixels > 0 ? pixels : 0));
  // Advances depend on the exact size, so they are forgotten even when the whole-pixel line
  // height, and with it the atlas, stays.
  std::fill(std::begin(advanceState), std::end(advanceState), uint8_t(0));
  if (lineHeightOf(face) != before) dropAtlas();
}

void KTrueText::setHeightPt(int points) {
  if (!face) return;
  const int before = lineHeightOf(face);
  // Points are passed in 1/64 at 96 dpi: 12 points give 768, which is 16 pixels.
  FT_Set_Char_Size(face, 0, FT_F26Dot6(points) * 64, 96, 96);
  std::fill(std::begin(advanceState), std::end(advanceState), uint8_t(0));
  if (lineHeightOf(face) != before) dropAtlas();
}

int KTrueText::getHeightPix() const { return lineHeightOf(face); }

void KTrueText::render() {
  if (!face) return;
  dropAtlas();
  // A face opened by a later loadFontFile has no size yet; it gets 12 points.
  if (lineHeightOf(face) == 0) {
    FT_Set_Char_Size(face, 0, 768, 96, 96);
    std::fill(std::begin(advanceState), std::end(advanceState), uint8_t(0));
  }
  const int ascender = int(face->size->metrics.ascender >> 6);
  const int rowLimit = lineHeightOf(face) < 20 ? 256 : 512;
  const int size = std::max<int>({face->size->metrics.x_ppem, face->size->metrics.y_ppem, 1});

  // Left to right in rows with 2-pixel gaps; the row height only ever grows.
  std::vector<Coverage> bitmaps(kCount);
  int x = 0, y = 0, atlasW = 0, rowH = 0;
  for (int i = 0; i < kCount; ++i) {
    // A glyph skipped below keeps this empty record: nothing to draw and an advance of 0.
    glyphs[i] = Glyph();
    if (!renderGlyph(face, FT_ULong(kFirst + i), kGlyphSizeFactor * size)) continue;
    FT_GlyphSlot slot = face->glyph;
    const int bw = int(slot->bitmap.width), bh = int(slot->bitmap.rows);
    if (bw > kMaxAtlasSide) continue;
    // With a limit of 256, a 10-pixel glyph at x = 250 would end at 260 and starts a new row. One
    // wider than the limit still gets a place, and atlasW grows to hold it.
    if (x + bw > rowLimit) {
      if (y + rowH + 2 + bh > kMaxAtlasSide) continue;  // no room left
      atlasW = std::max(atlasW, x);
      y += rowH + 2;
      x = 0;
    }
    if (y + bh > kMaxAtlasSide) continue;
    // Copied now because the next load reuses the face's single glyph slot.
    bitmaps[i] = coverageOf(slot->bitmap);
    Glyph& gl = glyphs[i];
    gl.x = float(x);
    gl.y = float(y);
    gl.w = float(bw);
    gl.h = float(bh);
    gl.left = slot->bitmap_left;
    // Turns a distance above the baseline into one below the line's top: ascender 13 and bitmap
    // top 10 give 3.
    gl.top = ascender - slot->bitmap_top;
    gl.advance = int32_t(slot->advance.x >> 6);
    x += bw + 2;
    rowH = std::max(rowH, bh);
  }
  atlasW = std::max(atlasW, x);
  const int atlasH = y + rowH;

  atlasPixels.assign(size_t(atlasW) * size_t(atlasH), 0);
  for (int i = 0; i < kCount; ++i) {
    const Coverage& c = bitmaps[i];
    if (c.px.empty()) continue;
    const int gx = int(glyphs[i].x), gy = int(glyphs[i].y);
    for (int row = 0; row < c.h; ++row)
      for (int col = 0; col < c.w; ++col) {
        // Held as 32 bits unsigned so that shifting a coverage of 128 or more into the top byte
        // cannot overflow an int.
        const uint32_t cover = c.px[size_t(row) * size_t(c.w) + size_t(col)];
        // R, G, B = 255 and A = coverage, in memory order.
        atlasPixels[size_t(gy + row) * size_t(atlasW) + size_t(gx + col)] = (cover << 24) | 0xFFFFFFu;
      }
  }
  atlas = KNUV::createKGraphic();
  if (atlas) atlas->makePictureFromArray(atlasPixels.data(), atlasW, atlasH, true, false);
}

void KTrueText::setColor(float nr, float ng, float nb, float na) {
  r = nr;
  g = ng;
  b = nb;
  if (!atlas) render();
  if (!atlas) return;
  atlas->setBlitColor(nr, ng, nb, na);
}

// Callers must have an atlas and pass a byte of at least kFirst; 255 lands on the last entry, 223.
void KTrueText::drawGlyph(unsigned char c, int x, int y) {
  const Glyph& gl = glyphs[c - kFirst];
  atlas->blitAlphaRectFx(gl.x, gl.y, gl.x + gl.w, gl.y + gl.h, int16_t(x + gl.left), int16_t(y + gl.top), 0, 1, a,
                         false, false, 0, 0);
}

void KTrueText::drawStringFromLeft(const char* text, int x, int y, int spacing) {
  if (!face || !text) return;
  if (!atlas) render();
  if (!atlas) return;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if (*p < kFirst) continue;
    drawGlyph(*p, x, y);
    x += glyphs[*p - kFirst].advance + spacing;
  }
}

// Walks backwards, stepping left before each draw. With x = 100, spacing 1 and advances 8 and 7
// for "AB", B is drawn at 93 and A at 84.
void KTrueText::drawStringFromRight(const char* text, int x, int y, int spacing) {
  if (!face || !text) return;
  if (!atlas) render();
  if (!atlas) return;
  const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
  const size_t n = std::strlen(text);
  for (size_t i = n; i-- > 0;) {
    if (s[i] < kFirst) continue;
    x -= glyphs[s[i] - kFirst].advance;
    if (i != n - 1) x -= spacing;
    drawGlyph(s[i], x, y);
  }
}

void KTrueText::drawStringCentered(const char* text, int x1, int x2, int y, int spacing) {
  const int w = getStringWidth(text, spacing);
  // A string wider than the range gives a negative offset and sticks out on both sides: width 60
  // in a range of 40 starts 10 pixels left of x1.
  drawStringFromLeft(text, x1 + (x2 - x1 - w) / 2, y, spacing);
}

bool KTrueText::advanceOf(unsigned char c, int32_t& advance) {
  const int i = c - kFirst;
  if (advanceState[i] == 0) {
    if (FT_Load_Char(face, c, kLoadFlags) == 0) {
      advances[i] = int32_t(face->glyph->advance.x >> 6);
      advanceState[i] = 1;
    } else {
      // Failures are remembered too, so a missing glyph is not loaded again on every measurement
      // until the size or font changes.
      advanceState[i] = 2;
    }
  }
  advance = advances[i];
  return advanceState[i] == 1;
}

int KTrueText::getStringWidth(const char* text, int spacing) {
  if (!face || !text) return 0;
  int w = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    int32_t adv;
    // Control bytes and glyphs that fail to load add neither advance nor spacing.
    if (*p >= kFirst && advanceOf(*p, adv)) w += adv + spacing;
  }
  return w;
}
