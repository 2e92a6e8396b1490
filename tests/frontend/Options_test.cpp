#include "frontend/Options.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "FrontEndTestKit.h"
#include "engine/KSound.h"

namespace {

using fetest::Blit;
using fetest::RecordingGraphic;

using layout::kRowPanel;
using layout::kVolumePanel;

// Menu y of the middle of each row, and of "Back".
constexpr float kWindowModeY = 260, kScreenSizeY = 300, kHalfLengthY = 340, kDifficultyY = 380, kKeysY = 420;
constexpr float kRowX = 326;

class OptionsTest : public fetest::ScreenTest {
 protected:
  void TearDown() override {
    leave();
    ScreenTest::TearDown();
  }
  void enter() {
    screen.setUp(sheet, nullptr);
    open = true;
  }
  void leave() {
    if (open) screen.tearDown();
    open = false;
  }
  bool frame() {
    for (RecordingGraphic* g : RecordingGraphic::live()) g->drawn.clear();
    return screen.frame();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Opens the screen and lets the panel come in.
  void enterSettled() {
    enter();
    frames(30);
  }
  // The mouse where the pointer's hit point (its picture's corner) shows menu point (x, y).
  void pointAt(float x, float y) {
    const float scale = gResolution640 ? 1.0f : 1.25f;
    input.x = int(x * scale) + 6;
    input.y = int(y * scale) + 4;
  }
  void click() {
    input.button = true;
    frame();
    input.button = false;
    frame();
  }
  std::vector<Blit> squares() const {
    std::vector<Blit> out;
    for (const Blit& b : sheet->drawn)
      if (b.x1 == layout::kSquaresX && b.y1 == layout::kSquaresY1) out.push_back(b);
    return out;
  }

  OptionsScreen screen;
  bool open = false;
};

TEST_F(OptionsTest, RowPressesCycleTheirOptions) {
  struct Case {
    const char* what;
    float y;
    std::function<void()> start;
    int32_t* field;
    std::vector<int> after;  // the value after each press
  };
  const Case cases[] = {
      {"half length", kHalfLengthY, [] { prefs.halfMinutes = 3; }, &prefs.halfMinutes, {5, 7, 1, 3}},
      {"half length 2 from the file",
       kHalfLengthY,
       [this] {
         const uint8_t bytes[16] = {0, 0, 0x70, 0x41, 1, 1, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0};
         home->write("options.raw", std::vector<uint8_t>(bytes, bytes + 16));
         loadOptions();
       },
       &prefs.halfMinutes,
       {4, 6, 1}},
      {"difficulty", kDifficultyY, [] { prefs.difficulty = 0; }, &prefs.difficulty, {1, 2, 0}},
  };
  for (bool is640 : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << (is640 ? " 640x480" : " 800x600"));
      c.start();
      gResolution640 = is640;
      enterSettled();
      menuSelectPlays = 0;
      pointAt(kRowX, c.y);
      for (int v : c.after) {
        click();
        EXPECT_EQ(*c.field, v);
      }
      EXPECT_EQ(menuSelectPlays, int(c.after.size()));
      leave();
    }
  }
}

TEST_F(OptionsTest, ScreenSizeChangesTheRecordOnlyAndWindowModeTheLiveWindow) {
  prefs.res640 = 0;
  prefs.windowed = 0;
  gResolution640 = false;
  enterSettled();
  pointAt(kRowX, kScreenSizeY);
  click();
  EXPECT_EQ(prefs.res640, 1);
  EXPECT_FALSE(gResolution640);
  EXPECT_TRUE(window.fullScreenToggles.empty());
  click();
  EXPECT_EQ(prefs.res640, 0);

  pointAt(kRowX, kWindowModeY);
  click();
  EXPECT_EQ(prefs.windowed, 1);
  click();
  EXPECT_EQ(prefs.windowed, 0);
  EXPECT_EQ(window.fullScreenToggles, (std::vector<bool>{false, true}));
  EXPECT_FALSE(gResolution640);
}

