// The input widgets under scripted mouse and keys, drawn into recording pictures.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "RecordingGraphic.h"
#include "ScriptedInput.h"
#include "engine/KInput.h"
#include "engine/KMiscTools.h"
#include "engine/KTrueText.h"
#include "framework/CBlitbuf.h"
#include "framework/CGUIButton.h"
#include "framework/CGUIEdit.h"
#include "framework/CGUISlideBar.h"

using testsupport::RecordingGraphic;
using testsupport::RecordingGraphics;

namespace {

RecordingGraphic* recorded(const CBlitbuf& b) { return static_cast<RecordingGraphic*>(b.m_graphic); }

struct Input : ::testing::Test, testsupport::ScriptedInput {
  Input() { install(); }
  ~Input() override { uninstall(); }
  void load(CBlitbuf& b, const std::string& name, int w, int h) {
    pictures.sizeOf[name] = {w, h};
    b.Load(name);
  }
  RecordingGraphics pictures;
};

TEST_F(Input, ButtonClicksOnAReleaseOverItAfterAPress) {
  CBlitbuf normal;
  load(normal, "button.png", 50, 20);
  CGUIButton b;
  b.m_x = b.m_y = 100;
  EXPECT_TRUE(b.Update());  // no picture: nothing
  b.m_normal = &normal;
  int clicks = 0;
  b.m_callback = [&] { ++clicks; };

  // Each row: mouse position and button for one tick, then the state and clicks after it.
  const struct Step {
    int x, y;
    bool down;
    int state, clicks;
  } steps[] = {
      // clang-format off
      {99, 100, false, 0, 0},   // just outside
      {150, 120, false, 1, 0},  // the far corner is inside
      {150, 120, true, 2, 0},   // pressed
      {150, 120, true, 2, 0},
      {150, 120, false, 1, 1},  // released over it: one click
      {150, 120, false, 1, 1},
      {120, 110, true, 2, 1},   // pressed,
      {151, 120, true, 0, 1},   // moved out,
      {151, 120, false, 0, 1},  // released outside: no click
      {120, 110, true, 2, 1},   // pressed, out, back in, released inside: one click
      {200, 110, true, 0, 1},
      {120, 110, true, 2, 1},
      {120, 110, false, 1, 2},
      {10, 10, true, 0, 2},     // pressed elsewhere, moved onto it: pressed too
      {110, 110, true, 2, 2},
      {110, 110, false, 1, 3},
      // clang-format on
  };
  for (const Step& s : steps) {
    x = s.x;
    y = s.y;
    button = s.down;
    b.Update();
    EXPECT_EQ(b.m_state, s.state) << "at (" << s.x << ", " << s.y << ") down " << s.down;
    EXPECT_EQ(clicks, s.clicks) << "at (" << s.x << ", " << s.y << ") down " << s.down;
    EXPECT_EQ(b.IsRollovering(), s.state == 1);
    EXPECT_EQ(b.IsPressed(), s.state == 2);
  }
}

TEST_F(Input, ButtonDrawsTheLookOfItsState) {
  CBlitbuf normal, over, pressed;
  load(normal, "normal.png", 50, 20);
  load(over, "over.png", 50, 20);
  load(pressed, "pressed.png", 50, 20);
  CGUIButton b;
  b.m_normal = &normal;
  for (int state : {0, 1, 2}) {
    b.m_state = state;
    b.Draw();
  }
  EXPECT_EQ(recorded(normal)->blits.size(), 3u);  // without the other looks: always normal
  b.m_rollover = &over;
  b.m_state = 2;
  b.Draw();
  EXPECT_EQ(recorded(over)->blits.size(), 1u);  // pressed without a pressed look
  b.m_pressed = &pressed;
  b.Draw();
  b.m_state = 1;
  b.Draw();
  EXPECT_EQ(recorded(pressed)->blits.size(), 1u);
  EXPECT_EQ(recorded(over)->blits.size(), 2u);
}

TEST_F(Input, EditFieldTypesOnReleaseWithShiftBackspaceAndReturn) {
  CGUIEdit e;
  EXPECT_EQ(e.m_name, "guiedit");
  EXPECT_EQ(e.m_keys.size(), 39u);
  // Each row: the keys held during one tick, then the text and the entered flag after it.
  const struct Step {
    std::set<int> held;
    const char* text;
    bool entered;
  } steps[] = {
      {{K_VK_A}, "", false},  // held: nothing yet
      {{}, "a", false},       // released: typed once
      {{}, "a", false},
      {{K_VK_L_SHIFT, K_VK_A}, "a", false},
      {{K_VK_L_SHIFT}, "aA", false},  // Shift held at the release
      {{K_VK_2, K_VK_L_SHIFT}, "aA", false},
      {{K_VK_L_SHIFT}, "aA@", false},
      {{K_VK_B, K_VK_C}, "aA@", false},  // two keys: the higher one is taken
      {{}, "aA@c", false},
      {{K_VK_SPACE}, "aA@c", false},
      {{}, "aA@c ", false},
      {{K_VK_BACK}, "aA@c ", false},
      {{}, "aA@c", false},
      {{K_VK_RETURN}, "aA@c", false},
      {{}, "aA@c", true},
      {{K_VK_F1}, "aA@c", true},  // not an accepted key
      {{}, "aA@c", true},
  };
  for (const Step& s : steps) {
    keys = s.held;
    EXPECT_TRUE(e.Update());
    EXPECT_EQ(e.m_text, s.text);
    EXPECT_EQ(e.m_entered, s.entered);
  }

  CGUIEdit empty;
  for (int i = 0; i < 2; ++i) {
    keys = i == 0 ? std::set<int>{K_VK_BACK} : std::set<int>{};
    empty.Update();
  }
  EXPECT_EQ(empty.m_text, "");  // Backspace on an empty text does nothing
  empty.AddKey(K_VK_A, 'x', 'y');
  keys = {K_VK_A};
  empty.Update();
  keys = {};
  empty.Update();
  EXPECT_EQ(empty.m_text, "x");
}

TEST_F(Input, EditFieldCaretShowsInTheSecondHalfOfEachCycle) {
  KMiscTools::initMiscTools();
  KTrueText font(KMiscTools::makeFilePath("data\\gfx\\menu\\FRAHV.TTF"));
  CGUIEdit e;
  e.m_font = &font;
  e.m_text = "ab";
  std::vector<int> glyphs;  // glyphs drawn in each tick of one cycle
  for (int tick = 1; tick <= 60; ++tick) {
    e.Update();
    const size_t before = pictures.made.empty() ? 0 : pictures.made.back()->blits.size();
    e.Draw();
    glyphs.push_back(int(pictures.made.back()->blits.size() - before));
  }
  for (int tick = 1; tick <= 60; ++tick) {
    const int blink = tick % 60;
    EXPECT_EQ(glyphs[size_t(tick - 1)], blink > 30 ? 3 : 2) << "blink " << blink;
  }
  // A period of 0 leaves the caret hidden and divides nothing.
  e.m_blinkperiod = 0;
  e.m_blink = 0;
  const size_t before = pictures.made.back()->blits.size();
  e.Update();
  e.Draw();
  EXPECT_EQ(pictures.made.back()->blits.size() - before, 2u);
  e.m_align = 3;
  e.Draw();  // unknown alignment: nothing
  EXPECT_EQ(pictures.made.back()->blits.size() - before, 2u);
}

TEST_F(Input, SliderFollowsAHeldButtonInsideItsTrack) {
  CBlitbuf bar, knob;
  load(bar, "bar.png", 120, 8);
  load(knob, "knob.png", 10, 12);
  CGUISlideBar s;
  s.m_bar = &bar;
  s.m_knob = &knob;
  s.SetPointerCoords(10, 100, -2);
  const struct Step {
    int x, y;
    bool down;
    float value;
  } steps[] = {
      {60, 4, true, 0.5f},  // the middle of the track
      {5, 4, true, 0.5f},   // left of the track: unchanged
      {110, 8, true, 1},    // the track's end and the bar's bottom edge count
      {60, 9, true, 1},     // below the bar
      {35, 0, false, 1},    // not held
      {10, 0, true, 0},
  };
  for (const Step& st : steps) {
    x = st.x;
    y = st.y;
    button = st.down;
    EXPECT_TRUE(s.Update());
    EXPECT_FLOAT_EQ(s.m_value, st.value) << "at (" << st.x << ", " << st.y << ")";
  }
  s.SetValue(1.5f);
  EXPECT_EQ(s.m_value, 1);
  s.SetValue(-2);
  EXPECT_EQ(s.m_value, 0);
  s.SetValue(0.5f);
  s.Draw();
  EXPECT_EQ(recorded(bar)->blits.back().dx, 0);
  EXPECT_EQ(recorded(knob)->blits.back().dx, 55);
  EXPECT_EQ(recorded(knob)->blits.back().dy, -2);

  // A track of length 0 does not follow the mouse (and divides nothing).
  s.SetPointerCoords(10, 0, 0);
  x = 10;
  y = 4;
  button = true;
  s.Update();
  EXPECT_EQ(s.m_value, 0.5f);
}

}  // namespace
