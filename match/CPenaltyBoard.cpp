/*
 * Shows both sides' shoot-out marks and runs their animations from one counter, m_flip: 0 means
 * still, and from 1 up its whole part picks a picture in m_frames. Update advances the counter,
 * for the newest mark or, with m_blanking set, for the whole board. Draw reads the same counter
 * and leaves the moving slots to the animation. The marks are read through m_results, which is not
 * owned here, and nothing moves or is drawn while it is null.
 */
#include "match/CPenaltyBoard.h"

#include "framework/CWindowHandler.h"
#include "framework/Screen.h"
#include "framework/Utils.h"
#include "layout/PenaltyBoard.h"
#include "match/CGame.h"
#include "match/CHud.h"
#include "match/SharedPictures.h"

namespace {

constexpr const char* kBoardSound = "data\\sfx\\football\\board.ogg";
constexpr int kSlots = layout::kPenaltySlots;
constexpr int kRow = 6;  // ints per side in the match's marks
constexpr int kGoal = 1, kMiss = 2;

int SlotX(int x, int slot) { return x + layout::kPenaltySlotX + layout::kPenaltySlotStep * slot; }

}  // namespace

CPenaltyBoard::CPenaltyBoard() : m_results(nullptr), m_flip(0), m_blanking(false) {
  const CBlitbuf* sheet = SharedPicture(layout::kPenaltyFile);
  ShareCut(sheet, m_boardpic, layout::kPenaltyBoard);
  ShareCut(sheet, m_goaltop, layout::kPenaltyGoalTop);
  ShareCut(sheet, m_goalbottom, layout::kPenaltyGoalBottom);
  ShareCut(sheet, m_misstop, layout::kPenaltyMissTop);
  ShareCut(sheet, m_missbottom, layout::kPenaltyMissBottom);
  ShareCut(sheet, m_blank, layout::kPenaltyBlank);
  // The order is the animation: a flip walks up from index 0 and stops at the bottom half of its
  // result, so a miss ends at 1 and a goal at 3.
  m_frames[0] = &m_misstop;
  m_frames[1] = &m_missbottom;
  m_frames[2] = &m_goaltop;
  m_frames[3] = &m_goalbottom;
  m_frames[4] = &m_blank;
  CWindowHandler::LoadSound(kBoardSound);
}

CPenaltyBoard::~CPenaltyBoard() = default;

// Row 1 starts at m_results[6], however many slots are drawn. Without marks a slot reads as 0,
// empty.
int CPenaltyBoard::Mark(int row, int slot) const { return m_results ? m_results[row * kRow + slot] : 0; }

bool CPenaltyBoard::Update() {
  if (m_flip <= 0 || !m_results) return true;
  if (m_blanking) UpdateBlanking();
  else UpdateFlipping();
  return true;
}

// At 0.05 a tick a picture lasts about 20 ticks. The flip ends at k = 2 for a miss and k = 4 for a
// goal; m_flip = 0 then hands the slot back to DrawIndex.
void CPenaltyBoard::UpdateFlipping() {
  int row, slot;
  GetLastPosition(row, slot);
  const int mark = Mark(row, slot);
  const int k = int(m_flip);
  const CBlitbuf* finished = mark == kMiss ? &m_missbottom : mark == kGoal ? &m_goalbottom : nullptr;
  // A mark that is neither a goal nor a miss has no finished picture: its flip ends at the strip's end.
  if (k < 1 || k > 5 || m_frames[k - 1] == finished || (!finished && k == 5)) m_flip = 0;
  else m_flip += 0.05f;
  // Sounds on a change of picture, the drop to 0 included, and on the first step from 1.
  if (int(m_flip) != k || m_flip == 1.05f) CWindowHandler::PlaySound(kBoardSound);
}

void CPenaltyBoard::UpdateBlanking() {
  bool anyMiss = false;
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < kSlots; ++i) anyMiss = anyMiss || Mark(row, i) == kMiss;
  const int k0 = int(m_flip) - 1;
  m_flip += 0.05f;
  const int k1 = int(m_flip) - 1;
  // The roll lasts until its slowest slot is blank: a goal starts at picture 2 and is done when
  // m_flip reaches 3, a miss starts at 0 and needs 5.
  if (anyMiss ? k1 > 3 : k1 > 1) m_flip = 0;
  if (k1 != k0 || m_flip == 1.05f) CWindowHandler::PlaySound(kBoardSound);
  if (m_flip == 0) {
    // The reset waits for the end of the roll, because the anyMiss test and
    // DrawBlankBoardAnimation read the marks throughout.
    if (CGame* game = dynamic_cast<CGame*>(GetParent())) game->ResetPenaltyBoard();
    m_blanking = false;
  }
}

