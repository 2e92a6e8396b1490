// TrueType text on DejaVu: line height, widths, the glyph atlas, where and in which colour
// strings are drawn.
#include "engine/KTrueText.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "DrawingFixture.h"
#include "engine/KGraphic.h"
#include "engine/KMiscTools.h"
#include "support/TestSupport.h"

namespace {

using drawing::Frame;
using drawing::Px;

// The text class with its glyph records in view.
class Text : public KTrueText {
 public:
  explicit Text(const char* path) : KTrueText(path) {}
  using KTrueText::Glyph;
  using KTrueText::glyphs;
  using KTrueText::kCount;
  using KTrueText::kFirst;
  // The table starts at kFirst and the index is not checked, so c must lie from kFirst up to
  // kFirst + kCount - 1. Callers cast to unsigned char first, because 0xE9 may be negative as a
  // plain char.
  const Glyph& glyph(unsigned char c) const { return glyphs[c - kFirst]; }
};

// Returns a copy, because makeFilePath hands out one shared buffer that its next call overwrites.
std::string fontPath() { return KMiscTools::makeFilePath("data\\gfx\\helv95.ttf"); }

// FreeType's own answers, for comparison.
class Reference {
 public:
  // If the font cannot be opened, face stays null; lineHeight and advance need a face. A width of
  // 0 tells FreeType to use the height for both.
  explicit Reference(int pixels) {
    FT_Init_FreeType(&lib);
    FT_New_Face(lib, fontPath().c_str(), 0, &face);
    if (face) FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixels));
  }
  ~Reference() {
    // The face goes first: FT_Done_FreeType also frees the faces that are left, so releasing it
    // afterwards would touch freed memory.
    if (face) FT_Done_Face(face);
    FT_Done_FreeType(lib);
  }
  // FreeType gives metrics in 1/64 pixel, so the shift yields whole pixels: 1088 >> 6 is 17.
  int lineHeight() const { return int(face->size->metrics.height >> 6); }
  int advance(unsigned char c) {
    FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP);
    return int(face->glyph->advance.x >> 6);
  }
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
};

class TrueText : public drawing::Drawing {
 protected:
  void SetUp() override {
    drawing::Drawing::SetUp();
    KMiscTools::initMiscTools();
  }
  // Every pixel that is not the background.
  static std::vector<std::pair<int, int>> inked(const Frame& f, Px background) {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < f.h; ++y)
      for (int x = 0; x < f.w; ++x)
        if (f.at(x, y) != background) out.emplace_back(x, y);
    return out;
  }
};

TEST_F(TrueText, LineHeightAndWidthsAreFreeTypes) {
  Text text(fontPath().c_str());
  // A new text object is expected to start at 14 pixels, since no size has been set yet.
  Reference ref(14);
  ASSERT_NE(ref.face, nullptr);
  EXPECT_EQ(text.getHeightPix(), ref.lineHeight());
  EXPECT_EQ(text.getStringWidth("", 5), 0);
  // The spacing follows every character, the last one included: one letter adds 3 here, and "Wq"
  // with spacing 1 adds 2 below.
  EXPECT_EQ(text.getStringWidth("A", 3), ref.advance('A') + 3);
  // Tabs, newlines and other control characters add neither an advance nor a spacing.
  EXPECT_EQ(text.getStringWidth("A\tB", 2), text.getStringWidth("AB", 2));
  EXPECT_EQ(text.getStringWidth("A\nB\x01", 0), ref.advance('A') + ref.advance('B'));

  text.setHeightPix(30);
  Reference big(30);
  EXPECT_EQ(text.getHeightPix(), big.lineHeight());
  EXPECT_EQ(text.getStringWidth("Wq", 1), big.advance('W') + big.advance('q') + 2);
}

// Without a face each call has to return quietly: sizes are 0, setColor builds no atlas and the
// draws leave the background as it was.
TEST_F(TrueText, AMissingFontGivesAnInertObject) {
  Text text(KMiscTools::makeFilePath("data\\gfx\\no such font.ttf"));
  EXPECT_EQ(text.getHeightPix(), 0);
  EXPECT_EQ(text.getStringWidth("Hello", 2), 0);
  text.setColor(1, 0, 0, 1);
  text.setHeightPix(20);
  text.drawStringFromLeft("Hello", 10, 10, 0);
  text.drawStringFromRight("Hello", 300, 10, 0);
  text.drawStringCentered("Hello", 0, 640, 50, 0);
  EXPECT_EQ(text.getAtlas(), nullptr);
  EXPECT_TRUE(inked(Frame(), background).empty());
}

