#pragma once
#include "framework/CBlitbuf.h"
#include "framework/CGameObject.h"

// The shoot-out's score board in the top right corner: a mark per kick, flipped in as it is
// judged, the whole board rolled blank after every fifth pair.
class CPenaltyBoard : public CGameObject {
 public:
  CPenaltyBoard();
  ~CPenaltyBoard() override;
  CPenaltyBoard(const CPenaltyBoard&) = delete;
  CPenaltyBoard& operator=(const CPenaltyBoard&) = delete;

  bool Update() override;
  void Draw() override;

  void DrawIndex(int row, int x, int y);
  void DrawFlag(int row, int x, int y);
  void DrawAnimated(int x, int y, int slot, int mark);
  void DrawBlankBoardAnimation(int x, int y, int row);
  // The most recently written mark, reading the slots in the order they fill.
  void GetLastPosition(int& row, int& slot) const;

  CBlitbuf m_boardpic;
  CBlitbuf m_goaltop;
  CBlitbuf m_goalbottom;
  CBlitbuf m_misstop;
  CBlitbuf m_missbottom;
  CBlitbuf* m_frames[5];  // miss top, miss bottom, goal top, goal bottom, blank
  CBlitbuf m_blank;
  int* m_results;  // the match's marks, a row of 6 per side
  float m_flip;
  bool m_blanking;

 private:
  int Mark(int row, int slot) const;
  void UpdateFlipping();
  void UpdateBlanking();
};