void CPenaltyBoard::Draw() {
  CGame* game = dynamic_cast<CGame*>(GetParent());
  if (!game || !m_results) return;
  if (!game->IsShootoutMode() && game->m_penaltykicks < 1) return;
  const int x = SCREEN_WIDTH - 200;
  const int y1 = 60, y2 = m_boardpic.m_height + 70;
  DrawIndex(0, x, y1);
  DrawIndex(1, x, y2);
  DrawFlag(0, x, y1);
  DrawFlag(1, x, y2);
  if (m_blanking && m_flip > 0) {
    DrawBlankBoardAnimation(x, y1, 0);
    DrawBlankBoardAnimation(x, y2, 1);
  }
}

void CPenaltyBoard::DrawIndex(int row, int x, int y) {
  m_boardpic.Draw(x, y);
  int arow = -1, aslot = -1;
  // GetLastPosition asserts that a first mark exists, so it is asked only during an animation;
  // otherwise -1 matches no slot.
  if (m_flip > 0) GetLastPosition(arow, aslot);
  for (int i = 0; i < kSlots; ++i) {
    if (row == arow && i == aslot) continue;
    const int mark = Mark(row, i);
    CBlitbuf* top = mark == kGoal ? &m_goaltop : mark == kMiss ? &m_misstop : mark == 0 ? &m_blank : nullptr;
    CBlitbuf* bottom = mark == kGoal ? &m_goalbottom : mark == kMiss ? &m_missbottom : mark == 0 ? &m_blank : nullptr;
    if (!top) continue;
    top->Draw(SlotX(x, i), y + layout::kPenaltyUpperY);
    bottom->Draw(SlotX(x, i), y + layout::kPenaltyLowerY);
  }
  if (row == arow && m_flip > 0 && !m_blanking) DrawAnimated(x, y, aslot, Mark(arow, aslot));
}

void CPenaltyBoard::DrawFlag(int row, int x, int y) {
  // The object named "hud" beside the board is always the match's head-up display.
  CHud* hud = static_cast<CHud*>(GetGameObject("../hud"));
  if (!hud) return;
  (row == 0 ? hud->m_flag1 : hud->m_flag2).Draw(x + layout::kPenaltyFlagX, y + layout::kPenaltyFlagY);
}

void CPenaltyBoard::DrawAnimated(int x, int y, int slot, int mark) {
  const int k = int(m_flip);
  if (k < 1 || k > 5) return;
  CBlitbuf* top = m_frames[k - 1];
  CBlitbuf* bottom = m_frames[k - 1];
  const CBlitbuf* upper = mark == kMiss ? &m_misstop : mark == kGoal ? &m_goaltop : nullptr;
  // In the last stage the upper half steps back one picture so that both halves of the result
  // show: a goal at k = 4 has picture 2 above picture 3.
  if (k >= 2 && m_frames[k - 2] == upper) top = m_frames[k - 2];
  top->Draw(SlotX(x, slot), y + layout::kPenaltyUpperY);
  bottom->Draw(SlotX(x, slot), y + layout::kPenaltyLowerY);
}

void CPenaltyBoard::DrawBlankBoardAnimation(int x, int y, int row) {
  const int k = int(m_flip);
  for (int i = 0; i < kSlots; ++i) {
    // At k = 1 a goal shows pictures 2 and 3, a miss 0 and 1. Both indexes stop at 4, the blank.
    int top = k - 1 + (Mark(row, i) == kGoal ? 2 : 0);
    int bottom;
    if (top > 4) {
      top = bottom = 4;
    } else {
      if (top < 0) top = 0;
      bottom = top + 1 > 4 ? 4 : top + 1;
    }
    m_frames[top]->Draw(SlotX(x, i), y + layout::kPenaltyUpperY);
    m_frames[bottom]->Draw(SlotX(x, i), y + layout::kPenaltyLowerY);
  }
}

// Needs at least one mark. A slot fills in row 0 before row 1, so the first empty place gives away
// the one before it: if Mark(0, 2) is set and Mark(1, 2) is 0, the answer is row 0, slot 2.
void CPenaltyBoard::GetLastPosition(int& row, int& slot) const {
  myassert(Mark(0, 0) != 0);
  for (int i = 0; i < kSlots; ++i) {
    if (Mark(0, i) == 0) {
      row = 1;
      slot = i - 1;
      return;
    }
    if (Mark(1, i) == 0) {
      row = 0;
      slot = i;
      return;
    }
  }
  row = 1;
  slot = 4;
}
