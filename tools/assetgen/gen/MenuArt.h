#pragma once
// The front end's pictures: the menu sheet with every area the screens cut from it, the
// flag sheet, the shirt inside and outline, and the loading picture.
#include <string>

#include "../core/Image.h"
#include "../core/Mask.h"
#include "../core/Text.h"

namespace ag {
class Output;
namespace menu {

// A sheet area: x1, y1 inclusive, x2, y2 exclusive (the screens' own numbers).
struct Rect {
  int x1, y1, x2, y2;
  int w() const { return x2 - x1; }
  int h() const { return y2 - y1; }
};

constexpr int kSheetSize = 1024;

// Areas of the menu sheet.
constexpr Rect kBackground{0, 0, 640, 480};
constexpr Rect kLogoTop{0, 494, 640, 602};
constexpr Rect kLogoBottom{0, 602, 640, 663};
constexpr Rect kMenuBar{52, 809, 394, 842};     // also "Start" and the options screen's "Back"
constexpr Rect kKeysBack{55, 812, 355, 842};    // the key screen's "Back", cut from the bar
constexpr Rect kTitle{456, 730, 676, 775};
constexpr Rect kVersus{404, 736, 450, 770};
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

inline Rect formationRect(int f) { return {760, 325 + 14 * f, 807, 339 + 14 * f}; }
inline Rect stripeRect(int s) { return {736, 417 + 90 * s, 834, 500 + 90 * s}; }
inline Rect squaresRect(int level) { return {kSquaresX, kSquaresY1, kSquares[level], kSquaresY2}; }

// Formation numbers 0..5 as the country screen names them.
extern const char* const kFormationNames[6];

// Where the country screen puts the pieces (menu coordinates, panels at rest): the side
// panel's top-left and, relative to it, the skill bars, the formation and the shirt.
constexpr int kPanelX = 140, kPanelY = 135;
constexpr int kSpeedBarDy = 24, kAccuracyBarDy = 57, kFormationDx = 40, kFormationDy = 89;
constexpr int kBarDx = 11, kShirtFrameDx = 10, kShirtFrameDy = 145, kNameDy = 235;

// The shirt pictures: the outline frame; the inside sits at (+10, +13) in it and the
// stripe overlays at (+8, +10).
constexpr int kShirtTexSize = 128;
constexpr int kShirtInsideDx = 10, kShirtInsideDy = 13, kStripeDx = 8, kStripeDy = 10;

// Flag sheet: 5 x 6 cells of 35 pixels; flag f (from 1) in cell f - 1.
constexpr int kFlagCell = 35, kFlagCols = 5, kFlagRows = 6;
constexpr int kFlagW = 33, kFlagH = 23;

// Loading picture: the word in x 0..146, the dots in 148..155 and 158..166.
constexpr int kLoadingW = 167, kLoadingH = 40;

// Colours of the front end's look.
namespace palette {
extern const Color navy, navyDeep, panelEdge, accent, accentDeep, gold, ink, white;
}

// Pictures, drawn with premultiplied alpha.
Canvas drawBackground();                 // 640x480, opaque
Canvas drawMenuSheet();                  // the whole 1024x1024 sheet
Canvas drawFlagSheet();                  // 175x210
Canvas drawShirtInside();                // kShirtTexSize square, white with soft shading
Canvas drawShirtOutline();               // kShirtTexSize square
Canvas drawStripes(int pattern);         // 98x83, pattern 0 plain, 1 stripes, 2 hoops
Canvas drawLoading();                    // 167x40

// The shirt's shape in a w x h mask, a point p of the outline frame at (p + (dx, dy)) x scale:
// body with sleeves, and the body alone.
Mask shirtMask(int w, int h, float dx, float dy, float scale = 1.f);
Mask shirtBodyMask(int w, int h, float dx, float dy, float scale = 1.f);
// Soft cloth shading of the shirt (0.6..1), at an outline-frame position.
float shirtShade(float fx, float fy);

// Text with an outline, a drop shadow and soft relief, as headings use it.
struct HeadingStyle {
  Color top, bottom;          // fill, over the capital height
  Color middle;               // a third stop half way, when not transparent
  float outline = 2.f;        // outline width in pixels
  Color outlineColor;
  float shadowDx = 2.f, shadowDy = 2.f, shadowBlur = 1.5f;
  Color shadow;
  float relief = 0.35f;       // strength of the light from the upper left
  float tracking = 0.f;
};
// The wordmark's look: light gold to orange, a dark outline and a soft shadow below right.
HeadingStyle goldHeading(float outline, float shadow);
// White letters for captions on coloured plates, with a shadow offset (dx, dy).
HeadingStyle whiteHeading(float outline, float dx, float dy);
// Draws `text` with its pen starting at (x, baseline) of the canvas.
void drawHeading(Canvas& c, const Font& font, const std::string& text, float px, float x, float baseline,
                 const HeadingStyle& st);
// Plain anti-aliased text in one colour, pen at (x, baseline).
void drawText(Canvas& c, const Font& font, const std::string& text, float px, float x, float baseline,
              const Color& col, float tracking = 0.f);

// A small football, lit from the upper left, centred at (cx, cy).
void drawBall(Canvas& c, float cx, float cy, float r);

// The finished pictures, as they go into the archive.
struct MenuPictures {
  Image sheet, flags, shirtInside, shirtOutline, loading;
};
// Contact sheets: every picture with its cut areas outlined, and the screens composed from
// the cut pieces at their places (640x480 and, scaled as the game does, 800x600).
void writePreviews(Output& out, const MenuPictures& p);

}  // namespace menu
}  // namespace ag
