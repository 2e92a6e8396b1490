// A contact sheet that lays a match scene out of the generated pictures, the way the match
// draws them: lawn and markings, boards, players and keepers with their shadows, the ball,
// then the goal frames. Only made with --preview.
#include <cmath>
#include <string>

#include "../core/Output.h"
#include "../core/Preview.h"
#include "../core/SheetLayout.h"
#include "Art.h"

namespace ag {
namespace {

// Composes two 640x480 views of a world 1280 pixels wide and 1792 high, one at each goal, and
// writes them as previews. The generate function builds the sheets in memory, then passes a scene
// through the draw functions, which turn world positions into cuts and corners. The camera is the
// world position of the screen's top-left pixel and is subtracted on drawing. Nothing is sorted by
// depth, so the order of calls alone decides what covers what.
struct Scene {
  Image screen;
  int camx, camy;

  // Draws the rectangle (x, y, w, h) of a sheet at world (wx, wy), optionally mirrored, at an
  // opacity, as the match's blits do.
  void blit(const Image& sheet, int x, int y, int w, int h, int wx, int wy, float opacity = 1.f, bool flipX = false,
            bool flipY = false) {
    Image part = sheet.crop(x, y, w, h);
    // A plain cut skips this copy. Otherwise each target pixel is read from its mirrored place:
    // with w = 54 and flipX, column 0 comes from column 53.
    if (flipX || flipY || opacity < 1.f) {
      Image t(w, h);
      for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
          RGBA8 p = part.get(flipX ? w - 1 - i : i, flipY ? h - 1 - j : j);
          // Opacity scales the alpha alone and drops the fraction: at 0.5, 255 becomes 127.
          p.a = uint8_t(p.a * opacity);
          t.set(i, j, p);
        }
      part = t;
    }
    drawOver(screen, part, wx - camx, wy - camy);
  }
  void blit(const Image& sheet, const layout::Cut& r, int wx, int wy, float opacity = 1.f, bool fx = false, bool fy = false) {
    blit(sheet, r.x, r.y, r.w, r.h, wx, wy, opacity, fx, fy);
  }
};

void drawPitch(Scene& s, const Image& lawn, const Image& field, int tile) {
  // Five columns by seven rows cover the world. The lawn's tiles are cut two by two, so tile 3
  // comes from (256, 256).
  for (int y = 0; y < 1792; y += 256)
    for (int x = 0; x < 1280; x += 256) s.blit(lawn, 256 * (tile % 2), 256 * (tile / 2), 256, 256, x, y);
  // One cut serves both sides, mirrored for the right half from x = 643. The bottom pair is also
  // flipped vertically.
  s.blit(field, layout::kLineQuarter, 136, 145, 0.7f);
  s.blit(field, layout::kLineQuarter, 643, 145, 0.7f, true, false);
  s.blit(field, layout::kLineQuarterBottom, 136, 902, 0.7f, false, true);
  s.blit(field, layout::kLineQuarterBottom, 643, 902, 0.7f, true, true);
}

void drawBoards(Scene& s, const Image& field) {
  using namespace layout;
  // These world positions serve both scenes, so some boards land off the screen: with the top
  // camera the lower end board goes to y = 1744 - 30 = 1714.
  s.blit(field, kSideBoardLeftUpper, 35, 158);
  s.blit(field, kSideBoardLeftLower, 35, 980);
  s.blit(field, kSideBoardRightUpper, 1202, 158);
  s.blit(field, kSideBoardRightLower, 1202, 980);
  s.blit(field, kEndBoardTop, 168, 32);
  s.blit(field, kEndBoardBottom, 168, 1744);
}

void drawPlayer(Scene& s, const Image& sheet, const Image& shadow, float x, float y, int facing, int column) {
  int n = playerCellIndex(facing, column);
  // A negative index means there is no cell for this facing, so the one before it is tried, once.
  if (n < 0) n = playerCellIndex(facing - 1, column);
  int cx, cy;
  playerCellOrigin(n, cx, cy);
  int left = int(x) - 30, top = int(y) - 40;
  // The shadow goes first so that the sprite covers it. Its top is 30 pixels below the cell's, as
  // in drawKeeper.
  s.blit(shadow, 0, 0, shadow.w, shadow.h, left + 17, int(y) - 10, 0.5f);
  s.blit(sheet, cx, cy, kPlayerCell, kPlayerCell, left, top);
}

void drawKeeper(Scene& s, const Image& sheet, const Image& shadow, float x, float y, int cx, int cy) {
  int left = int(x - 33.5f), top = int(y - 40.f);
  s.blit(shadow, 0, 0, shadow.w, shadow.h, left + 17, top + 30, 0.5f);
  s.blit(sheet, cx, cy, kKeeperCellW, kKeeperCellH, left, top);
}

void drawBall(Scene& s, const Image& ball, float x, float y, int frame) {
  // Frames lie five to a row, so frame 7 is cut at (108, 54). The highlight follows the 25 frames
  // at y = 5 * 54 = 270.
  Image f = shrink(ball.crop(54 * (frame % 5), 54 * (frame / 5), 54, 54), 15, 15);
  drawOver(s.screen, f, int(x) - 7 - s.camx, int(y) - 7 - s.camy);
  Image hi = shrink(ball.crop(0, 270, 54, 54), 15, 15);
  // The highlight adds light.
  for (int j = 0; j < hi.h; ++j)
    for (int i = 0; i < hi.w; ++i) {
      int tx = int(x) - 7 - s.camx + i, ty = int(y) - 7 - s.camy + j;
      if (tx < 0 || ty < 0 || tx >= s.screen.w || ty >= s.screen.h) continue;
      RGBA8 h = hi.get(i, j), d = s.screen.get(tx, ty);
      float k = h.a / 255.f * 0.22f;
      // Only the highlight's alpha counts. At 255 it adds about 56, so 100 becomes 156, while 220
      // is held at 255 to stay within a byte.
      auto add = [k](uint8_t c) { return uint8_t(std::min(255.f, c + 255.f * k)); };
      s.screen.set(tx, ty, {add(d.r), add(d.g), add(d.b), d.a});
    }
}

void generate(Output& out) {
  if (!out.previewing()) return;
  Image lawn = buildLawn(), field = buildFieldbase(), ball = buildBall(), shadow = buildShadow();
  Image keeper = buildKeeperSheet();
  std::vector<Image> sheets = buildPlayerSheets();
  const Image& home = sheets[1];
  const Image& away = sheets[2];

  // The top goal, a moment before a corner: camera as the match would hold it.
  Scene s{Image(640, 480), 323, 30};
  drawPitch(s, lawn, field, 0);
  drawBoards(s, field);
  drawKeeper(s, keeper, shadow, 640, 150, 0, 0);
  struct P { float x, y; int facing, column; bool homeSide; };
  const P players[] = {
      {560, 230, 0, 0, true},  {700, 250, 1, 2, true},  {610, 300, 2, 4, true},  {760, 330, 3, 6, true},
      {520, 360, 4, 1, true},  {830, 300, 5, 3, true},  {480, 280, 6, 5, true},  {680, 380, 7, 7, true},
      {600, 200, 4, 0, false}, {720, 200, 5, 2, false}, {660, 280, 0, 3, false}, {540, 420, 2, 14, false},
      {800, 420, 6, 9, false}, {900, 240, 0, 15, false}, {440, 330, 1, 20, false}, {750, 470, 4, 10, false},
  };
  for (const P& p : players) drawPlayer(s, p.homeSide ? home : away, shadow, p.x, p.y, p.facing, p.column);
  drawBall(s, ball, 643, 350, 0);
  s.blit(field, layout::kGoalTop, 530, 81);
  out.writePreview("match_top_goal", s.screen);
  out.writePreview("match_top_goal_2x", enlarge(s.screen, 2));

  // The bottom goal with a keeper seen from behind, on the darker checked lawn.
  Scene b{Image(640, 480), 323, 1792 - 480};
  // The camera's y of 1312 puts the last screen row on the last row of the world.
  drawPitch(b, lawn, field, 3);
  drawBoards(b, field);
  drawKeeper(b, keeper, shadow, 640, 1649, 0, 120);
  const P players2[] = {
      {560, 1560, 4, 0, true}, {700, 1540, 5, 3, true}, {620, 1480, 6, 6, true}, {760, 1450, 3, 1, true},
      {600, 1600, 0, 0, false}, {720, 1590, 1, 2, false}, {680, 1500, 2, 13, false}, {480, 1420, 7, 17, false},
  };
  for (const P& p : players2) drawPlayer(b, p.homeSide ? home : away, shadow, p.x, p.y, p.facing, p.column);
  drawBall(b, ball, 650, 1620, 7);
  b.blit(field, layout::kGoalBottom, 530, 1597);
  out.writePreview("match_bottom_goal", b.screen);
}

Generator reg("matchpreview", generate);

}  // namespace
}  // namespace ag
