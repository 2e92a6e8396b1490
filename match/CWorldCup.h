#pragma once
#include "framework/CBlitbuf.h"
#include "framework/CGameObject.h"
#include "framework/CMovingBB.h"

class KTrueText;

// One entrant of the cup.
struct TCountryPlaying {
  TCountryPlaying();
  CBlitbuf picture;  // its flag
  int level;         // 0 last sixteen .. 3 final, 4 champion
  int slot;
  int teamindex;  // into teamInfo
  int x, y;       // the flag's place on screen
};

// The sixteen-team knock-out cup: the human's fixtures are played as matches (its children),
// every other fixture is drawn at once; between fixtures the bracket screen.
class CWorldCup : public CGameObject {
 public:
  CWorldCup();
  ~CWorldCup() override;
  CWorldCup(const CWorldCup&) = delete;
  CWorldCup& operator=(const CWorldCup&) = delete;

  bool Update() override;
  void Draw() override;

  void ChooseWorldCupTeams();
  void LoadFlags();
  void GetFlagPosition(int entry, int& x, int& y) const;
  // The entry this one meets at its level, or -1.
  int GetOpponent(int entry) const;
  void InitHighlightState();
  bool AnimationsFinished() const;
  int PlayMatch();
  int PlaySimulatedMatch(int a, int b);
  void PrepareNextRound();

  CBlitbuf m_cupscreen;
  CBlitbuf m_background;
  TCountryPlaying m_teams[16];
  int m_offx, m_offy;
  int m_current;
  int m_opponent;
  int m_timer;
  int m_state;  // 0 flags moving, 1 fixture, 2 pairing shown, 3 final text
  CMovingBB m_anims[16];
  int m_result;  // the human's last fixture: 0 none yet, 1 won, 2 lost; its match writes it
  KTrueText* m_font;
  bool m_left = false;  // the player left a fixture with Esc: the cup ends as soon as it is gone

 private:
  void AddStillMover(int entry);
  void ShowFinalText(const char* text, bool shadow);
  void DrawChampionPlayers();
};
