// The match's pictures drawn through the engine's blit family, the way the match cuts them:
// a corner of the pitch with the top goal, its keeper, players running in all eight facings
// and the ball. Set PLONDER_SCENE_SHOT=/path/scene.png to keep the screenshot.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/KGraphic.h"
#include "engine/KMiscTools.h"
#include "engine/KNUV.h"
#include "engine/KResource.h"
#include "engine/KWindowGL.h"
#include "TestSupport.h"
#include "platform/Window.h"

namespace {

const int kW = 800, kH = 600;
const float camX = 60, camY = 20;  // world position of the screen's top-left

struct Scene : ::testing::Test {
  static void SetUpTestSuite() {
    KMiscTools::initMiscTools();
    KMiscTools::setFileSource(true);
    KResource::addArchive(KMiscTools::makeFilePath("data\\soccer.dat"));
  }
  std::unique_ptr<KGraphic> load(const char* name) {
    std::unique_ptr<KGraphic> g(KNUV::createKGraphic());
    g->setColorKey(true, 255, 0, 255);
    g->loadPicture(KMiscTools::makeFilePath(name), true, true);
    g->setTextureQuality(true);
    return g;
  }
  // A sheet rectangle (x, y, w, h) with its anchor at world (wx, wy).
  static void put(KGraphic& g, float x, float y, float w, float h, float wx, float wy, float zoom = 1, float alpha = 1,
                  bool fx = false, bool fy = false, float angle = 0) {
    g.blitAlphaRectFx(x, y, x + w, y + h, int16_t(wx - camX), int16_t(wy - camY), angle, zoom, alpha, fx, fy, 0, 0);
  }
};

int runCell(int facing, int column) {
  int base = 40 * (facing / 2) + (facing % 2 ? 21 : 0);
  return base + column;
}

TEST_F(Scene, CornerOfThePitchWithPlayersKeeperAndBall) {
  KWindowGL window;
  window.setMaxFrameRate(0);
  ASSERT_TRUE(window.createGameWindow(kW, kH, 32, true, "match scene")) << plat::lastWindowError();
  window.setClearColor(0, 0, 0, 1);
  window.setWorldView(0, 0, 0, 1, true);

  auto lawn = load("data\\gfx\\lawn.tga");
  auto field = load("data\\gfx\\fieldbase.tga");
  auto home = load("data\\gfx\\players\\player3.png");
  auto away = load("data\\gfx\\players\\player2.png");
  auto keeper = load("data\\gfx\\goalkeeper.tga");
  auto ball = load("data\\gfx\\ball.tga");
  auto shadow = load("data\\gfx\\shadow.tga");
  ASSERT_EQ(lawn->getWidth(), 512);
  ASSERT_EQ(field->getWidth(), 1024);
  ASSERT_GT(home->getWidth(), 997);

  // Ground: lawn tile 0 every 256 px, the markings' top-left quarter at 0.7.
  for (int y = 0; y < 1792; y += 256)
    for (int x = 0; x < 1280; x += 256)
      if (x - camX < kW && y - camY < kH) put(*lawn, 0, 0, 256, 256, float(x), float(y));
  put(*field, 491, 80, 507, 757, 136, 145, 1, 0.7f);
  put(*field, 491, 80, 507, 757, 643, 145, 1, 0.7f, true);

  // Boards behind everything that stands on the pitch.
  put(*field, 67, 77, 35, 658, 35, 158);
  put(*field, 5, 5, 946, 33, 168, 32);

  // The top keeper on his line, and sixteen players: each facing once per side, running.
  shadow->setBlitColor(0, 0, 0, 0.5f);
  auto figure = [&](KGraphic& sheet, int n, float x, float y) {
    put(*shadow, 0, 0, shadow->getWidth(), shadow->getHeight(), x - 13, y - 10, 1, 0.5f);
    put(sheet, float(67 * (n % 15)), float(60 * (n / 15)), 60, 60, x - 30, y - 40);
  };
  put(*shadow, 0, 0, shadow->getWidth(), shadow->getHeight(), 643 - 16.5f, 150 - 10, 1, 0.5f);
  put(*keeper, 0, 0, 67, 60, 643 - 33.5f, 150 - 40);
  struct Spot {
    float x, y;
  };
  const Spot homeSpots[8] = {{420, 300}, {560, 260}, {700, 280}, {820, 330}, {300, 420}, {480, 440}, {650, 420}, {800, 470}};
  const Spot awaySpots[8] = {{360, 520}, {520, 540}, {690, 510}, {460, 360}, {600, 350}, {760, 380}, {250, 300}, {830, 560}};
  for (int f = 0; f < 8; ++f) {
    figure(*home, runCell(f, 1 + f % 7), homeSpots[f].x, homeSpots[f].y);
    figure(*away, runCell(f, 1 + (f + 3) % 7), awaySpots[f].x, awaySpots[f].y);
  }

  // The ball in the air near the penalty spot, with its shadow on the ground.
  const float bx = 643, by = 380, bz = 24, zoom = 0.27f + 0.005f * bz;
  ball->setBlitColor(0, 0, 0, 0.4f);
  put(*ball, 0, 0, 54, 54, bx - 27, by - 27, 0.27f, 0.4f);
  ball->setBlitColor(1, 1, 1, 1);
  float px = bx + (bx - 643) * 0.001f * bz, py = by - 0.5f * bz;
  put(*ball, 54, 0, 54, 54, px - 27, py - 27, zoom);

  // The goal frame over the keeper.
  put(*field, 227, 77, 252, 75, 530, 81);

  // The frame: mostly lawn, with figures where they were drawn.
  std::vector<unsigned char> px8(size_t(kW) * kH * 4);
  ASSERT_TRUE(plat::readFrame(0, 0, kW, kH, px8.data()));
  auto at = [&](int x, int y) { return &px8[(size_t(kH - 1 - y) * kW + size_t(x)) * 4]; };
  int green = 0;
  for (int y = 0; y < kH; y += 4)
    for (int x = 0; x < kW; x += 4) {
      const unsigned char* p = at(x, y);
      green += p[1] > p[0] + 20 && p[1] > p[2] + 20;
    }
  EXPECT_GT(green, (kW / 4) * (kH / 4) / 2);
  for (const Spot* spots : {homeSpots, awaySpots})
    for (int f = 0; f < 8; ++f) {
      int sx = int(spots[f].x - camX), sy = int(spots[f].y - camY) - 15;  // the body above the feet
      int other = 0;
      for (int dy = -8; dy <= 8; ++dy)
        for (int dx = -6; dx <= 6; ++dx) {
          const unsigned char* p = at(sx + dx, sy + dy);
          other += !(p[1] > p[0] + 20 && p[1] > p[2] + 20);
        }
      EXPECT_GT(other, 20) << "no figure drawn at facing " << f;
    }

  if (const char* shot = std::getenv("PLONDER_SCENE_SHOT")) {
    EXPECT_TRUE(window.saveBackBuffer(shot, 3, 0, 0));
  }
}

}  // namespace
