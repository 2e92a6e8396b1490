#pragma once
// The match's two sides in a headless run, both driven by the computer and put in open play:
// side 1 ("one") defends the top goal, side 2 ("two") the bottom one, both in formation 6.
#include "MatchHarness.h"
#include "match/CGame.h"
#include "match/CTeam.h"

namespace matchtest {

struct TwoSides {
  explicit TwoSides(MatchHarness::Options options = MatchHarness::Options())
      : run(options), game(StartMatch(run)), one(game->m_team1), two(game->m_team2) {
    for (CTeam* t : {&one, &two}) {
      t->ClearAnimations();
      t->GoalUp(t == &one);
      t->SetFormation(6);
      t->SetPlayersPosition();
      t->SetControl(CTRL_COMPUTER);
      for (CAIPlayer& p : t->m_players) {
        p.SetControl(CTRL_COMPUTER);
        p.SetState(ST_IDLE);
      }
      t->SetIdle(false);
      t->m_keeper.Reset();
    }
    game->m_state = GS_PLAYING;
    game->m_interruption = INT_NONE;
    ball().HoldingBy(nullptr);
    ball().m_x = 643;
    ball().m_y = 902;
    ball().m_z = 0;
    ball().SetVelocity(0, 0, 0);
  }

  CBall& ball() { return game->m_ball; }
  void Tick(int n = 1) { run.Tick(n); }
  // Puts every field player of both sides beside the pitch, far from the play.
  void ClearArea() {
    for (CTeam* t : {&one, &two})
      for (int i = 0; i < 10; ++i) t->m_players[i].SetXY(t == &one ? 100.f + 10 * i : 1180.f - 10 * i, 902);
  }

  MatchHarness run;
  CGame* game;
  CTeam& one;
  CTeam& two;

 private:
  static CGame* StartMatch(MatchHarness& r) {
    r.Start();
    return r.Game();
  }
};

}  // namespace matchtest
