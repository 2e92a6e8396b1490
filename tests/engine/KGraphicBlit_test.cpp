// The blit family: where each member draws, how it mirrors, turns and zooms, how it blends,
// and the drawing state it leaves for the next member.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "DrawingFixture.h"

namespace {

using drawing::Frame;
using drawing::patternColour;
using drawing::Picture;
using drawing::Px;

// Gives the tests a group name of their own. The window, the background colour, clear, patterned
// and modelView come from the base fixture.
class Blits : public drawing::Drawing {};

// Which source pixel a frame pixel shows; false for "the background".
using Mapping = std::function<bool(int x, int y, int& sx, int& sy)>;

// Checks every pixel of the box (x0..x1, y0..y1) and a one-pixel ring around it.
void expectMapping(const Frame& f, int x0, int y0, int x1, int y1, const Mapping& map, Px background) {
  // Counts the wrong pixels but describes just the first five, so a misplaced blit does not flood
  // the log. The total is checked at the end.
  int wrong = 0;
  for (int y = y0 - 1; y <= y1 + 1; ++y)
    for (int x = x0 - 1; x <= x1 + 1; ++x) {
      int sx = 0, sy = 0;
      // Pixels of the ring are outside the box and must show the background, which catches a blit
      // that is one pixel too wide or too high. The map is not called for them.
      const bool inBox = x >= x0 && x <= x1 && y >= y0 && y <= y1;
      const Px want = inBox && map(x, y, sx, sy) ? patternColour(sx, sy) : background;
      if (f.at(x, y) != want && ++wrong <= 5)
        ADD_FAILURE() << "frame pixel (" << x << ", " << y << ") is " << f.at(x, y) << ", want " << want;
    }
  EXPECT_EQ(wrong, 0);
}

// ---- plain placement and flips ----

TEST_F(Blits, EachMemberPlacesAndMirrorsTheSourceExactly) {
  // Brings the members to one signature, so that a single loop can test them. Whole-number
  // positions are converted to the 16-bit or float type each member takes, and both must land on
  // the same pixels.
  struct Member {
    const char* name;
    std::function<void(Picture&, float, float, float, float, int, int, bool, bool)> draw;
  } members[] = {
      {"blitRect", [](Picture& p, float x1, float y1, float x2, float y2, int dx, int dy, bool fx,
                      bool fy) { p.blitRect(x1, y1, x2, y2, int16_t(dx), int16_t(dy), fx, fy); }},
      {"blitRectF", [](Picture& p, float x1, float y1, float x2, float y2, int dx, int dy, bool fx,
                       bool fy) { p.blitRectF(x1, y1, x2, y2, float(dx), float(dy), fx, fy); }},
      {"blitAlphaRect", [](Picture& p, float x1, float y1, float x2, float y2, int dx, int dy, bool fx,
                           bool fy) { p.blitAlphaRect(x1, y1, x2, y2, int16_t(dx), int16_t(dy), fx, fy); }},
      {"blitAlphaRectF", [](Picture& p, float x1, float y1, float x2, float y2, int dx, int dy, bool fx,
                            bool fy) { p.blitAlphaRectF(x1, y1, x2, y2, float(dx), float(dy), fx, fy); }},
      // Nothing turns or scales, so the centre offset plays no part.
      {"blitAlphaRectFx",
       [](Picture& p, float x1, float y1, float x2, float y2, int dx, int dy, bool fx, bool fy) {
         p.blitAlphaRectFx(x1, y1, x2, y2, int16_t(dx), int16_t(dy), 0, 1, 1, fx, fy, 7, 9);
       }},
  };
  // A square power of two becomes an ordinary 2D texture, addressed from 0 to 1. Other sizes
  // become a rectangle texture, addressed in texels. Both ways of computing coordinates need a
  // run, and the ASSERT on the target makes sure that each kind really takes its own.
  struct Kind {
    int w, h;
    uint32_t target;
  } kinds[] = {{16, 16, GL_TEXTURE_2D}, {24, 20, GL_TEXTURE_RECTANGLE_ARB}};
  // The right and bottom edges are exclusive: the source is 8 x 7 texels and covers frame pixels
  // 100..107 by 50..56. Width, height and both offsets differ, so swapped axes show up.
  const int x1 = 3, y1 = 2, x2 = 11, y2 = 9, dx = 100, dy = 50;
  for (const Kind& k : kinds) {
    Picture& pic = patterned(k.w, k.h);
    ASSERT_EQ(pic.target, k.target);
    for (const Member& m : members)
      for (int flips = 0; flips < 4; ++flips) {
        // Bit 0 mirrors left to right and bit 1 top to bottom, so 0 to 3 run through the four
        // combinations.
        const bool fx = flips & 1, fy = flips & 2;
        SCOPED_TRACE(testing::Message() << m.name << " on " << k.w << "x" << k.h << " flipX " << fx << " flipY " << fy);
        clear(background);
        m.draw(pic, x1, y1, x2, y2, dx, dy, fx, fy);
        expectMapping(
            Frame(), dx, dy, dx + (x2 - x1) - 1, dy + (y2 - y1) - 1,
            [&](int x, int y, int& sx, int& sy) {
              const int i = x - dx, j = y - dy;
              // Mirroring swaps the source texels and leaves the destination where it is. The
              // leftmost pixel, i = 0, shows column 3 when straight and column 11 - 1 - 0 = 10
              // when mirrored.
              sx = fx ? x2 - 1 - i : x1 + i;
              sy = fy ? y2 - 1 - j : y1 + j;
              return true;
            },
            background);
      }
  }
}

// ---- turned and zoomed ----

TEST_F(Blits, TurnedAndZoomedMembersCoverTheirPixels) {
  Picture& p32 = patterned(32, 32);
  Picture& p5 = patterned(5, 5);
  // A 32 x 32 source at (100, 50) turned 90 degrees about (100 + 16 + 7, 50 + 16 + 9): its top
  // left corner ends at the bottom left.
  const Mapping turned = [](int x, int y, int& sx, int& sy) {
    // The turn is about (123, 75) and goes counterclockwise on the screen. The centre of source
    // texel (0, 0) lies at (-22.5, -24.5) from there and moves to (-24.5, 22.5), which is frame
    // pixel (98, 97). Solving for the source gives sx = 97 - y and sy = x - 98.
    sx = 97 - y;
    sy = x - 98;
    return true;
  };
  // Zoom 2 about the middle (no offset): 64 x 64 pixels centred on (116, 66).
  const Mapping doubled = [](int x, int y, int& sx, int& sy) {
    // Integer division gives each texel two neighbouring pixels: 84 and 85 show column 0, 146 and
    // 147 show column 31.
    sx = (x - 84) / 2;
    sy = (y - 34) / 2;
    return true;
  };
  // Zoom 2 about the top-left corner.
  const Mapping doubledFromCorner = [](int x, int y, int& sx, int& sy) {
    sx = (x - 100) / 2;
    sy = (y - 50) / 2;
    return true;
  };
  // The box holds the first and last pixel covered, both inclusive. Its size is therefore 64
  // pixels for the doubled picture, as in 84..147.
  struct Case {
    const char* name;
    std::function<void()> draw;
    int x0, y0, x1, y1;
    Mapping map;  // null: only coverage is checked
  } cases[] = {
      {"blitAlphaRectFx 90", [&] { p32.blitAlphaRectFx(0, 0, 32, 32, 100, 50, 90, 1, 1, false, false, 7, 9); }, 98, 66,
       129, 97, turned},
      {"blitRectFx 90", [&] { p32.blitRectFx(0, 0, 32, 32, 100, 50, 90, 1, false, false, 7, 9); }, 98, 66, 129, 97,
       turned},
      {"blitAlphaRectFxF 90", [&] { p32.blitAlphaRectFxF(0, 0, 32, 32, 100, 50, 90, 1, 1, false, false, 7, 9); }, 98,
       66, 129, 97, turned},
      {"blitRectFxF 90", [&] { p32.blitRectFxF(0, 0, 32, 32, 100, 50, 90, 1, false, false, 7, 9); }, 98, 66, 129, 97,
       turned},
      {"blitAlphaRectFx zoom 2", [&] { p32.blitAlphaRectFx(0, 0, 32, 32, 100, 50, 0, 2, 1, false, false, 0, 0); }, 84,
       34, 147, 97, doubled},
      {"blitRectFx zoom 2", [&] { p32.blitRectFx(0, 0, 32, 32, 100, 50, 0, 2, false, false, 0, 0); }, 84, 34, 147, 97,
       doubled},
      {"centre adjusted zoom 2", [&] { p32.blitAlphaRectFxCenterAdjust(0, 0, 32, 32, 100, 50, 0, 2, 1, true, true); },
       84, 34, 147, 97, doubled},
      {"unadjusted zoom 2", [&] { p32.blitAlphaRectFxCenterAdjust(0, 0, 32, 32, 100, 50, 0, 2, 1, false, false); }, 100,
       50, 163, 113, doubledFromCorner},
      // An odd size keeps the centre's half pixel in the translation: the 16-bit members start
      // the quad at -2, not -2.5.
      {"blitAlphaRectFx 5x5 zoom 1.25",
       [&] { p5.blitAlphaRectFx(0, 0, 5, 5, 100, 50, 0, 1.25f, 1, false, false, 0, 0); }, 100, 50, 105, 55, nullptr},
      {"blitRectFx 5x5 zoom 1.25", [&] { p5.blitRectFx(0, 0, 5, 5, 100, 50, 0, 1.25f, false, false, 0, 0); }, 100, 50,
       105, 55, nullptr},
      {"blitAlphaRectFxF 5x5 zoom 1.25",
       [&] { p5.blitAlphaRectFxF(0, 0, 5, 5, 100, 50, 0, 1.25f, 1, false, false, 0, 0); }, 99, 49, 105, 55, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clear(background);
    c.draw();
    const Frame f;
    // An empty std::function converts to false. These are the zooms by 1.25, where which texel a
    // pixel shows depends on rounding.
    if (c.map) {
      expectMapping(f, c.x0, c.y0, c.x1, c.y1, c.map, background);
    } else {
      // At zoom 1.25 the 5 texels span 6.25 pixels around 102.5. A quad starting at -2 begins at
      // 102.5 - 2.5 = 100 and ends at 106.25, covering the pixel centres 100 to 105. Starting at
      // -2.5 it runs from 99.375 to 105.625 and covers 99 to 105. The box and its ring therefore
      // tell the 16-bit and the float members apart.
      expectMapping(
          f, c.x0, c.y0, c.x1, c.y1,
          [&](int x, int y, int& sx, int& sy) {
            // Covered by some source pixel: look up which, nearest.
            for (sy = 0; sy < 5; ++sy)
              for (sx = 0; sx < 5; ++sx)
                if (f.at(x, y) == patternColour(sx, sy)) return true;
            // No texel has this colour. Answering with texel (0, 0), which was already compared
            // and did not match, makes the caller report the pixel as wrong.
            sx = sy = 0;
            return true;
          },
          background);
    }
  }
}

// A call that draws nothing must return before it touches any OpenGL state. Each pass sets up a
// matrix, a colour, blending and a texture number that a drawing call would change, then checks
// that they are still there.
TEST_F(Blits, NothingIsDrawnAtZoomZeroOrWithoutOpacity) {
  Picture& pic = patterned(16, 16);
  pic.setBlitColor(0.5f, 0.5f, 0.5f, 1);
  const std::function<void()> calls[] = {
      [&] { pic.blitAlphaRectFx(0, 0, 16, 16, 10, 10, 0, 0, 1, false, false, 0, 0); },
      [&] { pic.blitAlphaRectFx(0, 0, 16, 16, 10, 10, 0, 1, 0, false, false, 0, 0); },
      [&] { pic.blitAlphaRectFx(0, 0, 16, 16, 10, 10, 45, 2, -0.5f, false, false, 0, 0); },
      [&] { pic.blitAlphaRectFxF(0, 0, 16, 16, 10, 10, 0, 0, 1, false, false, 0, 0); },
      [&] { pic.blitAlphaRectFxF(0, 0, 16, 16, 10, 10, 0, 1, 0, false, false, 0, 0); },
      [&] { pic.blitAlphaRectFxCenterAdjust(0, 0, 16, 16, 10, 10, 0, 1, 0, true, true); },
      [&] { pic.blitRectFx(0, 0, 16, 16, 10, 10, 30, 0, false, false, 0, 0); },
      [&] { pic.blitRectFxF(0, 0, 16, 16, 10, 10, 30, 0, false, false, 0, 0); },
  };
  for (size_t i = 0; i < sizeof calls / sizeof calls[0]; ++i) {
    SCOPED_TRACE(testing::Message() << "call " << i);
    clear(background);
    glTranslatef(3, 4, 0);
    glColor4f(0.2f, 0.4f, 0.6f, 0.8f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    // Read again in each pass and after the translation, so the comparison holds whatever matrix
    // the pass began with.
    const std::vector<float> before = modelView();
    // Stands in for a remembered texture name. Binding the picture would replace it with the
    // picture's own.
    KGraphicGL::_oldBindedText = 12345;
    calls[i]();
    float colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[1], 0.4f);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    GLint src = 0;
    glGetIntegerv(GL_BLEND_SRC, &src);
    EXPECT_EQ(src, GL_ONE);
    EXPECT_EQ(modelView(), before);
    EXPECT_EQ(KGraphicGL::_oldBindedText, 12345);
    const Frame f;
    // Sixty pixels are enough for the widest call: 16 pixels at zoom 2, turned 45 degrees about
    // 18, reach about 23 pixels from the middle, so to 41, and the translation adds at most 4.
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x) ASSERT_EQ(f.at(x, y), background);
  }
}

// ---- colour and blending ----

TEST_F(Blits, TintTimesAlphaBlends) {
  // White texels let the tint through unchanged. The two opacities multiply to 0.5 x 0.5 = 0.25,
  // and a quarter of 255 is 63.75, hence 64 with one step of rounding allowed.
  std::vector<uint32_t> white = drawing::flatPixels(8, 8, {255, 255, 255});
  Picture pic;
  ASSERT_TRUE(pic.make(white, 8, 8));
  pic.setBlitColor(1, 0, 0, 0.5f);
  pic.blitAlphaRectFx(0, 0, 8, 8, 10, 10, 0, 1, 0.5f, false, false, 0, 0);
  const Px got = Frame().at(13, 13);
  EXPECT_NEAR(got.r, 64, 1);
  EXPECT_EQ(got.g, 0);
  EXPECT_EQ(got.b, 0);
}

// The opaque members do not set a colour, so they draw with whatever the last member left. The
// order of the four blits is the test: blitAlphaRect leaves its green behind and the white picture
// after it comes out green, while blitAlphaRectFx puts white back and the last picture keeps its
// own colour.
TEST_F(Blits, TheColourLeftBehindTintsTheNextOpaqueBlit) {
  std::vector<uint32_t> white = drawing::flatPixels(8, 8, {255, 255, 255});
  Picture tinted, plain;
  ASSERT_TRUE(tinted.make(white, 8, 8));
  ASSERT_TRUE(plain.make(white, 8, 8));
  tinted.setBlitColor(0, 1, 0, 1);
  tinted.blitAlphaRect(0, 0, 8, 8, 0, 0, false, false);
  plain.blitRect(0, 0, 8, 8, 20, 0, false, false);
  tinted.blitAlphaRectFx(0, 0, 8, 8, 40, 0, 0, 1, 1, false, false, 0, 0);
  plain.blitRect(0, 0, 8, 8, 60, 0, false, false);
  const Frame f;
  EXPECT_EQ(f.at(23, 3), (Px{0, 255, 0}));
  EXPECT_EQ(f.at(43, 3), (Px{0, 255, 0}));
  EXPECT_EQ(f.at(63, 3), (Px{255, 255, 255}));
}

// The additive pair multiplies what is already there by the destination alpha, which OpenGL reads
// as 1 when the buffer stores none. The result is a plain sum: red 100 below and green 100 above
// give (100, 100, 0).
TEST_F(Blits, AdditiveModeAddsWithoutDestinationAlpha) {
  background = {100, 0, 0};
  clear(background);
  std::vector<uint32_t> green = drawing::flatPixels(8, 8, {0, 100, 0});
  Picture pic;
  ASSERT_TRUE(pic.make(green, 8, 8));
  pic.setAlphaMode(false);
  pic.blitAlphaRect(0, 0, 8, 8, 0, 0, false, false);
  // drawRect: opaque at a = 1 whatever the pair, blended with the pair otherwise.
  pic.drawRect(20, 0, 28, 8, 0, 0, 200, 1);
  // Blended with the same pair, the red below stays at its full 100 while blue adds half of 255.
  // Normal blending would have halved the red to 50.
  pic.drawRect(40, 0, 48, 8, 0, 0, 1, 0.5f);
  const Frame f;
  EXPECT_EQ(f.at(3, 3), (Px{100, 100, 0}));
  EXPECT_EQ(f.at(23, 3), (Px{0, 0, 255}));
  const Px half = f.at(43, 3);
  EXPECT_EQ(half.r, 100);
  EXPECT_NEAR(half.b, 128, 1);
  // drawRect's corners are whole pixels, y down.
  EXPECT_EQ(f.at(28, 3), background);
  // Row 8 is the first one below the rectangle, since the lower edge is exclusive.
  EXPECT_EQ(f.at(23, 8), background);
}

// ---- the other members ----

TEST_F(Blits, TiledRectRepeatsAWrappingTextureTurnedHalfACircle) {
  // Two copies of the 4 x 4 pattern over 16 pixels make each texel 2 pixels wide. Wrapping has to
  // be allowed, because the coordinates go beyond 1.
  Picture& pic = patterned(4, 4);
  pic.allowTextureWrap(true);
  pic.blitTiledRect(100, 50, 16, 16, 2, 0);
  // Both axes run from 2 down to 0 across the 16 pixels.
  expectMapping(
      Frame(), 100, 50, 115, 65,
      [](int x, int y, int& sx, int& sy) {
        // Taken at the pixel's centre. At x = 100, s is 2 x (1 - 0.5 / 16) = 1.9375, whose
        // fraction times 4 is 3.75, so column 3. At x = 115, s is 0.0625 and gives column 0.
        const float s = 2 * (1 - (x - 100 + 0.5f) / 16), t = 2 * (1 - (y - 50 + 0.5f) / 16);
        sx = int((s - int(s)) * 4);
        sy = int((t - int(t)) * 4);
        return true;
      },
      background);
}

// The source of 8 x 8 texels fills 16 x 24 pixels, so it grows by 2 across and by 3 down. The
// different factors show a member that uses one for both axes.
TEST_F(Blits, StretchMapsTheSourceOntoTheDestinationRectangle) {
  Picture& pic = patterned(16, 16);
  for (bool fx : {false, true}) {
    SCOPED_TRACE(fx ? "flipped" : "straight");
    clear(background);
    pic.stretchAlphaRect(2, 1, 10, 9, 100, 50, 116, 74, 1, 0, fx, false);
    expectMapping(
        Frame(), 100, 50, 115, 73,
        [&](int x, int y, int& sx, int& sy) {
          // The last pixel, x = 115, shows column 2 + 15 / 2 = 9 when straight and 9 - 7 = 2 when
          // mirrored.
          sx = fx ? 9 - (x - 100) / 2 : 2 + (x - 100) / 2;
          sy = 1 + (y - 50) / 3;
          return true;
        },
        background);
  }
}

// The quad's corners go top left, bottom left, bottom right, top right, in the same order for
// source and destination, and pairing them differently would turn or twist the picture. The call
// without arguments draws the whole picture at the window's top left, well clear of the quad, so
// one frame serves both.
TEST_F(Blits, ArbitraryQuadAndWholePictureBlits) {
  Picture& pic = patterned(24, 20);
  pic.blitArbitraryQuad(4, 2, 4, 10, 12, 10, 12, 2, 100, 50, 100, 58, 108, 58, 108, 50);
  pic.blitAlphaRect();
  const Frame f;
  expectMapping(
      f, 100, 50, 107, 57,
      [](int x, int y, int& sx, int& sy) {
        sx = 4 + x - 100;
        sy = 2 + y - 50;
        return true;
      },
      background);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 24; ++x) ASSERT_EQ(f.at(x, y), patternColour(x, y));
}

