#pragma once
// The menu sheet (data\gfx\menu\menusoccer.png): every area the front-end screens and the cup
// cut from it.
#include "layout/Rect.h"

namespace layout {

constexpr const char* kMenuSheetFile = "data\\gfx\\menu\\menusoccer.png";
constexpr int kMenuSheetSize = 1024;

constexpr Rect kMenuBackground{0, 0, 640, 480};
constexpr Rect kLogoTop{0, 494, 640, 602};
constexpr Rect kLogoBottom{0, 602, 640, 663};
constexpr Rect kMenuBar{52, 809, 394, 842};   // also "Start" and the options screen's "Back"
constexpr Rect kKeysBack{55, 812, 355, 842};  // the key screen's "Back", cut from the bar
constexpr Rect kTitle{456, 730, 676, 775};
constexpr Rect kVersus{404, 736, 450, 770};  // between the two side panels
constexpr Rect kSidePanel{720, 24, 850, 297};
constexpr Rect kSkillFull{731, 300, 843, 312};
constexpr Rect kSkillEmpty{731, 312, 843, 324};
constexpr int kSkillPitch = 7;  // one skill point
constexpr Rect kLabelPlayer1{407, 680, 555, 720};
constexpr Rect kLabelPlayer2{583, 680, 735, 720};
constexpr Rect kLabelComputer{754, 680, 941, 720};
constexpr Rect kVolumePanel{60, 709, 314, 760};
constexpr Rect kRowPanel{60, 869, 314, 920};
constexpr Rect kKeyBoxLeft{61, 875, 161, 913};
constexpr Rect kKeyBoxRight{261, 875, 316, 913};
constexpr Rect kRestore{66, 875, 310, 913};
constexpr Rect kPointer{315, 768, 353, 806};
constexpr Rect kKeysPointer{320, 771, 350, 801};
constexpr int kPointerTipX = 321, kPointerTipY = 772;
// Right edge of the volume squares for each level (entry 16 is never shown).
constexpr int kSquares[17] = {88, 102, 115, 128, 141, 154, 167, 180, 193, 206, 219, 231, 245, 258, 271, 284, 300};
constexpr int kSquaresX = 85, kSquaresY1 = 772, kSquaresY2 = 804;
constexpr int kFormations = 6, kStripePatterns = 3;

// Formation name f (0..5) and stripe overlay s (0 plain, 1 stripes, 2 hoops).
constexpr Rect formationRect(int f) { return {760, 325 + 14 * f, 807, 339 + 14 * f}; }
constexpr Rect stripeRect(int s) { return {736, 417 + 90 * s, 834, 500 + 90 * s}; }
// The volume squares shown at `level` (0..16).
constexpr Rect squaresRect(int level) { return {kSquaresX, kSquaresY1, kSquares[level], kSquaresY2}; }

}  // namespace layout
