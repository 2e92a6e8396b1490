#include "frontend/FrontEnd.h"

#include <gtest/gtest.h>

#include <memory>

#include "FrontEndTestKit.h"
#include "engine/KTrueText.h"
#include "frontend/Credits.h"

namespace {

using fetest::FrameTest;
using fetest::RecordingGraphic;

TEST(PointInRect, EdgesCount) {
  struct Case {
    float x, y;
    bool inside;
  } cases[] = {
      {10, 20, true},     {40, 60, true},      {10, 60, true},      {40, 20, true},      {25, 20, true}, {10, 40, true},
      {9.99f, 30, false}, {40.01f, 30, false}, {25, 19.99f, false}, {25, 60.01f, false}, {25, 40, true},
  };
  for (const Case& c : cases) EXPECT_EQ(pointInRect(c.x, c.y, 10, 20, 40, 60), c.inside) << c.x << ", " << c.y;
}

TEST(BlackNWhiteProc, GreyTintedBlue) {
  struct Case {
    int32_t r, g, b, er, eg, eb;
  } cases[] = {
      {255, 255, 255, 225, 225, 255},
      {0, 0, 0, 0, 0, 0},
      {30, 60, 91, 52, 52, 60},  // (181 / 3) = 60, 60 * 225 / 255 = 52
      {255, 0, 0, 75, 75, 85},
  };
  for (const Case& c : cases) {
    int32_t r = c.r, g = c.g, b = c.b;
    blackNWhiteProc(123, 456, &r, &g, &b);
    EXPECT_EQ(r, c.er);
    EXPECT_EQ(g, c.eg);
    EXPECT_EQ(b, c.eb);
  }
}

// At 800x600 the menus are shown 1.25 times enlarged: a mouse position is a menu point divided
// by 1.25, and the arrow's tip stands at the mouse, so a click hits what it is seen on.
TEST_F(FrameTest, MouseIsConvertedToMenuPointsAndThePointerDrawnAtIt) {
  RecordingGraphic sheet(pictures.get());
  struct Case {
    bool is640;
    int mx, my;
    float menuX, menuY;        // the mouse in menu coordinates
    float pointerX, pointerY;  // the point the main menu and the options test
    int dx, dy;                // where the pointer picture is drawn, window pixels
  } cases[] = {
      {false, 406, 304, 324.8f, 243.2f, 320.0f, 240.0f, 400, 300},
      {true, 406, 304, 406, 304, 400, 300, 400, 300},
      {false, 800, 600, 640, 480, 635.2f, 476.8f, 794, 596},
      {false, 0, 0, 0, 0, -4.8f, -3.2f, -6, -4},
      // The main menu's "1 Player arcade" bar at rest, clicked where it is seen.
      {false, 657, 361, 525.6f, 288.8f, 520.8f, 285.6f, 651, 357},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.is640 ? "640x480 " : "800x600 ") << c.mx << ", " << c.my);
    gResolution640 = c.is640;
    input.x = c.mx;
    input.y = c.my;
    EXPECT_FLOAT_EQ(menuMouse().x, c.menuX);
    EXPECT_FLOAT_EQ(menuMouse().y, c.menuY);
    EXPECT_FLOAT_EQ(menuPointer().x, c.pointerX);
    EXPECT_FLOAT_EQ(menuPointer().y, c.pointerY);
    sheet.drawn.clear();
    window.views.clear();
    displayMouse(&sheet);
    auto b = sheet.of(layout::kPointer);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].dx, c.dx);
    EXPECT_EQ(b[0].dy, c.dy);
    // Drawn in the window's default view, whatever view the screen used.
    ASSERT_GE(b[0].view, 0);
    EXPECT_EQ(window.views[size_t(b[0].view)].zoom, 1.0f);
    EXPECT_EQ(window.views[size_t(b[0].view)].tx, 0.0f);
  }
}

TEST_F(FrameTest, LogoArrivesInFrame16AndLightReachesOneInFrame41) {
  RecordingGraphic sheet(pictures.get());
  logoXposition = 640;
  light = 0.5f;
  for (int frame = 1; frame <= 45; ++frame) {
    sheet.drawn.clear();
    displayLogo(&sheet);
    auto top = sheet.of(layout::kLogoTop);
    ASSERT_EQ(top.size(), 1u);
    if (frame < 16) {
      EXPECT_EQ(top[0].dx, 640 - 40 * frame);
      EXPECT_EQ(light, 0.5f);
    } else {
      EXPECT_EQ(top[0].dx, 0);
    }
    EXPECT_EQ(light >= 1.0f, frame >= 41) << frame;
  }
  EXPECT_EQ(light, 1.0f);
}

