#pragma once
// The field sheet (data\gfx\fieldbase.tga): advertising boards, goal frames, one quarter of the
// line markings, the two cards and the mini-map's lines.
#include "layout/Rect.h"

namespace layout {

constexpr const char* kFieldSheetFile = "data\\gfx\\fieldbase.tga";
constexpr int kFieldSheetSize = 1024;

constexpr Cut kEndBoardTop{5, 5, 946, 33};
constexpr Cut kEndBoardBottom{5, 43, 946, 33};
constexpr Cut kSideBoardLeftLower{9, 77, 35, 658};
constexpr Cut kSideBoardLeftUpper{67, 77, 35, 658};
constexpr Cut kSideBoardRightLower{120, 77, 35, 658};
constexpr Cut kSideBoardRightUpper{184, 77, 35, 658};
// The top goal comes in two pieces: its posts and crossbar, which stand in front of a keeper on
// the line, and its net, which stands behind him. The bottom goal is in front of its keeper
// whole.
constexpr Cut kGoalTop{227, 77, 252, 75};
constexpr Cut kGoalBottom{227, 179, 252, 75};
constexpr Cut kGoalTopNet{227, 281, 252, 75};
// The top quarters; the bottom ones leave out its last row, which the top ones draw at y 901.
constexpr Cut kLineQuarter{491, 80, 507, 757};
constexpr Cut kLineQuarterBottom{491, 80, 507, 756};
constexpr Cut kYellowCard{0, 750, 90, 120};
constexpr Cut kRedCard{90, 750, 60, 120};
constexpr Cut kMiniMap{311, 777, 76, 113};

// Where the pitch draws each picture: the world position of its top-left corner. The data tool
// renders the boards, the goals and the markings in perspective for these places.
struct Place {
  int x, y;
};
constexpr Place kEndBoardTopAt{168, 32}, kEndBoardBottomAt{168, 1744};
constexpr Place kSideBoardLeftUpperAt{35, 158}, kSideBoardLeftLowerAt{35, 980};
constexpr Place kSideBoardRightUpperAt{1202, 158}, kSideBoardRightLowerAt{1202, 980};
constexpr Place kGoalTopAt{530, 81}, kGoalBottomAt{530, 1597};
// Top-left, top-right (mirrored left-right), bottom-left (mirrored top-bottom), bottom-right.
constexpr Place kLineQuarterAt[4] = {{136, 145}, {643, 145}, {136, 902}, {643, 902}};
// The mini-map draws its lines at this zoom.
constexpr float kMiniMapZoom = 1.36f;

constexpr Cut kFieldSheetCuts[] = {
    kEndBoardTop, kEndBoardBottom, kSideBoardLeftLower, kSideBoardLeftUpper, kSideBoardRightLower, kSideBoardRightUpper,
    kGoalTop,     kGoalBottom,     kGoalTopNet,         kLineQuarter,        kYellowCard,          kRedCard,
    kMiniMap};

}  // namespace layout
