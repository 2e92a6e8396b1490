/*
 * Checks how the pitch is put together: which rectangles CField cuts from its two pictures, and
 * where and in which layer Draw() queues them. The harness supplies pictures of chosen sizes, and
 * those sizes must be set before a CField is built, since its constructor does the cutting.
 * Drawing is checked through the camera's queue, entry by entry and in order.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "MatchHarness.h"
#include "layout/FieldSheet.h"
#include "layout/Lawn.h"
#include "match/CField.h"
#include "match/CViewPort.h"

namespace {

using matchtest::MatchHarness;

struct FieldTest : ::testing::Test {
  MatchHarness run;
  void SetUp() override {
    // SetUp() runs before the test body, and each test builds its own field there, so a test can
    // still change a size first.
    run.pictures->sizeOf["fieldbase.tga"] = {1024, 1024};
    run.pictures->sizeOf["lawn.tga"] = {512, 768};
  }
};

TEST_F(FieldTest, TheLawnTileIsTheOnlyRandomDraw) {
  std::srand(1234);
  // Notes the first two numbers of the seed, then seeds again. The field must use up the first,
  // and the second must be the next one out; a further draw in the constructor would shift it.
  const int first = std::rand(), second = std::rand();
  std::srand(1234);
  CField field;
  EXPECT_EQ(field.m_lawnindex, first % 6);
  EXPECT_EQ(std::rand(), second);
  EXPECT_EQ(field.m_name, "field");
}

TEST_F(FieldTest, PicturesCutFromTheTwoSheets) {
  CField field;
  const CBlitbuf& tl = field.m_quarters[0];
  const layout::Cut& quarter = layout::kLineQuarter;
  EXPECT_EQ(tl.m_srcx, quarter.x);
  EXPECT_EQ(tl.m_srcy, quarter.y);
  EXPECT_EQ(tl.m_width, quarter.w);
  EXPECT_EQ(tl.m_height, quarter.h);
  // The bottom quarters are one row shorter.
  EXPECT_EQ(layout::kLineQuarterBottom.h, quarter.h - 1);
  // One drawn quarter serves all four corners: the right ones are flipped in x, the bottom ones in
  // y.
  struct Quarter {
    int height;
    bool flipx, flipy;
  } quarters[] = {
      {quarter.h, false, false}, {quarter.h, true, false}, {quarter.h - 1, false, true}, {quarter.h - 1, true, true}};
  for (int i = 0; i < 4; ++i) {
    const CBlitbuf& q = field.m_quarters[i];
    EXPECT_EQ(q.m_graphic, tl.m_graphic) << i;
    EXPECT_FLOAT_EQ(q.m_blend, 0.7f) << i;
    EXPECT_EQ(q.m_srcx, quarter.x) << i;
    EXPECT_EQ(q.m_width, quarter.w) << i;
    EXPECT_EQ(q.m_height, quarters[i].height) << i;
    EXPECT_EQ(q.m_flipx, quarters[i].flipx) << i;
    EXPECT_EQ(q.m_flipy, quarters[i].flipy) << i;
  }
  for (int k = 0; k < 6; ++k) {
    const CBlitbuf& t = field.m_lawn[k];
    // Two columns and three rows: tile 5 is in column 1, row 2, at (256, 512).
    EXPECT_EQ(t.m_srcx, (k % 2) * 256) << k;
    EXPECT_EQ(t.m_srcy, (k / 2) * 256) << k;
    EXPECT_EQ(t.m_width, 256) << k;
    EXPECT_EQ(t.m_height, 256) << k;
    // The lawn comes from a picture of its own, not from the sheet with the lines.
    EXPECT_NE(t.m_graphic, tl.m_graphic);
  }
  // Boards: left upper, right upper, left lower, right lower, top, bottom; then the goals.
  const layout::Cut cuts[] = {layout::kSideBoardLeftUpper,
                              layout::kSideBoardRightUpper,
                              layout::kSideBoardLeftLower,
                              layout::kSideBoardRightLower,
                              layout::kEndBoardTop,
                              layout::kEndBoardBottom,
                              layout::kGoalTop,
                              layout::kGoalBottom};
  for (int i = 0; i < 8; ++i) {
    // Entries 0 to 5 of the table are boards; 6 and 7 are the goals.
    const CBlitbuf& b = i < 6 ? field.m_boards[i] : field.m_goals[i - 6];
    EXPECT_EQ(b.m_graphic, tl.m_graphic) << i;
    EXPECT_EQ(b.m_srcx, cuts[i].x) << i;
    EXPECT_EQ(b.m_srcy, cuts[i].y) << i;
    EXPECT_EQ(b.m_width, cuts[i].w) << i;
    EXPECT_EQ(b.m_height, cuts[i].h) << i;
  }
  EXPECT_FLOAT_EQ(field.m_boards[0].m_blend, 1);
}

// Whole-number division sets the tile size: 301 / 2 = 150 and 602 / 3 = 200, so the odd last
// column of pixels is not used. Tile 5 then starts at (150, 2 x 200).
TEST_F(FieldTest, LawnTilesFollowTheSheetSize) {
  run.pictures->sizeOf["lawn.tga"] = {301, 602};
  CField field;
  EXPECT_EQ(field.m_lawn[5].m_srcx, 150);
  EXPECT_EQ(field.m_lawn[5].m_srcy, 400);
  EXPECT_EQ(field.m_lawn[5].m_width, 150);
  EXPECT_EQ(field.m_lawn[5].m_height, 200);
}

TEST_F(FieldTest, BuildingThePitchShowsTwoLoadingSteps) {
  const int flips = run.fakeWindow->flips;
  CField field;
  // Each loading step shows as one flip of the window.
  EXPECT_EQ(run.fakeWindow->flips, flips + 2);
}

TEST_F(FieldTest, DrawQueuesTheWholePitch) {
  CViewPort camera;
  CField field;
  field.Draw();
  std::vector<TDrawable> q;
  for (TDrawable* d : camera.m_queue) q.push_back(*d);
  // 35 lawn tiles, 4 line quarters, 6 boards, the top net and 2 goals.
  ASSERT_EQ(q.size(), 48u);
  int i = 0;
  // Seven rows of five tiles, row by row, all with the one tile picked at construction.
  for (int y = 0; y <= 1536; y += 256)
    for (int x = 0; x <= 1024; x += 256, ++i) {
      EXPECT_EQ(q[i].blitbuf, &field.m_lawn[field.m_lawnindex]) << i;
      EXPECT_EQ(q[i].x, x) << i;
      EXPECT_EQ(q[i].y, y) << i;
      EXPECT_EQ(q[i].layer, LAYER_GROUND) << i;
    }
  // The table below goes on from this index, so a wrong count has to end the test here.
  ASSERT_EQ(i, 35);
  struct Entry {
    const CBlitbuf* picture;
    int x, y, layer;
  } rest[] = {
      {&field.m_quarters[0], 136, 145, LAYER_GROUND},   {&field.m_quarters[1], 643, 145, LAYER_GROUND},
      {&field.m_quarters[2], 136, 902, LAYER_GROUND},   {&field.m_quarters[3], 643, 902, LAYER_GROUND},
      {&field.m_boards[0], 35, 158, LAYER_BOARDS},      {&field.m_boards[2], 35, 980, LAYER_BOARDS},
      {&field.m_boards[1], 1202, 158, LAYER_BOARDS},    {&field.m_boards[3], 1202, 980, LAYER_BOARDS},
      {&field.m_boards[4], 168, 32, LAYER_BOARDS},      {&field.m_boards[5], 168, 1744, LAYER_BOARDS},
      {&field.m_topnet, 530, 81, LAYER_BOARDS},         {&field.m_goals[0], 530, 81, LAYER_GOALFRAMES},
      {&field.m_goals[1], 530, 1597, LAYER_GOALFRAMES},
  };
  // The order is part of the check: the boards are queued left side before right, not by their
  // index, and the top net comes before the goal frame at the same spot.
  for (const Entry& e : rest) {
    EXPECT_EQ(q[i].blitbuf, e.picture) << i;
    EXPECT_EQ(q[i].x, e.x) << i;
    EXPECT_EQ(q[i].y, e.y) << i;
    EXPECT_EQ(q[i].layer, e.layer) << i;
    ++i;
  }
  EXPECT_TRUE(field.Update());
}

TEST(FieldGeometry, DistancesToTheCentreLines) {
  EXPECT_EQ(CField::DistanceToVerticalCenter(643), 0);
  // The distance is signed, negative to the left: 136 - 643. The same holds for the other axis,
  // 1000 - 902 = 98.
  EXPECT_EQ(CField::DistanceToVerticalCenter(136), -507);
  EXPECT_EQ(CField::DistanceToHorizontalCenter(1000), 98);
}

TEST(FieldWithoutPictures, NothingToCutStillBuildsAndDraws) {
  MatchHarness run;  // no picture has a size: every load gives an empty picture
  CViewPort camera;
  CField field;
  field.Draw();
  // Empty pictures are queued like any others, so the count is the same as with real sizes, and
  // drawing them must still empty the queue.
  EXPECT_EQ(camera.m_queue.size(), 48u);
  camera.Draw();
  EXPECT_TRUE(camera.m_queue.empty());
}

}  // namespace