// ---- the state each member leaves ----

enum class ColourAfter { Unchanged, Tint, White };
// PicturePair is the pair chosen by the picture's alpha mode, NormalPair the usual source alpha
// and one minus source alpha. For Off the pair itself is left unchecked.
enum class BlendAfter { Off, PicturePair, NormalPair };

// Later drawing inherits this state, so what a member leaves behind is part of its behaviour. Each
// member runs once with blending off before it and once with it on, to show that the result does
// not depend on the state it found.
TEST_F(Blits, EachMemberLeavesItsDrawingState) {
  struct Row {
    const char* name;
    std::function<void(Picture&)> call;
    ColourAfter colour;
    BlendAfter blend;
    bool textured;
  } rows[] = {
      {"blitRect", [](Picture& p) { p.blitRect(0, 0, 6, 6, 10, 10, false, false); }, ColourAfter::Unchanged,
       BlendAfter::Off, true},
      {"blitRectF", [](Picture& p) { p.blitRectF(0, 0, 6, 6, 10, 10, false, false); }, ColourAfter::Unchanged,
       BlendAfter::Off, true},
      {"blitRectFx", [](Picture& p) { p.blitRectFx(0, 0, 6, 6, 10, 10, 30, 2, false, false, 1, 1); },
       ColourAfter::Unchanged, BlendAfter::Off, true},
      {"blitRectFxF", [](Picture& p) { p.blitRectFxF(0, 0, 6, 6, 10, 10, 30, 2, false, false, 1, 1); },
       ColourAfter::Unchanged, BlendAfter::Off, true},
      {"blitTiledRect", [](Picture& p) { p.blitTiledRect(10, 10, 20, 20, 2, 15); }, ColourAfter::Unchanged,
       BlendAfter::Off, true},
      {"blitArbitraryQuad",
       [](Picture& p) { p.blitArbitraryQuad(0, 0, 0, 6, 6, 6, 6, 0, 10, 10, 10, 20, 20, 20, 20, 10); },
       ColourAfter::Unchanged, BlendAfter::PicturePair, true},
      {"blitAlphaRect", [](Picture& p) { p.blitAlphaRect(0, 0, 6, 6, 10, 10, false, false); }, ColourAfter::Tint,
       BlendAfter::PicturePair, true},
      {"blitAlphaRectF", [](Picture& p) { p.blitAlphaRectF(0, 0, 6, 6, 10, 10, false, false); }, ColourAfter::Tint,
       BlendAfter::PicturePair, true},
      {"blitAlphaRect()", [](Picture& p) { p.blitAlphaRect(); }, ColourAfter::Tint, BlendAfter::PicturePair, true},
      {"blitAlphaRectFx", [](Picture& p) { p.blitAlphaRectFx(0, 0, 6, 6, 10, 10, 0, 1, 0.5f, false, false, 1, 1); },
       ColourAfter::White, BlendAfter::PicturePair, true},
      {"blitAlphaRectFx turned",
       [](Picture& p) { p.blitAlphaRectFx(0, 0, 6, 6, 10, 10, 30, 2, 0.5f, true, true, 1, 1); }, ColourAfter::White,
       BlendAfter::PicturePair, true},
      {"blitAlphaRectFxF", [](Picture& p) { p.blitAlphaRectFxF(0, 0, 6, 6, 10, 10, 30, 2, 0.5f, false, false, 1, 1); },
       ColourAfter::White, BlendAfter::PicturePair, true},
      {"blitAlphaRectFxCenterAdjust",
       [](Picture& p) { p.blitAlphaRectFxCenterAdjust(0, 0, 6, 6, 10, 10, 30, 2, 0.5f, false, true); },
       ColourAfter::White, BlendAfter::PicturePair, true},
      {"stretchAlphaRect", [](Picture& p) { p.stretchAlphaRect(0, 0, 6, 6, 10, 10, 40, 30, 0.5f, 20, true, false); },
       ColourAfter::White, BlendAfter::PicturePair, true},
      {"drawRect opaque", [](Picture& p) { p.drawRect(10, 10, 20, 20, 1, 0, 0, 1); }, ColourAfter::White,
       BlendAfter::Off, false},
      {"drawRect blended", [](Picture& p) { p.drawRect(10, 10, 20, 20, 1, 0, 0, 0.5f); }, ColourAfter::White,
       BlendAfter::Off, false},
      {"drawLine", [](Picture& p) { p.drawLine(10, 10, 20, 20, 1, 0, 0, 1); }, ColourAfter::White,
       BlendAfter::NormalPair, false},
      {"plotPixel", [](Picture& p) { p.plotPixel(10, 10, 1, 0, 0, 1); }, ColourAfter::White, BlendAfter::NormalPair,
       false},
  };
  // The colour before, the tint and white differ in each component, so the colour read afterwards
  // tells the three outcomes apart.
  const float before[4] = {0.2f, 0.4f, 0.6f, 0.8f};
  const float tint[4] = {0.9f, 0.8f, 0.7f, 0.6f};
  Picture& pic = patterned(12, 10);
  // The additive mode makes the picture's pair differ from the normal one. With normal blending,
  // PicturePair and NormalPair would look the same.
  pic.setAlphaMode(false);
  pic.setBlitColor(tint[0], tint[1], tint[2], tint[3]);
  for (const Row& row : rows)
    for (bool blendWasOn : {false, true}) {
      SCOPED_TRACE(testing::Message() << row.name << (blendWasOn ? " after blending" : " after opaque drawing"));
      clear(background);
      // A world view that is not the identity, a colour and a blend state of somebody else's.
      window->setWorldView(5, -3, 0, 1, false);
      const std::vector<float> view = modelView();
      glColor4fv(before);
      glBlendFunc(GL_ONE, GL_ZERO);
      if (blendWasOn) glEnable(GL_BLEND);
      // The picture is 12 x 10 and so a rectangle texture. With the 2D target switched on
      // beforehand, the member has to switch it off itself.
      glEnable(GL_TEXTURE_2D);
      // With no texture remembered, a textured member has to bind its picture, and the untextured
      // ones must leave the record at -1.
      KGraphicGL::nuv_glUnbindTexture();

      row.call(pic);

      float colour[4];
      glGetFloatv(GL_CURRENT_COLOR, colour);
      // A null pointer stands for white, and the comparison below then uses 1 for the four
      // components.
      const float* want = row.colour == ColourAfter::Unchanged ? before
                          : row.colour == ColourAfter::Tint    ? tint
                                                               : nullptr;
      for (int i = 0; i < 4; ++i) EXPECT_NEAR(colour[i], want ? want[i] : 1.0f, 1e-6) << "colour " << i;
      EXPECT_EQ(bool(glIsEnabled(GL_BLEND)), row.blend != BlendAfter::Off);
      GLint src = 0, dst = 0;
      glGetIntegerv(GL_BLEND_SRC, &src);
      glGetIntegerv(GL_BLEND_DST, &dst);
      if (row.blend == BlendAfter::PicturePair) {
        EXPECT_EQ(src, GL_SRC_ALPHA);
        EXPECT_EQ(dst, GL_DST_ALPHA);
      } else if (row.blend == BlendAfter::NormalPair) {
        EXPECT_EQ(src, GL_SRC_ALPHA);
        EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
      }
      EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
      EXPECT_EQ(bool(glIsEnabled(GL_TEXTURE_RECTANGLE_ARB)), row.textured);
      EXPECT_EQ(KGraphicGL::_oldBindedText, row.textured ? int32_t(pic.textureName()) : -1);
      // The matrix must come back exactly as it was, including for members that turn and zoom. A
      // difference here would shift whatever is drawn next.
      EXPECT_EQ(modelView(), view);
    }
}

