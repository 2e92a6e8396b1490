#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "MatchHarness.h"
#include "framework/CFlyingText.h"
#include "framework/CWindowHandler.h"
#include "match/CGame.h"
#include "match/CWorldCup.h"
#include "match/GameSettings.h"
#include "platform/Input.h"

namespace {

using matchtest::MatchHarness;

// A team table of sixteen countries with distinct flags and strengths 10 + 10.
void FillTeams() {
  for (int i = 0; i < kTeamCount; ++i) {
    TTeamInfo& t = teamInfo[i];
    std::memset(&t, 0, sizeof t);
    t.flag = i + 1;
    std::snprintf(t.name, sizeof t.name, "Country%d", i);
    std::snprintf(t.filename, sizeof t.filename, "player%d.png", i + 1);
    t.speed = 10;
    t.accuracy = 10;
  }
}

struct CupRun {
  explicit CupRun(int seed, int human = 5) {
    FillTeams();
    selectedTeam[0] = human;
    MatchHarness::Options o;
    o.args = "/players=-1 /worldcup=1";
    run.reset(new MatchHarness(o));
    run->pictures->sizeOf["flags.png"] = {175, 210};
    run->pictures->sizeOf["cupscreen.bmp"] = {600, 440};
    plat::setMouseStateOverride([this] {
      plat::MouseState m;
      m.left = click;
      return m;
    });
    run->Start();
    // The launcher seeds from the clock; seed again so the draw is the test's.
    std::srand(seed);
    run->root->m_children.Clear(true);
    run->root->AddObjectAtBack(new CWorldCup);
  }
  ~CupRun() {
    run.reset();
    plat::setMouseStateOverride(nullptr);
  }
  CWorldCup* Cup() { return dynamic_cast<CWorldCup*>(run->root->GetGameObject("worldcup")); }
  CGame* Fixture() { return Cup() ? dynamic_cast<CGame*>(Cup()->GetGameObject("game")) : nullptr; }
  int LevelCount(int atLeast) {
    int n = 0;
    for (const TCountryPlaying& e : Cup()->m_teams) n += e.level >= atLeast;
    return n;
  }
  // Plays the human's next fixture to the given result: waits for the pairing to start the
  // match, then ends it as the match would and writes its result.
  void PlayFixture(int result) {
    run->RunUntil([&] { return Fixture() != nullptr; }, 500);
    ASSERT_NE(Fixture(), nullptr);
    EXPECT_TRUE(Fixture()->m_worldcupmatch);
    Cup()->m_children.RemoveFromList(Fixture(), true);
    Cup()->m_result = result;
    run->Tick();
  }

