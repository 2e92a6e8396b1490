/*
 * Tests the launcher, the root of a run: which child it builds from the launch parameters, how the
 * end of a match becomes the quit flag, which statics a run clears, and the loading picture shown
 * while a match is built. Most tests use the harness, whose constructor stores the parameters, so
 * they must be given before Start builds the launcher; Stop then deletes it. The loop tests at the
 * end run PlayGame itself on a fake window.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "MatchHarness.h"
#include "match/CGame.h"
#include "match/CLauncher.h"
#include "match/CPlayer.h"
#include "match/CSoundMgr.h"
#include "match/CViewPort.h"
#include "match/CWorldCup.h"

namespace {

using matchtest::MatchHarness;
using testsupport::RecordingGraphic;

MatchHarness::Options WithArgs(const std::string& args) {
  MatchHarness::Options o;
  o.args = args;
  return o;
}

TEST(Launcher, BuildsASingleMatchUnlessTheCupIsAskedFor) {
  // Only the value 1 asks for the cup: 0, 2, -1 and a missing parameter all give a single match,
  // whatever the number of players.
  for (const char* args : {"/players=1 /worldcup=0", "/players=2", "/players=1 /worldcup=2", "", "/worldcup=-1"}) {
    MatchHarness run(WithArgs(args));
    CLauncher* root = run.Start();
    EXPECT_EQ(launcher, root) << args;
    ASSERT_EQ(root->m_children.size(), 1u) << args;
    CGame* game = run.Game();
    ASSERT_NE(game, nullptr) << args;
    EXPECT_EQ(root->m_children.items().front(), game);
    EXPECT_EQ(game->GetParent(), root);
    EXPECT_EQ(root->m_name, "unnamed");
  }
}

TEST(Launcher, ACupRunHasTheCupAsItsOnlyChild) {
  MatchHarness run(WithArgs("/players=-1 /worldcup=1"));
  CLauncher* root = run.Start();
  ASSERT_EQ(root->m_children.size(), 1u);
  EXPECT_NE(dynamic_cast<CWorldCup*>(root->GetGameObject("worldcup")), nullptr);
  EXPECT_EQ(run.Game(), nullptr);
}

TEST(Launcher, TheTickAfterTheMatchEndsSetsQuit) {
  MatchHarness run;
  CLauncher* root = run.Start();
  run.Tick(3);
  EXPECT_FALSE(CWindowHandler::m_quit);
  run.Press(K_VK_ESCAPE);
  run.Tick();  // the match ends and is deleted
  EXPECT_EQ(root->m_children.size(), 0u);
  EXPECT_EQ(run.Game(), nullptr);
  EXPECT_EQ(realball, nullptr);
  EXPECT_FALSE(CWindowHandler::m_quit);
  // Quitting takes a tick of its own: the match went in the tick before, and this one finds the
  // launcher without children.
  run.Tick();
  EXPECT_TRUE(CWindowHandler::m_quit);
  EXPECT_TRUE(root->Update());  // the root itself is never removed
}

// Leaves every run static as a run in progress would.
void DirtyRunStatics(CBall* ball) {
  realball = ball;
  CPlayer::m_ball = ball;
  CViewPort::DrawKText("left over", 1, 2);
  CViewPort::DrawGreenBar(5, 6, 0.5f);
  CSoundMgr::m_sounds["kick"] = {"left.ogg"};
  CSoundMgr::m_lastsound = 99;
}

TEST(Launcher, ARunStartsAndEndsWithFreshStaticsButKeepsTheLoopsCounters) {
  MatchHarness run(WithArgs("/players=2"));
  // A ball of no match, alive to the end of the test so that the stale pointers to it stay valid.
  CBall stale;
  DirtyRunStatics(&stale);
  // Set after the harness is built, as its constructor puts the counter back to 0.
  CWindowHandler::m_ticks = 500;
  CLauncher* root = run.Start();
  EXPECT_EQ(launcher, root);
  EXPECT_EQ(realball, &run.Game()->m_ball);
  EXPECT_TRUE(CViewPort::m_towritelist.empty());
  EXPECT_EQ(CViewPort::m_barfill, 0);
  EXPECT_EQ(CViewPort::m_barg, 0);
  EXPECT_EQ(CSoundMgr::m_sounds["kick"].size(), 5u);  // the match's own set, not the stale one
  EXPECT_EQ(CSoundMgr::m_lastsound, 0u);

  // Made dirty a second time, so that the checks below show what Stop clears and not what Start
  // had cleared.
  DirtyRunStatics(&stale);
  run.Stop();
  EXPECT_EQ(launcher, nullptr);
  EXPECT_EQ(realball, nullptr);
  EXPECT_EQ(CPlayer::m_ball, nullptr);
  EXPECT_EQ(CViewPort::m_todraw, nullptr);
  EXPECT_TRUE(CViewPort::m_towritelist.empty());
  EXPECT_EQ(CViewPort::m_barfill, 0);
  EXPECT_TRUE(CSoundMgr::m_sounds.empty());
  EXPECT_EQ(CSoundMgr::m_lastsound, 0u);
  // The tick counter and the launch parameters carry over to the next run.
  EXPECT_GE(CWindowHandler::m_ticks, 500);
  EXPECT_EQ(CWindowHandler::GetValueParameter("players"), 2);
}

TEST(Launcher, SeedsTheRandomGeneratorFromTheClock) {
  MatchHarness run;
  run.clock.advance(777);
  // Read before Start, because the launcher seeds the generator while it is being built.
  const unsigned seed = run.clock.now();
  run.Start();
  // The same seed replays the same numbers. The lawn must be the first one drawn after seeding;
  // another draw put before it would fail this test.
  std::srand(seed);
  EXPECT_EQ(run.Game()->m_field.m_lawnindex, std::rand() % 6);
}

TEST(Launcher, HandsItsFontToTheDebuggingText) {
  MatchHarness run;
  CLauncher* root = run.Start();
  ASSERT_NE(root->m_debuggerfont, nullptr);
  EXPECT_EQ(CWindowHandler::m_debugfont, root->m_debuggerfont);
  EXPECT_EQ(CWindowHandler::m_debugmaxlines, 20);
  run.Stop();
  // The debugging text must not keep the font of a deleted launcher.
  EXPECT_EQ(CWindowHandler::m_debugfont, nullptr);
  EXPECT_EQ(launcher, nullptr);
}

// The loading picture's pieces as drawn: source x, width, and screen position.
struct Piece {
  int srcx, width, x, y;
  bool operator==(const Piece& o) const { return srcx == o.srcx && width == o.width && x == o.x && y == o.y; }
};
std::ostream& operator<<(std::ostream& os, const Piece& p) {
  return os << "{" << p.srcx << " w" << p.width << " at " << p.x << "," << p.y << "}";
}

// Finds the loading picture by the file it loaded first and returns its blits in the order drawn.
std::vector<Piece> DrawnPieces(const MatchHarness& run) {
  std::vector<Piece> out;
  for (RecordingGraphic* g : run.pictures->made) {
    if (g->loads.empty() || g->loads[0].find("loading.png") == std::string::npos) continue;
    for (const auto& b : g->blits) out.push_back({int(b.x1), int(b.x2 - b.x1), b.dx, b.dy});
  }
  return out;
}

TEST(LoadingBar, ThreeStepsWhileTheMatchIsBuilt) {
  MatchHarness run;
  run.pictures->sizeOf["loading.png"] = {300, 40};
  const int flips = run.fakeWindow->flips;
  run.Start();
  EXPECT_EQ(run.fakeWindow->flips, flips + 3);
  // The cuts lie at 147 and 156, and the last piece takes the rest, 300 - 156 = 144. The picture
  // is centred across, (800 - 300) / 2 = 250, so the pieces stand at 250, 397 and 406. Its top,
  // 200, is 80 above the centred (600 - 40) / 2 = 280.
  const Piece p0{0, 147, 250, 200}, p1{147, 9, 397, 200}, p2{156, 144, 406, 200};
  // Each step draws its own piece and those before it again, since the screen was cleared: 1 + 2 +
  // 3 = 6 blits.
  EXPECT_EQ(DrawnPieces(run), (std::vector<Piece>{p0, p0, p1, p0, p1, p2}));
  // Each step is drawn on a cleared screen.
  int clears = 0;
  for (const auto& v : run.fakeWindow->views) clears += v.clear;
  EXPECT_EQ(clears, 3);
}

TEST(LoadingBar, CentredAt640By480) {
  MatchHarness::Options o;
  o.width = 640;
  o.height = 480;
  MatchHarness run(o);
  run.pictures->sizeOf["loading.png"] = {167, 41};
  run.Start();
  auto pieces = DrawnPieces(run);
  ASSERT_EQ(pieces.size(), 6u);
  // The last piece is 167 - 156 = 11 wide. The picture's left edge is (640 - 167) / 2 = 236,
  // rounded down, and its top is 219 - 80 = 139.
  EXPECT_EQ(pieces[5], (Piece{156, 11, 236 + 156, 139}));
}

TEST(LoadingBar, ANarrowPictureLeavesTheLastPieceEmpty) {
  MatchHarness run;
  run.pictures->sizeOf["loading.png"] = {100, 40};
  run.Start();
  // The last piece starts at 156, past the picture's 100, so its width is held at 0 instead of
  // becoming -56.
  EXPECT_EQ(CLauncher::m_loading[2].m_width, 0);
  EXPECT_EQ(CLauncher::m_loading[0].m_height, 40);
}

TEST(LoadingBar, ThePiecesDoNotOutliveTheRun) {
  MatchHarness run;
  run.pictures->sizeOf["loading.png"] = {300, 40};
  run.Start();
  ASSERT_NE(CLauncher::m_loading[0].m_graphic, nullptr);
  run.Stop();
  // The pieces are static and outlive the launcher, so the run's end has to empty them or they
  // would still point to its picture.
  for (const CBlitbuf& piece : CLauncher::m_loading) {
    EXPECT_EQ(piece.m_graphic, nullptr);
    EXPECT_FALSE(piece.m_isref);
  }
  // Drawn again with no run behind them they draw nothing.
  CLauncher::DrawLoading(2);
}

TEST(LoadingBar, ACupFixtureWithoutTheCupScreenGetsAClearedScreen) {
  MatchHarness run(WithArgs("/worldcup=1"));
  // First there is no launcher at all, though the parameters ask for the cup; after Start there is
  // one whose cup has been removed. Both fall back to a plain cleared view.
  launcher = nullptr;
  run.fakeWindow->views.clear();
  CLauncher::DrawLoading(1);
  ASSERT_EQ(run.fakeWindow->views.size(), 1u);
  EXPECT_TRUE(run.fakeWindow->views[0].clear);
  run.Start();
  run.root->m_children.Clear(true);  // a launcher, but no cup below it
  // Building the run may have added views, so the list is emptied to leave just the one from the
  // call below.
  run.fakeWindow->views.clear();
  CLauncher::DrawLoading(0);
  ASSERT_EQ(run.fakeWindow->views.size(), 1u);
  EXPECT_TRUE(run.fakeWindow->views[0].clear);
}

TEST(LoadingBar, WithoutAWindowNothingIsPresented) {
  MatchHarness run;
  // Only the loop's pointer is taken away; the fake window lives on and would still count a flip.
  CWindowHandler::m_screen = nullptr;
  CLauncher::DrawLoading(2);
  EXPECT_EQ(run.fakeWindow->flips, 0);
}

TEST(LoadingBarDeathTest, AStepOutsideZeroToTwoStopsTheProgram) {
  // In this style the child process runs the test again from its start, so it builds a harness of
  // its own before the call that dies.
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  MatchHarness run;
  // 3 and -1 are the nearest values outside the three steps.
  EXPECT_DEATH(CLauncher::DrawLoading(3), "internal check failed");
  EXPECT_DEATH(CLauncher::DrawLoading(-1), "internal check failed");
}

// The real loop with the launcher as its root, on the fake window.
struct LoopTest : ::testing::Test {
  testsupport::FakeClock clock;
  testsupport::RecordingGraphics pictures;
  testsupport::FakeWindow window{&clock, 13};
  void SetUp() override {
    matchtest::ResetMatchStatics();
    // PlayGame gets its root from this factory. It is static, so TearDown has to take it out
    // again.
    CWindowHandler::m_rootfactory = [] { return new CLauncher; };
  }
  void TearDown() override {
    CWindowHandler::m_rootfactory = nullptr;
    // The override may refer to a local of the test body, which is gone by now, so it is dropped
    // first.
    plat::setKeyStateOverride(nullptr);
    CWindowHandler::m_screen = nullptr;
    matchtest::ResetMatchStatics();
  }
};

TEST_F(LoopTest, EscEndsTheRunAndPlayGameReturns) {
  bool esc = false;
  // Esc counts as held from the 40th flip to the end of the run; no other key is ever down.
  plat::setKeyStateOverride([&](int code) { return esc && code == KeyboardLayout[K_VK_ESCAPE].code; });
  window.onFlip = [&] {
    if (window.flips == 40) esc = true;
    if (window.flips > 1000) window.quit = true;  // a hang fails below
  };
  {
    CWindowHandler handler;
    handler.PlayGame(&window, "/players=1 /worldcup=0", false);
  }
  EXPECT_LT(window.flips, 100);
  // Shows that the loop ended through the launcher's quit flag and not through the guard against a
  // hang.
  EXPECT_FALSE(window.quit);
  EXPECT_EQ(CWindowHandler::m_mainobject, nullptr);
  EXPECT_EQ(launcher, nullptr);
  EXPECT_EQ(realball, nullptr);
}

TEST_F(LoopTest, ClosingTheWindowDeletesTheMatch) {
  window.quitAfterFlips = 20;
  {
    CWindowHandler handler;
    handler.PlayGame(&window, "/players=1 /worldcup=0", false);
    // Checked while the handler still exists, so it is PlayGame that deleted the match and not the
    // handler's destructor.
    EXPECT_EQ(launcher, nullptr);
    EXPECT_EQ(realball, nullptr);
  }
  // No further frame is shown once the window asks to close.
  EXPECT_EQ(window.flips, 20);
}

}  // namespace
