#include <gtest/gtest.h>

#include <functional>

#include "FakeWindow.h"
#include "framework/CGameObject.h"
#include "framework/CWindowHandler.h"

using testsupport::FakeClock;
using testsupport::FakeWindow;

namespace {

using Step = CWindowHandler::TickStep;

TEST(TickArithmetic, ClockGaps) {
  struct Case {
    int64_t gap;
    int computed, run, advance;
  } cases[] = {
      // clang-format off
      {12, 0, 0, 0},     {13, 1, 1, 12},     {20, 1, 1, 12},          {25, 2, 2, 25},
      {37, 2, 2, 25},    {38, 3, 3, 37},     {500, 40, 10, 500},      {-5000, -400, 0, -5000},
      {-1, 0, 0, 0},     {-13, -1, 0, -12},
      // clang-format on
  };
  const int32_t last = 100000;
  for (const Case& c : cases) {
    Step s = CWindowHandler::ComputeTicks(uint32_t(last + c.gap), last);
    EXPECT_EQ(s.computed, c.computed) << c.gap;
    EXPECT_EQ(s.run, c.run) << c.gap;
    EXPECT_EQ(s.lasttick - last, c.advance) << c.gap;
  }
}

TEST(TickArithmetic, ARestartedClockRunsNothingAndCatchesUpInOneFrame) {
  // The reference is far ahead of a clock that restarted from 0: an unsigned difference would
  // owe ticks, and the owed count times 1000 would overflow 32 bits.
  Step s = CWindowHandler::ComputeTicks(5, 2000000000);
  EXPECT_EQ(s.run, 0);
  EXPECT_LE(s.computed, 0);
  EXPECT_GE(s.lasttick, 5);  // the owed count drops its fraction toward zero
  EXPECT_LE(s.lasttick, 5 + 12);
  Step next = CWindowHandler::ComputeTicks(30, s.lasttick);
  EXPECT_EQ(next.run, (30 - s.lasttick) * 80 / 1000);
}

TEST(TickArithmetic, RatesOverOneSecondOfFrames) {
  auto ticksInASecond = [](int frameMs) {
    int32_t last = 0;
    int ticks = 0;
    for (int now = frameMs; now <= 1000; now += frameMs) {
      Step s = CWindowHandler::ComputeTicks(uint32_t(now), last);
      last = s.lasttick;
      ticks += s.run;
    }
    return ticks;
  };
  EXPECT_EQ(ticksInASecond(25), 80);
  EXPECT_EQ(ticksInASecond(10), 83);  // one tick per frame consumes only 12 ms
  EXPECT_EQ(ticksInASecond(20), 80);  // 50 frames of one tick, then the carried 8 ms add up
}

// A root or child that reports what happens to it into one log.
struct Probe : CGameObject {
  explicit Probe(std::vector<std::string>& log, std::string name = "probe") : log(log) { m_name = std::move(name); }
  ~Probe() override {
    log.push_back("delete " + m_name);
    ++deletions();
  }
  bool Update() override {
    log.push_back("update " + m_name);
    ++updates;
    if (onUpdate) onUpdate();
    return result;
  }
  void Draw() override {
    log.push_back("draw " + m_name);
    if (onDraw) onDraw();
  }
  static int& deletions() {
    static int n = 0;
    return n;
  }
  std::vector<std::string>& log;
  std::function<void()> onUpdate, onDraw;
  bool result = true;
  int updates = 0;
};

struct Loop : ::testing::Test {
  Loop() : window(&clock, 25) {
    CWindowHandler::m_quit = false;
    CWindowHandler::m_zoom = 1;
    CWindowHandler::m_pointer = nullptr;
    CWindowHandler::m_debuglines = 0;
    Probe::deletions() = 0;
  }
  ~Loop() override { CWindowHandler::m_screen = nullptr; }
  // Runs a root until the window's quit flag after `frames` flips.
  void run(CGameObject* root, int frames) {
    window.quitAfterFlips = frames;
    CWindowHandler::Initialize(&window);
    CWindowHandler::RunLoop(root);
  }
  FakeClock clock;
  FakeWindow window;
  CWindowHandler handler;
  std::vector<std::string> log;
};

TEST_F(Loop, RunsTheTicksTheClockOwesAndDeletesTheRootOnce) {
  auto* root = new Probe(log, "root");
  auto* child = new Probe(log, "child");
  root->AddObjectAtBack(child);
  root->result = false;  // the loop never deletes its root during the run
  int ticksBefore = CWindowHandler::m_ticks;
  run(root, 40);
  // The first frame comes at the clock of Initialize; every later one 25 ms on: two ticks each.
  EXPECT_EQ(CWindowHandler::m_ticks - ticksBefore, 78);
  EXPECT_EQ(window.flips, 40);
  EXPECT_EQ(Probe::deletions(), 1);  // the root; it deletes no child
  EXPECT_EQ(CWindowHandler::m_mainobject, nullptr);
  EXPECT_EQ(std::count(log.begin(), log.end(), "update child"), 78);
  EXPECT_EQ(std::count(log.begin(), log.end(), "draw child"), 40);
  ASSERT_EQ(window.views.size(), 40u);
  for (const auto& v : window.views) {
    EXPECT_EQ(v.zoom, 1);
    EXPECT_FALSE(v.clear);
  }
  for (bool waitedAndReset : window.flipArgs) EXPECT_TRUE(waitedAndReset);
  delete child;
}

TEST_F(Loop, EndsAtTheEndOfTheFrameInWhichQuitIsSet) {
  auto* root = new Probe(log, "root");
  root->onUpdate = [&] {
    if (root->updates == 5) CWindowHandler::m_quit = true;
  };
  run(root, 1000);
  // Frames 2, 3 and 4 bring two ticks each; the frame's second tick still runs.
  EXPECT_EQ(std::count(log.begin(), log.end(), "update root"), 6);
  EXPECT_EQ(window.flips, 4);
  EXPECT_EQ(log[log.size() - 2], "draw root");  // the frame is drawn and flipped
  EXPECT_EQ(log.back(), "delete root");
  EXPECT_EQ(Probe::deletions(), 1);
}

TEST_F(Loop, ADisabledRootStillUpdatesItsChildrenButNotItself) {
  auto* root = new Probe(log, "root");
  auto* child = new Probe(log, "child");
  root->AddObjectAtBack(child);
  root->m_enabled = false;
  run(root, 3);
  EXPECT_EQ(std::count(log.begin(), log.end(), "update root"), 0);
  EXPECT_EQ(child->updates, 4);
  EXPECT_EQ(std::count(log.begin(), log.end(), "draw root"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "draw child"), 3);
  delete child;
}

TEST_F(Loop, ThePointerIsUpdatedAndDrawnAfterTheTree) {
  auto* root = new Probe(log, "root");
  Probe pointer(log, "pointer");
  CWindowHandler::m_pointer = &pointer;
  window.onFlip = [&] { log.push_back("flip"); };
  run(root, 2);
  std::vector<std::string> secondFrame(log.end() - 7, log.end());
  EXPECT_EQ(secondFrame, (std::vector<std::string>{"update root", "update root", "draw root", "update pointer",
                                                   "draw pointer", "flip", "delete root"}));
  CWindowHandler::m_pointer = nullptr;
}

TEST_F(Loop, TheZoomSetInATickViewsTheNextFrame) {
  auto* root = new Probe(log, "root");
  root->onUpdate = [] { CWindowHandler::m_zoom = 2; };
  run(root, 3);
  ASSERT_EQ(window.views.size(), 3u);
  EXPECT_EQ(window.views[0].zoom, 1);
  EXPECT_EQ(window.views[1].zoom, 1);  // the ticks run after the view is set
  EXPECT_EQ(window.views[2].zoom, 2);
}

TEST_F(Loop, AFadeInsideATickIsNotRunAsTicks) {
  window.msPerFlip = 13;
  auto* root = new Probe(log, "root");
  std::vector<int> ticksAtDraw;  // the loop draws the root once per frame; the fade-out never
  root->onDraw = [&] { ticksAtDraw.push_back(CWindowHandler::m_ticks); };
  root->onUpdate = [&] {
    if (root->updates == 1) CWindowHandler::FadeOut();
  };
  run(root, 56);
  // Frame 2 ran the tick that faded for 52 flips; frame 3 owes only its own 13 ms.
  ASSERT_EQ(ticksAtDraw.size(), 4u);
  EXPECT_EQ(ticksAtDraw[1] - ticksAtDraw[0], 1);
  EXPECT_EQ(ticksAtDraw[2] - ticksAtDraw[1], 1);
}

TEST_F(Loop, Fades) {
  auto* root = new Probe(log, "root");
  root->AddObjectAtBack(new Probe(log, "child"));
  CWindowHandler::m_mainobject = root;
  CWindowHandler::Initialize(&window);

  CWindowHandler::FadeOut();
  ASSERT_EQ(window.flips, 52);
  for (int i = 0; i < 52; ++i) EXPECT_NEAR(window.gammaAtFlip[i], 1 - 0.02f * i, 1e-5f) << i;
  EXPECT_LT(window.gammaAtFlip.back(), 0);
  EXPECT_EQ(CWindowHandler::m_lasttick, int32_t(clock.now()));
  EXPECT_EQ(std::count(log.begin(), log.end(), "draw root"), 0);

  window.gammaAtFlip.clear();
  CWindowHandler::FadeIn();
  ASSERT_EQ(window.flips, 104);
  for (int i = 0; i < 52; ++i) EXPECT_NEAR(window.gammaAtFlip[i], 0.02f * i, 1e-5f) << i;
  EXPECT_GT(window.gammaAtFlip.back(), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "draw root"), 51);
  EXPECT_EQ(std::count(log.begin(), log.end(), "draw child"), 51);
  EXPECT_TRUE(window.views.empty());  // drawn in the view the flips leave
  EXPECT_EQ(CWindowHandler::m_lasttick, int32_t(clock.now()));
  EXPECT_EQ(CWindowHandler::ComputeTicks(clock.now(), CWindowHandler::m_lasttick).run, 0);

