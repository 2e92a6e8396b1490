// A human's player on the real window (under Xvfb in CI) with the generated art: driven by
// the bound keys, he dribbles, passes, shoots and lobs, and is drawn with his shadow and label.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "MatchHarness.h"
#include "RealWindow.h"
#include "ScriptedPlayer.h"
#include "engine/KMiscTools.h"
#include "framework/CBBShared.h"
#include "match/CGame.h"
#include "match/CPlayer.h"

namespace {

using matchtest::MatchHarness;
using matchtest::PitchPlayers;
using matchtest::ScriptedPlayer;

using matchtest::FrameCopy;
using matchtest::Px;
using matchtest::RealWindow;

bool Lawn(Px p) { return p.g > p.r + 15 && p.g > p.b + 15; }
bool Bright(Px p) { return p.r > 200 && p.g > 200 && p.b > 200; }

// A match in open play whose own sides have left the pitch to the test's human player.
struct PlayerOnPitch : matchtest::RealWindowMatch {
  void SetUp() override {
    RealWindowMatch::SetUp();
    if (!game) return;
    game->m_state = GS_PLAYING;
    players.reset(new PitchPlayers(game));
  }
  void TearDown() override {
    players.reset();
    RealWindowMatch::TearDown();
  }

  // The frame as the player sees it now, saved for a person when PLONDER_TEST_SHOTS is set.
  FrameCopy Shot(const std::string& name) {
    run->Frame();
    matchtest::RealWindow::SaveShot(name);
    return FrameCopy();
  }

