#pragma once
// The shoot-out board (data\gfx\penalty.png): the board with the flag's place and five slots,
// and the half-marks that roll in the slots (18 x 17: upper and lower halves of a miss and of a
// goal, and a blank half).
#include "layout/Rect.h"

namespace layout {

constexpr const char* kPenaltyFile = "data\\gfx\\penalty.png";
constexpr int kPenaltySheetW = 160, kPenaltySheetH = 80;
constexpr Cut kPenaltyBoard{8, 6, 140, 37};
constexpr Cut kPenaltyBlank{8, 53, 18, 17};
constexpr Cut kPenaltyMissTop{27, 53, 18, 17};
constexpr Cut kPenaltyMissBottom{46, 53, 18, 17};
constexpr Cut kPenaltyGoalTop{65, 53, 18, 17};
constexpr Cut kPenaltyGoalBottom{84, 53, 18, 17};
// Slot i's half-marks stand at (37 + 21 i, 2) and (37 + 21 i, 20) on the board.
constexpr int kPenaltySlotX = 37, kPenaltySlotStep = 21, kPenaltyUpperY = 2, kPenaltyLowerY = 20;
constexpr int kPenaltySlots = 5;
// The side's flag stands over the board's left end.
constexpr int kPenaltyFlagX = 2, kPenaltyFlagY = 2;

}  // namespace layout