TEST_F(OptionsTest, AHeldButtonTogglesARowOnceAndOneHeldFromBeforeNothing) {
  prefs.difficulty = 0;
  enterSettled();
  pointAt(kRowX, kDifficultyY);
  input.button = true;
  frames(20);
  EXPECT_EQ(prefs.difficulty, 1);
  input.button = false;
  frame();
  leave();

  // Held over the row from the menu's press on "Options".
  input.button = true;
  enter();
  frames(40);
  EXPECT_EQ(prefs.difficulty, 1);
  input.button = false;
  frame();
  click();
  EXPECT_EQ(prefs.difficulty, 2);
}

TEST_F(OptionsTest, KeysRowOpensTheKeyScreenOnRelease) {
  gResolution640 = false;
  enterSettled();
  pointAt(kRowX, kKeysY);
  input.button = true;
  frames(10);
  EXPECT_EQ(window.callbacksInstalled, 0);
  // The key screen runs in the frame of the release; Esc ends it.
  int keyFrames = 0;
  window.onFlip = [&] {
    if (++keyFrames == 3) input.keys.insert(K_VK_ESCAPE);
  };
  input.button = false;
  const int before = window.flips;
  frame();
  window.onFlip = nullptr;
  input.keys.clear();
  EXPECT_EQ(window.callbacksInstalled, 1);
  EXPECT_EQ(window.nuvCallBack, nullptr);
  // Four key-screen frames; the frame they interrupted is not presented, since they have drawn
  // over what it held.
  EXPECT_EQ(window.flips - before, 4);
  // The screen goes on with whole frames in the menu's view.
  EXPECT_TRUE(frame());
  EXPECT_EQ(window.flips - before, 5);
  const auto rows = sheet->of(kRowPanel);
  ASSERT_EQ(rows.size(), 5u);
  for (const Blit& b : rows) EXPECT_EQ(window.views[size_t(b.view)].zoom, 1.25f);
}

TEST_F(OptionsTest, PanelComesInIn20FramesAndTheGreyRisesTo075) {
  gResolution640 = false;
  prefs.volume = 100;  // no options file
  enter();
  RecordingGraphic* grey = nullptr;
  for (RecordingGraphic* g : RecordingGraphic::live())
    if (g->grabbed) grey = g;
  ASSERT_NE(grey, nullptr);
  EXPECT_EQ(grey->grabFilter, &blackNWhiteProc);
  std::vector<float> blends;
  for (int f = 1; f <= 30; ++f) {
    frame();
    const auto rows = sheet->of(kRowPanel);
    ASSERT_EQ(rows.size(), 5u);
    for (const Blit& b : rows) EXPECT_EQ(b.dx == 200, f >= 20) << "frame " << f << " y " << b.dy;
    ASSERT_EQ(grey->drawn.size(), 1u);
    blends.push_back(grey->drawn[0].blend);
    EXPECT_EQ(window.views[size_t(rows[0].view)].zoom, 1.25f);
  }
  // The grey copy shows the blend of the frame before: 0.75 from the 27th frame on.
  EXPECT_LT(blends[25], 0.75f);
  EXPECT_EQ(blends[26], 0.75f);
  EXPECT_EQ(blends[29], 0.75f);
  // The volume of a first start is kept as level 15 and shown as fifteen squares.
  EXPECT_EQ(prefs.volume, 15.0f);
  ASSERT_EQ(squares().size(), 1u);
  EXPECT_EQ(squares()[0].x2, 284.0f);
  EXPECT_EQ(sheet->of(kVolumePanel)[0].dx, 200);
}

