#pragma once
#include <cstdint>
#include <string>

#include "framework/CBlitbuf.h"
#include "framework/CGameObject.h"
#include "match/PlayerTypes.h"

class KTrueText;

// The head-up display and the match clock: flags, names and scores of both sides, the name of
// the ball's holder and the time left in the half, which stops while the match says so.
class CHud : public CGameObject {
 public:
  CHud();
  ~CHud() override;
  CHud(const CHud&) = delete;
  CHud& operator=(const CHud&) = delete;

  bool Update() override;
  void Draw() override;

  void ResetTime();
  void StartPause();
  void EndPause();
  std::string GetStringTime() const;
  // 0 none, 1 side 1, 2 side 2: the shoot-out's winner first, else the score.
  int GetTeamWinning() const;
  // The first chosen country for controls 1 and 2, the second for every other control.
  void GetStringController(Control c, std::string& out) const;

  CBlitbuf m_flag1;
  CBlitbuf m_flag2;
  uint32_t m_starttime;
  uint32_t m_pausedtotal;
  uint32_t m_pausestart;
  int m_minutes;
  int m_seconds;
  bool m_paused;
  int m_score1;
  int m_score2;
  KTrueText* m_namefont;
  KTrueText* m_bigfont;
  KTrueText* m_smallfont;
  int m_winner;

  // The cell of flag number f (from 1) on a flag sheet of w x h pixels; false, and no cell,
  // for a number outside the sheet's 5 x 6 grid.
  static bool FlagCell(int f, int w, int h, int& x, int& y, int& cw, int& ch);

 private:
  // The half length in minutes, read afresh from the options each time.
  static int HalfMinutes();
  void CutFlag(CBlitbuf& flag, int country);
};