TEST_F(TrueText, TheAtlasPacksGlyphsInsideItWithoutOverlapUnderTheRowLimit) {
  // Pixel sizes whose line heights fall just below and at 20.
  int below = 0, at = 0;
  // below is overwritten until at is found as well, so it ends as the largest size before that
  // point with a line height of 19, and at is the first size that reaches 20. The two lie on
  // either side of the switch in row limit.
  for (int px = 8; px < 40 && (!below || !at); ++px) {
    Reference r(px);
    if (r.lineHeight() == 19) below = px;
    if (r.lineHeight() >= 20 && !at) at = px;
  }
  ASSERT_TRUE(below && at);
  for (int px : {below, at, 40}) {
    SCOPED_TRACE(testing::Message() << px << " px");
    Text text(fontPath().c_str());
    text.setHeightPix(px);
    // A size change leaves no atlas behind; setColor builds it.
    EXPECT_EQ(text.getAtlas(), nullptr);
    text.setColor(1, 1, 1, 1);
    KGraphic* atlas = text.getAtlas();
    ASSERT_NE(atlas, nullptr);
    const int limit = text.getHeightPix() < 20 ? 256 : 512;
    const float aw = atlas->getWidth(), ah = atlas->getHeight();
    // The extra 2 is the gap kept after a glyph, which may extend past the row limit while the
    // glyph itself may not.
    EXPECT_LE(aw, float(limit + 2));
    int rows = 0;
    const Text::Glyph* previous = nullptr;
    for (int i = 0; i < Text::kCount; ++i) {
      const Text::Glyph& g = text.glyphs[i];
      EXPECT_LE(g.x + g.w, aw);
      EXPECT_LE(g.y + g.h, ah);
      EXPECT_LE(g.x + g.w, float(limit)) << "glyph " << i + 32;
      if (g.w > 0 && g.h > 0)
        for (int j = 0; j < i; ++j) {
          const Text::Glyph& o = text.glyphs[j];
          // Empty boxes, such as that of a space, cover no pixels and cannot overlap. Two others
          // are apart when one ends at or before the start of the other on either axis.
          if (o.w <= 0 || o.h <= 0) continue;
          const bool apart = g.x >= o.x + o.w || o.x >= g.x + g.w || g.y >= o.y + o.h || o.y >= g.y + g.h;
          ASSERT_TRUE(apart) << "glyphs " << i + 32 << " and " << j + 32;
        }
      // A glyph starts a new row only when it no longer fits the one before.
      if (previous && g.y > previous->y) {
        ++rows;
        EXPECT_EQ(g.x, 0.f);
        // The right edge of the last glyph, the gap of 2 and the new width together must pass the
        // limit, or the row was broken too early.
        EXPECT_GT(previous->x + previous->w + 2 + g.w, float(limit));
      }
      previous = &g;
    }
    // Without at least one break the row checks above would not have run.
    EXPECT_GE(rows, 1);
  }
}

TEST_F(TrueText, RedTextDrawsRedPixelsOnlyInsideItsGlyphBoxes) {
  Text text(fontPath().c_str());
  text.setHeightPix(22);
  text.setColor(1, 0, 0, 1);
  const char* s = "Hgj\xE9!";
  const int x0 = 100, y0 = 80;
  text.drawStringFromLeft(s, x0, y0, 1);
  const Frame f;
  const auto ink = inked(f, background);
  ASSERT_FALSE(ink.empty());
  // Repeats the layout by hand: a box starts at the pen plus the glyph's left and top offsets, and
  // the pen then moves by the advance plus the spacing of 1 given to the draw.
  int pen = x0;
  std::vector<std::array<int, 4>> boxes;
  for (const char* p = s; *p; ++p) {
    const Text::Glyph& g = text.glyph(static_cast<unsigned char>(*p));
    boxes.push_back({pen + g.left, y0 + g.top, pen + g.left + int(g.w), y0 + g.top + int(g.h)});
    pen += g.advance + 1;
  }
  for (auto [x, y] : ink) {
    const Px c = f.at(x, y);
    EXPECT_EQ(c.g, 0);
    EXPECT_EQ(c.b, 0);
    bool inBox = false;
    // Boxes may overlap, so one hit is enough. The right and bottom edges are exclusive.
    for (const auto& b : boxes) inBox = inBox || (x >= b[0] && x < b[2] && y >= b[1] && y < b[3]);
    ASSERT_TRUE(inBox) << x << ", " << y;
  }
  // Full coverage comes out full red: the atlas holds white with the coverage in alpha.
  int full = 0;
  for (auto [x, y] : ink) full += f.at(x, y).r == 255;
  EXPECT_GT(full, 20);
}

