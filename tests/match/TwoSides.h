#pragma once
// Two real sides set up in a headless match as the match sets them up: side 1 defends the top
// goal, side 2 the bottom one, both in formation and in open play. The sides live beside the
// harness; their players are taken out of the match's tree before they go.
#include <memory>

#include "match/CGame.h"
#include "match/CTeam.h"
#include "MatchHarness.h"

namespace matchtest {

struct TwoSides {
  explicit TwoSides(MatchHarness::Options options = MatchHarness::Options()) : run(options) {
    run.Start();
    game = run.Game();
    for (CTeam* t : {&one, &two}) {
      t->AddTeamTo(game);
      t->GoalUp(t == &one);
      t->SetFormation(6);
      t->SetPlayersPosition();
      t->SetControl(CTRL_COMPUTER);
      t->SetAIValues(0.5f, 0.5f);
      t->SetIdle(false);
      t->m_keeper.Reset();
    }
    one.m_opponent = &two;
    two.m_opponent = &one;
    game->m_state = GS_PLAYING;
    ball().m_x = 643;
    ball().m_y = 902;
    ball().m_z = 0;
    ball().SetVelocity(0, 0, 0);
  }
  ~TwoSides() {
    if (CGame* g = run.Game())
      for (CTeam* t : {&one, &two}) {
        for (CAIPlayer& p : t->m_players) g->m_children.RemoveFromList(&p, false);
        g->m_children.RemoveFromList(&t->m_keeper, false);
      }
    run.Stop();
  }
  TwoSides(const TwoSides&) = delete;
  TwoSides& operator=(const TwoSides&) = delete;

  CBall& ball() { return game->m_ball; }
  // One tick of the whole tree, then both sides' choice of their active player, as the match does.
  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      run.Tick();
      one.FindActivePlayer(&game->m_ball);
      two.FindActivePlayer(&game->m_ball);
    }
  }
  // Puts every field player of both sides far away from (x, y), beside the pitch.
  void ClearArea() {
    for (CTeam* t : {&one, &two})
      for (int i = 0; i < 10; ++i) t->m_players[i].SetXY(t == &one ? 100.f + 10 * i : 1180.f - 10 * i, 902);
  }

  CTeam one, two;  // before the harness: they outlive the match
  MatchHarness run;
  CGame* game = nullptr;
};

}  // namespace matchtest
