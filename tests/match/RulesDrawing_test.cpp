// The cards and the shoot-out board drawn with the generated art on the real window.
#include <gtest/gtest.h>

#include "MatchHarness.h"
#include "RealWindow.h"
#include "ShootoutStart.h"
#include "TwoCountries.h"
#include "layout/PenaltyBoard.h"
#include "match/CGame.h"

namespace {

using matchtest::FrameCopy;
using matchtest::Px;
using matchtest::RealWindow;

// A match of two countries with their flags and shirts.
struct RulesDrawing : matchtest::RealWindowMatch {
  matchtest::TwoCountries countries;  // set before the match is built
};

bool Yellow(Px p) { return p.r > 180 && p.g > 150 && p.b < 110; }
bool Red(Px p) { return p.r > 150 && p.g < 90 && p.b < 90; }

// Pixels of the kind within the box of w x h centred on the screen.
template <typename Pred>
int CountCentred(const FrameCopy& f, int w, int h, Pred pred) {
  int n = 0;
  for (int y = (f.h - h) / 2; y < (f.h + h) / 2; ++y)
    for (int x = (f.w - w) / 2; x < (f.w + w) / 2; ++x) n += pred(f.at(x, y));
  return n;
}

TEST_F(RulesDrawing, TheCardsShowCentredOverThePitch) {
  game->m_team1.SetControl(CTRL_COMPUTER);
  run->RunUntil([&] { return game->m_state == GS_PLAYING; }, 3000);
  struct Case {
    int card;
    const char* shot;
    bool (*colour)(Px);
  };
  const Case cases[] = {{1, "match-yellow-card.png", Yellow}, {2, "match-red-card.png", Red}};
  for (const Case& c : cases) {
    run->RunUntil([&] { return game->m_state == GS_PLAYING && game->m_interruption == INT_NONE; }, 5000);
    game->FoulPending(game->m_ball.m_x, game->m_ball.m_y, &game->m_team1, c.card, &game->m_team2.m_players[3]);
    run->RunUntil([&] { return game->m_state == GS_SETPIECE && game->m_freekicktype == FK_FOUL; }, 100);
    run->Tick(60);  // faded in, held
    run->Frame();
    FrameCopy f;
    ASSERT_TRUE(f.ok);
    // Most of the card's middle (the cards are 90 and 60 px wide, 120 high) has its colour.
    EXPECT_GT(CountCentred(f, 40, 80, c.colour), 40 * 80 * 3 / 4) << c.shot;
    RealWindow::SaveShot(c.shot);
    run->RunUntil([&] { return game->m_interruption == INT_NONE; }, 3000);
  }
}

TEST_F(RulesDrawing, TheShootoutBoardInTheTopRightCorner) {
  game->m_team1.SetControl(CTRL_COMPUTER);
  run->RunUntil([&] { return game->m_state == GS_PLAYING; }, 3000);
  matchtest::StartShootout(*game);
  // Three kicks judged, the last one's mark half flipped in, the next taker on his way.
  run->RunUntil([&] { return game->m_penaltykicks == 3; }, 20000);
  ASSERT_EQ(game->m_penaltykicks, 3);
  run->Tick(30);
  run->Frame();
  FrameCopy f;
  ASSERT_TRUE(f.ok);
  // The board's frame and its two rows stand at x from SCREEN_WIDTH - 200, rows at y 60 and 107.
  const int x0 = f.w - 200;
  int boardPixels = 0;
  for (int y : {60, 107})
    for (int dy = 0; dy < layout::kPenaltyBoard.h; ++dy)
      for (int dx = 0; dx < layout::kPenaltyBoard.w; ++dx) {
        const Px p = f.at(x0 + dx, y + dy);
        boardPixels += p.g < 100 || p.r > 150;  // not lawn
      }
  EXPECT_GT(boardPixels, 2 * layout::kPenaltyBoard.w * layout::kPenaltyBoard.h / 2);
  RealWindow::SaveShot("match-shootout-board.png");
}

}  // namespace