TEST_F(TrueText, EachGlyphIsFreeTypesBitmap) {
  Text text(fontPath().c_str());
  text.setHeightPix(18);
  text.setColor(1, 1, 1, 1);
  Reference ref(18);
  for (int c : {int('A'), int('g'), int('@'), 0xE9}) {
    SCOPED_TRACE(int(c));
    clear(background);
    text.drawStringFromLeft(std::string(1, char(c)).c_str(), 50, 40, 0);
    const Frame f;
    ASSERT_EQ(FT_Load_Char(ref.face, FT_ULong(c), FT_LOAD_RENDER | FT_LOAD_NO_BITMAP), 0);
    const FT_Bitmap& bm = ref.face->glyph->bitmap;
    const Text::Glyph& g = text.glyph(static_cast<unsigned char>(c));
    ASSERT_EQ(g.w, float(bm.width));
    ASSERT_EQ(g.h, float(bm.rows));
    // An empty bitmap would let the pixel loops pass without comparing a single value.
    ASSERT_GT(bm.width, 0u);
    EXPECT_EQ(g.advance, int(ref.face->glyph->advance.x >> 6));
    const int ascender = int(ref.face->size->metrics.ascender >> 6);
    // FreeType measures bitmap_top upwards from the baseline, while top counts down from the top
    // of the line. With an ascender of 17 and a bitmap_top of 13, top is 4.
    EXPECT_EQ(g.top, ascender - ref.face->glyph->bitmap_top);
    for (unsigned y = 0; y < bm.rows; ++y)
      for (unsigned x = 0; x < bm.width; ++x) {
        // Rows are pitch bytes apart, which may be more than the width. White text must give the
        // coverage back as the red value, within 1 for rounding in the blend.
        const int want = bm.buffer[y * unsigned(bm.pitch) + x];
        const Px got = f.at(50 + g.left + int(x), 40 + g.top + int(y));
        ASSERT_NEAR(got.r, want, 1) << x << ", " << y;
      }
  }
}

// Two draws of one string compared pixel for pixel.
TEST_F(TrueText, RightAlignedAndCentredStringsSitWhereTheirWidthSays) {
  Text text(fontPath().c_str());
  text.setHeightPix(20);
  text.setColor(1, 1, 1, 1);
  const char* s = "Tor\t!";
  const int spacing = 2, w = text.getStringWidth(s, spacing);

  text.drawStringFromRight(s, 200, 50, spacing);
  const Frame right;
  clear(background);
  // It ends at 200: the width less the spacing after the last character.
  text.drawStringFromLeft(s, 200 - (w - spacing), 50, spacing);
  EXPECT_TRUE(Frame() == right);

  clear(background);
  text.drawStringCentered(s, 101, 300, 90, spacing);
  const Frame centred;
  clear(background);
  // Centring uses the full width with the trailing spacing, unlike right alignment, and divides
  // whole numbers: for w = 50 the offset is 149 / 2 = 74 and the text starts at 175.
  text.drawStringFromLeft(s, 101 + (300 - 101 - w) / 2, 90, spacing);
  EXPECT_TRUE(Frame() == centred);

  // The pen of B is the pen of A plus A's advance and the spacing.
  clear(background);
  text.drawStringFromLeft("AB", 10, 10, 2);
  const Frame both;
  clear(background);
  text.drawStringFromLeft("A", 10, 10, 0);
  text.drawStringFromLeft("B", 10 + text.glyph('A').advance + 2, 10, 0);
  EXPECT_TRUE(Frame() == both);
}

TEST_F(TrueText, AfterASizeChangeTextIsWhiteUntilSetColor) {
  Text text(fontPath().c_str());
  // Edge pixels are blended and dimmer, so the pixel with the largest channel sum shows the text
  // colour at full coverage.
  auto brightest = [&](const char* s) {
    clear(background);
    text.drawStringFromLeft(s, 20, 20, 0);
    Px best;
    const Frame f;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 200; ++x) {
        const Px c = f.at(x, y);
        if (c.r + c.g + c.b > best.r + best.g + best.b) best = c;
      }
    return best;
  };
  text.setColor(1, 0, 0, 1);
  EXPECT_EQ(brightest("M"), (Px{255, 0, 0}));
  KGraphic* before = text.getAtlas();
  text.setHeightPix(14);  // same line height: the atlas stays
  EXPECT_EQ(text.getAtlas(), before);
  // A new line height throws the atlas away together with its colour. The next draw builds another
  // without setColor, so it comes out white.
  text.setHeightPix(30);
  EXPECT_EQ(text.getAtlas(), nullptr);
  EXPECT_EQ(brightest("M"), (Px{255, 255, 255}));
  text.setColor(0, 1, 0, 1);
  EXPECT_EQ(brightest("M"), (Px{0, 255, 0}));
}

