#include "frontend/MainMenu.h"

#include <gtest/gtest.h>

#include <vector>

#include "FrontEndTestKit.h"
#include "engine/KTrueText.h"
#include "framework/CGameObject.h"
#include "framework/CWindowHandler.h"
#include "frontend/Credits.h"
#include "frontend/Options.h"

namespace {

using fetest::Blit;
using fetest::FrameTest;
using fetest::RecordingGraphic;

class MenuTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    input.x = 5;
    input.y = 5;
  }
  void TearDown() override {
    if (open) menu.tearDown();
    FrameTest::TearDown();
  }
  void openMenu() {
    menu.setUp();
    open = true;
  }
  RecordingGraphic* sheet() { return RecordingGraphic::find("menu/menusoccer.png"); }
  // Runs one frame; returns the bar blits it made.
  std::vector<Blit> frame(bool* running = nullptr) {
    sheet()->drawn.clear();
    const bool r = menu.frame();
    if (running) *running = r;
    return sheet()->of(layout::kMenuBar);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Puts the pointer (the mouse minus (6, 4)) on bar i at rest.
  void pointAtBar(int i) {
    input.x = 456 + 6;
    input.y = 270 + 35 * i + 15 + 4;
  }

  MainMenu menu;
  bool open = false;
};

TEST_F(MenuTest, BarsWaitForTheLogoThenSlideInAndSettle) {
  for (bool is640 : {true, false}) {
    SCOPED_TRACE(is640 ? "640x480" : "800x600");
    gResolution640 = is640;
    openMenu();
    for (int f = 1; f <= 40; ++f) EXPECT_TRUE(frame().empty()) << "frame " << f;
    EXPECT_EQ(frame().size(), 5u);  // frame 41: light has reached 1

    std::vector<int> bar1;
    std::vector<Blit> last;
    for (int f = 0; f < 60; ++f) {
      last = frame();
      ASSERT_EQ(last.size(), 5u);
      bar1.push_back(last[1].dx);
    }
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(last[size_t(i)].dx, 370);
      EXPECT_EQ(last[size_t(i)].dy, 270 + 35 * i);
      EXPECT_EQ(last[size_t(i)].blend, 0.5f);
      // Drawn in menu coordinates: the identity view at 640x480, scaled 1.25 at 800x600.
      const fetest::View& v = window.views[size_t(last[size_t(i)].view)];
      EXPECT_EQ(v.zoom, is640 ? 1.0f : 1.25f);
      EXPECT_EQ(v.tx, is640 ? 0.0f : 100.0f);
      EXPECT_EQ(v.ty, is640 ? 0.0f : -75.0f);
    }
    // Bar 1 starts 35 further right, overshoots and comes back: 375, 365, 370.
    bool bounced = false;
    for (size_t k = 0; k + 2 < bar1.size(); ++k)
      if (bar1[k] == 375 && bar1[k + 1] == 365 && bar1[k + 2] == 370) bounced = true;
    EXPECT_TRUE(bounced);
    // Once the background is bright and the logo at rest, the frame starts with what they
    // drew the first frame they stood still, captured then: drawn 1:1 in the identity view,
    // and covering the frame with opaque pixels, so the view under it clears nothing.
    RecordingGraphic* backdrop = nullptr;
    for (RecordingGraphic* g : RecordingGraphic::live())
      if (g->grabbed) backdrop = g;
    ASSERT_NE(backdrop, nullptr);
    backdrop->drawn.clear();
    frame();
    auto bg = backdrop->of(0, 0, is640 ? 640 : 800, is640 ? 480 : 600);
    ASSERT_EQ(bg.size(), 1u);
    EXPECT_TRUE(sheet()->of(layout::kMenuBackground).empty());
    EXPECT_TRUE(sheet()->of(layout::kLogoTop).empty());
    EXPECT_EQ(bg[0].dx, 0);
    EXPECT_EQ(bg[0].dy, 0);
    EXPECT_FALSE(window.views[size_t(bg[0].view)].clear);
    EXPECT_EQ(window.views[size_t(bg[0].view)].zoom, 1.0f);
    menu.tearDown();
    open = false;
    EXPECT_EQ(surface_menu, nullptr);
    EXPECT_EQ(menuMusic, nullptr);
  }
}

// Without the menu sheet nothing covers the frame: every frame starts from a cleared one, so
// nothing of an earlier frame shows through.
TEST_F(MenuTest, WithoutItsSheetEveryFrameIsCleared) {
  pictures->sizeOf.erase("menu/menusoccer.png");
  for (bool is640 : {true, false}) {
    SCOPED_TRACE(is640 ? "640x480" : "800x600");
    gResolution640 = is640;
    openMenu();
    for (int f = 1; f <= 60; ++f) {
      window.views.clear();
      frame();
      ASSERT_FALSE(window.views.empty());
      EXPECT_TRUE(window.views.front().clear) << "frame " << f;
    }
    menu.tearDown();
    open = false;
  }
}