TEST_F(OptionsTest, SquaresSetTheLevelAndTheEngineVolumes) {
  const int music = KSound::_masterMUSICvolume, effects = KSound::_masterSFXvolume;
  for (bool is640 : {true, false}) {
    SCOPED_TRACE(is640 ? "640x480" : "800x600");
    gResolution640 = is640;
    prefs.volume = 8;
    KSound::setGlobalVolumes(50, 50);
    enterSettled();
    // Left of the squares' hit area: nothing.
    pointAt(224, 220);
    click();
    EXPECT_EQ(prefs.volume, 8.0f);
    EXPECT_EQ(KSound::_masterMUSICvolume, 50);
    // The first square: level 1, silence; shown from the next frame.
    pointAt(232, 220);
    input.button = true;
    frame();
    EXPECT_EQ(prefs.volume, 1.0f);
    EXPECT_EQ(squares()[0].x2, 193.0f);  // still level 8 in the frame of the press
    EXPECT_EQ(KSound::_masterMUSICvolume, 0);
    EXPECT_EQ(KSound::_masterSFXvolume, 0);
    frame();
    EXPECT_EQ(squares()[0].x2, 102.0f);
    // Dragged to the seventh square, then the fifteenth.
    pointAt(310, 220);
    frame();
    EXPECT_EQ(prefs.volume, 7.0f);
    EXPECT_EQ(KSound::_masterSFXvolume, 46);
    pointAt(415, 230);
    frame();
    EXPECT_EQ(prefs.volume, 15.0f);
    EXPECT_EQ(KSound::_masterMUSICvolume, 100);
    EXPECT_EQ(KSound::_masterSFXvolume, 100);
    input.button = false;
    frame();
    leave();
  }
  KSound::setGlobalVolumes(music, effects);
}

TEST_F(OptionsTest, BadVolumesAreBroughtIntoTheLevels) {
  const float cases[][2] = {{std::numeric_limits<float>::quiet_NaN(), 15},
                            {std::numeric_limits<float>::infinity(), 15},
                            {-3, 0},
                            {7.5f, 7.5f}};
  for (const auto& c : cases) {
    prefs.volume = c[0];
    enter();
    frame();
    EXPECT_EQ(prefs.volume, c[1]) << c[0];
    ASSERT_EQ(squares().size(), 1u);
    EXPECT_EQ(squares()[0].x2, float(squarestable[int(c[1])]));
    leave();
  }
}

TEST_F(OptionsTest, BackTakes38FramesAndNoLongerReactsOncePressed) {
  for (bool is640 : {true, false}) {
    SCOPED_TRACE(is640 ? "640x480" : "800x600");
    gResolution640 = is640;
    prefs.difficulty = 0;
    enterSettled();
    menuSelectPlays = 0;
    pointAt(560, 446);
    frames(15);
    EXPECT_EQ(sheet->of(layout::kMenuBar).back().dx, 450);
    EXPECT_EQ(menuSelectPlays, 1);
    const int before = window.flips;
    input.button = true;
    EXPECT_TRUE(frame());
    input.button = false;
    int calls = 1;
    // Away and back: "Back" stays where it rests and makes no sound.
    pointAt(100, 100);
    frame();
    ++calls;
    pointAt(560, 446);
    // The rows still react while the screen fades out.
    std::vector<int> edges;
    while (frame()) {
      ++calls;
      edges.push_back(sheet->of(layout::kMenuBar).back().dx);
      if (calls == 12) {
        pointAt(kRowX, kDifficultyY);
        click();
        ++calls;
        pointAt(560, 446);
      }
      ASSERT_LT(calls, 100);
    }
    EXPECT_EQ(window.flips - before, 38);
    EXPECT_EQ(menuSelectPlays, 2);  // the difficulty row's
    EXPECT_EQ(prefs.difficulty, 1);
    EXPECT_EQ(edges.back(), 500);
    for (size_t i = 1; i < edges.size(); ++i) EXPECT_GE(edges[i], edges[i - 1]);
    EXPECT_EQ(volumeBar, 100.0f);
    leave();
    EXPECT_EQ(surf_Back, nullptr);
  }
}

}  // namespace
