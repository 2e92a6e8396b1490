/*
 * Checks how the minimap turns pitch positions into screen positions and what it draws in a frame.
 * Each test starts a match on the harness, places the ball or players by writing their fields,
 * calls Draw directly and reads back the rectangles and blits kept by the recording graphics. The
 * map hangs from the bottom of the screen, so expected y values are written relative to the height
 * h, and both tests run at two screen heights.
 */
#include <gtest/gtest.h>

#include "MatchHarness.h"
#include "match/CMiniMap.h"

namespace {

using matchtest::MatchHarness;
using testsupport::RecordingGraphic;

// The parameter is the screen height, and the width follows from it. The constructor leaves the
// match unstarted, so a test can still set picture sizes before calling Start.
struct MiniMapTest : ::testing::TestWithParam<int> {
  MiniMapTest() : run(Sized(GetParam())) {}
  static MatchHarness::Options Sized(int height) {
    MatchHarness::Options o;
    o.height = height;
    o.width = height == 480 ? 640 : 800;
    return o;
  }
  MatchHarness run;
};

TEST_P(MiniMapTest, BoxBallAndOverlayInTheBottomLeftCorner) {
  const float h = float(GetParam());
  run.pictures->sizeOf["fieldbase.tga"] = {1024, 1024};
  run.Start();
  CGame* game = run.Game();
  ASSERT_NE(game, nullptr);
  CMiniMap& map = game->m_minimap;
  EXPECT_EQ(map.ConvertX(136), 10);
  EXPECT_EQ(map.ConvertY(145), h - 161);
  // Ten pitch units make one pixel: (1150 - 136) / 10 + 10 = 111.4. The box drawn below ends at
  // the whole pixel 111.
  EXPECT_FLOAT_EQ(map.ConvertX(1150), 111.4f);
  EXPECT_FLOAT_EQ(map.ConvertY(1659), h - 9.6f);

  auto* rects = static_cast<RecordingGraphic*>(map.m_rectgraphic);
  auto* overlay = static_cast<RecordingGraphic*>(map.m_overlay.m_graphic);
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(map.m_overlay.m_srcx, 311);
  EXPECT_EQ(map.m_overlay.m_srcy, 777);
  EXPECT_EQ(map.m_overlay.m_width, 76);
  EXPECT_EQ(map.m_overlay.m_height, 113);
  EXPECT_FLOAT_EQ(map.m_overlay.m_zoom, 1.36f);

  // The ball has a dot wherever it is, even off the box.
  for (float bx : {643.f, 20.f}) {
    game->m_ball.m_x = bx;
    game->m_ball.m_y = 1700;
    // Both recordings grow with every Draw, so they are emptied for front() and back() to belong
    // to this pass.
    rects->rects.clear();
    overlay->blits.clear();
    map.Draw();
    ASSERT_GE(rects->rects.size(), 2u);
    const auto& box = rects->rects.front();
    EXPECT_EQ(box.x1, 10);
    EXPECT_EQ(box.y1, h - 161);
    EXPECT_EQ(box.x2, 111);
    EXPECT_EQ(box.y2, h - 10);
    EXPECT_EQ(box.r + box.g + box.b, 0);
    EXPECT_FLOAT_EQ(box.a, 0.2f);
    const auto& ball = rects->rects.back();
    // For bx 20 this gives -1.6, left of the box's edge at 10.
    const float x = (bx - 136) / 10 + 10, y = (1700.f - 145) / 10 + h - 161;
    EXPECT_FLOAT_EQ(ball.x1, x - 1);
    EXPECT_FLOAT_EQ(ball.y1, y - 1);
    EXPECT_FLOAT_EQ(ball.x2, x + 1);
    EXPECT_FLOAT_EQ(ball.y2, y + 1);
    // With no channel above 1, a sum of 4 means opaque white.
    EXPECT_EQ(ball.r + ball.g + ball.b + ball.a, 4);
    // The overlay last, scaled about its centre around (21, h - 143).
    ASSERT_EQ(overlay->blits.size(), 1u);
    EXPECT_FLOAT_EQ(overlay->blits[0].zoom, 1.36f);
    EXPECT_EQ(overlay->blits[0].x1, 311);
  }
}

TEST_P(MiniMapTest, ADotForEveryPlayerInsideTheBox) {
  const float h = float(GetParam());
  run.Start();
  CGame* game = run.Game();
  ASSERT_NE(game, nullptr);
  CMiniMap& map = game->m_minimap;
  // Everybody off the box but four players and the ball.
  for (CTeam* side : {&game->m_team1, &game->m_team2})
    for (int i = 0; i <= 10; ++i) side->GetPlayer(i)->m_x = -100;
  game->m_team1.m_players[2].m_x = 236;  // mapped to (20, h - 131)
  game->m_team1.m_players[2].m_y = 445;
  game->m_team2.m_keeper.m_x = 643;
  // Maps to h - 160.5, just inside the top edge at h - 161, so the dot itself sticks out above the
  // box.
  game->m_team2.m_keeper.m_y = 150;
  // Maps to (96.4, h - 85.5), well inside the box, so only the card can keep this dot away.
  game->m_team2.m_players[7].m_x = 1000;  // sent off: no dot
  game->m_team2.m_players[7].m_y = 900;
  game->m_team2.m_players[7].m_card = 2;
  game->m_team1.m_keeper.m_x = 136;  // on the box's edge: outside
  game->m_team1.m_keeper.m_y = 1000;
  game->m_ball.m_x = 1500;  // off the pitch, still drawn
  game->m_ball.m_y = 902;
  auto* rects = static_cast<RecordingGraphic*>(map.m_rectgraphic);
  rects->rects.clear();
  map.Draw();
  ASSERT_EQ(rects->rects.size(), 4u);  // box, blue, red, white
  const auto& blue = rects->rects[1];
  EXPECT_FLOAT_EQ(blue.x1, 19);
  EXPECT_FLOAT_EQ(blue.y1, h - 132);
  EXPECT_FLOAT_EQ(blue.x2, 21);
  EXPECT_EQ(blue.b, 1);
  EXPECT_EQ(blue.r + blue.g, 0);
  const auto& red = rects->rects[2];
  EXPECT_FLOAT_EQ(red.x1, (643.f - 136) / 10 + 10 - 1);
  EXPECT_FLOAT_EQ(red.y1, (150.f - 145) / 10 + h - 161 - 1);
  EXPECT_EQ(red.r, 1);
  EXPECT_EQ(red.g + red.b, 0);
  const auto& white = rects->rects[3];
  EXPECT_FLOAT_EQ(white.x1, (1500.f - 136) / 10 + 10 - 1);
  EXPECT_EQ(white.r + white.g + white.b, 3);
}

INSTANTIATE_TEST_SUITE_P(Screens, MiniMapTest, ::testing::Values(480, 600), ::testing::PrintToStringParamName());

}  // namespace
