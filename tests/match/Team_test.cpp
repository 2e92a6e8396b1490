// A side: formations, placements, the positioning rules, the active player, names files and
// the searches, with sent-off players.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "TwoSides.h"
#include "engine/KMiscTools.h"
#include "match/CTeam.h"
#include "match/GameSettings.h"
#include "platform/Paths.h"

using matchtest::TwoSides;

namespace {

TEST(TeamFormation, NewTeamAndOutOfRangeFormations) {
  CTeam t;
  EXPECT_EQ(t.m_formation, 6);
  EXPECT_TRUE(t.m_goalup);
  EXPECT_TRUE(t.m_idle);
  for (long bad : {8L, -1L, 100L}) {
    t.SetFormation(bad);
    EXPECT_EQ(t.m_formation, 6);
  }
  t.SetFormation(0);
  EXPECT_EQ(t.m_formation, 0);
  EXPECT_EQ(t.GetPlayer(0), &t.m_keeper);
  EXPECT_EQ(t.GetPlayer(10), &t.m_players[9]);
  EXPECT_EQ(t.GetPlayer(11), nullptr);
  EXPECT_EQ(t.GetPlayer(-1), nullptr);
}

TEST(TeamFormation, FormationSixInBothOrientations) {
  CTeam t;
  t.SetPlayersPosition();
  const float xs3[3] = {389.5f, 643, 896.5f};
  const float xs4[4] = {338.8f, 541.6f, 744.4f, 947.2f};
  const AIType types[10] = {AI_DEFENDER,   AI_DEFENDER,   AI_DEFENDER, AI_MIDFIELDER, AI_DEFENDER,
                            AI_MIDFIELDER, AI_MIDFIELDER, AI_FORWARD,  AI_FORWARD,    AI_MIDFIELDER};
  for (bool up : {true, false}) {
    SCOPED_TRACE(up);
    t.GoalUp(up);
    t.SetPlayersPosition();
    const float ys[3] = {473.5f, 802, 1130.5f};
    for (int i = 0; i < 10; ++i) {
      const int line = i < 3 ? 0 : i < 6 ? 1 : 2;
      const float x = line < 2 ? xs3[i - 3 * line] : xs4[i - 6];
      EXPECT_NEAR(t.m_players[i].m_basex, x, 0.01f) << i;
      EXPECT_NEAR(t.m_players[i].m_basey, up ? ys[line] : 1804 - ys[line], 0.01f) << i;
      EXPECT_EQ(t.m_players[i].m_x, t.m_players[i].m_basex);
      EXPECT_EQ(t.m_players[i].m_aitype, types[i]) << i;
    }
    EXPECT_EQ(t.m_players[0].m_facing, up ? DIR_DOWN : DIR_UP);
  }
}

TEST(TeamFormation, EveryFormationHasFourDefendersFourMidfieldersTwoForwards) {
  for (int f = 0; f < 8; ++f) {
    CTeam t;
    t.SetFormation(f);
    t.SetPlayersPosition();
    int counts[3] = {0, 0, 0};
    for (CAIPlayer& p : t.m_players) {
      ++counts[p.m_aitype];
      EXPECT_TRUE(p.m_basex > 136 && p.m_basex < 1150 && p.m_basey > 145 && p.m_basey < 1659) << f;
    }
    EXPECT_EQ(counts[0], 4) << f;
    EXPECT_EQ(counts[1], 4) << f;
    EXPECT_EQ(counts[2], 2) << f;
  }
}

TEST(TeamPlacement, StartingPositionsAndPenaltyArc) {
  CTeam t;
  t.SetStartingPosition(true);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(t.m_players[i].m_x, 136 - 50 * i);
    EXPECT_EQ(t.m_players[i].m_y, 902);
  }
  EXPECT_EQ(t.m_keeper.m_x, -364);
  t.SetStartingPosition(false);
  EXPECT_EQ(t.m_players[9].m_x, 1600);
  EXPECT_EQ(t.m_keeper.m_x, 1650);
  EXPECT_EQ(t.m_keeper.m_y, 902);

  float x, y;
  t.GetPenaltyPos(reinterpret_cast<CPlayer*>(&t.m_keeper), x, y);
  EXPECT_NEAR(x, 643.16f, 0.01f);
  EXPECT_NEAR(y, 550.00f, 0.01f);
  t.GetPenaltyPos(&t.m_players[0], x, y);
  EXPECT_NEAR(x, 816.23f, 0.01f);
  EXPECT_NEAR(y, 449.95f, 0.01f);
  t.GoalUp(false);
  t.GetPenaltyPos(&t.m_players[0], x, y);
  EXPECT_NEAR(x, 469.77f, 0.01f);
}

