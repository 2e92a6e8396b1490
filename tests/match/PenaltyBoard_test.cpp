#include <gtest/gtest.h>

#include <vector>

#include "MatchHarness.h"
#include "engine/KSound.h"
#include "framework/CWindowHandler.h"
#include "layout/PenaltyBoard.h"
#include "match/CGame.h"
#include "match/CPenaltyBoard.h"

namespace {

using matchtest::MatchHarness;
using testsupport::RecordingGraphic;

constexpr const char* kBoardSound = "data\\sfx\\football\\board.ogg";

// A board in a running match, reading the match's marks, with its board sound counted.
struct BoardRun {
  BoardRun() {
    run.pictures->sizeOf["penalty.png"] = {160, 80};
    run.Start();
    game = run.Game();
    board = &game->m_board;
    game->m_state = GS_SHOOTOUT;
    sheet = static_cast<RecordingGraphic*>(board->m_boardpic.m_graphic);
  }
  ~BoardRun() { run.Stop(); }

  // One tick of the board; true when the board sound started in it.
  bool Tick() {
    board->Update();
    KSound* s = CWindowHandler::m_soundmap[kBoardSound];
    if (!s || !s->isPlaying()) return false;
    s->stopSample();
    return true;
  }
  // Ticks until the flip or roll is over; the number of board sounds it played.
  int RunToRest(int maxTicks = 400) {
    int sounds = 0;
    for (int i = 0; i < maxTicks && board->m_flip > 0; ++i) sounds += Tick();
    EXPECT_EQ(board->m_flip, 0.f);
    return sounds;
  }
  // The left edge of the half-marks drawn for row 0's slot 0 in one frame: (top, bottom).
  std::vector<int> HalvesAtSlot0() {
    sheet->blits.clear();
    board->Draw();
    std::vector<int> halves;
    for (const RecordingGraphic::Blit& b : sheet->blits)
      if (b.y2 - b.y1 == 17 && int(b.x1) != layout::kPenaltyBlank.x) halves.push_back(int(b.x1));
    return halves;
  }

  MatchHarness run;
  CGame* game = nullptr;
  CPenaltyBoard* board = nullptr;
  RecordingGraphic* sheet = nullptr;
};

TEST(PenaltyBoard, AMissFlipsInOneStepWithThreeSoundsAndAGoalInThreeWithFive) {
  const int top = layout::kPenaltyMissTop.x, bottom = layout::kPenaltyMissBottom.x;
  const int goalTop = layout::kPenaltyGoalTop.x, goalBottom = layout::kPenaltyGoalBottom.x;
  struct Case {
    int mark, sounds;
    std::vector<std::vector<int>> steps;  // halves drawn in each step of the flip, the finished mark last
    std::vector<int> finished;
  };
  const Case cases[] = {
      {2, 3, {{top, top}, {top, bottom}}, {top, bottom}},
      {1, 5, {{top, top}, {bottom, bottom}, {goalTop, goalTop}, {goalTop, goalBottom}}, {goalTop, goalBottom}},
  };
  for (const Case& c : cases) {
    BoardRun r;
    r.game->m_penaltyresults[0][0] = c.mark;
    r.board->m_flip = 1.0f;
    std::vector<std::vector<int>> seen;
    int sounds = 0;
    for (int i = 0; i < 400 && r.board->m_flip > 0; ++i) {
      std::vector<int> halves = r.HalvesAtSlot0();
      if (seen.empty() || seen.back() != halves) seen.push_back(halves);
      sounds += r.Tick();
    }
    EXPECT_EQ(r.board->m_flip, 0.f);
    EXPECT_EQ(seen, c.steps) << "mark " << c.mark;
    EXPECT_EQ(sounds, c.sounds) << "mark " << c.mark;
    EXPECT_EQ(r.HalvesAtSlot0(), c.finished);
  }
}

TEST(PenaltyBoard, TheRollAfterTheFifthPairEndsAndEmptiesTheBoard) {
  for (bool withMiss : {true, false}) {
    BoardRun r;
    for (int side = 0; side < 2; ++side)
      for (int i = 0; i < 5; ++i) r.game->m_penaltyresults[side][i] = (withMiss && i == 2) ? 2 : 1;
    r.board->m_flip = 1.0f;
    r.board->m_blanking = true;
    int ticks = 0;
    for (; ticks < 400 && r.board->m_flip > 0; ++ticks) r.Tick();
    EXPECT_FALSE(r.board->m_blanking);
    // Four steps of 20 ticks with a miss on the board, two without.
    EXPECT_NEAR(ticks, withMiss ? 80 : 40, 2) << withMiss;
    for (int side = 0; side < 2; ++side)
      for (int i = 0; i < 5; ++i) EXPECT_EQ(r.game->m_penaltyresults[side][i], 0);
  }
}

TEST(PenaltyBoard, TheLastMarkIsReadInTheOrderTheSlotsFill) {
  BoardRun r;
  int(&m)[2][6] = r.game->m_penaltyresults;
  struct Step {
    int side, slot;
  };
  const Step order[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}, {0, 3}, {1, 3}, {0, 4}, {1, 4}};
  for (const Step& s : order) {
    m[s.side][s.slot] = 1;
    int row, slot;
    r.board->GetLastPosition(row, slot);
    EXPECT_EQ(row, s.side);
    EXPECT_EQ(slot, s.slot);
  }
}

TEST(PenaltyBoard, IsDrawnOnlyOnceTheShootoutHasBegun) {
  BoardRun r;
  r.game->m_state = GS_PLAYING;
  r.game->m_penaltykicks = 0;
  r.sheet->blits.clear();
  r.board->Draw();
  EXPECT_TRUE(r.sheet->blits.empty());
  r.game->m_penaltykicks = 1;
  r.board->Draw();
  // Two boards, each with five slots of two halves.
  EXPECT_EQ(r.sheet->blits.size(), 2u + 2 * 5 * 2);
}

TEST(PenaltyBoard, AMarkOfNoKnownKindNeverRunsPastTheStrip) {
  BoardRun r;
  r.game->m_penaltyresults[0][0] = 7;
  r.board->m_flip = 1.0f;
  r.RunToRest();
  r.HalvesAtSlot0();
}

}  // namespace
