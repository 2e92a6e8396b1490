#pragma once
// The pitch in world pixels (x to the right, y down the screen): its lines, goals, areas and
// spots, the walls the ball and the players meet, the places the match puts players and ball
// for its restarts and scenes, and the mini-map's mapping. The match plays by these numbers,
// the data tool draws the markings by them and the tests check the drawn sheets against them.
//
// Numbers a pixel or two apart are different things and keep their own names: the ball is out
// beyond kBallOutTop and kBallOutBottom, two pixels outside the end lines that frame the pitch
// (kEndLineTop, kEndLineBottom); the drawn markings end on kMarkingsBottom; the goal lines
// (kGoalLineTop, kGoalLineBottom) are where the posts stand.
#include "layout/Rect.h"

namespace layout {

// A stretch along one axis, both ends included.
struct Span {
  int from, to;
};
constexpr bool within(float v, Span s) { return v >= float(s.from) && v <= float(s.to); }

// ---- The world ----

constexpr int kWorldW = 1280, kWorldH = 1792;

// ---- Lines ----

// The touch lines: a ball beyond them is out; the markings run from the left one to one pixel
// short of the right one.
constexpr int kTouchLeft = 136, kTouchRight = 1150;
// The end lines as the pitch's frame: the ball is in the field strictly inside them, the
// formations, the corner squares and the mini-map are laid out from them, and the markings
// start on the top one.
constexpr int kEndLineTop = 145, kEndLineBottom = 1659;
// A ball beyond these has crossed an end line.
constexpr int kBallOutTop = 143, kBallOutBottom = 1661;
// The last row of the drawn markings.
constexpr int kMarkingsBottom = 1657;
// The centre spot and the halfway line.
constexpr int kCentreX = 643, kHalfwayY = 902;
// The markings are drawn as one quarter and mirrored about these: columns 642 and 643 and rows
// 900 and 902 are each other's mirror images, and row 901 is drawn once.
constexpr float kMarkingsMirrorX = 642.5f, kMarkingsMirrorY = 901.f;
constexpr int kCentreCircleRadius = 150, kCornerArcRadius = 20;
// A frame 50 pixels inside the touch and end lines: the lap of honour runs round it, and a
// computer dribbler keeps inside it.
constexpr int kInsideLeft = 186, kInsideRight = 1100, kInsideTop = 195, kInsideBottom = 1609;

// ---- Goals ----

// The goal lines: the posts and the crossbars stand on them and the keepers guard them.
constexpr int kGoalLineTop = 150, kGoalLineBottom = 1649;
// A ball out over an end line strictly between these and lower than kGoalHeight is a goal.
constexpr int kGoalMouthLeft = 543, kGoalMouthRight = 739;
constexpr int kGoalHeight = 60, kCrossbarLow = 50;
// The walls of the posts and of the crossbar along the goal line; the net is as wide as the
// crossbar and kNetDepth deep.
constexpr Span kLeftPost{543, 555}, kRightPost{734, 746}, kCrossbar{543, 738};
constexpr int kNetDepth = 15;
constexpr int kNetBackTop = kGoalLineTop - kNetDepth, kNetBackBottom = kGoalLineBottom + kNetDepth;  // 135, 1664
// The span a side aims its shots into, and its middle.
constexpr int kGoalAimLeft = 530, kGoalAimRight = 725;
constexpr float kGoalAimMiddle = (kGoalAimLeft + kGoalAimRight) / 2.f;  // 627.5

// ---- Areas and spots ----

// The penalty areas, lines included: the top one from the goal line to its front line, the
// bottom one from its front line to four pixels short of the goal line.
constexpr int kPenaltyAreaLeft = 285, kPenaltyAreaRight = 998;
constexpr int kPenaltyAreaTopFront = 440, kPenaltyAreaBottomFront = 1363, kPenaltyAreaBottomEnd = 1645;
// The goal areas, drawn only.
constexpr int kGoalAreaLeft = 448, kGoalAreaRight = 838;
constexpr int kGoalAreaTopFront = 250, kGoalAreaBottomFront = 1553;
// The penalty spots, both on the line x kCentreX, and the arc round them outside the area.
constexpr int kPenaltySpotTopY = 350, kPenaltySpotBottomY = 1450;
constexpr int kPenaltyArcRadius = 150;

// ---- Walls ----

// The advertising boards, 30 high: the side boards leave a gap round the halfway line, through
// which the players walk on and off.
constexpr int kBoardLeftX = 61, kBoardRightX = 1202, kBoardTopY = 57, kBoardBottomY = 1760;
constexpr Span kSideBoardUpper{170, 820}, kSideBoardLower{990, 1637}, kEndBoard{169, 1111};
constexpr int kBoardHeight = 30;
constexpr int kWorldEdgeHeight = 1000;
// The share of the speed across a wall that a ball keeps.
constexpr float kBoardBounce = 0.8f, kWorldEdgeBounce = 0.5f, kFrameBounce = 1, kNetBounce = 0.01f;

// One wall of the pitch: along x at the fixed y `at` (alongX), or along y at the fixed x `at`,
// from `from` to `to`, covering the heights zmin to zmax.
struct PitchWall {
  bool alongX;
  float at, from, to, zmin, zmax, bounce;
};

// The pitch's walls in the order the match registers them, before any player's body: a move
// meets the first wall in this order, not the nearest one.
constexpr PitchWall kPitchWalls[] = {
    // The boards: left upper and lower, right upper and lower, top, bottom.
    {false, kBoardLeftX, kSideBoardUpper.from, kSideBoardUpper.to, 0, kBoardHeight, kBoardBounce},
    {false, kBoardLeftX, kSideBoardLower.from, kSideBoardLower.to, 0, kBoardHeight, kBoardBounce},
    {false, kBoardRightX, kSideBoardUpper.from, kSideBoardUpper.to, 0, kBoardHeight, kBoardBounce},
    {false, kBoardRightX, kSideBoardLower.from, kSideBoardLower.to, 0, kBoardHeight, kBoardBounce},
    {true, kBoardTopY, kEndBoard.from, kEndBoard.to, 0, kBoardHeight, kBoardBounce},
    {true, kBoardBottomY, kEndBoard.from, kEndBoard.to, 0, kBoardHeight, kBoardBounce},
    // The world's edges.
    {true, 0, 0, kWorldW, 0, kWorldEdgeHeight, kWorldEdgeBounce},
    {true, kWorldH, 0, kWorldW, 0, kWorldEdgeHeight, kWorldEdgeBounce},
    {false, 0, 0, kWorldH, 0, kWorldEdgeHeight, kWorldEdgeBounce},
    {false, kWorldW, 0, kWorldH, 0, kWorldEdgeHeight, kWorldEdgeBounce},
    // The top goal: the posts, the net (its back, then its sides), the crossbar.
    {true, kGoalLineTop, kLeftPost.from, kLeftPost.to, 0, kGoalHeight, kFrameBounce},
    {true, kGoalLineTop, kRightPost.from, kRightPost.to, 0, kGoalHeight, kFrameBounce},
    {true, kNetBackTop, kCrossbar.from, kCrossbar.to, 0, kGoalHeight, kNetBounce},
    {false, kCrossbar.from, kNetBackTop, kGoalLineTop, 0, kGoalHeight, kNetBounce},
    {false, kCrossbar.to, kNetBackTop, kGoalLineTop, 0, kGoalHeight, kNetBounce},
    {true, kGoalLineTop, kCrossbar.from, kCrossbar.to, kCrossbarLow, kGoalHeight, kFrameBounce},
    // The bottom goal, in the same order.
    {true, kGoalLineBottom, kLeftPost.from, kLeftPost.to, 0, kGoalHeight, kFrameBounce},
    {true, kGoalLineBottom, kRightPost.from, kRightPost.to, 0, kGoalHeight, kFrameBounce},
    {true, kNetBackBottom, kCrossbar.from, kCrossbar.to, 0, kGoalHeight, kNetBounce},
    {false, kCrossbar.from, kGoalLineBottom, kNetBackBottom, 0, kGoalHeight, kNetBounce},
    {false, kCrossbar.to, kGoalLineBottom, kNetBackBottom, 0, kGoalHeight, kNetBounce},
    {true, kGoalLineBottom, kCrossbar.from, kCrossbar.to, kCrossbarLow, kGoalHeight, kFrameBounce},
};

// ---- Formations ----

// The frame a side's formation is spread over: from the left touch line across the pitch, and
// from the top end line this far down (a side defending the bottom goal has its lines mirrored
// about the halfway line).
constexpr float kFormationWidth = kTouchRight - kTouchLeft;  // 1014
constexpr float kFormationDepth = 1314.f;

// ---- Keepers ----

// The band a keeper patrols along his goal line, and where he walks back to.
constexpr int kKeeperBandLeft = 570, kKeeperBandRight = 730, kKeeperBandMiddle = 650;
// A ball in one of these boxes at a keeper's end is in a corner for him: x in either side's
// span, y in his end's span.
constexpr Span kKeeperCornerLeft{100, 300}, kKeeperCornerRight{1000, 1200};
constexpr Span kKeeperCornerTop{100, 300}, kKeeperCornerBottom{1500, 1700};
// In a penalty a keeper who is between these rows, out of his goal, does nothing.
constexpr int kKeeperPenaltyOutTop = 250, kKeeperPenaltyOutBottom = 1549;

// ---- Restarts and scenes ----

// Goal kicks: the ball on the side the ball went out.
constexpr float kGoalKickLeftX = 490.f, kGoalKickRightX = 800.f, kGoalKickTopY = 240.f, kGoalKickBottomY = 1560.f;
// Corner kicks: the ball in the corner, its taker ten pixels further out.
constexpr float kCornerLeftX = 150.f, kCornerRightX = 1130.f, kCornerTopY = 160.f, kCornerBottomY = 1640.f;
constexpr float kCornerTakerLeftX = 140.f, kCornerTakerRightX = 1140.f;
// The two kick-off takers' places on the halfway line.
constexpr int kKickOffFirstX = 664, kKickOffSecondX = 593;
// Where the players line up beside the pitch before the walk-in (from the touch lines
// outwards), where the walk-in crosses the halfway line (either side of the centre), and where
// they walk off to, on the halfway line.
constexpr int kLineUpStep = 50, kWalkInSide = 150;
constexpr int kExitLeftX = -100, kExitRightX = 1380;
// A player sent off walks out through the gap in the left boards.
constexpr int kSentOffExitX = -50;
// At a penalty kick the other players wait on an arc of this radius round the spot.
constexpr int kPenaltyWaitRadius = 200;
// The shoot-out at the top goal: the taker's run-up ends on kShootoutRunUpY, and his arrival
// there puts the ball at his feet on kShootoutBallY; the keepers wait this far beside the spot.
constexpr int kShootoutRunUpY = 363, kShootoutBallY = 342;
constexpr int kShootoutAside = 200;
// A keeper above this line stands in the top goal.
constexpr int kInTopGoalY = 180;

// ---- The mini-map ----

// A world point (x, y) shows at ((x - kTouchLeft) / 10 + kMiniMapLeft, (y - kEndLineTop) / 10 +
// H - kMiniMapTop), H the screen's height: one screen pixel for ten world pixels. The box spans
// kMiniMapLeft..kMiniMapRight and H - kMiniMapTop..H - kMiniMapBottom; its picture of the lines
// is drawn with its top-left at (kMiniMapLinesX, H - kMiniMapLinesY) and zoomed about its centre.
constexpr int kMiniMapScale = 10;
constexpr int kMiniMapLeft = 10, kMiniMapRight = 111, kMiniMapTop = 161, kMiniMapBottom = 10;
constexpr int kMiniMapLinesX = 21, kMiniMapLinesY = 143;

}  // namespace layout
