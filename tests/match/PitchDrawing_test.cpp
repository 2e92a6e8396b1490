// The match drawn with the generated art on the real window (under Xvfb in CI).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "KitColours.h"
#include "MatchHarness.h"
#include "RealWindow.h"
#include "TwoCountries.h"
#include "core/Footballer.h"
#include "framework/CBBShared.h"
#include "match/CGame.h"
#include "match/CGoalKeeper.h"
#include "match/GameSettings.h"

namespace {

using matchtest::MatchHarness;

using matchtest::FrameCopy;
using matchtest::Px;
using matchtest::RealWindow;

// White, or the markings' white at their opacity of 0.7 over black.
bool Bright(Px p) { return p.r > 140 && p.g > 140 && p.b > 140; }
bool Close(Px a, Px b) { return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8; }

using PitchDrawing = matchtest::RealWindowMatch;

// The markings are four copies of one quarter, mirrored: with the lawn hidden, the picture
// must be symmetric about the seams, and the lines must run on across them.
TEST_F(PitchDrawing, TheMarkingsContinueAcrossTheSeams) {
  CField& field = game->m_field;
  ASSERT_EQ(field.m_quarters[0].m_width, 507) << "no generated pitch art";
  ASSERT_GT(field.m_quarters[0].m_graphic->getWidth(), 0) << "the pitch picture did not load";
  field.m_lawn[field.m_lawnindex].m_blend = 0;
  game->m_ball.m_visible = false;
  // Only the pitch and the camera draw, as while the match is paused.
  game->SetEnabledSubTree(false);
  field.SetEnabled(true);
  game->m_viewport.SetEnabled(true);
  game->m_viewport.m_camx = 643 - 400;
  game->m_viewport.m_camy = 902 - 300;
  window->setClearColor(0, 0, 0, 1);
  window->setWorldView(0, 0, 0, 1, true);
  run->Frame();
  FrameCopy f;
  ASSERT_TRUE(f.ok);
  auto at = [&](int wx, int wy) { return f.at(wx - 243, wy - 602); };

  // The halfway line, drawn once at y 901, runs through the centre.
  int bright = 0;
  for (int wx = 300; wx <= 990; ++wx) bright += Bright(at(wx, 901));
  EXPECT_GE(bright, 690 - 4);

  // Mirror images about x 642|643 (642 - k against 643 + k) and y 901 (900 - j against 902 + j).
  int lines = 0, mismatches = 0;
  for (int wy = 610; wy < 1190; wy += 3)
    for (int k = 0; k < 380; ++k) {
      Px left = at(642 - k, wy), right = at(643 + k, wy);
      lines += Bright(left);
      mismatches += !Close(left, right);
    }
  EXPECT_GT(lines, 500);
  EXPECT_LE(mismatches, 20);
  lines = mismatches = 0;
  for (int wx = 260; wx < 1030; wx += 3)
    for (int j = 0; j < 280; ++j) {
      Px top = at(wx, 900 - j), bottom = at(wx, 902 + j);
      lines += Bright(top);
      mismatches += !Close(top, bottom);
    }
  EXPECT_GT(lines, 300);
  EXPECT_LE(mismatches, 20);
  // The centre circle crosses both seams.
  bool circleTop = false, circleBottom = false;
  for (int wy = 700; wy < 880; ++wy) circleTop |= Bright(at(642, wy)) && Bright(at(643, wy));
  for (int wy = 920; wy < 1100; ++wy) circleBottom |= Bright(at(642, wy)) && Bright(at(643, wy));
  EXPECT_TRUE(circleTop);
  EXPECT_TRUE(circleBottom);
}

TEST_F(PitchDrawing, TheMatchFrameIsMostlyLawnWithTheBallOnTheSpot) {
  run->Tick(10);
  run->Frame();
  FrameCopy f;
  ASSERT_TRUE(f.ok);
  int green = 0;
  for (int y = 0; y < f.h; y += 4)
    for (int x = 0; x < f.w; x += 4) {
      Px p = f.at(x, y);
      green += p.g > p.r + 20 && p.g > p.b + 20;
    }
  EXPECT_GT(green, (f.w / 4) * (f.h / 4) * 7 / 10);
  // The ball's white stands where the centre spot is.
  const int sx = int(643 - game->m_viewport.m_camx), sy = int(902 - game->m_viewport.m_camy);
  int white = 0;
  for (int y = sy - 8; y <= sy + 8; ++y)
    for (int x = sx - 8; x <= sx + 8; ++x) white += Bright(f.at(x, y));
  EXPECT_GT(white, 20);
  matchtest::RealWindow::SaveShot("match-kickoff.png");
}

// Both goals seen as the camera shows them at the ends of the pitch: the frame's white posts
// and crossbar stand where the goal picture is placed.
TEST_F(PitchDrawing, BothGoalFramesStandAtTheEndsOfThePitch) {
  struct View {
    const char* shot;
    float camy;
    int goalY;
  } views[] = {{"match-top-goal.png", 0, 81}, {"match-bottom-goal.png", 1792 - 600, 1597}};
  for (const View& v : views) {
    SCOPED_TRACE(v.shot);
    game->m_viewport.m_camx = 643 - 400;
    game->m_viewport.m_camy = v.camy;
    run->Frame();
    FrameCopy f;
    ASSERT_TRUE(f.ok);
    int white = 0;
    for (int wy = v.goalY; wy < v.goalY + 75; ++wy)
      for (int wx = 530; wx < 530 + 252; ++wx) white += Bright(f.at(wx - 243, int(wy - v.camy)));
    EXPECT_GT(white, 300);
    matchtest::RealWindow::SaveShot(v.shot);
  }
}

// A match of two countries with their flags, names and shirts on the real window.
struct PitchDrawingCountries : matchtest::RealWindowMatch {
  matchtest::TwoCountries countries;  // set before the match is built
};

// The announcements as the player sees them: the goal with its zoom and scorer line, then
// half time with the players leaving. Each text stands bright over the lawn in its band.
TEST_F(PitchDrawingCountries, TheGoalCelebrationAndHalfTime) {
  auto brightRows = [](int y1, int y2) {
    FrameCopy f;
    int n = 0;
    for (int y = y1; y < y2; ++y)
      for (int x = 0; x < f.w; x += 2) n += Bright(f.at(x, y));
    return n;
  };
  game->m_team1.SetControl(CTRL_COMPUTER);
  run->RunUntil([&] { return game->m_state == GS_PLAYING; }, 3000);
  run->Tick();
  // Side 1's striker puts the ball in the top goal.
  CPlayer& striker = game->m_team1.m_players[9];
  striker.m_playername = "Andersson";
  game->m_ball.HoldingBy(&striker);
  game->m_ball.HoldingBy(nullptr);
  game->m_ball.m_x = 640;
  game->m_ball.m_y = 140;
  game->m_ball.SetVelocity(0, -1, 0);
  run->RunUntil([&] { return CWindowHandler::m_zoom > 1.15f; }, 1000);
  run->Frame();
  EXPECT_GT(brightRows(200, 240), 200) << "no G O A L !";
  matchtest::RealWindow::SaveShot("match-goal.png");
  run->RunUntil([&] { return game->m_interruption == INT_NONE; }, 2000);
  EXPECT_EQ(game->m_hud.m_score1, 1);

  run->RunUntil([&] { return game->m_state == GS_PLAYING; }, 1000);
  run->Tick();
  run->clock.advance(180000);
  run->Tick();
  game->m_ball.m_x = 1170;  // over the touch line at 0:00
  run->RunUntil([&] { return game->m_state == GS_ANIMATING; }, 10);
  run->Tick(60);  // the text has flown in
  run->Frame();
  EXPECT_GT(brightRows(200, 230), 100) << "no Half Time";
  matchtest::RealWindow::SaveShot("match-half-time.png");
}

// A keeper on each goal line, drawn with the pitch only, against the same keeper and pitch
// with the goal hidden. The top goal's net stands behind him: away from the crossbar's rows
// no piece of that goal covers him. The bottom goal, net and all, stands between him and the
// camera: its mesh crosses him, but he shows through it.
TEST_F(PitchDrawing, AKeeperOnHisGoalLineIsDrawnInFrontOfHisNet) {
  CField& field = game->m_field;
  game->m_ball.m_visible = false;
  game->SetEnabledSubTree(false);
  field.SetEnabled(true);
  game->m_viewport.SetEnabled(true);
  window->setWorldView(0, 0, 0, 1, true);
  struct Case {
    CGoalKeeper* keeper;
    float line;
    std::vector<CBlitbuf*> goal;
  } cases[] = {{&game->m_team2.m_keeper, 150, {&field.m_goals[0], &field.m_topnet}},
               {&game->m_team1.m_keeper, 1649, {&field.m_goals[1]}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const bool top = c.line == 150;
    ASSERT_EQ(c.keeper->m_goalup, top);
    ASSERT_EQ(c.keeper->m_standing[0].m_width, 67) << "no generated keeper art";
    c.keeper->m_path.clear();
    c.keeper->SetGKState(GK_STANDING);
    c.keeper->m_dir = 0;
    c.keeper->SetXY(650, c.line);
    game->m_viewport.m_camx = 650 - 400;
    game->m_viewport.m_camy = c.line - 300;
    auto shot = [&](bool keeper, bool goal) {
      c.keeper->SetEnabled(keeper);
      for (CBlitbuf* piece : c.goal) piece->m_blend = goal ? 1.f : 0.f;
      run->Frame();
      return FrameCopy();
    };
    FrameCopy bare = shot(true, false), empty = shot(false, false);
    FrameCopy emptyGoal = shot(false, true), onLine = shot(true, true);
    ASSERT_TRUE(onLine.ok && emptyGoal.ok && bare.ok && empty.ok);
    matchtest::RealWindow::SaveShot(top ? "keeper-on-top-line.png" : "keeper-on-bottom-line.png");
    const int x0 = 400 - 34, y0 = 300 - 40;
    int body = 0, whole = 0, shows = 0;
    for (int y = y0; y < y0 + 60; ++y) {
      // The crossbar, 55 high with a radius of 5, stands in front of him on these rows.
      if (std::abs(float(y - 300) + 0.5f * 55) < 10) continue;
      for (int x = x0; x < x0 + 67; ++x) {
        if (Close(bare.at(x, y), empty.at(x, y))) continue;  // not one of his pixels
        ++body;
        whole += Close(onLine.at(x, y), bare.at(x, y));
        shows += !Close(onLine.at(x, y), emptyGoal.at(x, y));
      }
    }
    ASSERT_GT(body, 300);
    EXPECT_GE(shows, body * 3 / 4) << shows << " of " << body;
    if (top) {
      EXPECT_GE(whole, body * 95 / 100) << whole << " of " << body;
    }
    c.keeper->SetEnabled(true);
  }
}

// The pairs of kits that players once confused in play, side by side on the striped lawn as
// the match draws them: on the screen each pair keeps the rule the drawn sheets keep (the mean
// colour of the pixels each shirt and each pair of legs covers wholly).
TEST_F(PitchDrawing, ThePairsOfKitsOnceConfusedStandApartOnTheLawn) {
  struct Pair {
    const char* what;
    int sheet[2];
  };
  constexpr int rows = 5;
  const Pair pairs[rows] = {{"Karvossa and Borsk", {4, 7}},
                            {"Nordholm and Hokuren", {3, 9}},
                            {"Corvania and Nova Estra", {2, 16}},
                            {"Karvossa and Tamarindo", {4, 15}},
                            {"Pampera and Nova Estra", {13, 16}}};
  const int perRow = 4, camX = 243, camY = 602;
  game->m_ball.m_visible = false;
  game->SetEnabledSubTree(false);
  game->m_field.SetEnabled(true);
  game->m_field.m_lawnindex = 0;  // the mowing stripes
  game->m_viewport.SetEnabled(true);
  game->m_viewport.m_camx = camX;
  game->m_viewport.m_camy = camY;
  window->setWorldView(0, 0, 0, 1, true);
  std::vector<CPlayer*> players;
  for (CTeam* team : {&game->m_team1, &game->m_team2})
    for (CPlayer& p : team->m_players) players.push_back(&p);
  ASSERT_GE(players.size(), size_t(rows * perRow));

  // Each pair on a row, the two kits taking turns, every player in another running frame and
  // facing; where each shirt and pair of legs lies on the screen comes from the figure of its
  // drawn cell.
  struct Placed {
    int row, side, left, top;
    kitcolours::Pixels shirt, legs;
  };
  std::vector<Placed> placed;
  for (int row = 0; row < rows; ++row)
    for (int i = 0; i < perRow; ++i) {
      const int side = i % 2;
      const std::string file = "data\\gfx\\players\\player" + std::to_string(pairs[row].sheet[side]) + ".png";
      CBlitbuf* sheet = CWindowHandler::m_bbshared->LoadFile(file);
      ASSERT_TRUE(sheet && sheet->m_width > 0) << file;
      CPlayer& p = *players[size_t(row * perRow + i)];
      p.SetTShirt(sheet);
      p.SetEnabled(true);
      p.m_path.clear();
      p.m_state = ST_RUNNING;
      p.m_facing = (row * perRow + i) % 8;
      p.m_frame = (i + 3 * row) % 8;
      p.m_x = 330.f + 110.f * i;
      p.m_y = 700.f + 100.f * row;
      const ag::FigureBuffer figure = ag::playerCellFigure(p.m_facing, p.m_frame);
      placed.push_back({row, side, int(p.m_x) - 30 - camX, int(p.m_y) - 40 - camY, kitcolours::shirtPixels(figure),
                        kitcolours::legsPixels(figure)});
    }
  run->Frame();
  FrameCopy f;
  ASSERT_TRUE(f.ok);
  matchtest::RealWindow::SaveShot("kits-once-confused.png");
  kitcolours::MeanColour shirt[rows][2], legs[rows][2];
  auto add = [&](kitcolours::MeanColour& m, const Placed& p, const kitcolours::Pixels& px) {
    for (auto q : px) {
      const Px c = f.at(p.left + q.first, p.top + q.second);
      m.add(c.r, c.g, c.b);
    }
  };
  for (const Placed& p : placed) {
    add(shirt[p.row][p.side], p, p.shirt);
    add(legs[p.row][p.side], p, p.legs);
  }
  for (int row = 0; row < rows; ++row) {
    SCOPED_TRACE(pairs[row].what);
    const kitcolours::MeanColour* s = shirt[row];
    const kitcolours::MeanColour* l = legs[row];
    ASSERT_GT(s[0].n, 100);
    ASSERT_GT(s[1].n, 100);
    ASSERT_GT(l[0].n, 50);
    ASSERT_GT(l[1].n, 50);
    for (kitcolours::Blend blend : {kitcolours::kMeanOfValues, kitcolours::kMeanOfLight}) {
      SCOPED_TRACE(blend == kitcolours::kMeanOfValues ? "mean of the values" : "mean of the light");
      kitcolours::expectToldApart(pairs[row].what, {s[0].lab(blend), l[0].lab(blend)},
                                  {s[1].lab(blend), l[1].lab(blend)});
    }
  }
}

}  // namespace