class Sides : public ::testing::Test {
 protected:
  // Side 1 human, with field players 3, 4 and 5 nearest a loose ball, in that order.
  void ThreeNearTheBall() {
    one.SetControl(CTRL_SINGLE);
    s.ClearArea();
    one.m_players[3].SetXY(600, 900);
    one.m_players[4].SetXY(700, 900);
    one.m_players[5].SetXY(800, 900);
    ball.HoldingBy(nullptr);
    ball.m_x = 610;
    ball.m_y = 900;
  }
  TwoSides s;
  CTeam& one = s.one;
  CTeam& two = s.two;
  CBall& ball = s.ball();
};

// The y a player walks to relative to the ball: shift, the ±378 clamp in open play, the
// band, the offside correction and the human side's faked ball.
TEST_F(Sides, PositionRelativeToBall) {
  CAIPlayer& p = one.m_players[0];                          // base y 473.5, side defends the top goal
  for (CAIPlayer& q : two.m_players) q.SetXY(q.m_x, 1500);  // the offside line at 1500
  struct Case {
    int state;
    float bally;
    Control control;
    bool onside;
    float want;
  } cases[] = {
      {GS_PLAYING, 902, CTRL_COMPUTER, false, 473.5f},     // ball at the middle: the base
      {GS_PLAYING, 1600, CTRL_COMPUTER, false, 851.5f},    // clamped to base + 378
      {GS_SETPIECE, 1600, CTRL_COMPUTER, false, 1171.5f},  // no clamp outside open play
      {GS_PLAYING, 150, CTRL_COMPUTER, false, 345},        // band: at least 345
      {GS_PLAYING, 1000, CTRL_SINGLE, false, 851.5f},      // human side: ball faked 370 on
      {GS_SETPIECE, 1000, CTRL_SINGLE, false, 571.5f},     // no faking at a corner or goal kick
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bally);
    s.game->m_state = c.state;
    s.game->m_freekicktype = FK_CORNERKICK;
    ball.m_y = c.bally;
    one.SetControl(c.control);
    EXPECT_NEAR(p.GetPositionYRelativeToBall(c.onside), c.want, 0.01f);
  }
  one.SetControl(CTRL_COMPUTER);
  s.game->m_state = GS_PLAYING;
  // Offside: a forward (base 1130.5) is kept 10 px short of the last defender or the ball.
  CAIPlayer& f = one.m_players[7];
  for (CAIPlayer& q : two.m_players) q.SetXY(q.m_x, 1100);
  ball.m_y = 1000;
  EXPECT_NEAR(f.GetPositionYRelativeToBall(false), 1228.5f, 0.01f);
  EXPECT_NEAR(f.GetPositionYRelativeToBall(true), 1090, 0.01f);
  // At exactly 1431.9 there is no correction.
  ball.m_y = 1431.9f;
  EXPECT_NEAR(f.GetPositionYRelativeToBall(true), std::fmin(1130.5f + 378, 1559), 0.01f);
  // The side attacking upwards keeps above the smallest y.
  CAIPlayer& g = two.m_players[7];  // base 673.5
  for (CAIPlayer& q : one.m_players) q.SetXY(q.m_x, 700);
  ball.m_y = 800;
  EXPECT_NEAR(g.GetPositionYRelativeToBall(true), 710, 0.01f);
}