// Credits: the ticker's state and the glyphs it draws with the real menu font.
class CreditsTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    font = std::make_unique<KTrueText>(KMiscTools::makeFilePath("data\\gfx\\menu\\FRAHV.TTF"));
    font->setHeightPix(12);
  }
  void TearDown() override {
    font.reset();
    FrameTest::TearDown();
  }
  void frame(bool is640) {
    if (is640) animateCredits(font.get());
    else animateCredits800(font.get());
  }
  // Runs frames up to and including the next one in which the list rises.
  void toNextStep(bool is640) {
    for (int i = 0; i < 6; ++i) {
      const float before = theCredits[kCreditLines - 1].y;
      frame(is640);
      if (theCredits[kCreditLines - 1].y != before) return;
    }
    FAIL() << "the list did not rise within six frames";
  }
  std::unique_ptr<KTrueText> font;
};

TEST_F(CreditsTest, NothingIsDrawnInTheFirstFrames) {
  initTheCredits();
  EXPECT_EQ(theCredits[0].y, 440.0f);
  EXPECT_EQ(theCredits[kCreditLines - 1].y, 1010.0f);
  fetest::clearBlits();
  for (int i = 0; i < 60; ++i) frame(true);
  EXPECT_EQ(fetest::glyphBlits(), 0u);
  for (const TCreditLine& c : theCredits) EXPECT_EQ(c.alpha, 0.0f);

  initTheCredits800();
  EXPECT_EQ(theCredits[0].y, 550.0f);
  EXPECT_EQ(theCredits[kCreditLines - 1].y, 1120.0f);
}

TEST_F(CreditsTest, FadeBandEdgesAndTheEndLine) {
  initTheCredits();
  toNextStep(true);       // the next five frames do not rise
  theCredits[0].y = 408;  // exactly at the limit: neither fades
  theCredits[0].alpha = 0.5f;
  theCredits[1].y = 409;  // inside the band: fades in
  theCredits[1].alpha = 0.5f;
  theCredits[2].y = 407.5f;  // above it: fades out
  theCredits[2].alpha = 0.5f;
  theCredits[3].y = 430;  // at the band's lower edge: neither
  theCredits[3].alpha = 0.25f;
  // "end" is never drawn, whatever its alpha says.
  theCredits[kCreditLines - 1].y = 300.5f;
  theCredits[kCreditLines - 1].alpha = 1;
  fetest::clearBlits();
  frame(true);
  EXPECT_EQ(theCredits[0].alpha, 0.5f);
  EXPECT_EQ(theCredits[1].alpha, 0.51f);
  EXPECT_EQ(theCredits[2].alpha, 0.49f);
  EXPECT_EQ(theCredits[3].alpha, 0.25f);
  // The four lines near y 408 are drawn; nothing at the height of "end".
  size_t drawn = 0;
  for (RecordingGraphic* g : RecordingGraphic::live())
    if (g->atlas)
      for (const fetest::Blit& b : g->drawn) {
        ++drawn;
        EXPECT_GE(b.dy, 400);
      }
  EXPECT_GT(drawn, 0u);
}

TEST_F(CreditsTest, ListRestartsAfterItsLastStep) {
  for (bool is640 : {true, false}) {
    SCOPED_TRACE(is640 ? "640x480" : "800x600");
    const float start = is640 ? 440.0f : 550.0f;
    if (is640) initTheCredits();
    else initTheCredits800();
    int steps = 0;
    while (steps < 1000) {
      toNextStep(is640);
      ++steps;
      if (theCredits[0].y == start) break;
    }
    EXPECT_EQ(steps, is640 ? 711 : 746);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(theCredits[i].y, start + 15 * i);
    for (const TCreditLine& c : theCredits) EXPECT_EQ(c.alpha, 0.0f);
  }
}

TEST_F(CreditsTest, NullFontDoesNothing) {
  initTheCredits();
  for (int i = 0; i < 12; ++i) {
    animateCredits(nullptr);
    animateCredits800(nullptr);
  }
  EXPECT_EQ(theCredits[0].y, 440.0f);
  EXPECT_EQ(theCredits[kCreditLines - 1].y, 1010.0f);
}

}  // namespace
