// The footballers: the posed figure of each cell (core/Footballer) coloured for all sixteen
// sides' sheets, the goalkeepers' sheet, and the blob shadow.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/Figure.h"
#include "core/Footballer.h"
#include "core/Output.h"
#include "core/Parallel.h"
#include "core/Preview.h"
#include "core/SheetLayout.h"
#include "core/Writers.h"
#include "gen/Art.h"
#include "gen/Teams.h"

namespace ag {
namespace {

// ---- Kits ----

struct Look {
  uint32_t skin, hair;
};

// Skin and hair of each side, so the sides read as different people.
Look teamLook(int team) {
  static const Look looks[16] = {
      {0xebbe98, 0x6b4423}, {0xd9a577, 0x3a2618}, {0xf2cdb0, 0xdcb868}, {0xebbe98, 0x3a2618},
      {0xd9a577, 0x1e1a18}, {0x5e3a24, 0x151210}, {0xf2cdb0, 0x6b4423}, {0xc08a5c, 0x1e1a18},
      {0xeec9a3, 0x141414}, {0x8c5a38, 0x1e1a18}, {0xf2cdb0, 0xb5582a}, {0xf2cdb0, 0xe6d49a},
      {0xc08a5c, 0x3a2618}, {0xf2cdb0, 0xdcb868}, {0x6e4429, 0x151210}, {0xd9a577, 0x6b4423},
  };
  // Sides past the sixteenth reuse the looks from the start: 17 % 16 gives entry 1. The index must
  // not be negative.
  return looks[team % 16];
}

// Only the look wraps round; the side itself indexes teams() directly, so team must be below its
// size.
Kit teamKit(int team) {
  const TeamDef& t = teams()[size_t(team)];
  Look look = teamLook(team);
  Kit k;
  k.skin = rgbHex(look.skin), k.hair = rgbHex(look.hair);
  // Colour bytes become fractions from 0 to 1, so 51 turns into 0.2.
  k.shirt = V3{t.r / 255.f, t.g / 255.f, t.b / 255.f};
  // The menu's shirt: navy vertical stripes, white hoops.
  k.trim = t.stripe == 1 ? rgbHex(0x1c2a5a) : rgbHex(0xf6f8fc);
  k.shorts = rgbHex(t.shorts), k.socks = rgbHex(t.socks);
  k.boots = rgbHex(0x1c1c22), k.gloves = rgbHex(0xf0f0f0);
  // Clamped before the cast so that an out-of-range stripe still gives a pattern from 0 to 2; a 5
  // becomes 2.
  k.pattern = Kit::Pattern(std::clamp(t.stripe, 0, 2));
  return k;
}

// The keepers' kit: a pink that no side wears, dark shorts, bright gloves.
Kit keeperKit() {
  Kit k;
  k.skin = rgbHex(0xe2b088), k.hair = rgbHex(0x2a1c14);
  k.shirt = rgbHex(0xe8489a), k.trim = k.shirt;
  k.shorts = rgbHex(0x25252e), k.socks = rgbHex(0xe8489a);
  k.boots = rgbHex(0x1c1c22), k.gloves = rgbHex(0xc4f03c);
  return k;
}

// Grass-coloured background of the contact sheets.
const uint32_t kPreviewGrass = 0x4f9a44;

// Needs at least two sheets when previewing, because the page of poses is cut from sheets[1].
void writePlayerPreviews(Output& out, const std::vector<Image>& sheets) {
  if (!out.previewing()) return;
  for (size_t t = 0; t < sheets.size(); ++t) {
    // The outlines go on a flattened copy, so the sheets written for the game keep their
    // transparency and carry no yellow lines.
    Image img = onBackground(sheets[t], kPreviewGrass);
    for (int n = 0; n < kPlayerCells; ++n) {
      int x, y;
      playerCellOrigin(n, x, y);
      outlineRect(img, {x, y, kPlayerCell, kPlayerCell}, {255, 255, 0, 255});
    }
    out.writePreview("player" + std::to_string(t + 1) + "_cells", img);
  }
  // Every side at real size (facing 0's columns, then each facing running) and at four times.
  const int cols[] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 20};
  const int nc = int(sizeof(cols) / sizeof(cols[0]));
  // The 18 chosen columns plus 8 running facings make 26 cells, a row 1560 pixels wide.
  const int rowW = 60 * (nc + 8);
  Image real(rowW, 60 * int(sheets.size()));
  Image big(60 * 4 * 8, 60 * 4 * int(sheets.size()));
  for (size_t t = 0; t < sheets.size(); ++t) {
    auto cell = [&](int f, int c) {
      int idx = playerCellIndex(f, c);
      // A negative index means this facing has no cell for the column, so the facing before it
      // stands in. Facing 0 has none before it and must hold each column asked for.
      if (idx < 0) idx = playerCellIndex(f - 1, c);
      int x, y;
      playerCellOrigin(idx, x, y);
      return sheets[t].crop(x, y, kPlayerCell, kPlayerCell);
    };
    for (int i = 0; i < nc; ++i) real.paste(cell(0, cols[i]), 60 * i, 60 * int(t));
    for (int f = 0; f < 8; ++f) real.paste(cell(f, 2), 60 * (nc + f), 60 * int(t));
    // Even facings show column 0 and odd ones column 3, each 60-pixel cell enlarged to 240.
    for (int f = 0; f < 8; ++f) big.paste(enlarge(cell(f, f % 2 ? 3 : 0), 4), 240 * f, 240 * int(t));
  }
  out.writePreview("players_real_size", onBackground(real, kPreviewGrass));
  // Every pose of one side: a row per facing, a column per sheet column, at twice the size.
  Image poses(60 * kPlayerColumns, 60 * kPlayerFacings);
  for (int f = 0; f < kPlayerFacings; ++f)
    for (int c = 0; c < kPlayerColumns; ++c) {
      int idx = playerCellIndex(f, c);
      if (idx < 0) idx = playerCellIndex(f - 1, c);
      int x, y;
      playerCellOrigin(idx, x, y);
      poses.paste(sheets[1].crop(x, y, kPlayerCell, kPlayerCell), 60 * c, 60 * f);
    }
  Image posesBg = onBackground(poses, kPreviewGrass);
  for (int f = 0; f < kPlayerFacings; ++f)
    for (int c = 0; c < kPlayerColumns; ++c) outlineRect(posesBg, {60 * c, 60 * f, 60, 60}, {70, 140, 60, 255});
  out.writePreview("players_poses_2x", enlarge(posesBg, 2));
  out.writePreview("players_4x", onBackground(big, kPreviewGrass));
}

// Inverts playerCellIndex by trying each facing and column until one gives n. The column comes
// back through the reference; both are -1 when no pair matches.
int playerCellFacing(int n, int& column) {
  for (int f = 0; f < kPlayerFacings; ++f)
    for (int c = 0; c < kPlayerColumns; ++c)
      if (playerCellIndex(f, c) == n) {
        column = c;
        return f;
      }
  column = -1;
  return -1;
}

}  // namespace

