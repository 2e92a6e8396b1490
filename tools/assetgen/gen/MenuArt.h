#pragma once
// The front end's pictures: the menu sheet, the flag sheet, the shirt inside and outline, and
// the loading picture, drawn on the layouts of layout/.
#include <string>

#include "core/Image.h"
#include "core/Mask.h"
#include "core/Text.h"
#include "layout/Flags.h"
#include "layout/Loading.h"
#include "layout/MenuSheet.h"
#include "layout/Shirts.h"

namespace ag {
class Output;
namespace menu {

using layout::Rect;
using namespace layout;

// Formation numbers 0..5 as the country screen names them.
extern const char* const kFormationNames[6];

// Colours of the front end's look.
namespace palette {
extern const Color navy, navyDeep, panelEdge, accent, accentDeep, gold, ink, white;
}

// Pictures, drawn with premultiplied alpha.
Canvas drawBackground();          // 640x480, opaque
Canvas drawMenuSheet();           // the whole 1024x1024 sheet
Canvas drawFlagSheet();           // 175x210
Canvas drawShirtInside();         // kShirtTexSize square, white with soft shading
Canvas drawShirtOutline();        // kShirtTexSize square
Canvas drawStripes(int pattern);  // 98x83, pattern 0 plain, 1 stripes, 2 hoops
Canvas drawLoading();             // 167x40

// The shirt's shape in a w x h mask, a point p of the outline frame at (p + (dx, dy)) x scale:
// body with sleeves, and the body alone.
Mask shirtMask(int w, int h, float dx, float dy, float scale = 1.f);
Mask shirtBodyMask(int w, int h, float dx, float dy, float scale = 1.f);
// Soft cloth shading of the shirt (0.6..1), at an outline-frame position.
float shirtShade(float fx, float fy);

// Text with an outline, a drop shadow and soft relief, as headings use it.
struct HeadingStyle {
  Color top, bottom;    // fill, over the capital height
  Color middle;         // a third stop half way, when not transparent
  float outline = 2.f;  // outline width in pixels
  Color outlineColor;
  float shadowDx = 2.f, shadowDy = 2.f, shadowBlur = 1.5f;
  Color shadow;
  float relief = 0.35f;  // strength of the light from the upper left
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
void drawText(Canvas& c, const Font& font, const std::string& text, float px, float x, float baseline, const Color& col,
              float tracking = 0.f);

// A small football, lit from the upper left, centred at (cx, cy).
void drawBall(Canvas& c, float cx, float cy, float r);

// The finished pictures, as they go into the archive.
struct MenuPictures {
  Image sheet, flags, shirtInside, shirtOutline, loading;
};
// Contact sheets: every picture with its cut areas outlined.
void writePreviews(Output& out, const MenuPictures& p);

}  // namespace menu
}  // namespace ag
