#include "frontend/KeysConfig.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "FrontEndTestKit.h"
#include "engine/KEvent.h"
#include "engine/KTrueText.h"

namespace {

using fetest::Blit;
using fetest::RecordingGraphic;

using layout::kKeyBoxLeft;
using layout::kKeysPointer;
const int kColumnX[3] = {120, 290, 460};
KeyHolder* const kTables[3] = {p1singleplayer, p1twoplayers, p2twoplayers};

std::string bytesOf(const std::array<uint8_t, kKeyFileSize>& a) { return std::string(a.begin(), a.end()); }

class KeysTest : public fetest::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    font = std::make_unique<KTrueText>(KMiscTools::makeFilePath("data\\gfx\\menu\\FRAHV.TTF"));
    font->setHeightPix(22);
    font->setColor(0, 0, 0, 1);
  }
  void TearDown() override {
    leave();
    font.reset();
    ScreenTest::TearDown();
  }
  void enter() {
    screen.setUp(sheet, font.get());
    open = true;
  }
  void leave() {
    if (open) screen.tearDown();
    open = false;
  }
  bool frame() {
    fetest::clearBlits();
    return screen.frame();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // The mouse on the middle of a box where it is shown.
  void atBox(int table, int row) { input.atMenuPoint(float(kColumnX[table] + 77), float(150 + 40 * row + 19)); }
  void atBack() { input.atMenuPoint(600, 450); }
  void atRestore() { input.atMenuPoint(320, 440); }
  // Press in one frame, release in the next; returns whether the screen still runs.
  bool click() {
    input.button = true;
    frame();
    input.button = false;
    return frame();
  }
  void keyEvent(uint32_t type, uint32_t key) {
    ASSERT_NE(window.nuvCallBack, nullptr);
    KEvent e;
    e.type = type;
    e.nuvKey = key;
    EXPECT_TRUE(window.nuvCallBack(&e));
  }
  RecordingGraphic* atlas() {
    for (RecordingGraphic* g : RecordingGraphic::live())
      if (g->atlas) return g;
    return nullptr;
  }
  // The visible glyphs drawn inside the box at (x, y), menu coordinates (a blank has none).
  std::vector<Blit> glyphsInBox(int x, int y) {
    std::vector<Blit> out;
    for (const Blit& b : atlas()->drawn)
      if (b.x2 > b.x1 && b.dx >= x && b.dx < x + 155 && b.dy >= y && b.dy < y + 38) out.push_back(b);
    return out;
  }
  // Where the font's atlas keeps a character's glyph.
  std::pair<float, float> glyphOf(char c) {
    const std::string s(1, c);
    font->drawStringFromLeft(s.c_str(), 0, 0, 0);
    const Blit b = atlas()->drawn.back();
    atlas()->drawn.clear();
    return {b.x1, b.y1};
  }
  std::string keyFile() const { return testsupport::readFile(home->file("keyconfig.dat")); }

  std::unique_ptr<KTrueText> font;
  KeysScreen screen;
  bool open = false;
};

TEST_F(KeysTest, ClickingABoxAndReleasingAKeyBindsItAndBackSavesIt) {
  for (bool is640 : {true, false}) {
    SCOPED_TRACE(is640 ? "640x480" : "800x600");
    gResolution640 = is640;
    enter();
    frames(3);
    // Every box and the pointer in the menu's view: at 800x600 the pointer is shown at the mouse.
    const auto boxes = sheet->of(kKeyBoxLeft);
    ASSERT_EQ(boxes.size(), 18u);
    EXPECT_EQ(boxes[6].dx, 290);
    EXPECT_EQ(boxes[6].dy, 150);
    EXPECT_EQ(window.views[size_t(boxes[0].view)].zoom, is640 ? 1.0f : 1.25f);
    atBox(0, 0);
    frame();
    const auto pointer = sheet->of(kKeysPointer);
    ASSERT_EQ(pointer.size(), 1u);
    EXPECT_NEAR(float(pointer[0].dx) * (is640 ? 1 : 1.25f), float(input.x), 1.25f);

    click();
    EXPECT_EQ(keydefining, &p1singleplayer[0]);
    keyEvent(6, 47);  // the press of W binds nothing
    EXPECT_EQ(keydefining, &p1singleplayer[0]);
    keyEvent(7, 47);  // its release does
    EXPECT_EQ(keydefining, nullptr);
    EXPECT_EQ(p1singleplayer[0].key, K_VK_W);
    frame();
    const auto shown = glyphsInBox(120, 150);
    ASSERT_EQ(shown.size(), 1u);
    const auto w = glyphOf('W');
    EXPECT_EQ(shown[0].x1, w.first);
    EXPECT_EQ(shown[0].y1, w.second);

    atBack();
    EXPECT_FALSE(click());
    leave();
    // The next match loads the tables from the file.
    restoreDefaults();
    loadKeys();
    EXPECT_EQ(p1singleplayer[0].key, K_VK_W);
    std::remove(home->file("keyconfig.dat").c_str());
  }
}

TEST_F(KeysTest, ASecondClickWhileABoxWaitsChangesNothing) {
  enter();
  frames(3);
  atBox(0, 0);
  click();
  atBox(2, 1);
  click();
  EXPECT_EQ(keydefining, &p1singleplayer[0]);
  keyEvent(7, 25);
  EXPECT_EQ(p1singleplayer[0].key, K_VK_A);
  EXPECT_EQ(p2twoplayers[1].key, K_VK_DOWN);
  // A key released while nothing waits changes nothing.
  keyEvent(7, 26);
  EXPECT_EQ(p1singleplayer[0].key, K_VK_A);
}