TEST_F(MenuTest, PointingAtABarMovesItAndPlaysTheSelectSoundOnce) {
  openMenu();
  frames(100);
  ASSERT_EQ(menuSelectPlays, 0);  // sliding in makes no select sound
  pointAtBar(2);
  std::vector<Blit> bars;
  for (int f = 0; f < 20; ++f) bars = frame();
  EXPECT_EQ(bars[2].dx, 300);
  EXPECT_EQ(bars[2].blend, 0.75f);
  EXPECT_EQ(bars[1].dx, 370);
  EXPECT_EQ(menuSelectPlays, 1);

  // Straight onto the next bar: one more sound once it is at rest.
  pointAtBar(3);
  frames(20);
  EXPECT_EQ(menuSelectPlays, 2);
  // Away and back onto the same bar: again.
  input.x = 5;
  input.y = 5;
  bars = {};
  for (int f = 0; f < 20; ++f) bars = frame();
  EXPECT_EQ(bars[3].dx, 370);
  EXPECT_EQ(bars[3].blend, 0.5f);
  pointAtBar(3);
  frames(20);
  EXPECT_EQ(menuSelectPlays, 3);
}

TEST_F(MenuTest, OnlyAPressThatBeginsOnABarRunsIt) {
  openMenu();
  frames(100);
  // Pressed elsewhere, then dragged onto "Quit" and held there.
  input.button = true;
  frames(3);
  pointAtBar(4);
  frames(30);
  EXPECT_FALSE(window.quit);
  // Released and pressed again on it: the program quits after this frame.
  input.button = false;
  frame();
  input.button = true;
  bool running = true;
  frame(&running);
  EXPECT_TRUE(window.quit);
  EXPECT_FALSE(running);
}

// The pointer's hit point is its picture's corner, (6, 4) window pixels from its tip.
TEST_F(MenuTest, BarsAreHitWhereTheyAreShownAtBothSizes) {
  for (bool is640 : {true, false}) {
    SCOPED_TRACE(is640 ? "640x480" : "800x600");
    gResolution640 = is640;
    window.quit = false;
    openMenu();
    frames(100);
    // At 800x600, a point of "Quit" unscaled shows the gap between bars 1 and 2: nothing.
    if (!is640) {
      input.x = 470 + 6;
      input.y = 421 + 4;
      input.button = true;
      frames(2);
      input.button = false;
      frames(2);
      EXPECT_FALSE(window.quit);
    }
    // Onto "Quit" (menu 370..640 x 410..440) where it is seen; it slides to 300 while pointed at.
    const float scale = is640 ? 1.0f : 1.25f;
    input.x = int(505 * scale) + 6;
    input.y = int(425 * scale) + 4;
    frames(10);
    input.button = true;
    frame();
    EXPECT_TRUE(window.quit);
    input.button = false;
    menu.tearDown();
    open = false;
  }
}

TEST_F(MenuTest, AButtonHeldFromBeforeTheMenuIsIgnoredUntilReleased) {
  pointAtBar(4);
  input.button = true;
  openMenu();
  frames(120);
  EXPECT_FALSE(window.quit);
  input.button = false;
  frame();
  input.button = true;
  frame();
  EXPECT_TRUE(window.quit);
}

TEST_F(MenuTest, EscapingTheCountryChoiceComesBackToTheBarsAndTheMusic) {
  openMenu();
  frames(100);
  pointAtBar(0);
  frames(20);
  const int before = window.flips;
  int countryFrames = 0;
  window.onFlip = [&] {
    ++countryFrames;
    if (countryFrames == 2) input.button = false;  // the press that chose the bar ends in the screen
    if (countryFrames == 30) input.keys.insert(K_VK_ESCAPE);
  };
  input.button = true;
  frame();
  window.onFlip = nullptr;
  input.keys.clear();
  // The country screen ran its frames and went back; no fade, no match. The menu's frame that
  // ran it is not shown: the next one starts from a cleared frame.
  EXPECT_EQ(window.flips - before, 30 + 65);
  EXPECT_NE(menuMusic, nullptr);
  // The bars slide in again and the logo too.
  EXPECT_GT(menus[0].x, 370);
  EXPECT_EQ(logoXposition, 640.0f);
}