// ---- opaque pictures drawn without blending ----

// Pixels where two frames differ; the first few are reported.
int differingPixels(const Frame& got, const Frame& want) {
  // Counts past the three pixels it describes, so the caller's comparison with 0 still sees the
  // full number.
  int differ = 0;
  for (int y = 0; y < want.h; ++y)
    for (int x = 0; x < want.w; ++x)
      if (got.at(x, y) != want.at(x, y) && ++differ <= 3)
        ADD_FAILURE() << "(" << x << ", " << y << ") " << got.at(x, y) << " not " << want.at(x, y);
  return differ;
}

// Lifts two inherited members into the public part, so that tests can ask for the decision
// directly and also make a picture forget what it knows about its opacity.
class OpacityPicture : public Picture {
 public:
  using KGraphicGL::drawsOpaque;
  using KGraphicGL::forgetOpacity;
};

// Opacity is known by tile and not by texel, so the answer may be no for a rectangle that is in
// fact opaque, but must not be yes for one that reads a transparent texel. The rectangle ending at
// column 42 stops above row 20 and is still refused, because it reaches the tile of texel (40,
// 20). The one ending at 39 does not reach it.
TEST_F(Blits, BlendingIsLeftOutOnlyWhereEveryTexelReadIsOpaque) {
  // 64x32 (a rectangle texture): opaque but for one texel at (40, 20).
  std::vector<uint32_t> px = drawing::patternPixels(64, 32);
  px[20 * 64 + 40] = drawing::word({10, 20, 30}, 128);
  OpacityPicture pic;
  ASSERT_TRUE(pic.make(px, 64, 32));  // nearest filtering
  struct Case {
    const char* what;
    float x1, y1, x2, y2, alpha;
    bool untransformed, linear;
    bool opaque;
  } cases[] = {
      {"opaque texels only", 0, 0, 24, 16, 1, false, false, true},
      {"the transparent texel inside", 32, 16, 48, 24, 1, true, false, false},
      {"a transparent texel beside it, in a tile it reaches", 0, 0, 42, 19, 1, false, false, false},
      {"a transparent texel beside it, in a tile it does not reach", 0, 0, 39, 19, 1, false, false, true},
      {"at less than full alpha", 0, 0, 24, 16, 0.5f, true, false, false},
      {"linear, on texel centres up to the edge", 0, 0, 24, 16, 1, true, true, true},
      {"linear, scaled, reaching the transparent border", 0, 0, 24, 16, 1, false, true, false},
      {"linear, scaled, well inside", 2, 2, 24, 16, 1, false, true, true},
      {"linear, on a fraction of a texel", 0.5f, 0, 24, 16, 1, true, true, false},
  };
  // With linear filtering a scaled rectangle also reads texels beside its edges, and at (0, 0)
  // those lie outside the picture. Starting at (2, 2) keeps the reads inside. Unscaled and on
  // whole texels, each pixel falls on a texel centre and the neighbours have no weight.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pic.setTextureQuality(c.linear);
    EXPECT_EQ(pic.drawsOpaque(c.x1, c.y1, c.x2, c.y2, c.alpha, c.untransformed), c.opaque);
  }
  pic.setTextureQuality(false);
  // The additive pair adds what is under the picture: always blended.
  pic.setAlphaMode(false);
  EXPECT_FALSE(pic.drawsOpaque(0, 0, 24, 16, 1, true));
  pic.setAlphaMode(true);
  // A capture is opaque throughout; a freed picture is nothing.
  OpacityPicture copy;
  // Captures the 640 x 480 window, which is the size asked about next.
  ASSERT_TRUE(copy.grabBackBuffer(nullptr));
  EXPECT_TRUE(copy.drawsOpaque(0, 0, 640, 480, 1, true));
  copy.freePicture();
  EXPECT_FALSE(copy.drawsOpaque(0, 0, 1, 1, 1, true));
  // A polled array is looked at again.
  px[20 * 64 + 40] = drawing::word({10, 20, 30});
  pic.pollArray();
  EXPECT_TRUE(pic.drawsOpaque(32, 16, 48, 24, 1, true));

  // Drawn unblended, the member still leaves blending on with the picture's pair, and the
  // pixels are the picture's.
  clear({200, 0, 0});
  pic.blitAlphaRect(0, 0, 24, 16, 5, 6, false, false);
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  GLint dst = 0;
  glGetIntegerv(GL_BLEND_DST, &dst);
  EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
  const Frame f;
  EXPECT_EQ(f.at(5, 6), patternColour(0, 0));
  // Source texel (23, 15) is the last one inside and lands at (5 + 23, 6 + 15). The pixel to its
  // right shows the background again.
  EXPECT_EQ(f.at(28, 21), patternColour(23, 15));
  EXPECT_EQ(f.at(29, 21), (Px{200, 0, 0}));
}