  root->m_children.Clear(true);
  delete root;
  CWindowHandler::m_mainobject = nullptr;
}

// A quit asked for while a fade runs (the window closed, a signal) shows no frame more: the
// fade ends at once, at the gamma it would have ended on, and the loop ends after its frame.
TEST_F(Loop, AQuitDuringAFadeEndsItAtOnce) {
  auto* root = new Probe(log, "root");
  CWindowHandler::m_mainobject = root;
  CWindowHandler::Initialize(&window);
  struct Case {
    void (*fade)();
    float endGamma;
  } cases[] = {{CWindowHandler::FadeOut, 1 - 0.02f * 51}, {CWindowHandler::FadeIn, 0.02f * 51}};
  for (const Case& c : cases) {
    for (int quitAt : {1, 10, 52}) {
      window.flips = 0;
      window.quit = false;
      window.quitAfterFlips = quitAt;
      c.fade();
      EXPECT_EQ(window.flips, quitAt);
      EXPECT_NEAR(window.gamma, c.endGamma, 1e-4f) << quitAt;
    }
  }
  window.quitAfterFlips = -1;
  window.quit = false;
  delete root;
  CWindowHandler::m_mainobject = nullptr;
}

TEST_F(Loop, PlayGameTakesTheClockBeforeBuildingTheRoot) {
  CWindowHandler::m_argstable.clear();
  window.quitAfterFlips = 1;
  Probe* root = nullptr;
  handler.PlayGame(&window, "/players=2 /worldcup=0", true, [&]() -> CGameObject* {
    EXPECT_EQ(CWindowHandler::m_screen, &window);
    EXPECT_EQ(CWindowHandler::GetValueParameter("players"), 2);
    clock.advance(125);             // a slow build
    CWindowHandler::m_quit = true;  // cleared when the run starts
    root = new Probe(log, "root");
    return root;
  });
  EXPECT_TRUE(CWindowHandler::m_fullscreen);
  EXPECT_EQ(std::count(log.begin(), log.end(), "update root"), 10);  // the capped first frame
  EXPECT_EQ(Probe::deletions(), 1);
  CWindowHandler::m_fullscreen = false;
}

TEST_F(Loop, PlayGameRunsTheInstalledRoot) {
  window.quitAfterFlips = 3;
  int made = 0;
  CWindowHandler::m_rootfactory = [&]() -> CGameObject* {
    ++made;
    return new Probe(log, "root");
  };
  handler.PlayGame(&window, nullptr, false);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(window.flips, 3);
  EXPECT_EQ(Probe::deletions(), 1);

  // Without a factory the root is an empty object; the run ends with the window.
  CWindowHandler::m_rootfactory = nullptr;
  window.quit = false;
  window.quitAfterFlips = 5;
  handler.PlayGame(&window, nullptr, false);
  EXPECT_EQ(window.flips, 5);
  EXPECT_EQ(CWindowHandler::m_mainobject, nullptr);
}

}  // namespace