TEST_F(MenuTest, OptionsComesBackToBarsSlidingInUnderTheLogoInPlace) {
  openMenu();
  frames(100);
  pointAtBar(3);
  frames(20);
  int optionFrames = 0;
  window.onFlip = [&] {
    ++optionFrames;
    if (optionFrames == 2) input.button = false;  // the press that chose the bar ends in the screen
    if (optionFrames == 30) {
      input.x = 560 + 6;  // "Back"
      input.y = 446 + 4;
      input.button = true;
    }
  };
  input.button = true;
  frame();
  window.onFlip = nullptr;
  input.button = false;
  EXPECT_EQ(surf_Back, nullptr);
  // The options screen ran 30 frames, then faded out in 38 from the press on "Back"; the menu's
  // frame that ran it is not shown.
  EXPECT_EQ(optionFrames, 30 + 38);
  EXPECT_GT(menus[0].x, 370);
  EXPECT_EQ(logoXposition, 0.0f);
  // The logo stays in place from the next frame on.
  frame();
  EXPECT_EQ(logoXposition, 0.0f);
}

// A run's root that ends the run in its first frame.
struct EndAtOnce : CGameObject {
  void Draw() override { CWindowHandler::m_quit = true; }
};

TEST_F(MenuTest, StartGameRunsTheLoopWithItsLaunchParametersAndTheKeys) {
  EXPECT_EQ(launchParameters(1), "/players=1 /worldcup=0");
  EXPECT_EQ(launchParameters(2), "/players=2 /worldcup=0");
  EXPECT_EQ(launchParameters(-1), "/players=-1 /worldcup=1");

  int runs = 0;
  CWindowHandler::m_rootfactory = [&runs] {
    ++runs;
    return new EndAtOnce;
  };
  const int32_t keys[18] = {44};  // the single player's "up" becomes T
  home->write("keyconfig.dat", std::string(reinterpret_cast<const char*>(keys), sizeof keys));
  gResolution640 = false;
  const int cases[3][2] = {{1, 0}, {2, 0}, {-1, 1}};
  for (const auto& c : cases) {
    restoreDefaults();
    StartGame(c[0]);
    EXPECT_EQ(CWindowHandler::GetValueParameter("players"), c[0]);
    EXPECT_EQ(CWindowHandler::GetValueParameter("worldcup"), c[1]);
    EXPECT_EQ(p1singleplayer[0].key, K_VK_T);
  }
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(SCREEN_WIDTH, 800);
  EXPECT_EQ(SCREEN_HEIGHT, 600);
  gResolution640 = true;
  StartGame(1);
  EXPECT_EQ(SCREEN_WIDTH, 640);
  EXPECT_EQ(SCREEN_HEIGHT, 480);
  CWindowHandler::m_rootfactory = nullptr;
}

// While a match or the cup runs, the keys its players play with are the player's own, which
// the quit chords leave alone; before and after it no key is.
TEST_F(MenuTest, StartGameBindsThePlayersKeysForTheRunOnly) {
  // The single player plays up on Q and shoots with the left Ctrl; the two players of a
  // two-player match shoot with the menu key and the right Ctrl.
  int32_t keys[18];
  for (int i = 0; i < 18; ++i) keys[i] = K_VK_F1 + i % 12;
  keys[0] = K_VK_Q;
  keys[12] = K_VK_L_CONTROL;
  keys[13] = K_VK_MENU;
  keys[14] = K_VK_R_CONTROL;
  home->write("keyconfig.dat", std::string(reinterpret_cast<const char*>(keys), sizeof keys));
  struct Seen {
    bool q, leftCtrl, menu, rightCtrl;
  } seen{};
  CWindowHandler::m_rootfactory = [&seen] {
    seen = {KInput::isPlayerKey(K_VK_Q), KInput::isPlayerKey(K_VK_L_CONTROL), KInput::isPlayerKey(K_VK_MENU),
            KInput::isPlayerKey(K_VK_R_CONTROL)};
    return new EndAtOnce;
  };
  struct Case {
    int players;
    Seen bound;
  } cases[] = {{1, {true, true, false, false}}, {-1, {true, true, false, false}}, {2, {false, false, true, true}}};
  for (const Case& c : cases) {
    StartGame(c.players);
    EXPECT_EQ(seen.q, c.bound.q) << c.players;
    EXPECT_EQ(seen.leftCtrl, c.bound.leftCtrl) << c.players;
    EXPECT_EQ(seen.menu, c.bound.menu) << c.players;
    EXPECT_EQ(seen.rightCtrl, c.bound.rightCtrl) << c.players;
    for (EKeyboardLayout k : {K_VK_Q, K_VK_L_CONTROL, K_VK_MENU, K_VK_R_CONTROL, K_VK_F1})
      EXPECT_FALSE(KInput::isPlayerKey(k)) << "after the run of " << c.players << ": key " << k;
  }
  CWindowHandler::m_rootfactory = nullptr;
}