TEST_F(Sides, ActivePlayerFollowsTheBallAndTheHolder) {
  ThreeNearTheBall();
  CWindowHandler::m_ticks = 1;
  one.FindActivePlayer(&ball);
  EXPECT_EQ(one.m_players[3].m_control, CTRL_SINGLE);
  for (int i = 0; i < 10; ++i)
    if (i != 3) {
      EXPECT_EQ(one.m_players[i].m_control, CTRL_COMPUTER) << i;
    }

  // The side's holder gets control.
  ball.HoldingBy(&one.m_players[5]);
  one.FindActivePlayer(&ball);
  EXPECT_EQ(one.m_players[5].m_control, CTRL_SINGLE);
  EXPECT_EQ(one.m_players[3].m_control, CTRL_COMPUTER);

  // While the opponent holds the ball nothing changes except on every 40th tick.
  ball.HoldingBy(&two.m_players[0]);
  one.m_players[4].SetXY(611, 900);
  for (int t = 41; t < 80; ++t) {
    CWindowHandler::m_ticks = t;
    one.FindActivePlayer(&ball);
    EXPECT_EQ(one.m_players[5].m_control, CTRL_SINGLE);
  }
  CWindowHandler::m_ticks = 80;
  one.FindActivePlayer(&ball);
  EXPECT_EQ(one.m_players[4].m_control, CTRL_SINGLE);
  EXPECT_EQ(one.m_players[5].m_control, CTRL_COMPUTER);

  // A computer side only hands out 0.
  two.FindActivePlayer(&ball);
  for (CAIPlayer& p : two.m_players) EXPECT_EQ(p.m_control, CTRL_COMPUTER);
}

TEST_F(Sides, ReleasingButtonOneMovesControlOnlyOnAChangeTick) {
  ThreeNearTheBall();
  one.FindActivePlayer(&ball);
  ASSERT_EQ(one.m_players[3].m_control, CTRL_SINGLE);
  // Button 1 held, then released on a tick on which the triple stays: no visible change.
  one.m_players[3].m_button1 = true;
  one.FindActivePlayer(&ball);
  one.m_players[3].m_button1 = false;
  one.FindActivePlayer(&ball);
  EXPECT_EQ(one.m_players[3].m_control, CTRL_SINGLE);
  // Held again and released on the tick on which the triple changes: the second nearest.
  one.m_players[3].m_button1 = true;
  one.FindActivePlayer(&ball);
  one.m_players[3].m_button1 = false;
  one.m_players[6].SetXY(900, 900);
  one.m_players[5].SetXY(100, 100);
  one.FindActivePlayer(&ball);
  EXPECT_EQ(one.m_players[4].m_control, CTRL_SINGLE);
  EXPECT_EQ(one.m_players[3].m_control, CTRL_COMPUTER);
}

TEST_F(Sides, SentOffPlayersAreNeverChosenAndStayOff) {
  s.ClearArea();
  CAIPlayer& off = one.m_players[3];
  off.SetXY(-500, 900);
  off.m_card = 2;
  off.SetXY(600, 900);  // a sent-off player without a path does not move
  EXPECT_EQ(off.m_x, -500);
  one.m_players[4].SetXY(700, 900);
  one.SetControl(CTRL_SINGLE);
  ball.m_x = -500;
  ball.m_y = 900;
  one.FindActivePlayer(&ball);
  EXPECT_EQ(off.m_control, CTRL_COMPUTER);
  EXPECT_NE(one.GetClosestPlayerTo(-500, 900, nullptr), &off);
  EXPECT_NE(one.FindPlayerToPass(-400, 900, 180), &off);
  EXPECT_NE(one.GetPlayerRankClose(1, -500, 900), &off);
  EXPECT_NE(one.GetBestHeadShotPlayer(&one.m_players[4]), &off);
  // Half time and offside restarts put the side back in formation, but not him.
  one.SetPlayersPosition();
  one.MovePlayersToBase();
  EXPECT_EQ(off.m_x, -500);
  EXPECT_EQ(off.m_y, 900);
  EXPECT_NEAR(off.m_basex, 389.5f, 0.01f);
  EXPECT_NEAR(one.m_players[4].m_x, 643, 0.01f);
}

TEST_F(Sides, ASideWithNobodyLeft) {
  for (CAIPlayer& p : one.m_players) p.m_card = 2;
  EXPECT_EQ(one.GetMaxY(), -1000);
  EXPECT_GE(one.GetMinY(), 1792);
  EXPECT_EQ(one.GetClosestPlayerTo(643, 902, nullptr), nullptr);
  EXPECT_EQ(one.GetPlayerRankClose(2, 643, 902), nullptr);
  EXPECT_EQ(one.FindPlayerToPass(643, 902, 0), nullptr);
  EXPECT_FALSE(one.IsTherePlayerOnDirection(643, 902, 0, 10000));
  // The keeper with nobody to pass to kicks long.
  ball.HoldingBy(&one.m_keeper);
  one.m_keeper.PassToNearestPlayer(&ball);
  EXPECT_EQ(ball.m_holder, nullptr);
  EXPECT_GT(ball.m_vy, 0);
  s.Tick(200);
  for (CAIPlayer& p : two.m_players) EXPECT_TRUE(std::isfinite(p.m_x) && std::isfinite(p.m_y));
}

