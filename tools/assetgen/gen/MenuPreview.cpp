// Contact sheets of the front end's pictures, for a person to look at: each picture over a
// checkerboard with its cut areas outlined. The screens themselves are the game's, shot on the
// real window by the window tests (see the README).
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Output.h"
#include "gen/MenuArt.h"

namespace ag {
namespace menu {
namespace {

Canvas checkerboard(int w, int h, int cell = 8) {
  Canvas c(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) c.at(x, y) = ((x / cell + y / cell) % 2) ? Color::hex(0x9a9aa4) : Color::hex(0x6a6a74);
  return c;
}

Canvas enlarge(const Image& img, int k) {
  Canvas src = Canvas::fromImage(img), out(img.w * k, img.h * k);
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) out.at(x, y) = src.at(x / k, y / k);
  return out;
}

void outline(Canvas& c, const Rect& r, int k, int scale = 1) {
  static const uint32_t colours[] = {0xff3030, 0x30ff60, 0x40a0ff, 0xffe030, 0x30ffff, 0xff9030};
  c.outlineRect(r.x1 * scale - 1, r.y1 * scale - 1, r.x2 * scale, r.y2 * scale, Color::hex(colours[k % 6], 0.9f));
}

// Part of a picture, twice as large over a checkerboard, with the areas inside it outlined.
Image zoomed(const Image& img, const Rect& part, const std::vector<Rect>& rects) {
  Canvas big = enlarge(img.crop(part.x1, part.y1, part.w(), part.h()), 2);
  Canvas board = checkerboard(big.w, big.h, 12);
  board.draw(big, 0, 0);
  for (size_t i = 0; i < rects.size(); ++i) {
    Rect r = rects[i];
    if (r.x1 < part.x1 || r.y1 < part.y1 || r.x2 > part.x2 || r.y2 > part.y2) continue;
    outline(board, {r.x1 - part.x1, r.y1 - part.y1, r.x2 - part.x1, r.y2 - part.y1}, int(i), 2);
  }
  return board.toImage();
}

}  // namespace

void writePreviews(Output& out, const MenuPictures& p) {
  // The sheet with every cut area outlined.
  {
    Canvas c = checkerboard(p.sheet.w, p.sheet.h);
    c.draw(Canvas::fromImage(p.sheet), 0, 0);
    std::vector<Rect> rects = {kMenuBackground, kLogoTop,        kLogoBottom,   kMenuBar,
                               kTitle,          kVersus,         kSidePanel,    kSkillFull,
                               kSkillEmpty,     kLabelPlayer1,   kLabelPlayer2, kLabelComputer,
                               kVolumePanel,    squaresRect(15), kRowPanel,     kPointer};
    for (int i = 0; i < kFormations; ++i) rects.push_back(formationRect(i));
    for (int i = 0; i < kStripePatterns; ++i) rects.push_back(stripeRect(i));
    for (size_t i = 0; i < rects.size(); ++i) outline(c, rects[i], int(i));
    out.writePreview("menu-sheet", c.toImage());
    // The small pieces enlarged: the lower left and the right column of the sheet.
    rects.push_back(kKeyBoxLeft);
    rects.push_back(kKeyBoxRight);
    out.writePreview("menu-sheet-zoom", zoomed(p.sheet, {0, 660, 640, 940}, rects));
    out.writePreview("menu-sheet-zoom-right", zoomed(p.sheet, {640, 0, 1024, 780}, rects));
  }
  // Flags, enlarged, with the grid.
  {
    Canvas big = enlarge(p.flags, 4);
    Canvas c = checkerboard(big.w, big.h, 10);
    c.draw(big, 0, 0);
    for (int i = 0; i < kFlagCols * kFlagRows; ++i) outline(c, flagCellRect(i, kFlagCols), 2, 4);
    out.writePreview("menu-flags", c.toImage());
  }
  // The shirt's two pictures.
  {
    Canvas raw = checkerboard(4 * kShirtTexSize, 2 * kShirtTexSize, 8);
    raw.draw(enlarge(p.shirtInside, 2), 0, 0);
    raw.draw(enlarge(p.shirtOutline, 2), 2 * kShirtTexSize, 0);
    out.writePreview("menu-shirt-pictures", raw.toImage());
  }
  // The loading picture and where it is cut.
  {
    Canvas big = enlarge(p.loading, 4);
    Canvas c(big.w, big.h);
    c.fill(Color::hex(0x000000));
    c.draw(big, 0, 0);
    for (int x : {kLoadingPieceX[1], kLoadingPieceX[2]})
      c.fillRect(float(x * 4) - 0.5f, 0, float(x * 4) + 0.5f, float(c.h), Color::hex(0xff3030, 0.8f));
    out.writePreview("menu-loading", c.toImage());
  }
}

}  // namespace menu
}  // namespace ag