std::vector<Image> buildPlayerSheets() {
  const int nt = int(teams().size());
  std::vector<Kit> kits;
  for (int t = 0; t < nt; ++t) kits.push_back(teamKit(t));
  // All sheets exist at full size before the threads start, so the tasks only paste and never
  // resize the vector.
  std::vector<Image> sheets(size_t(nt), Image(kPlayerSheetW, kPlayerSheetH));
  // Each task poses one cell once, then colours that same figure for each side. Several threads
  // write into one sheet at the same time, which works only while the cells don't overlap.
  parallelFor(kPlayerCells, [&](int n) {
    int column, facing = playerCellFacing(n, column);
    FigureBuffer buf = playerCellFigure(facing, column);
    int x, y;
    playerCellOrigin(n, x, y);
    for (int t = 0; t < nt; ++t) sheets[size_t(t)].paste(colourFigure(buf, kits[size_t(t)]).toImage(), x, y);
  });
  // A separate pass after all the pasting, because it works on whole sheets; here each task has a
  // sheet to itself.
  parallelFor(nt, [&](int t) { bleedTransparent(sheets[size_t(t)], 3); });
  return sheets;
}

Image buildKeeperSheet() {
  Image sheet(kKeeperSheetW, kKeeperSheetH);
  Kit kit = keeperKit();
  const auto& cells = keeperCells();
  // The tasks share one sheet and one kit: the kit is only read, and each task must paste into its
  // own rectangle.
  parallelFor(int(cells.size()), [&](int i) {
    const KeeperCell& c = cells[size_t(i)];
    sheet.paste(colourFigure(keeperCellFigure(c), kit).toImage(), c.x, c.y);
  });
  bleedTransparent(sheet, 3);
  return sheet;
}

Image buildShadow() {
  const int w = layout::kShadowW, h = layout::kShadowH;
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Averaged over 4x4 samples for a smooth edge.
      float a = 0;
      for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
          // Distance from the centre (13, 10) in units of the radii 11.5 and 7.5, so r is 1 on the
          // ellipse's rim. These numbers are in pixels and don't follow kShadowW and kShadowH;
          // change them together.
          float dx = (x + (i + 0.5f) / 4.f - 13.f) / 11.5f, dy = (y + (j + 0.5f) / 4.f - 10.f) / 7.5f;
          float r = std::sqrt(dx * dx + dy * dy);
          // Full strength up to r = 0.3, nothing from r = 1 outwards; halfway, at 0.65, a sample
          // adds 0.5.
          a += 1.f - smoothstep(0.3f, 1.f, r);
        }
      // The 16 samples sum to at most 16, so a sum of 8 gives 127.5, rounded to alpha 128. The
      // colour stays black and only alpha shapes the blob.
      img.set(x, y, {0, 0, 0, uint8_t(std::lround(a / 16.f * 255.f))});
    }
  return img;
}

namespace {

void generate(Output& out) {
  Image shadow = buildShadow();
  out.addGameFile(layout::kShadowFile, encodeTGA(shadow));
  if (out.previewing()) out.writePreview("shadow", enlarge(onBackground(shadow, kPreviewGrass), 8));

  Image keeper = buildKeeperSheet();
  out.addGameFile(layout::kKeeperFile, encodeTGA(keeper));
  if (out.previewing()) {
    Image img = onBackground(keeper, kPreviewGrass);
    for (const auto& c : keeperCells()) outlineRect(img, {c.x, c.y, kKeeperCellW, kKeeperCellH}, {255, 255, 0, 255});
    // One height for the outlined sheet plus four for the enlarged one below it, hence five.
    Image both(img.w * 4, img.h * 5);
    both.paste(img, 0, 0);
    both.paste(enlarge(onBackground(keeper, kPreviewGrass), 4), 0, img.h);
    out.writePreview("goalkeeper", both);
  }

  std::vector<Image> sheets = buildPlayerSheets();
  // File numbers start at 1, so player1.png holds the side at teams()[0].
  for (size_t t = 0; t < sheets.size(); ++t)
    out.addGameFile((std::string(layout::kPlayerSheetFolder) + "player" + std::to_string(t + 1) + ".png").c_str(),
                    encodePNG(sheets[t]));
  writePlayerPreviews(out, sheets);
}

// Constructed at program start, this object ties generate to the name "players"; nothing else here
// calls it.
Generator reg("players", generate);

}  // namespace
}  // namespace ag