TEST_F(KeysTest, AButtonHeldFromTheOptionsScreenChoosesNoBox) {
  atBox(1, 3);
  input.button = true;
  enter();
  frames(10);
  EXPECT_EQ(keydefining, nullptr);
  input.button = false;
  frame();
  click();
  EXPECT_EQ(keydefining, &p1twoplayers[3]);
}

TEST_F(KeysTest, EscLeavesTheFileAsItWasAndTheChangeInMemory) {
  // With a file: it is read on entry and stays as it was.
  std::vector<uint8_t> keys(kKeyFileSize, 0);
  keys[0] = 44;  // the single player's "up" is T
  const std::string before = home->write("keyconfig.dat", keys);
  const std::string original = keyFile();
  enter();
  EXPECT_EQ(p1singleplayer[0].key, K_VK_T);
  frames(2);
  atBox(0, 1);
  click();
  keyEvent(7, 47);
  input.keys.insert(K_VK_ESCAPE);
  EXPECT_FALSE(frame());
  input.keys.clear();
  leave();
  EXPECT_EQ(keyFile(), original);
  EXPECT_EQ(p1singleplayer[1].key, K_VK_W);
  loadKeys();
  EXPECT_EQ(p1singleplayer[1].key, K_VK_LEFT);  // the file's 0

  // Without one: none is made.
  std::remove(before.c_str());
  enter();
  input.keys.insert(K_VK_ESCAPE);
  EXPECT_FALSE(frame());
  input.keys.clear();
  leave();
  EXPECT_EQ(testsupport::readFile(home->file("keyconfig.dat")), "");
}

TEST_F(KeysTest, RestoreDefaultsThenBackWritesTheDefaultKeys) {
  restoreDefaults();
  const std::string defaults = bytesOf(encodeKeys());
  std::vector<uint8_t> keys(kKeyFileSize, 0);
  for (size_t i = 0; i < kKeyFileSize; i += 4) keys[i] = 47;  // every key W
  home->write("keyconfig.dat", keys);
  const std::string allW = keyFile();

  // Restore then Esc: the defaults in memory only.
  enter();
  frames(2);
  EXPECT_EQ(p2twoplayers[5].key, K_VK_W);
  atRestore();
  EXPECT_TRUE(click());
  EXPECT_EQ(bytesOf(encodeKeys()), defaults);
  input.keys.insert(K_VK_ESCAPE);
  EXPECT_FALSE(frame());
  input.keys.clear();
  leave();
  EXPECT_EQ(keyFile(), allW);

  // Restore then Back: written.
  enter();
  frames(2);
  atRestore();
  EXPECT_TRUE(click());
  for (int t = 0; t < 3; ++t)
    for (int r = 0; r < kKeyRows; ++r) {
      EXPECT_EQ(kTables[t][r].x, kColumnX[t]);
      EXPECT_EQ(kTables[t][r].y, 150 + 40 * r);
    }
  atBack();
  EXPECT_FALSE(click());
  leave();
  EXPECT_EQ(keyFile(), defaults);
}

TEST_F(KeysTest, BackReactsOnlyToAReleaseOverIt) {
  enter();
  frames(2);
  atBack();
  input.button = true;
  for (int i = 0; i < 12; ++i) EXPECT_TRUE(frame());
  // "Back" rises while pointed at: 40 pixels to the left once fully up.
  EXPECT_EQ(sheet->of(layout::kKeysBack).back().dx, 470);
  input.atMenuPoint(300, 50);
  frame();
  input.button = false;
  for (int i = 0; i < 12; ++i) EXPECT_TRUE(frame());
  EXPECT_GE(sheet->of(layout::kKeysBack).back().dx, 510);
  EXPECT_EQ(keyFile(), "");
}

TEST_F(KeysTest, AWaitingBoxBlinks15FramesOnAnd16Off) {
  enter();
  frames(2);
  ticksblink = 0;
  atBox(2, 4);
  input.button = true;
  frame();
  input.button = false;
  ASSERT_EQ(keydefining, &p2twoplayers[4]);
  const auto mark = glyphOf('?');
  std::vector<int> runs;
  bool shownBefore = false, firstShown = false;
  for (int f = 0; f < 62; ++f) {
    frame();
    const auto g = glyphsInBox(460, 310);
    ASSERT_LE(g.size(), 1u);
    const bool shown = g.size() == 1;
    if (shown) {
      EXPECT_EQ(g[0].x1, mark.first);
    }
    if (runs.empty() || shown != shownBefore) runs.push_back(0);
    ++runs.back();
    shownBefore = shown;
    if (f == 0) firstShown = shown;
  }
  // The first frame shows the mark: 14 frames of it, as the counter stood at 0 before.
  EXPECT_TRUE(firstShown);
  EXPECT_EQ(runs, (std::vector<int>{14, 16, 15, 16, 1}));
}

TEST_F(KeysTest, LeavingWithABoxWaitingDropsItAndTheCallback) {
  enter();
  EXPECT_EQ(window.callbacksInstalled, 1);
  frames(2);
  atBox(1, 0);
  click();
  ASSERT_EQ(keydefining, &p1twoplayers[0]);
  const KWindowNUVCallBack installed = window.nuvCallBack;
  input.keys.insert(K_VK_ESCAPE);
  EXPECT_FALSE(frame());
  input.keys.clear();
  leave();
  EXPECT_EQ(window.nuvCallBack, nullptr);
  EXPECT_EQ(keydefining, nullptr);
  // A key released later, in a match, reaches no table even through the old callback.
  const std::string tables = bytesOf(encodeKeys());
  KEvent e;
  e.type = 7;
  e.nuvKey = 47;
  installed(&e);
  EXPECT_EQ(bytesOf(encodeKeys()), tables);
}

}  // namespace