  std::unique_ptr<MatchHarness> run;
  bool click = false;
};

TEST(WorldCup, TheDrawPutsSixteenCountriesAtLevelZeroWithTheHumanPaired) {
  for (int seed : {1, 2, 77, 1234}) {
    CupRun cup(seed, seed % 16);
    CWorldCup* c = cup.Cup();
    ASSERT_NE(c, nullptr);
    std::set<int> countries;
    for (int i = 0; i < 16; ++i) {
      countries.insert(c->m_teams[i].teamindex);
      EXPECT_EQ(c->m_teams[i].level, 0);
      EXPECT_EQ(c->m_teams[i].slot, i);
      int x, y;
      c->GetFlagPosition(i, x, y);
      EXPECT_EQ(c->m_teams[i].x, x);
      EXPECT_EQ(x, 26 + 37 * i + c->m_offx);
      EXPECT_EQ(y, 414 + c->m_offy);
    }
    EXPECT_EQ(countries.size(), 16u) << seed;
    EXPECT_EQ(c->m_teams[c->m_current].teamindex, seed % 16);
    EXPECT_EQ(c->m_state, 2);
    EXPECT_EQ(c->m_opponent, c->m_current ^ 1);
    EXPECT_EQ(c->GetOpponent(-1), -1);
    EXPECT_EQ(c->GetOpponent(16), -1);
  }
}

TEST(WorldCup, SimulatedFixturesFollowTheStrengths) {
  CupRun cup(3);
  CWorldCup* c = cup.Cup();
  TTeamInfo& a = teamInfo[c->m_teams[0].teamindex];
  TTeamInfo& b = teamInfo[c->m_teams[1].teamindex];
  a.speed = a.accuracy = b.speed = b.accuracy = 5;  // strengths 10 and 10
  std::srand(99);
  int wins = 0;
  const int draws = 20000;
  for (int i = 0; i < draws; ++i) wins += c->PlaySimulatedMatch(0, 1) == 0;
  EXPECT_NEAR(double(wins) / draws, 11.0 / 20.0, 0.015);  // r in 0..10 of 0..19

  b.speed = b.accuracy = 0;
  for (int i = 0; i < 200; ++i) ASSERT_EQ(c->PlaySimulatedMatch(0, 1), 0);

  // No strength on either side (a missing or damaged table): a coin toss, never a division by 0.
  a.speed = a.accuracy = 0;
  b.speed = -5;
  b.accuracy = -2147483647;
  std::set<int> winners;
  for (int i = 0; i < 200; ++i) winners.insert(c->PlaySimulatedMatch(0, 1));
  EXPECT_EQ(winners, (std::set<int>{0, 1}));
}

TEST(WorldCup, AWholeCupWonFixtureByFixture) {
  CupRun cup(11);
  CWorldCup* c = cup.Cup();
  const int human = c->m_current;
  for (int stage = 0; stage < 4; ++stage) {
    const int opponent = c->GetOpponent(human);
    ASSERT_GE(opponent, 0);
    cup.PlayFixture(1);
    EXPECT_EQ(selectedTeam[1], c->m_teams[opponent].teamindex);
    EXPECT_EQ(c->m_teams[human].level, stage + 1);
    // Every pair of the stage produced exactly one winner.
    EXPECT_EQ(cup.LevelCount(stage + 1), 8 >> stage);
    for (int i = 0; i < 16; ++i) {
      if (c->m_teams[i].level < stage) continue;
      const int j = c->GetOpponent(i);
      if (c->m_teams[i].level == stage + 1) {
        EXPECT_TRUE(j < 0 || c->m_teams[j].level == stage + 1);
      }
    }
    EXPECT_EQ(c->m_state, 0);
    cup.run->RunUntil([&] { return c->m_state != 0; }, 200);
  }
  EXPECT_EQ(c->m_teams[human].level, 4);
  int x, y;
  c->GetFlagPosition(human, x, y);
  EXPECT_EQ(x, 303 + c->m_offx);
  EXPECT_EQ(y, 38 + c->m_offy);
  EXPECT_EQ(c->m_state, 3);
  ASSERT_NE(CWindowHandler::m_activemusic, nullptr);
  auto* text = dynamic_cast<CFlyingText*>(c->GetGameObject("flying text"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->m_text, "CONGRATULATIONS CHAMPION!");
  EXPECT_TRUE(text->m_shadow);
  cup.run->Tick(50);
  EXPECT_NE(cup.Cup(), nullptr);
  cup.click = true;
  cup.run->Tick();
  EXPECT_EQ(cup.Cup(), nullptr);
}

TEST(WorldCup, ALossEndsTheCupWithGameOverAndNoFlagMoves) {
  CupRun cup(5);
  CWorldCup* c = cup.Cup();
  cup.PlayFixture(2);
  for (const TCountryPlaying& e : c->m_teams) EXPECT_EQ(e.level, 0);
  EXPECT_FALSE(c->m_children.ExistGameObjectWithName("movingbb"));
  auto* text = dynamic_cast<CFlyingText*>(c->GetGameObject("flying text"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->m_text, "GAME OVER");
  EXPECT_FALSE(text->m_shadow);
  EXPECT_EQ(c->m_state, 3);
  cup.run->Press(K_VK_ESCAPE);
  cup.run->Tick();
  EXPECT_EQ(cup.Cup(), nullptr);
}

// A click made during a fixture and still waiting for a read when it ends (no read came between)
// is not the cup screen's: the "GAME OVER" that a click dismisses stays.
TEST(WorldCup, AClickMadeDuringAFixtureIsForgottenWhenItEnds) {
  CupRun cup(5);
  cup.run->RunUntil([&] { return cup.Fixture() != nullptr; }, 500);
  ASSERT_NE(cup.Fixture(), nullptr);
  KInput::noteButtonPress(1);
  cup.PlayFixture(2);
  ASSERT_NE(cup.Cup(), nullptr) << "the click dismissed the cup's last screen";
  EXPECT_EQ(cup.Cup()->m_state, 3);
  cup.click = true;
  cup.run->Tick();
  EXPECT_EQ(cup.Cup(), nullptr);
}

TEST(WorldCup, EscLeavesThePairingButNotARunningFixture) {
  {
    CupRun cup(8);
    cup.run->Tick(3);
    cup.run->Press(K_VK_ESCAPE);
    cup.run->Tick();
    EXPECT_EQ(cup.Cup(), nullptr);
  }
  {
    CupRun cup(8);
    cup.run->RunUntil([&] { return cup.Fixture() != nullptr; }, 500);
    ASSERT_NE(cup.Fixture(), nullptr);
    // The window closes mid-fixture: the cup goes with its match, texts and movers intact.
    cup.run->Stop();
  }
}

TEST(WorldCup, APairingShowsFor400TicksOrUntilAClickInTheSameTick) {
  {
    CupRun cup(4);
    cup.run->Tick(400);
    EXPECT_EQ(cup.Fixture(), nullptr);
    EXPECT_EQ(cup.Cup()->m_state, 2);
    cup.run->Tick();
    EXPECT_NE(cup.Fixture(), nullptr);
    EXPECT_EQ(cup.Cup()->m_state, 1);
  }
  {
    // A click held when the pairing begins starts the fixture on the first tick: one tick runs
    // the cup's steps in order, each seeing the state the one before left.
    CupRun cup(4);
    cup.click = true;
    cup.run->Tick();
    EXPECT_NE(cup.Fixture(), nullptr);
  }
}

TEST(WorldCup, ThePairingBlinksFifteenTicksOnFifteenOff) {
  CupRun cup(6);
  CWorldCup* c = cup.Cup();
  auto* sheet = static_cast<testsupport::RecordingGraphic*>(c->m_teams[0].picture.m_graphic);
  ASSERT_NE(sheet, nullptr);
  auto flagsDrawnAt = [&](int tick) {
    CWindowHandler::m_ticks = tick;
    sheet->blits.clear();
    c->Draw();
    return sheet->blits.size();
  };
  for (int t : {0, 14, 30, 44}) EXPECT_EQ(flagsDrawnAt(t), 16u) << t;
  for (int t : {15, 29, 45}) EXPECT_EQ(flagsDrawnAt(t), 14u) << t;
  // The flag cut for a country is its cell of the 5 x 6 grid.
  const TCountryPlaying& e = c->m_teams[0];
  const int n = teamInfo[e.teamindex].flag - 1;
  EXPECT_EQ(e.picture.m_srcx, (n % 5) * 35);
  EXPECT_EQ(e.picture.m_srcy, (n / 5) * 35);
  EXPECT_EQ(e.picture.m_width, 35);
}

}  // namespace

namespace {

// A fixture left with Esc tells the cup 1 when the human side leads, 2 otherwise.
TEST(WorldCup, AFixtureLeftWithEscReportsTheScoreAtThatMoment) {
  struct Case {
    int score1, score2, result;
  } cases[] = {{2, 1, 1}, {1, 1, 2}, {0, 3, 2}};
  for (const Case& c : cases) {
    CupRun cup(5);
    cup.run->RunUntil([&] { return cup.Fixture() != nullptr; }, 500);
    CGame* game = cup.Fixture();
    ASSERT_NE(game, nullptr);
    game->m_hud.m_score1 = c.score1;
    game->m_hud.m_score2 = c.score2;
    cup.run->Press(K_VK_ESCAPE);
    cup.run->Tick();
    ASSERT_NE(cup.Cup(), nullptr);
    EXPECT_EQ(cup.Fixture(), nullptr);
    EXPECT_EQ(cup.Cup()->m_result, c.result) << c.score1 << "-" << c.score2;
  }
}

}  // namespace