// Who stands in a direction: everyone but the player on the very point looking, also one level
// with it in x or in y.
TEST_F(Sides, PlayersOnADirection) {
  struct Case {
    float x, y;
    int dir, dist;
    bool seen;
  };
  const Case cases[] = {
      // clang-format off
      {600, 895, DIR_UP, 400, true},     // straight up, level in x
      {650, 900, DIR_RIGHT, 400, true},  // straight right, level in y
      {650, 850, DIR_UPRIGHT, 400, true},
      {600, 895, DIR_DOWN, 400, false},  // the wrong way
      {600, 500, DIR_UP, 400, false},    // too far
      {600, 900, DIR_UP, 400, false},    // on the point itself
      // clang-format on
  };
  for (const Case& c : cases) {
    s.ClearArea();
    one.m_players[3].SetXY(c.x, c.y);
    EXPECT_EQ(one.IsTherePlayerOnDirection(600, 900, c.dir, c.dist), c.seen) << c.x << " " << c.y << " " << c.dir;
  }
}

TEST_F(Sides, RankCloseTakesTheNearestAvailableRank) {
  s.ClearArea();
  one.m_players[0].SetXY(600, 900);
  one.m_players[1].SetXY(686, 900);  // both 43 px from (643, 900): both rank 1
  one.m_players[2].SetXY(643, 1000);
  EXPECT_EQ(one.RankingOnDistanceTo(&one.m_players[1], 643, 900), 1);
  EXPECT_EQ(one.GetPlayerRankClose(1, 643, 900), &one.m_players[0]);
  EXPECT_EQ(one.GetPlayerRankClose(3, 643, 900), &one.m_players[2]);
  // Rank 2 is missing: the nearest available rank serves, the lower one on a tie.
  EXPECT_EQ(one.GetPlayerRankClose(2, 643, 900), &one.m_players[0]);
}

TEST_F(Sides, KickOffPlacesAndTheFirstForwardSentOff) {
  one.SetAnimStartingGamePositions(false, true);
  EXPECT_EQ(one.m_players[7].m_x, 664);
  EXPECT_EQ(one.m_players[8].m_x, 593);
  EXPECT_NEAR(one.m_players[0].m_y, (473.5f - 145) * 0.5f + 145, 0.01f);
  one.m_players[7].m_card = 2;
  EXPECT_EQ(one.GetPlayerByPos(AI_FORWARD, 0, nullptr), &one.m_players[9]);
  EXPECT_EQ(one.GetPlayerByPos(AI_FORWARD, 1, &one.m_players[9]), &one.m_players[8]);
}

// The two kick-off takers are two players, whoever is sent off: the stand-in for a missing
// forward is never the other taker.
TEST_F(Sides, TwoKickOffTakersWithForwardsSentOff) {
  struct Case {
    int formation;
    std::vector<int> off;
    int first, second;  // the players at (664, 902) and (593, 902)
  } cases[] = {
      {6, {}, 7, 8}, {6, {7}, 9, 8}, {6, {8}, 7, 9}, {0, {}, 8, 9}, {0, {8}, 9, 7}, {0, {9}, 8, 7}, {0, {8, 9}, 7, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "formation " << c.formation << ", " << c.off.size() << " off");
    one.SetFormation(c.formation);
    one.SetPlayersPosition();
    for (CAIPlayer& p : one.m_players) p.m_card = 0;
    s.ClearArea();  // a sent-off player is not moved: none stands on a kick-off spot from before
    for (int i : c.off) one.m_players[i].m_card = 2;
    one.SetAnimStartingGamePositions(false, true);
    for (int i = 0; i < 10; ++i) {
      const CAIPlayer& p = one.m_players[i];
      const bool first = p.m_x == 664 && p.m_y == 902, second = p.m_x == 593 && p.m_y == 902;
      EXPECT_EQ(first, i == c.first) << i;
      EXPECT_EQ(second, i == c.second) << i;
    }
  }
}