// Compares two ways of drawing the same rectangle: one picture knows which tiles are opaque and
// may skip blending there, the other has forgotten and blends throughout. The shortcut is right
// only if no pixel differs.
TEST_F(Blits, AScaledOpaqueRectangleDrawsTheSamePixelsAsBlended) {
  // Linear filtering under the menus' 1.25 view reads past the rectangle's edges, where the
  // picture may be anything: the inside goes unblended, the rim blended as before.
  std::vector<uint32_t> px = drawing::patternPixels(256, 256);
  // Column 232 is the first one right of the rectangle 3..232. Linear filtering mixes it into the
  // rim, so a rim drawn without blending would come out in a different colour.
  for (int y = 0; y < 256; ++y) px[size_t(y) * 256 + 232] = drawing::word({0, 255, 0}, 40);  // beside it
  OpacityPicture known, unknown;
  ASSERT_TRUE(known.makePictureFromArray(px.data(), 256, 256, true, false));
  ASSERT_TRUE(unknown.makePictureFromArray(px.data(), 256, 256, true, false));
  unknown.forgetOpacity();
  struct Member {
    const char* name;
    std::function<void(OpacityPicture&)> draw;
  } members[] = {
      // clang-format off
      {"blitAlphaRect", [](OpacityPicture& p) { p.blitAlphaRect(3, 2, 232, 170, 17, 9, false, false); }},
      {"blitAlphaRect mirrored", [](OpacityPicture& p) { p.blitAlphaRect(3, 2, 232, 170, 17, 9, true, true); }},
      {"blitAlphaRectFx",
       [](OpacityPicture& p) { p.blitAlphaRectFx(0, 0, 200, 150, 40, 30, 0, 1, 1, false, false, 0, 0); }},
      // clang-format on
  };
  for (const Member& m : members) {
    SCOPED_TRACE(m.name);
    // Both pictures go through the same clear and the same view, so a difference can only come
    // from the drawing itself.
    auto frameOf = [&](OpacityPicture& p) {
      clear({90, 30, 160});
      window->setWorldView(100, -75, 0, 1.25f, false);
      m.draw(p);
      EXPECT_TRUE(glIsEnabled(GL_BLEND));
      // A scissor box left on would clip later drawing and also the next clear.
      EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
      return Frame();
    };
    const Frame blended = frameOf(unknown);
    const Frame split = frameOf(known);
    EXPECT_EQ(differingPixels(split, blended), 0);
  }
}

}  // namespace

