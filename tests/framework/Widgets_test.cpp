// The picture and text widgets, drawn into recording pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RecordingGraphic.h"
#include "engine/KMiscTools.h"
#include "engine/KTrueText.h"
#include "framework/CAnimation.h"
#include "framework/CBBFont.h"
#include "framework/CBBShared.h"
#include "framework/CBlitbuf.h"
#include "framework/CBouncingBB.h"
#include "framework/CFadeText.h"
#include "framework/CPointer.h"
#include "framework/CWindowHandler.h"
#include "framework/Screen.h"
#include "platform/Input.h"

using testsupport::RecordingGraphic;
using testsupport::RecordingGraphics;

namespace {

// The cast is unchecked: it holds because the fixture's RecordingGraphics supplies the pictures.
RecordingGraphic* recorded(const CBlitbuf& b) { return static_cast<RecordingGraphic*>(b.m_graphic); }

// Points the global picture store at a fresh one for each test and fixes the screen at 640x480,
// which the text placement depends on. The destructor clears the global before the members go, so
// it does not outlive the store.
struct Widgets : ::testing::Test {
  Widgets() {
    CWindowHandler::m_bbshared = &store;
    SCREEN_WIDTH = 640;
    SCREEN_HEIGHT = 480;
  }
  ~Widgets() override { CWindowHandler::m_bbshared = nullptr; }
  // A picture of the given size under the name.
  CBlitbuf& picture(const std::string& name, int w, int h) {
    // The size has to be registered before the load, since the picture takes it from this table
    // when it is made.
    pictures.sizeOf[name] = {w, h};
    return *store.LoadFile(name);
  }
  // Declared before the store, so it is constructed first and destroyed after it.
  RecordingGraphics pictures;
  CBBShared store;
};

TEST_F(Widgets, AnimationShowsEachFrameInTurnAndEndsAfterTheLast) {
  for (int k = 0; k < 10; ++k) pictures.sizeOf["anim" + std::to_string(k) + ".png"] = {8, 8};
  CAnimation a;
  a.Load("anim{xx}.png", 5, 6, 0.5f, 10, 99);
  ASSERT_EQ(a.m_framecount, 10);
  EXPECT_EQ(store.m_blitbufs.count("anim7.png"), 1u);
  // At half a frame per tick, ten frames last twenty ticks: tick 19 gives 9.5 and shows frame 9,
  // and tick 20 reaches 10, where Update reports the end.
  for (int tick = 1; tick <= 20; ++tick) {
    EXPECT_EQ(a.Update(), tick < 20) << "tick " << tick;
    if (tick == 20) break;
    a.Draw();
    const int shown = tick / 2;  // tick x 0.5, the fraction dropped
    RecordingGraphic* g = recorded(*a.m_frames[size_t(shown)]);
    ASSERT_FALSE(g->blits.empty()) << "tick " << tick;
    EXPECT_EQ(g->blits.back().dx, 5);
    EXPECT_EQ(g->blits.back().dy, 6);
    // Each frame is shown for two ticks, so an old blit left here could pass for the second tick's
    // draw.
    g->blits.clear();
  }
  a.Draw();  // past the last frame: nothing, no read past the frames

  // Missing files still give (empty) frames; a pattern without the number gives none.
  CAnimation missing;
  missing.Load("none{xx}.png", 0, 0, 1, 3, 0);
  EXPECT_EQ(missing.m_framecount, 3);
  CAnimation plain;
  plain.Load("anim.png", 0, 0, 1, 3, 0);
  EXPECT_EQ(plain.m_framecount, 0);
  EXPECT_FALSE(plain.Update());
  plain.Draw();
}

// A 260 pixel sheet cut every 10 pixels gives the 26 letters. A space draws nothing but still
// moves on by one glyph, so in "AB C" the C, cut from x 20, lands at 100 + 3 x 10 = 130.
TEST_F(Widgets, BitmapFontDrawsLettersAndAdvancesOverSpaces) {
  CBlitbuf& sheet = picture("font.png", 260, 20);
  CBBFont font;
  font.DrawString("AB", 0, 0);  // no glyphs yet: nothing, and no read of glyph 0
  font.SetData(&sheet, 10);
  ASSERT_EQ(font.m_glyphs.size(), 26u);
  font.DrawString("AB C", 100, 50);
  font.DrawString("1?a[", 0, 0);  // below 'A' and past 'Z': skipped
  // A reference, not a copy: it follows the clear below and then shows the dancing letters.
  const auto& blits = recorded(sheet)->blits;
  ASSERT_EQ(blits.size(), 3u);
  const int expect[3][2] = {{0, 100}, {10, 110}, {20, 130}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(blits[size_t(i)].x1, expect[i][0]);
    EXPECT_EQ(blits[size_t(i)].x2, expect[i][0] + 10);
    EXPECT_EQ(blits[size_t(i)].y2, 20);
    EXPECT_EQ(blits[size_t(i)].dx, expect[i][1]);
    EXPECT_EQ(blits[size_t(i)].dy, 50);
  }

  recorded(sheet)->blits.clear();
  font.DrawStringDancing("AA", 0, 100);
  ASSERT_EQ(blits.size(), 2u);
  EXPECT_EQ(blits[0].dy, 100);  // sin(0) x 20 x 0.2
  EXPECT_EQ(blits[1].dy, 101);  // 100 + sin(0.4) x 4 = 101.56
  EXPECT_FLOAT_EQ(font.m_phase, 0.1f);
  // The phase moves by 0.1 per call, not per letter, and wraps at 6.28: 6.25 + 0.1 - 6.28 = 0.07.
  font.m_phase = 6.25f;
  font.DrawStringDancing("A", 0, 0);
  EXPECT_NEAR(font.m_phase, 0.07f, 1e-5f);

  font.Scale(2);
  EXPECT_EQ(font.m_glyphs[25].m_zoom, 2);

  // 255 pixels do not divide into 10 pixel glyphs, and SetData stops the program instead of
  // cutting a partial letter.
  CBlitbuf& odd = picture("odd.png", 255, 20);
  CBBFont bad;
  EXPECT_EXIT(bad.SetData(&odd, 10), ::testing::ExitedWithCode(EXIT_FAILURE), "internal check failed");
}

// The picture starts one picture height above the top edge, at -16, and must not pass the floor at
// 200 on any tick. A negative speed means it is moving up, which is how a bounce is recognised.
// The tick limit keeps a picture that does not settle from hanging the test.
TEST_F(Widgets, BouncingPictureFallsBouncesAndComesToRest) {
  CBlitbuf& ball = picture("ball.png", 16, 16);
  CBouncingBB b;
  b.SetData(&ball, 30, 200, 0.1f, 0.5f);
  EXPECT_EQ(b.m_y, -16);
  int ticks = 0;
  bool bounced = false;
  while (!b.m_resting && ticks < 10000) {
    EXPECT_TRUE(b.Update());
    bounced = bounced || b.m_vy < 0;
    EXPECT_LE(b.m_y, 200);
    ++ticks;
  }
  EXPECT_TRUE(bounced);
  EXPECT_TRUE(b.m_resting);
  EXPECT_NEAR(b.m_y, 200, 0.1f);
  b.Draw();
  EXPECT_EQ(recorded(ball)->blits.back().dx, 30);
  EXPECT_EQ(recorded(ball)->blits.back().dy, int(b.m_y));

  // Drawing before SetData has to be harmless, with no picture to read.
  CBouncingBB none;
  none.Draw();
}

// With second argument 0 the text lives 500 ticks: alpha rises over the first 200, stays at 1
// until 300 and falls over the last 200, so tick 400 gives (500 - 400) / 200 = 0.5.
TEST_F(Widgets, FadeTextFadesInShowsAndFadesOut) {
  KMiscTools::initMiscTools();
  auto* font = new KTrueText(KMiscTools::makeFilePath("data\\gfx\\menu\\FRAHV.TTF"));
  font->setHeightPix(20);
  CFadeText text("Hello", 0, font);
  EXPECT_EQ(text.m_name, "fadetext");
  EXPECT_EQ(text.m_y, (480 - font->getHeightPix()) / 4);
  const struct {
    int tick;
    float alpha;
  } cases[] = {{100, 0.5f}, {200, 1}, {250, 1}, {300, 1}, {400, 0.5f}};
  // Carried across the cases and into the last loop, so the ticks add up over one life of the
  // text.
  int tick = 0;
  for (const auto& c : cases) {
    while (tick < c.tick) {
      EXPECT_TRUE(text.Update());
      ++tick;
    }
    EXPECT_FLOAT_EQ(text.Alpha(), c.alpha) << "tick " << tick;
  }
  text.Draw();
  ASSERT_FALSE(pictures.made.empty());
  // The newest picture is the font's letter atlas, made by the draw just above; a picture made in
  // between would be taken for it.
  RecordingGraphic* atlas = pictures.made.back();
  ASSERT_EQ(atlas->blits.size(), 5u);     // one per letter
  EXPECT_FLOAT_EQ(atlas->tint[3], 0.5f);  // white at the fade's alpha
  EXPECT_FLOAT_EQ(atlas->tint[0], 1);
  while (tick < 499) {
    EXPECT_TRUE(text.Update());
    ++tick;
  }
  EXPECT_FALSE(text.Update());  // its 500th tick

  KTrueText* none = nullptr;
  // Second argument 1 starts the text at tick 150, already at 150 / 200 = 0.75, while -1 moves the
  // end to tick 900. Drawing with a null font must do nothing.
  CFadeText late("x", 1, none);
  EXPECT_EQ(late.m_tick, 150);
  EXPECT_FLOAT_EQ(late.Alpha(), 0.75f);
  late.Draw();
  CFadeText slow("x", -1, new KTrueText(nullptr));
  EXPECT_EQ(slow.m_endtick, 900);
}

TEST_F(Widgets, PointerFollowsTheMouseAroundItsHotSpot) {
  CBlitbuf& arrow = picture("arrow.png", 32, 32);
  // Replaces the real mouse with one fixed at (200, 150), so the result does not depend on the
  // display.
  plat::setMouseStateOverride([] {
    plat::MouseState m;
    m.x = 200;
    m.y = 150;
    return m;
  });
  CPointer p;
  EXPECT_EQ(p.m_name, "mousepointer");
  p.m_blitbuf = &arrow;
  EXPECT_TRUE(p.Update());
  p.Draw();
  // Centring moves the picture by half its size: 200 - 16 = 184 and 150 - 16 = 134. Turning it off
  // must bring the offset back to zero.
  p.SetCentered(true);
  p.Draw();
  p.SetCentered(false);
  p.Draw();
  p.m_hidden = true;
  p.Draw();
  // Removed before the checks, so a failed assertion that leaves the test early cannot pass the
  // fixed mouse on to later tests.
  plat::setMouseStateOverride(nullptr);
  const auto& blits = recorded(arrow)->blits;
  // Four draws but three blits, as the hidden pointer draws nothing.
  ASSERT_EQ(blits.size(), 3u);
  EXPECT_EQ(std::make_pair(blits[0].dx, blits[0].dy), std::make_pair(200, 150));
  EXPECT_EQ(std::make_pair(blits[1].dx, blits[1].dy), std::make_pair(184, 134));  // centred
  EXPECT_EQ(std::make_pair(blits[2].dx, blits[2].dy), std::make_pair(200, 150));
}

}  // namespace