TEST_F(TrueText, TheAtlasOutlivesNothingItPointsTo) {
  Text text(fontPath().c_str());
  text.setColor(1, 1, 1, 1);
  text.drawStringFromLeft("Kick off", 30, 30, 0);
  const Frame once;
  // The atlas may upload its pixels again: they are still there.
  text.getAtlas()->pollArray();
  text.getAtlas()->setTextureQuality(true);
  clear(background);
  text.drawStringFromLeft("Kick off", 30, 30, 0);
  // Drawing after the renewed upload must match the first frame exactly, so the atlas has to keep
  // its pixel data after it is built.
  EXPECT_TRUE(Frame() == once);
}

// An atlas built lazily in the middle of a frame must not throw away the world view.
TEST_F(TrueText, ALazyAtlasKeepsTheWorldView) {
  Text reference(fontPath().c_str());
  reference.drawStringFromLeft("Goal", 60, 40, 0);
  const Frame shifted;

  clear(background);
  Text text(fontPath().c_str());
  // The view is moved before this text has an atlas, so the draw has to build one with the view in
  // force. A shift of 50 puts x = 10 at 60, where the reference was drawn.
  window->setWorldView(50, 0, 0, 1, false);
  text.drawStringFromLeft("Goal", 10, 40, 0);
  EXPECT_TRUE(Frame() == shifted);
}

// The font with its units per em rewritten (the 'head' table's field), so that every glyph
// at a small pixel size comes out enormous.
std::string fontWithUnitsPerEm(uint16_t unitsPerEm, const testsupport::TempDir& dir) {
  std::string font = testsupport::readFile(fontPath());
  // Font files store numbers with the high byte first. The uint8_t cast keeps bytes above 127 from
  // turning negative before the shift.
  auto u16 = [&](size_t at) { return size_t(uint8_t(font[at])) << 8 | uint8_t(font[at + 1]); };
  auto u32 = [&](size_t at) { return u16(at) << 16 | u16(at + 2); };
  const size_t tables = u16(4);
  for (size_t t = 0; t < tables; ++t) {
    // The table directory starts at byte 12 with 16 bytes per entry: tag, checksum, offset and
    // length. The table's offset is therefore 8 bytes into its entry.
    const size_t entry = 12 + 16 * t;
    if (font.compare(entry, 4, "head") != 0) continue;
    const size_t head = u32(entry + 8);
    font[head + 18] = char(unitsPerEm >> 8);
    font[head + 19] = char(unitsPerEm & 0xFF);
  }
  return dir.write("tiny-units.ttf", font);
}

TEST_F(TrueText, AFaceWithTinyUnitsDrawsWhatFitsAndNothingRunsAway) {
  testsupport::TempDir dir;
  // With 16 units per em, a face designed on 2048 units comes out 2048 / 16 = 128 times too large.
  const std::string path = fontWithUnitsPerEm(16, dir);
  Text text(path.c_str());
  ASSERT_GT(text.getHeightPix(), 0) << "the rewritten face still opens";
  text.setHeightPix(22);
  text.setColor(1, 1, 1, 1);
  text.drawStringFromLeft("Goal!", 10, 40, 0);
  // c is an int so that the end bound may be 256, a value an unsigned char cannot reach.
  for (int c = Text::kFirst; c < Text::kFirst + Text::kCount; ++c) {
    const Text::Glyph& g = text.glyph(static_cast<unsigned char>(c));
    // Glyph boxes are held to four times the pixel size, 4 * 22 = 88 here, in both directions.
    EXPECT_LE(g.w, 4 * 22.f) << c;
    EXPECT_LE(g.h, 4 * 22.f) << c;
  }
  // Having no atlas is accepted here; if there is one, neither side may pass 4096 pixels.
  if (KGraphic* atlas = text.getAtlas()) {
    EXPECT_LE(atlas->getWidth(), 4096.f);
    EXPECT_LE(atlas->getHeight(), 4096.f);
  }
  // The real face at the same size is untouched by the limits.
  Text real(fontPath().c_str());
  real.setHeightPix(22);
  real.setColor(1, 1, 1, 1);
  EXPECT_GT(real.glyph('G').w, 0.f);
}

}  // namespace