TEST(TeamSkills, SkillsFromSpeedAccuracyAndDifficulty) {
  const int saved = prefs.difficulty;
  struct Case {
    int difficulty;
    float in, want;
  } cases[] = {{1, 0.5f, 0.5f}, {0, 0.5f, 0.25f}, {2, 0.5f, 0.75f}, {1, 1, 1}, {0, 1, 0.5f}, {2, 1, 1}};
  for (const Case& c : cases) {
    prefs.difficulty = c.difficulty;
    CTeam t;
    t.SetAIValues(c.in, c.in);
    EXPECT_NEAR(t.m_players[4].m_speedskill, c.want, 0.001f) << c.difficulty << " " << c.in;
    EXPECT_NEAR(t.m_players[4].m_accuracyskill, c.want, 0.001f);
  }
  // The match passes speed / 15 as a float: 11 / 15 is not rounded to a whole number.
  prefs.difficulty = 1;
  CTeam t;
  t.SetAIValues(11 / 15.f, 7 / 15.f);
  EXPECT_GT(t.m_players[0].m_speedskill, 0.5f);
  EXPECT_LT(t.m_players[0].m_accuracyskill, 0.5f);
  prefs.difficulty = saved;
}

class NamesFile : public ::testing::Test {
 protected:
  // Each test writes the names of a country of its own: the tests run side by side.
  void Write(const std::string& text, const std::string& country = "Testland Names") {
    path = plat::resolvePath(KMiscTools::makeFilePath(("data\\" + country + ".txt").c_str()));
    std::remove(path.c_str());  // a FIFO left by a run cut short would hold the write
    std::ofstream(path, std::ios::binary) << text;
  }
  void TearDown() override { std::remove(path.c_str()); }
  std::string path;
};

TEST_F(NamesFile, ElevenLinesShortFilesLongLinesAndBadNames) {
  Write("Keeper\nA\nB\nC\n");
  CTeam t;
  t.m_players[5].m_playername = "old";
  t.LoadPlayersNames("Testland Names");
  EXPECT_EQ(t.m_keeper.m_playername, "Keeper\n");
  EXPECT_EQ(t.m_players[0].m_playername, "A\n");
  EXPECT_EQ(t.m_players[2].m_playername, "C\n");
  EXPECT_EQ(t.m_players[3].m_playername, "");
  EXPECT_EQ(t.m_players[5].m_playername, "");

  // A line over 999 bytes is cut; its rest never becomes the next name.
  Write(std::string(1500, 'x') + "\nNext\n");
  t.LoadPlayersNames("Testland Names");
  EXPECT_EQ(t.m_keeper.m_playername, std::string(999, 'x'));
  EXPECT_EQ(t.m_players[0].m_playername, "Next\n");

  // Missing files and names that would leave the data folder change nothing; '%' is plain.
  for (const char* bad : {"Nowhere%s%n", "../Testland Names", "a/b", ""}) t.LoadPlayersNames(bad);
  EXPECT_EQ(t.m_players[0].m_playername, "Next\n");
}

// A names file that is no regular file is no names file: a FIFO (whose blocking open would
// wait for a writer for ever) and a link to an endless device leave the names as they were.
// Should the reader wait on the FIFO, a writer comes and feeds it a name, so the test ends
// either way.
TEST_F(NamesFile, AFifoOrADeviceIsRefusedWithoutWaiting) {
  Write("", "Testland Pipes");
  std::remove(path.c_str());
  struct Case {
    const char* what;
    std::function<bool()> make;
  };
  const Case cases[] = {
      {"FIFO", [&] { return mkfifo(path.c_str(), 0600) == 0; }},
      {"link to /dev/zero", [&] { return symlink("/dev/zero", path.c_str()) == 0; }},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.make()) << c.what;
    std::atomic<bool> done{false};
    std::thread writer([&] {
      // The reader may refuse and close the FIFO between this open and the write: the write then
      // fails (EPIPE), where SIGPIPE would end the whole test.
      sigset_t pipe;
      sigemptyset(&pipe);
      sigaddset(&pipe, SIGPIPE);
      pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
      while (!done) {
        const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
          const char name[] = "Fed through the FIFO\n";
          if (write(fd, name, sizeof name - 1) < 0) {
          }
          close(fd);
          return;
        }
        std::this_thread::yield();
      }
    });
    CTeam t;
    t.m_keeper.m_playername = "Keeper\n";
    t.m_players[0].m_playername = "A\n";
    t.LoadPlayersNames("Testland Pipes");
    done = true;
    writer.join();
    EXPECT_EQ(t.m_keeper.m_playername, "Keeper\n") << c.what;
    EXPECT_EQ(t.m_players[0].m_playername, "A\n") << c.what;
    std::remove(path.c_str());
  }
}

}  // namespace
