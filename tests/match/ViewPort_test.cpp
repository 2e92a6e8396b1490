/*
 * Checks how the match camera moves and how it orders and drops what is drawn. The movement tests
 * set the global screen size and a ball position, call Update and compare the camera's top left
 * corner in world pixels. The drawing tests queue pictures through static calls, which reach the
 * latest camera through m_todraw; Draw then empties that queue, and recorded blits show the order
 * and screen positions. Screen size, text list, bar values and m_todraw are shared by all cameras,
 * so each test sets what it relies on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <tuple>

#include "MatchHarness.h"
#include "match/CBall.h"
#include "match/CGame.h"
#include "match/CViewPort.h"

namespace {

using matchtest::MatchHarness;

// A camera following a loose ball, outside any match.
struct CameraTest : ::testing::Test {
  MatchHarness run;
  CBall ball;
  CViewPort camera;

  void SetUp() override { camera.m_ball = &ball; }
  // The screen size is global and outlives a test, so it has to be set before Update: the screen's
  // middle, the margins and the camera's limits all follow from it.
  void Size(int w, int h) {
    SCREEN_WIDTH = w;
    SCREEN_HEIGHT = h;
  }
  void Ball(float x, float y) {
    ball.m_x = x;
    ball.m_y = y;
  }
};

TEST_F(CameraTest, FollowsTheBallLazily) {
  Size(800, 600);
  // The screen's middle is at (632, 874).
  Ball(652, 874);
  // A ball 20 px from the screen's middle is too close to move the camera at all.
  camera.Update();
  EXPECT_EQ(camera.m_camx, 232);
  EXPECT_EQ(camera.m_camy, 574);

  Ball(732, 874);
  camera.Update();
  // Now the ball is 100 px from the middle, and one update covers 2% of that: 232 + 0.02 * 100 =
  // 234. The middle moves to 634, so the next step is 2% of 98 and each step is shorter than the
  // last.
  EXPECT_FLOAT_EQ(camera.m_camx, 234);
  EXPECT_EQ(camera.m_camy, 574);
  camera.Update();
  EXPECT_FLOAT_EQ(camera.m_camx, 234 + 0.02f * (732 - 634));
}

TEST_F(CameraTest, CatchesUpWithABallOutsideTheMarginInOneUpdate) {
  Size(800, 600);
  Ball(962, 874);  // 10 px right of the box, whose right edge is at 952
  // A single 2% step of 330 px is 6.6 px, short of the 10 px needed, so one update has to repeat
  // its steps until the ball is inside the margin.
  camera.Update();
  const float right = camera.m_camx + 800 - 80;
  EXPECT_GT(right, 962);
  EXPECT_LT(right - 962, 7);  // one step of 2% further at most
  EXPECT_EQ(camera.m_camy, 574);

  Size(640, 480);
  // The first half moved the camera, so its start is put back. At 640 x 480 the box's top edge is
  // then at 574 + 80 = 654, 154 px below the ball.
  camera.m_camx = 232;
  camera.m_camy = 574;
  Ball(400, 500);  // above and left of the box
  camera.Update();
  EXPECT_GT(ball.m_x, camera.m_camx + 80);
  EXPECT_GT(ball.m_y, camera.m_camy + 80);
  // At the top margin the ball is 240 - 80 = 160 px from the middle, so the last step overshoots
  // by at most 2% of that, 3.2 px.
  EXPECT_LT(ball.m_y - (camera.m_camy + 80), 4);
}

TEST_F(CameraTest, StaysInsideTheWorld) {
  Size(800, 600);
  Ball(20, 20);
  // The ball is within 80 px of the world's corner, where the camera can't bring it inside the
  // margin. The catching up must still end, and repeated updates must not drift.
  for (int i = 0; i < 3; ++i) {
    camera.Update();
    EXPECT_EQ(camera.m_camx, 0);
    EXPECT_EQ(camera.m_camy, 0);
  }
  Ball(1275, 1790);
  camera.Update();
  // The limit is the world's size less the screen's: 1280 - 800 = 480 and 1792 - 600 = 1192. The
  // smaller screen below leaves more room, 640 and 1312.
  EXPECT_EQ(camera.m_camx, 480);
  EXPECT_EQ(camera.m_camy, 1192);
  Size(640, 480);
  camera.Update();
  EXPECT_EQ(camera.m_camx, 640);
  EXPECT_EQ(camera.m_camy, 1312);
}

TEST_F(CameraTest, WithoutABallTheCameraOnlyKeepsToTheWorld) {
  camera.m_ball = nullptr;
  camera.m_camx = -5;
  camera.m_camy = 5000;
  Size(800, 600);
  camera.Update();
  EXPECT_EQ(camera.m_camx, 0);
  EXPECT_EQ(camera.m_camy, 1192);
}

TEST_F(CameraTest, ANonFiniteBallStopsTheProgramInsteadOfHanging) {
  // The threadsafe style runs the death test in a freshly started copy of the program. The update
  // happens in that child process, so the camera here is unchanged for the second check.
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  Size(800, 600);
  Ball(NAN, 874);
  EXPECT_DEATH(camera.Update(), "internal check failed");
  Ball(INFINITY, 874);
  EXPECT_DEATH(camera.Update(), "internal check failed");
}

TEST(CameraInAMatch, TheShootOutShowsTheTopGoal) {
  // Both expected values put world x 643 in the middle of the screen: 323 + 320 and 243 + 400.
  for (auto [w, h, x] : {std::tuple{640, 480, 323}, std::tuple{800, 600, 243}}) {
    MatchHarness::Options o;
    o.width = w;
    o.height = h;
    MatchHarness run(o);
    run.Start();
    CGame* game = run.Game();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->m_viewport.m_ball, &game->m_ball);
    // Far from the top goal, so a camera that followed the ball could not pass for one fixed on
    // the goal.
    game->m_ball.m_x = 900;
    game->m_ball.m_y = 1500;
    struct Mode {
      int state, kind;
      bool shootout;
    } modes[] = {{GS_SHOOTOUT, FK_GOALKICK, true},
                 {GS_SETPIECE, FK_SHOOTOUT, true},
                 {GS_SETPIECE, FK_FOUL, false},
                 {GS_PLAYING, FK_SHOOTOUT, false}};
    // The kick's kind counts only during a set piece: the last row keeps FK_SHOOTOUT in open play
    // and must follow the ball again.
    for (const Mode& m : modes) {
      game->m_state = m.state;
      game->m_freekicktype = m.kind;
      EXPECT_EQ(game->IsShootoutMode(), m.shootout);
      game->m_viewport.Update();
      if (m.shootout) {
        EXPECT_EQ(game->m_viewport.m_camx, x);
        EXPECT_EQ(game->m_viewport.m_camy, 0);
      } else {
        // Coming from y 0, one update must bring y 1500 above the bottom margin, so the camera
        // ends near 1100 at height 480 and near 980 at height 600.
        EXPECT_GT(game->m_viewport.m_camy, 500);
      }
    }
  }
}

// The cases sit on both sides of each limit. Above 60 is in front; up to 30 the boards are tested
// before the goal posts, so (540, 30) is behind the boards although its x lies in the left posts'
// column.
TEST(CameraLayers, ChosenByGroundPositionAndHeight) {
  struct Case {
    float x, y, height;
    int layer;
  } cases[] = {
      // clang-format off
      {300, 900, 61, LAYER_FRONT},          // over the goal frames
      {300, 900, 60, LAYER_MOVING},
      {300, 1740, 45, LAYER_MOVING},        // between 30 and 60: never behind the boards
      {300, 1740, 20, LAYER_BEHINDBOARDS},
      {300, 1740, 30, LAYER_BEHINDBOARDS},
      {300, 1720, 0, LAYER_BEHINDBOARDS},
      {300, 1760, 0, LAYER_BEHINDBOARDS},
      {300, 1770, 0, LAYER_MOVING},         // between the board and the world's edge
      {300, 1719, 0, LAYER_MOVING},
      {300, 1793, 0, LAYER_BEHINDBOARDS},
      {300, 56, 0, LAYER_BEHINDBOARDS},
      {60, 900, 0, LAYER_BEHINDBOARDS},
      {1203, 900, 0, LAYER_BEHINDBOARDS},
      {1202, 900, 0, LAYER_MOVING},
      {540, 900, 0, LAYER_FRONT},           // the left posts' column, anywhere
      {540, 1700, 0, LAYER_FRONT},
      {533, 900, 0, LAYER_MOVING},
      {553, 900, 0, LAYER_MOVING},
      {730, 199, 0, LAYER_FRONT},           // the top goal's right post only
      {730, 200, 0, LAYER_MOVING},
      {730, 1650, 0, LAYER_MOVING},
      {540, 30, 0, LAYER_BEHINDBOARDS},     // behind the boards comes first
      // clang-format on
  };
  for (const Case& c : cases)
    EXPECT_EQ(CViewPort::ChooseLayer(c.x, c.y, c.height), c.layer) << c.x << ", " << c.y << ", " << c.height;
}

// A camera drawing recorded pictures: every picture is the same 54 x 54 sheet, told apart by
// the x of its source rectangle.
struct CameraDrawTest : ::testing::Test {
  MatchHarness run;
  CViewPort camera;
  CBlitbuf sheet;
  std::vector<std::unique_ptr<CBlitbuf>> pictures;

  void SetUp() override {
    SCREEN_WIDTH = 800;
    SCREEN_HEIGHT = 600;
    // The size must be known before Load, since the dropping of unseen pictures depends on it.
    run.pictures->sizeOf["sheet.png"] = {54, 54};
    sheet.Load("sheet.png");
    camera.m_camx = 100;
    camera.m_camy = 200;
  }
  // The pointers keep every picture at its address while the vector grows, so references handed
  // out earlier stay valid.
  CBlitbuf& Picture(int id) {
    pictures.emplace_back(new CBlitbuf);
    sheet.CloneRef(*pictures.back());
    pictures.back()->CutOffSubBlitbuf(id, 0, 54, 54);
    return *pictures.back();
  }
  // The source x of every picture drawn, in order, and where it went.
  std::vector<int> Drawn() const {
    std::vector<int> ids;
    for (const auto& b : Blits()) ids.push_back(int(b.x1));
    return ids;
  }
  const std::vector<testsupport::RecordingGraphic::Blit>& Blits() const {
    // The clones draw through the sheet's graphic, so its one list holds the blits of all pictures
    // in order.
    return static_cast<testsupport::RecordingGraphic*>(sheet.m_graphic)->blits;
  }
};

TEST_F(CameraDrawTest, LayersInOrderThenQueueOrder) {
  const int layers[] = {4, 2, 5, 0, 6, 3, 5, 3, 4, 0, 2, 6};
  for (int i = 0; i < 12; ++i) CViewPort::Draw(Picture(i), 300 + i, 400, layers[i]);
  camera.Draw();
  // Layer numbers are not the drawing order: the layers come out as 3, 6, 0, 5, 2, 4, and two
  // pictures of one layer keep the order they were queued in.
  EXPECT_EQ(Drawn(), (std::vector<int>{5, 7, 4, 11, 3, 9, 2, 6, 1, 10, 0, 8}));
  ASSERT_EQ(Blits().size(), 12u);
  EXPECT_EQ(Blits()[0].dx, 305 - 100);
  EXPECT_EQ(Blits()[0].dy, 400 - 200);
  EXPECT_TRUE(camera.m_queue.empty());
}

TEST_F(CameraDrawTest, MovingObjectsArePlacedBeforeDrawing) {
  // The first pair is where the picture is drawn; the second pair and the height only choose its
  // layer, given at the end of the line.
  CViewPort::DrawMoving(Picture(1), 300, 400, 300, 900, 0);   // 5
  CViewPort::DrawMoving(Picture(2), 300, 400, 300, 900, 70);  // 4
  CViewPort::DrawMoving(Picture(3), 300, 400, 300, 1740, 0);  // 6
  CViewPort::Draw(Picture(4), 300, 400, LAYER_BOARDS);
  CViewPort::Draw(Picture(5), 300, 400, LAYER_GOALFRAMES);
  camera.Draw();
  EXPECT_EQ(Drawn(), (std::vector<int>{3, 4, 1, 5, 2}));
}

TEST_F(CameraDrawTest, WhatCannotBeSeenIsDropped) {
  // The screen shows x 100..900 and y 200..800; the zoom is not taken into account.
  CViewPort::Draw(Picture(1), 90, 400, 3);   // 10 px off the left edge: drawn
  // 45 + 54 = 99 ends before the screen's left edge at 100, while 46 + 54 = 100 just reaches it.
  CViewPort::Draw(Picture(2), 45, 400, 3);   // wholly left
  CViewPort::Draw(Picture(3), 46, 400, 3);   // its last column touches the edge: drawn
  CViewPort::Draw(Picture(4), 901, 400, 3);  // right
  CViewPort::Draw(Picture(5), 900, 400, 3);
  CViewPort::Draw(Picture(6), 300, 801, 3);  // below
  CViewPort::Draw(Picture(7), 300, 145, 3);  // above
  CViewPort::Draw(Picture(8), 300, 146, 3);
  Picture(9).m_zoom = 4;
  // At zoom 4 it would reach down to 100 + 4 * 54 = 316, but the test uses the plain height, 154,
  // which is above 200.
  CViewPort::Draw(*pictures.back(), 300, 100, 3);  // zoomed into view, but dropped
  camera.Draw();
  EXPECT_EQ(Drawn(), (std::vector<int>{1, 3, 5, 8}));
  EXPECT_EQ(Blits()[0].dx, -10);
  EXPECT_TRUE(camera.m_queue.empty());
}

TEST_F(CameraDrawTest, TheCameraPositionIsTruncated) {
  camera.m_camx = 100.75f;
  camera.m_camy = -0.5f;
  CViewPort::Draw(Picture(1), 300, 400, 3);
  camera.Draw();
  ASSERT_EQ(Blits().size(), 1u);
  EXPECT_EQ(Blits()[0].dx, 300 - 100);
  // Truncation goes towards zero, so -0.5 becomes 0; rounding down would give -1 and draw at 401.
  EXPECT_EQ(Blits()[0].dy, 400);
}

TEST_F(CameraDrawTest, TextsAreDrawnOnceAndTheViewIsReset) {
  CViewPort::DrawKText("1P", 300, 400);
  EXPECT_EQ(CViewPort::m_towritelist.size(), 1u);
  // Forgets the views set so far, so the last one recorded comes from this Draw.
  run.fakeWindow->views.clear();
  camera.Draw();
  EXPECT_TRUE(CViewPort::m_towritelist.empty());
  ASSERT_FALSE(run.fakeWindow->views.empty());
  const auto& v = run.fakeWindow->views.back();
  EXPECT_EQ(v.zoom, 1);
  EXPECT_EQ(v.tx, 0);
  EXPECT_FALSE(v.clear);
}

TEST_F(CameraDrawTest, TheBar) {
  CViewPort::DrawGreenBar(10, 20, 0.5f);
  EXPECT_EQ(CViewPort::m_barg, 1);
  EXPECT_EQ(CViewPort::m_barb, 0);
  EXPECT_EQ(CViewPort::m_barfill, 0.5f);
  // There is one set of bar values, so the second call replaces the first bar, colour included.
  CViewPort::DrawBlueBar(30, 40, 0.25f);
  EXPECT_EQ(CViewPort::m_barx, 30);
  EXPECT_EQ(CViewPort::m_bary, 40);
  EXPECT_EQ(CViewPort::m_barg, 0);
  EXPECT_EQ(CViewPort::m_barb, 1);
  camera.Draw();  // the bar statics outlive the frame
  EXPECT_EQ(CViewPort::m_barfill, 0.25f);
}

TEST(CameraQueue, QueueingGoesToTheLatestCameraAndNowhereOnceItIsGone) {
  MatchHarness run;
  CBlitbuf picture;
  {
    CViewPort first;
    {
      CViewPort second;
      CViewPort::Draw(picture, 0, 0, 3);
      EXPECT_EQ(second.m_queue.size(), 1u);
      EXPECT_TRUE(first.m_queue.empty());
    }
    // The pointer is cleared, not handed back to the first camera, although that one is still
    // alive.
    EXPECT_EQ(CViewPort::m_todraw, nullptr);
    CViewPort::Draw(picture, 0, 0, 3);  // dropped, not queued into a freed list
    EXPECT_TRUE(first.m_queue.empty());
  }
  EXPECT_EQ(CViewPort::m_todraw, nullptr);
}

}  // namespace