// ---- fully transparent parts left out ----

TEST_F(Blits, AMostlyTransparentPictureDrawsOnlyItsVisiblePartsWithTheSamePixels) {
  // 256x256: transparent but for a diagonal band, a frame line, and single half-transparent
  // texels scattered over the empty tiles' neighbours.
  std::vector<uint32_t> px = drawing::patternPixels(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      // The band is five texels wide along the diagonal and crosses many tiles, while the lines at
      // x = 9 and y = 200 are one texel thin. The scattered texels are those where 7x + 13y is a
      // multiple of 397, for example (1, 30) with 7 + 390. Dropping the tile of any one of them
      // would change the frame.
      const bool band = std::abs(x - y) < 3, line = y == 200 || x == 9;
      const int a = band || line ? 255 : (x * 7 + y * 13) % 397 == 0 ? 100 : 0;
      // The colour is stored for transparent texels as well. Unblended drawing shows it, which the
      // blitRect cases depend on.
      px[size_t(y) * 256 + size_t(x)] = drawing::word(patternColour(x, y), a);
    }
  std::vector<uint32_t> behind = drawing::patternPixels(640, 480);
  // Flips the eight bits of the middle colour byte, so that the ground differs from the plain
  // pattern and a missing or doubled blend can be seen.
  for (uint32_t& w : behind) w ^= 0x00FF00u;
  Picture under;
  ASSERT_TRUE(under.make(behind, 640, 480));
  struct Member {
    const char* name;
    std::function<void(Picture&)> draw;
  } members[] = {
      // clang-format off
      {"blitAlphaRect", [](Picture& p) { p.blitAlphaRect(0, 0, 256, 256, 13, 7, false, false); }},
      {"blitAlphaRect, a part, mirrored",
       [](Picture& p) { p.blitAlphaRect(5, 3, 250, 230, 300, 100, true, false); }},
      {"blitAlphaRect, turned half a circle",
       [](Picture& p) { p.blitAlphaRect(0, 0, 256, 256, 100, 200, true, true); }},
      {"blitAlphaRect, half off the window",
       [](Picture& p) { p.blitAlphaRect(0, 0, 256, 256, 500, 300, false, true); }},
      {"blitAlphaRectFx at 0.6",
       [](Picture& p) { p.blitAlphaRectFx(0, 0, 256, 256, 40, 30, 0, 1, 0.6f, false, false, 0, 0); }},
      {"blitAlphaRectF", [](Picture& p) { p.blitAlphaRectF(0, 0, 256, 256, 41, 29, false, false); }},
      // clang-format on
      {"additive",
       [](Picture& p) {
         p.setAlphaMode(false);
         p.blitAlphaRect(0, 0, 256, 256, 13, 7, false, false);
         // Puts normal blending back, since the members after this one draw with the same picture.
         p.setAlphaMode(true);
       }},
      // Unblended, the transparent texels' colours are drawn: nothing may be left out.
      {"blitRect", [](Picture& p) { p.blitRect(0, 0, 256, 256, 13, 7, false, false); }},
  };
  for (bool linear : {false, true}) {
    Picture pic;
    ASSERT_TRUE(pic.make(px, 256, 256));
    pic.setTextureQuality(linear);
    for (const Member& m : members) {
      SCOPED_TRACE(testing::Message() << m.name << (linear ? ", linear" : ", nearest"));
      // Reference drawing draws the picture whole and serves as the yardstick. The switch is
      // static and so applies to every picture, which is why it is turned off again before the
      // frame is returned.
      auto frameOf = [&](bool reference) {
        KGraphicGL::setReferenceDrawing(reference);
        clear(background);
        under.blitRect(0, 0, 640, 480, 0, 0, false, false);
        m.draw(pic);
        KGraphicGL::setReferenceDrawing(false);
        return Frame();
      };
      const Frame whole = frameOf(true), parts = frameOf(false);
      EXPECT_EQ(differingPixels(parts, whole), 0);
    }
  }
  // Drawn unblended, an empty part shows its colour.
  clear(background);
  Picture pic;
  ASSERT_TRUE(pic.make(px, 256, 256));
  pic.blitRect(0, 0, 256, 256, 13, 7, false, false);
  // Texel (100, 20) is 80 away from the diagonal, on neither line, and 700 + 260 = 960 is no
  // multiple of 397, so its alpha is 0. Leaving out its tile here would show the background.
  EXPECT_EQ(Frame().at(13 + 100, 7 + 20), patternColour(100, 20));
}
