/*
 * Builds complete matches through the harness and checks what comes out: the object tree, the
 * pitch walls, how a match ends, and what ticks and frames do to camera, sounds and drawing. The
 * fixture starts a match before its tests; tests that must set picture sizes, sheet names or
 * arguments first, or reseed the random generator, create their own harness. The usual path is
 * configure, Start, then Tick, Press or Frame, and last a look at the match's fields or the
 * harness's records. Much of the state examined is static or global, so it outlives a single CGame
 * object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "MatchHarness.h"
#include "TwoCountries.h"
#include "framework/CBBShared.h"
#include "layout/Shadow.h"
#include "match/CGame.h"
#include "match/GameSettings.h"

namespace {

using matchtest::MatchHarness;

// The cached pointer serves only while the match runs. A test that ticks past the end has to ask
// run.Game() again and must not dereference game.
struct GameTest : ::testing::Test {
  MatchHarness run;
  CGame* game = nullptr;
  void SetUp() override {
    run.Start();
    game = run.Game();
    // A fatal failure in SetUp makes googletest skip the test body, so the tests can use game
    // without checking it.
    ASSERT_NE(game, nullptr);
  }
};

TEST_F(GameTest, TheMatchAsBuilt) {
  EXPECT_EQ(game->m_name, "game");
  std::vector<CGameObject*> children(game->m_children.items().begin(), game->m_children.items().end());
  // Order counts as well as membership: field, ball, then for each side its players followed by
  // its keeper, and last the screen objects. A child added or moved makes the vectors differ.
  std::vector<CGameObject*> expected = {&game->m_field, &game->m_ball};
  for (CTeam* side : {&game->m_team1, &game->m_team2}) {
    for (CAIPlayer& p : side->m_players) expected.push_back(&p);
    expected.push_back(&side->m_keeper);
  }
  // The element type is written out because a bare braced list must deduce a single type, while
  // here pointers to different classes convert to their common base.
  for (CGameObject* o : std::initializer_list<CGameObject*>{&game->m_viewport, &game->m_minimap, &game->m_hud,
                                                            &game->m_board, &game->m_yellowanim, &game->m_redanim})
    expected.push_back(o);
  EXPECT_EQ(children, expected);
  EXPECT_EQ(game->m_field.GetParent(), game);
  // The path is resolved from the ball: ".." climbs to the match and "field" names the match's
  // child.
  EXPECT_EQ(game->m_ball.GetGameObject("../field"), &game->m_field);

  EXPECT_EQ(game->m_ball.m_x, 643);
  EXPECT_EQ(game->m_ball.m_y, 902);
  EXPECT_EQ(game->m_ball.m_z, 0);
  // realball, CPlayer::m_ball and CViewPort::m_todraw are reached without a match object, so
  // building a match has to point them into itself; otherwise they could still refer to an earlier
  // one.
  EXPECT_EQ(realball, &game->m_ball);
  EXPECT_EQ(CPlayer::m_ball, &game->m_ball);
  EXPECT_EQ(game->m_ball.m_field, &game->m_field);
  EXPECT_EQ(game->m_ball.m_walls, &game->m_walls);
  EXPECT_EQ(game->m_viewport.m_ball, &game->m_ball);
  EXPECT_EQ(CViewPort::m_todraw, &game->m_viewport.m_queue);

  EXPECT_EQ(game->m_state, GS_ANIMATING);
  EXPECT_EQ(game->m_animtype, ANIM_WALKIN);
  EXPECT_EQ(game->m_interruption, INT_NONE);
  EXPECT_FALSE(game->m_penaltyinplay);
  EXPECT_FALSE(game->m_worldcupmatch);
  EXPECT_FALSE(game->m_finished);
  EXPECT_TRUE(game->m_firsthalf);
  EXPECT_EQ(game->m_worldzoom, 1);
  EXPECT_EQ(game->m_foulcountdown, 0);
  EXPECT_EQ(game->m_pausecount, 0);
  EXPECT_EQ(game->m_penaltykicks, 0);
  for (auto& row : game->m_penaltyresults)
    for (int r : row) EXPECT_EQ(r, 0);
  // Holds only because no tick passes between the start of the walk-in and this check.
  EXPECT_EQ(game->m_animstart, CWindowHandler::m_ticks);
  EXPECT_NE(game->m_font, nullptr);
  EXPECT_NE(game->m_smallfont, nullptr);
  EXPECT_EQ(CSoundMgr::m_sounds.size(), 9u);
  EXPECT_EQ(CWindowHandler::m_soundmap.size(), 28u);  // every effect preloaded, and the board's
  EXPECT_TRUE(CWindowHandler::m_soundmap.count("data\\sfx\\football\\uuu1.ogg"));
  EXPECT_NE(CWindowHandler::m_activemusic, nullptr);  // the crowd's ambiance
  EXPECT_FALSE(game->IsShootoutMode());
}

// Table order: four side boards, two end boards, the four outer edges up to height 1000, then six
// pieces for each goal: two posts, three faces with a bounce of 0.01, and a crossbar spanning
// heights 50 to 60.
TEST_F(GameTest, ThePitchWallsInTheirOrder) {
  struct Wall {
    float x1, y1, x2, y2, zmin, zmax, bounce;
  } expected[] = {
      // clang-format off
      {61, 170, 61, 820, 0, 30, 0.8f},      {61, 990, 61, 1637, 0, 30, 0.8f},
      {1202, 170, 1202, 820, 0, 30, 0.8f},  {1202, 990, 1202, 1637, 0, 30, 0.8f},
      {169, 57, 1111, 57, 0, 30, 0.8f},     {169, 1760, 1111, 1760, 0, 30, 0.8f},
      {0, 0, 1280, 0, 0, 1000, 0.5f},       {0, 1792, 1280, 1792, 0, 1000, 0.5f},
      {0, 0, 0, 1792, 0, 1000, 0.5f},       {1280, 0, 1280, 1792, 0, 1000, 0.5f},
      {543, 150, 555, 150, 0, 60, 1},       {734, 150, 746, 150, 0, 60, 1},
      {543, 135, 738, 135, 0, 60, 0.01f},   {543, 135, 543, 150, 0, 60, 0.01f},
      {738, 135, 738, 150, 0, 60, 0.01f},   {543, 150, 738, 150, 50, 60, 1},
      {543, 1649, 555, 1649, 0, 60, 1},     {734, 1649, 746, 1649, 0, 60, 1},
      {543, 1664, 738, 1664, 0, 60, 0.01f}, {543, 1649, 543, 1664, 0, 60, 0.01f},
      {738, 1649, 738, 1664, 0, 60, 0.01f}, {543, 1649, 738, 1649, 50, 60, 1},
      // clang-format on
  };
  // The pitch's walls come first, the players' bodies after them.
  const auto& walls = game->m_walls.m_ownedObstacles;
  ASSERT_EQ(walls.size(), 22u);
  // The three-iterator std::equal below trusts the second range to be at least as long as the
  // first, so this has to stop the test if it is not.
  ASSERT_GT(game->m_walls.m_obstacles.size(), 22u);
  EXPECT_TRUE(std::equal(walls.begin(), walls.end(), game->m_walls.m_obstacles.begin()));
  for (size_t i = 0; i < 22; ++i) {
    const TObstacle& w = *walls[i];
    const Wall& e = expected[i];
    EXPECT_EQ(w.x1, e.x1) << i;
    EXPECT_EQ(w.y1, e.y1) << i;
    EXPECT_EQ(w.x2, e.x2) << i;
    EXPECT_EQ(w.y2, e.y2) << i;
    EXPECT_EQ(w.zmin, e.zmin) << i;
    EXPECT_EQ(w.zmax, e.zmax) << i;
    EXPECT_EQ(w.bounce, e.bounce) << i;
    EXPECT_EQ(w.owner, nullptr) << i;
  }
}

// Height 40 lies above the boards (0 to 30), below the crossbar (50 to 60) and within the posts (0
// to 60). The path at x 600 ends at y 140, short of the goal's back at 135. The last path, at y
// 902, goes through the opening the side boards leave between 820 and 990.
TEST_F(GameTest, ABallFortyHighPassesBoardsAndBarButMeetsAPost) {
  CObstacleList& walls = game->m_walls;
  // These are outputs of ObjectCollides, and the test reads them only after a call that reported a
  // hit.
  float t, bounce;
  CPlayer* owner;
  // Over the left board and on into the open.
  EXPECT_EQ(walls.ObjectCollides(70, 500, 40, 50, 500, 40, t, bounce, nullptr, &owner), 0);
  // Under the top crossbar into the goal.
  EXPECT_EQ(walls.ObjectCollides(600, 160, 40, 600, 140, 40, t, bounce, nullptr, &owner), 0);
  // At the left post of the top goal.
  EXPECT_EQ(walls.ObjectCollides(549, 160, 40, 549, 140, 40, t, bounce, nullptr, &owner), 1);
  // t is the fraction of the path covered at contact: from y 160 to 140 the post at 150 is met
  // halfway, at 0.5.
  EXPECT_FLOAT_EQ(t, 0.5f);
  EXPECT_EQ(bounce, 1);
  // Lower down the board stops it.
  EXPECT_EQ(walls.ObjectCollides(70, 500, 20, 50, 500, 20, t, bounce, nullptr, &owner), 2);
  EXPECT_FLOAT_EQ(bounce, 0.8f);
  // Through the gap in the side boards at the halfway line.
  EXPECT_EQ(walls.ObjectCollides(70, 902, 0, 50, 902, 0, t, bounce, nullptr, &owner), 0);
}

TEST_F(GameTest, EscEndsTheMatch) {
  run.Tick(5);
  EXPECT_EQ(run.Game(), game);
  run.Press(K_VK_ESCAPE);
  // The key is acted on during a tick, so the match is looked up only after this one.
  run.Tick();
  EXPECT_EQ(run.Game(), nullptr);
  EXPECT_EQ(run.root->m_children.size(), 0u);
}

TEST_F(GameTest, AFinishedMatchEndsOnTheNextTick) {
  game->m_finished = true;
  run.Tick();
  EXPECT_EQ(run.Game(), nullptr);
}

TEST_F(GameTest, EveryTickClearsTheBar) {
  CViewPort::DrawGreenBar(10, 10, 0.5f);
  run.Tick();
  // The fill is static, so without the reset a bar drawn once would stay set on later ticks.
  EXPECT_EQ(CViewPort::m_barfill, 0);
}

TEST_F(GameTest, TheCameraCentresOnTheBall) {
  run.Tick(200);
  // The camera position is the view's top left corner, and half of 800 x 600 leads to its centre.
  // With the ball at 643, 902 an exact centring gives a camera at 243, 602.
  const float mx = game->m_viewport.m_camx + 400, my = game->m_viewport.m_camy + 300;
  const float dx = game->m_ball.m_x - mx, dy = game->m_ball.m_y - my;
  // Squared distances are compared, which allows an offset of up to 30 without a square root.
  EXPECT_LE(dx * dx + dy * dy, 30 * 30);
  EXPECT_EQ(game->m_ball.m_x, 643);  // it lies still
}

// One draw of the random generator every tick, one more for each "ingame" sound it plays. The
// match's children are held still, so nothing else draws.
TEST(GameSounds, TheCrowdNowAndThen) {
  MatchHarness run;
  run.Start();
  run.Game()->SetEnabledSubTree(false);
  const unsigned seed = 12345;
  // Seeding comes after Start, so draws made while building the match do not shift the sequence.
  std::srand(seed);
  const int ticks = 12000;
  run.Tick(ticks);
  std::srand(seed);
  std::vector<int> expectedTicks;
  std::vector<std::string> expectedFiles;
  for (int t = 0; t < ticks; ++t) {
    // The replay must draw in the same order as the match: one number for each tick, and a second
    // only on a hit, to pick file 1 to 6. One extra draw would shift all later ones. At 1 in 2500,
    // 12000 ticks give about five sounds.
    if (std::rand() % 2500 == 0) {
      expectedTicks.push_back(t);
      expectedFiles.push_back("data\\sfx\\football\\ingame_" + std::to_string(std::rand() % 6 + 1) + ".ogg");
    }
  }
  std::vector<int> playedTicks;
  std::vector<std::string> playedFiles;
  for (const auto& s : run.SoundsOf("ingame")) {
    playedTicks.push_back(s.tick);
    playedFiles.push_back(s.file);
  }
  EXPECT_EQ(playedTicks, expectedTicks);
  EXPECT_EQ(playedFiles, expectedFiles);
  // No other sound may have been recorded in the whole run, the start included.
  EXPECT_EQ(run.sounds.size(), playedTicks.size());
}

TEST(GameFrames, AFrameDrawsThePitchAndResetsTheView) {
  MatchHarness run;
  // Sizes are set before Start so that they are known when the match loads its pictures.
  run.pictures->sizeOf["fieldbase.tga"] = {1024, 1024};
  run.pictures->sizeOf["lawn.tga"] = {512, 768};
  run.pictures->sizeOf["ball.tga"] = {270, 324};
  run.Start();
  run.Tick();
  // Only the views are cleared, so views[0] below belongs to this frame. The blit lists are not,
  // so their counts cover everything since the pictures were made.
  run.fakeWindow->views.clear();
  const int flips = run.fakeWindow->flips;
  run.Frame();
  EXPECT_EQ(run.fakeWindow->flips, flips + 1);
  size_t lawn = 0, field = 0, ball = 0;
  for (auto* g : run.pictures->made) {
    // A picture that never loaded a file has no loads[0] to read.
    if (g->loads.empty()) continue;
    if (g->loads[0].find("lawn.tga") != std::string::npos) lawn += g->blits.size();
    if (g->loads[0].find("fieldbase.tga") != std::string::npos) field += g->blits.size();
    if (g->loads[0].find("ball.tga") != std::string::npos) ball += g->blits.size();
  }
  EXPECT_GE(lawn, 12u);  // an 800 x 600 view needs at least 4 x 3 tiles
  EXPECT_GE(field, 4u);  // markings and boards
  EXPECT_EQ(ball, 2u);   // the ball and its highlight, no shadow on the ground
  EXPECT_TRUE(run.Game()->m_viewport.m_queue.empty());
  // The frame's world view, then the camera's reset for the screen-space objects.
  ASSERT_GE(run.fakeWindow->views.size(), 2u);
  EXPECT_EQ(run.fakeWindow->views[0].zoom, CWindowHandler::m_zoom);
  EXPECT_EQ(run.fakeWindow->views[1].zoom, 1);
}

}  // namespace

namespace {

// Two chosen countries (put back when the test ends) whose shirt sheet names a test sets.
struct ChosenSheets : matchtest::TwoCountries {
  void Set(const std::string& sheet1, const std::string& sheet2) {
    for (auto [field, sheet] :
         {std::make_pair(teamInfo[0].filename, &sheet1), std::make_pair(teamInfo[1].filename, &sheet2)}) {
      // Zeroing first keeps the tail of a longer earlier name from surviving behind a shorter one.
      // The size is taken from teamInfo because make_pair turned the array into a pointer, and
      // sizeof field would give the pointer's size.
      std::memset(field, 0, sizeof teamInfo[0].filename);
      std::memcpy(field, sheet->data(), std::min(sheet->size(), sizeof teamInfo[0].filename));
    }
  }
};

// The sides' shirt sheets and controls as the match builds them.
TEST(GameSides, ShirtsAndControls) {
  // Declared outside the loop, so the countries are put back only after the last harness is gone.
  ChosenSheets sheets;
  const std::string longName(259, 'a');  // a whole field, no terminating zero
  // With equal sheets the first side keeps its own and the second gets another: two player2.png
  // become player2 and player1, two player1.png become player1 and player4. The long name has 262
  // characters, of which the field holds 260, so it is cut after the "x".
  struct Case {
    std::string sheet1, sheet2, args;
    std::string want1, want2;  // empty: no sheet
    Control c1, c2;
  } cases[] = {
      {"player2.png", "player3.png", "/players=1 /worldcup=0", "player2.png", "player3.png", CTRL_SINGLE,
       CTRL_COMPUTER},
      {"player2.png", "player2.png", "/worldcup=0", "player2.png", "player1.png", CTRL_SINGLE, CTRL_COMPUTER},
      {"player1.png", "player1.png", "/players=2 /worldcup=0", "player1.png", "player4.png", CTRL_PLAYER1,
       CTRL_PLAYER2},
      {longName + "xyz", "player3.png", "/players=2", longName + "x", "player3.png", CTRL_PLAYER1, CTRL_PLAYER2},
      // A name from the table never leads out of the players' folder.
      {"../../../etc/shirts.png", "player3.png", "/players=1", "", "player3.png", CTRL_SINGLE, CTRL_COMPUTER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args + " " + c.sheet1.substr(0, 20));
    // The names must be in the table before Start, which reads them while building the sides.
    sheets.Set(c.sheet1, c.sheet2);
    MatchHarness::Options o;
    o.args = c.args;
    MatchHarness run(o);
    run.Start();
    CGame* game = run.Game();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->m_team1.m_control, c.c1);
    EXPECT_EQ(game->m_team2.m_control, c.c2);
    for (const auto& [key, want] : {std::make_pair("team1", c.want1), std::make_pair("team2", c.want2)}) {
      const CBlitbuf* sheet = CWindowHandler::m_bbshared->GetBlitbuf(key);
      if (want.empty()) {
        EXPECT_EQ(sheet, nullptr) << key;
      } else {
        ASSERT_NE(sheet, nullptr) << key;
        EXPECT_EQ(sheet->m_filename, "data\\gfx\\players\\" + want);
      }
    }
  }
}

// Every figure stands on the same shadow, drawn at half opacity.
TEST(GameSides, OneShadowUnderEveryFigure) {
  ChosenSheets sheets;
  sheets.Set("player1.png", "player2.png");
  MatchHarness run;
  run.Start();
  CGame* game = run.Game();
  ASSERT_NE(game, nullptr);
  const CBlitbuf* shadow = game->m_team1.m_players[0].m_shadow;
  ASSERT_NE(shadow, nullptr);
  // Comparing pointers shows that the figures share one buffer; an equal copy for each would fail.
  EXPECT_EQ(shadow, CWindowHandler::m_bbshared->GetBlitbuf(layout::kShadowFile));
  EXPECT_TRUE(shadow->m_useblitcolor);
  EXPECT_EQ(shadow->m_blitcolor[3], 0.5f);
  for (CTeam* side : {&game->m_team1, &game->m_team2}) {
    EXPECT_EQ(side->m_keeper.m_shadow, shadow);
    for (const CAIPlayer& p : side->m_players) EXPECT_EQ(p.m_shadow, shadow);
  }
}

}  // namespace