  matchtest::SinglePlayerKeys keys;  // arrows, X shoots, Z passes
  std::unique_ptr<PitchPlayers> players;
};

float GroundSpeed(const CBall& b) { return sqrtf(b.m_vx * b.m_vx + b.m_vy * b.m_vy); }

TEST_F(PlayerOnPitch, TheHumanDribblesPassesShootsAndLobs) {
  CBall& ball = game->m_ball;
  ScriptedPlayer& human = players->Add(443, 1300, DIR_RIGHT, CTRL_SINGLE);
  CBlitbuf* sheet = CWindowHandler::m_bbshared->LoadFile(KMiscTools::makeFilePath("data\\gfx\\players\\player1.png"));
  ASSERT_NE(sheet, nullptr);
  ASSERT_GT(sheet->m_width, 0) << "no generated player sheet";
  human.SetTShirt(sheet);
  ASSERT_NE(human.m_shadow, nullptr);
  human.TryToStickBall(&ball, true);
  run->Tick(300);  // the camera settles on the ball
  const float camx = game->m_viewport.m_camx;
  human.m_fatigue = 0;

  // Dribbling across the pitch: the ball stays at his feet and the camera follows.
  run->Press(K_VK_RIGHT);
  run->Tick(100);
  EXPECT_EQ(ball.m_holder, &human);
  // 1.7 px per tick with the ball, a little less as he tires.
  EXPECT_GT(human.m_x, 443 + 100 * 1.65f);
  EXPECT_LE(human.m_x, 443 + 100 * 1.7f + 1);
  EXPECT_NEAR(ball.m_x - human.m_x, 21, 1);
  EXPECT_GT(game->m_viewport.m_camx, camx + 30);

  FrameCopy f = Shot("player-dribble.png");
  ASSERT_TRUE(f.ok);
  const int left = int(human.m_x - game->m_viewport.m_camx) - 30;
  const int top = int(human.m_y - game->m_viewport.m_camy) - 40;
  ASSERT_GE(left, 0);
  ASSERT_GE(top, 20);
  ASSERT_LT(left + 90, f.w);
  ASSERT_LT(top + 60, f.h);
  // The figure covers part of his cell; the lawn shows around it.
  int figure = 0;
  for (int y = top; y < top + 60; ++y)
    for (int x = left; x < left + 60; ++x) figure += !Lawn(f.at(x, y));
  EXPECT_GT(figure, 200);
  EXPECT_LT(figure, 60 * 60 * 3 / 4);
  // The "1P" label's light letters stand over his head.
  int label = 0;
  for (int y = top - 20; y < top + 8; ++y)
    for (int x = left + 15; x < left + 45; ++x) label += Bright(f.at(x, y));
  EXPECT_GT(label, 5);
  // The ball's white lies at his feet, in front of him.
  int white = 0;
  const int bx = int(ball.m_x - game->m_viewport.m_camx), by = int(ball.m_y - game->m_viewport.m_camy);
  for (int y = by - 12; y <= by + 4; ++y)
    for (int x = bx - 12; x <= bx + 4; ++x) white += Bright(f.at(x, y));
  EXPECT_GT(white, 10);

  // A 90-degree turn keeps the ball; on up the pitch.
  run->Release(K_VK_RIGHT);
  run->Press(K_VK_UP);
  run->Tick(40);
  EXPECT_EQ(ball.m_holder, &human);

  // A tap of X passes along the run (nobody to pass to): a ground ball at 8.
  run->Press(K_VK_X);
  run->Tick(5);
  run->Release(K_VK_X);
  run->Tick(1);
  EXPECT_EQ(ball.m_holder, nullptr);
  EXPECT_NEAR(GroundSpeed(ball), 8, 0.01f);
  EXPECT_EQ(ball.m_vz, 0);
  // He runs after it and takes it again.
  run->RunUntil([&] { return ball.m_holder == &human; }, 400);
  EXPECT_EQ(ball.m_holder, &human);

  // Held X charges a shot, shown by the blue bar.
  run->Press(K_VK_X);
  run->Tick(40);
  EXPECT_GT(human.m_kickpower, 0.7f);
  Shot("player-charge.png");
  run->Release(K_VK_X);
  run->Tick(1);
  EXPECT_EQ(ball.m_holder, nullptr);
  EXPECT_NEAR(GroundSpeed(ball), 5 * (40 * 0.01875f + 0.1f), 0.01f);
  EXPECT_GT(ball.m_vz, 6);
  run->Tick(8);
  Shot("player-shot.png");
  run->Release(K_VK_UP);

  // Z lobs.
  ball.SetVelocity(0, 0, 0);
  ball.m_z = 0;
  run->Tick(10);
  human.TryToStickBall(&ball, true);
  run->Press(K_VK_Z);
  run->Tick(10);
  run->Release(K_VK_Z);
  run->Tick(1);
  EXPECT_EQ(ball.m_holder, nullptr);
  EXPECT_NEAR(GroundSpeed(ball), 9 * (0.3f + 10 * 0.01875f), 0.01f);
  EXPECT_NEAR(ball.m_vz, 2.3f * (0.3f + 10 * 0.01875f), 0.01f);
  EXPECT_EQ(run->SoundsOf("kick").size(), 3u);
}

// Draws some of a player's sprites on a grid of 60 px cells, in window pixels.
struct SpriteGrid : CGameObject {
  void Draw() override {
    CWindowHandler::m_screen->setWorldView(0, 0, 0, 1, true);  // cleared to the clear colour
    for (size_t i = 0; i < cells.size(); ++i)
      player->m_frames[cells[i].first][cells[i].second].Draw(int(i % 13) * 61, int(i / 13) * 61);
  }
  CPlayer* player = nullptr;
  std::vector<std::pair<int, int>> cells;  // facing, column
};

TEST_F(PlayerOnPitch, EverySpriteTheMatchDrawsHasAFigure) {
  ScriptedPlayer& p = players->Add(643, 902, DIR_DOWN);
  p.SetTShirt(CWindowHandler::m_bbshared->LoadFile(KMiscTools::makeFilePath("data\\gfx\\players\\player1.png")));
  // Every column a state can show (8, 18 and 19 are cut but never drawn), in every facing.
  std::vector<std::pair<int, int>> all;
  for (int facing = 0; facing < 8; ++facing)
    for (int column = 0; column < 21; ++column)
      if (column != 8 && column != 18 && column != 19) all.emplace_back(facing, column);
  SpriteGrid grid;
  grid.player = &p;
  game->SetEnabledSubTree(false);
  game->AddObjectAtBack(&grid);
  window->setClearColor(0, 0, 0, 1);
  for (size_t first = 0; first < all.size(); first += 117) {
    grid.cells.assign(all.begin() + long(first), all.begin() + long(std::min(all.size(), first + 117)));
    run->Frame();
    FrameCopy f;
    ASSERT_TRUE(f.ok);
    for (size_t i = 0; i < grid.cells.size(); ++i) {
      const int x0 = int(i % 13) * 61, y0 = int(i / 13) * 61;
      int figure = 0;
      for (int y = y0; y < y0 + 60; ++y)
        for (int x = x0; x < x0 + 60; ++x) {
          const Px c = f.at(x, y);
          figure += c.r + c.g + c.b > 60;
        }
      EXPECT_GT(figure, 150) << "facing " << grid.cells[i].first << " column " << grid.cells[i].second;
      EXPECT_LT(figure, 60 * 60 * 3 / 4) << "facing " << grid.cells[i].first << " column " << grid.cells[i].second;
    }
  }
  matchtest::RealWindow::SaveShot("player-sprites.png");
  game->m_children.RemoveFromList(&grid, false);
}

}  // namespace
