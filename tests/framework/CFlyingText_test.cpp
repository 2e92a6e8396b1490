/*
 * Follows a line of text across the screen until it leaves its tree, and checks where text lands
 * in a recorded font atlas. The first test needs no font and takes its positions from LineX. The
 * others draw the expected text with direct(), which takes its blits back out of the log, then run
 * the real drawing and match the two lists. Screen width and the window handler's members are
 * shared, so the tests reset them at the end.
 */
#include "framework/CFlyingText.h"

#include <gtest/gtest.h>

#include <memory>

#include "FakeWindow.h"
#include "RecordingGraphic.h"
#include "engine/KMiscTools.h"
#include "engine/KTrueText.h"
#include "framework/CWindowHandler.h"
#include "framework/Screen.h"

using testsupport::RecordingGraphic;
using testsupport::RecordingGraphics;

namespace {

TEST(FlyingText, FliesInStaysFliesOutAndRemovesItself) {
  CGameObject root;
  root.SetRoot();
  auto* text = new CFlyingText("G O A L !", nullptr);
  root.AddObjectAtBack(text);
  std::vector<int> xs;  // a 200-pixel line on a 640-pixel screen, after each tick
  int ticks = 0;
  while (root.m_children.size() == 1 && ticks < 1000) {
    // Computed before the tick, one step of 0.05 ahead, because the last tick deletes text and its
    // fields can't be read after that.
    xs.push_back(CFlyingText::LineX(text->m_progress + 0.05f, text->m_hold, 200, 640));
    root.UpdateSubTree();
    ++ticks;
  }
  // 260 steps of 0.05 make progress 13: one unit to fly in, ten to stay and two to fly out.
  EXPECT_EQ(ticks, 260);
  EXPECT_EQ(root.GetGameObject("flying text"), nullptr);
  // The way in is 640 - 220 = 420 pixels long, and 0.05 of it is 21.
  EXPECT_EQ(xs[0], 619);
  EXPECT_GT(xs[18], 220);
  for (int t = 20; t < 220; ++t) EXPECT_EQ(xs[t - 1], 220) << t;  // until progress 11
  EXPECT_NEAR(xs[239], 0, 1);                                     // progress 12
  EXPECT_NEAR(xs[258], -209, 1);
}

struct FontDraws : ::testing::Test {
  FontDraws() {
    font = std::make_unique<KTrueText>(KMiscTools::makeFilePath("data\\gfx\\helv95.ttf"));
    font->setHeightPix(20);
    font->setColor(1, 1, 1, 1);
  }
  ~FontDraws() override { font.reset(); }
  std::vector<RecordingGraphic::Blit>& blits() { return static_cast<RecordingGraphic*>(font->getAtlas())->blits; }
  // What drawing the text straight at (x, y) gives.
  std::vector<RecordingGraphic::Blit> direct(const char* text, int x, int y) {
    size_t from = blits().size();
    font->drawStringFromLeft(text, x, y, 0);
    std::vector<RecordingGraphic::Blit> out(blits().begin() + long(from), blits().end());
    // Cuts the log back to its old length, so the reference drawing doesn't count among the blits
    // under test.
    blits().resize(from);
    return out;
  }
  static void expectSamePlaces(const std::vector<RecordingGraphic::Blit>& got,
                               const std::vector<RecordingGraphic::Blit>& want) {
    ASSERT_EQ(got.size(), want.size());
    ASSERT_FALSE(want.empty());
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(got[i].dx, want[i].dx) << i;
      EXPECT_EQ(got[i].dy, want[i].dy) << i;
    }
  }
  RecordingGraphics pictures;
  std::unique_ptr<KTrueText> font;
};

TEST_F(FontDraws, TheLineIsCentredByTheFontsWidthAndShadowedInBlack) {
  ASSERT_NE(font->getAtlas(), nullptr) << "the game's font is missing from the build";
  int screenWidth = SCREEN_WIDTH;
  SCREEN_WIDTH = 800;
  CFlyingText text("HALF TIME", font.get());
  text.m_y = 100;
  text.m_shadow = true;
  // 30 ticks bring progress to about 1.5, which is inside the stay, so the line rests at its
  // centre.
  for (int i = 0; i < 30; ++i) text.Update();
  int width = font->getStringWidth("HALF TIME", 0);
  int x = (800 - width) / 2;
  auto shadow = direct("HALF TIME", x + 5, 105);
  auto line = direct("HALF TIME", x, 100);
  blits().clear();
  text.Draw();
  std::vector<RecordingGraphic::Blit> got = blits();
  ASSERT_EQ(got.size(), shadow.size() * 2);
  expectSamePlaces({got.begin(), got.begin() + long(shadow.size())}, shadow);
  expectSamePlaces({got.begin() + long(shadow.size()), got.end()}, line);
  EXPECT_EQ(got.front().tint[0], 0);
  EXPECT_EQ(got.back().tint[0], 1);
  SCREEN_WIDTH = screenWidth;
}

TEST_F(FontDraws, TheLoopDrawsTheDebuggingLinesUnderEachOther) {
  ASSERT_NE(font->getAtlas(), nullptr) << "the game's font is missing from the build";
  testsupport::FakeClock clock;
  testsupport::FakeWindow window(&clock, 10);
  CWindowHandler handler;
  CWindowHandler::InitDebugger(font.get(), 20);
  // The lines go in after the handler is built, since its constructor sets the line count to 0.
  for (int i = 1; i <= 25; ++i) CWindowHandler::DebugShowString(("line " + std::to_string(i)).c_str());
  std::vector<RecordingGraphic::Blit> want;
  for (int i = 0; i < 20; ++i) {
    auto l = direct(("line " + std::to_string(i + 6)).c_str(), 20, 10 + 12 * i);
    want.insert(want.end(), l.begin(), l.end());
  }
  EXPECT_EQ(want.back().dy, direct("line 25", 20, 238).back().dy);
  blits().clear();
  window.quitAfterFlips = 1;
  CWindowHandler::Initialize(&window);
  CWindowHandler::m_quit = false;
  CWindowHandler::RunLoop(new CGameObject);
  expectSamePlaces(blits(), want);
  // The handler's static members outlive this test, while the font and the window don't.
  CWindowHandler::InitDebugger(nullptr, 0);
  CWindowHandler::m_screen = nullptr;
}

}  // namespace
