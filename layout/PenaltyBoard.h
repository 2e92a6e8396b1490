#pragma once
// The shoot-out board's sheet (data\gfx\penalty.png): the board and the half-marks that flip in.
namespace layout {

struct PenaltyRect {
  int x, y, w, h;
};

constexpr const char* kPenaltySheet = "data\\gfx\\penalty.png";
constexpr PenaltyRect kPenaltyBoard{8, 6, 140, 37};
constexpr PenaltyRect kPenaltyBlank{8, 53, 18, 17};
constexpr PenaltyRect kPenaltyMissTop{27, 53, 18, 17};
constexpr PenaltyRect kPenaltyMissBottom{46, 53, 18, 17};
constexpr PenaltyRect kPenaltyGoalTop{65, 53, 18, 17};
constexpr PenaltyRect kPenaltyGoalBottom{84, 53, 18, 17};

// Where the marks stand on the board: slot i's halves at (37 + 21 i, 2) and (37 + 21 i, 20);
// the side's flag at (2, 2).
constexpr int kPenaltySlotX = 37, kPenaltySlotStep = 21, kPenaltyTopY = 2, kPenaltyBottomY = 20;
constexpr int kPenaltyFlagX = 2, kPenaltyFlagY = 2;

}  // namespace layout
