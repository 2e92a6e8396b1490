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
constexpr Cut kGoalTop{227, 77, 252, 75};
constexpr Cut kGoalBottom{227, 179, 252, 75};
// The top quarters; the bottom ones leave out its last row, which the top ones draw at y 901.
constexpr Cut kLineQuarter{491, 80, 507, 757};
constexpr Cut kLineQuarterBottom{491, 80, 507, 756};
constexpr Cut kYellowCard{0, 750, 90, 120};
constexpr Cut kRedCard{90, 750, 60, 120};
constexpr Cut kMiniMap{311, 777, 76, 113};

constexpr Cut kFieldSheetCuts[] = {kEndBoardTop,  kEndBoardBottom, kSideBoardLeftLower, kSideBoardLeftUpper,
                                   kSideBoardRightLower, kSideBoardRightUpper, kGoalTop, kGoalBottom,
                                   kLineQuarter, kYellowCard, kRedCard, kMiniMap};

}  // namespace layout