// A quit asked for while the menu fades into the chosen match (the window closed, a signal, Ctrl+Q
// among the player's clicks) shows no frame more and builds no match: the menu ends at once.
TEST_F(MenuTest, AQuitDuringTheFadeIntoAMatchBuildsNoMatch) {
  int built = 0;
  CWindowHandler::m_rootfactory = [&built] {
    ++built;
    return new EndAtOnce;
  };
  openMenu();
  frames(100);
  pointAtBar(0);
  frames(20);
  const int before = window.flips;
  int n = 0, startAt = 0, quitAt = 0;
  window.onFlip = [&] {
    ++n;
    if (n == 2) input.button = false;  // the press that chose the bar ends in the country screen
    if (n == 25) {
      input.atMenuPoint(600, 456);  // on "Start"
      input.button = true;
      startAt = n;
    }
    // The country screen's frame with the press is not shown: the fade's flips follow.
    if (startAt && n == startAt + 5) {
      window.quit = true;
      quitAt = n;
    }
  };
  input.button = true;
  bool running = true;
  frame(&running);
  window.onFlip = nullptr;
  input.button = false;
  ASSERT_GT(quitAt, 0) << "the fade never ran";
  EXPECT_EQ(window.flips - before, quitAt) << "frames shown after the quit";
  EXPECT_EQ(built, 0);
  EXPECT_FALSE(running);
  CWindowHandler::m_rootfactory = nullptr;
}

TEST_F(MenuTest, FadeToLoadingPresents42FramesAndFreesTheMusic) {
  startMenuMusic("data\\sfx\\menu\\music.ogg");
  LoadingFade fade;
  fade.setUp(nullptr, false);
  RecordingGraphic* capture = nullptr;
  for (RecordingGraphic* g : RecordingGraphic::live())
    if (g->grabbed) capture = g;
  ASSERT_NE(capture, nullptr);
  EXPECT_EQ(capture->grabFilter, nullptr);

  std::vector<int> volumes;
  std::vector<float> blends;
  int flips = 0;
  bool more = true;
  while (more && flips < 100) {
    capture->drawn.clear();
    more = fade.frame();
    ++flips;
    if (more) {
      volumes.push_back(fade.volume());
      ASSERT_EQ(capture->drawn.size(), 1u);
      blends.push_back(capture->drawn[0].blend);
      EXPECT_EQ(capture->drawn[0].x2, 640.0f);
      EXPECT_EQ(capture->drawn[0].y2, 480.0f);
    }
  }
  fade.tearDown();
  EXPECT_EQ(flips, 42);
  EXPECT_EQ(window.flips, 42);
  ASSERT_EQ(volumes.size(), 41u);
  const std::vector<int> head = {100, 97, 95, 92, 90, 87};
  EXPECT_EQ(std::vector<int>(volumes.begin(), volumes.begin() + 6), head);
  EXPECT_EQ(volumes[39], 2);
  EXPECT_EQ(volumes[40], 0);
  EXPECT_FLOAT_EQ(blends[0], 0.975f);
  EXPECT_LT(blends[40], 0.0f);
  EXPECT_EQ(menuMusic, nullptr);
  // Every frame clears to black first.
  int cleared = 0;
  for (const fetest::View& v : window.views) {
    if (!v.clear) continue;
    ++cleared;
    EXPECT_EQ(v.zoom, 1.0f);
  }
  EXPECT_EQ(cleared, 42);
}

TEST_F(MenuTest, LoadingPictureShowsItsDots) {
  surf_loading = KNUV::createKGraphic(KMiscTools::makeFilePath("data\\gfx\\loading.png"));
  auto* pic = static_cast<RecordingGraphic*>(surf_loading);
  for (bool is640 : {true, false}) {
    gResolution640 = is640;
    for (long step = 0; step <= 3; ++step) {
      pic->drawn.clear();
      displayLoading(1.0f, step);
      ASSERT_EQ(pic->drawn.size(), 1u);
      EXPECT_EQ(pic->drawn[0].x2, step <= 2 ? 147.0f + 10 * step : 167.0f);
      EXPECT_EQ(pic->drawn[0].dx, is640 ? 236 : 316);
      EXPECT_EQ(pic->drawn[0].dy, is640 ? 220 : 280);
    }
  }
  delete surf_loading;
  surf_loading = nullptr;
}

}  // namespace
