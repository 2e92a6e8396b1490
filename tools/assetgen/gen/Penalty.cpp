// The shoot-out board: a dark panel with a place for the flag and five split-flap slots, and
// the half flaps that roll into them (blank, miss top and bottom, goal top and bottom).
#include <cmath>

#include "core/Figure.h"
#include "core/Mask.h"
#include "core/Output.h"
#include "core/Preview.h"
#include "core/Writers.h"
#include "gen/Art.h"

namespace ag {
namespace {

// Colours the board and its flaps point by point from distance functions, on canvases kSS times
// too large each way that are then scaled down for smooth edges. flapFace gives the colour of one
// point, flapTile samples half a face with it, and buildPenaltyBoard places the panel and five
// tiles at the cuts named in the layout. generate stores that sheet as a game file and, when
// previewing, cuts the tiles back out of it to show a filled board.
const int kSS = 4;

// Projects the point onto the line and clamps to the segment, so past an end the distance is to
// that end point. The two ends must differ, or the division is by zero.
float segmentDistance(float x, float y, float ax, float ay, float bx, float by) {
  float vx = bx - ax, vy = by - ay, px = x - ax, py = y - ay;
  float t = clamp01((px * vx + py * vy) / (vx * vx + vy * vy));
  float dx = px - vx * t, dy = py - vy * t;
  return std::sqrt(dx * dx + dy * dy);
}

// The whole flap face, 18 x 35 pixels: rows 0..16 the upper half, 18..34 the lower; the
// symbol is drawn across both. kind 0 blank, 1 miss, 2 goal.
Color flapFace(float x, float y, int kind) {
  // The halves end at 17 and start at 18, so the row between them belongs to neither and 17.5 is
  // the centre of the face.
  bool upper = y < 17.5f;
  float y0 = upper ? 0.f : 18.f, y1 = upper ? 17.f : 35.f;
  float d = roundRectDistance(x, y, 0, y0, 18, y1, 2.f);
  if (d > 0.5f) return {};
  // Coverage falls from 1 half a pixel inside the outline to 0 half a pixel outside.
  float cover = clamp01(0.5f - d);
  float t = (y - y0) / 17.f;
  V3 c = upper ? mix(V3{0.27f, 0.29f, 0.35f}, V3{0.19f, 0.21f, 0.26f}, t)
               : mix(V3{0.17f, 0.19f, 0.23f}, V3{0.12f, 0.13f, 0.16f}, t);
  if (d > -1.f) c = c * 0.7f;                              // rim
  if (upper && y < 1.6f) c = c + V3{0.12f, 0.12f, 0.14f};  // light catching the top edge
  if (kind == 1) {
    // Both strokes cross at (9, 17.5), the centre of the face, so the two halves line up.
    float s = std::min(segmentDistance(x, y, 4.f, 8.f, 14.f, 27.f), segmentDistance(x, y, 14.f, 8.f, 4.f, 27.f));
    // Solid up to 1.4 pixels from a stroke's centre line, gone at 2.4.
    float a = clamp01(2.4f - s);
    c = mix(c, upper ? V3{0.95f, 0.22f, 0.2f} : V3{0.82f, 0.14f, 0.13f}, a);
  } else if (kind == 2) {
    // A ball with a patch facing us.
    const float br = 7.6f;
    static const M3 turn = M3::axisAngle(V3{1, 0.3f, 0}, 28.f);
    // Goal flaps are green.
    c = upper ? mix(V3{0.16f, 0.5f, 0.24f}, V3{0.1f, 0.38f, 0.17f}, t)
              : mix(V3{0.09f, 0.34f, 0.15f}, V3{0.06f, 0.26f, 0.11f}, t);
    // The green has just replaced c, so rim and top light have to be applied again.
    if (d > -1.f) c = c * 0.7f;
    if (upper && y < 1.6f) c = c + V3{0.12f, 0.14f, 0.12f};
    float dx = x - 9.f, dy = y - 17.5f, r = std::sqrt(dx * dx + dy * dy);
    if (r < br + 0.5f) {
      // The soft edge reaches past the ball's radius: at r = 8 the term is 1 - 64 / 57.76, below
      // zero, and without the max the root would be NaN.
      V3 n{dx / br, dy / br, std::sqrt(std::max(0.f, 1.f - r * r / (br * br)))};
      V3 ball = mix(V3{0.97f, 0.97f, 0.95f}, V3{0.12f, 0.13f, 0.17f}, ballPatch(turn * n));
      ball = ball * (0.72f + 0.28f * n.z) * (upper ? 1.f : 0.88f);
      c = mix(c, ball, clamp01(br + 0.5f - r));
    }
  }
  return Color::rgb(c.x, c.y, c.z, cover);
}

// The lower half starts at face row 18, which skips the hinge row; both halves come out as 18 x 17
// tiles.
Canvas flapTile(int kind, bool upper) {
  Canvas big(18 * kSS, 17 * kSS);
  for (int j = 0; j < big.h; ++j)
    for (int i = 0; i < big.w; ++i)
      big.at(i, j) = flapFace((i + 0.5f) / kSS, (upper ? 0.f : 18.f) + (j + 0.5f) / kSS, kind);
  return big.downsample(kSS);
}

Canvas boardPanel() {
  const int w = layout::kPenaltyBoard.w, h = layout::kPenaltyBoard.h;
  Canvas big(w * kSS, h * kSS);
  for (int j = 0; j < big.h; ++j)
    for (int i = 0; i < big.w; ++i) {
      float x = (i + 0.5f) / kSS, y = (j + 0.5f) / kSS;
      float d = roundRectDistance(x, y, 0, 0, float(w), float(h), 4.f);
      // Samples lie within the panel's rectangle, so only the rounded corners get here.
      if (d > 0.5f) continue;
      V3 c = mix(V3{0.16f, 0.2f, 0.3f}, V3{0.07f, 0.09f, 0.14f}, y / h);
      // The light bevel covers the top and left edges only where x + y < 60; the rest of the rim
      // is dark.
      if (d > -1.2f) c = (x + y < 60.f) ? V3{0.42f, 0.48f, 0.6f} : V3{0.04f, 0.05f, 0.08f};  // bevel
      // The recess the flag covers, and the five slots with their hinge.
      if (x >= 1.5f && x < layout::kPenaltySlotX + 0.5f && y >= 1.5f && y < 36.f) c = V3{0.03f, 0.04f, 0.06f};
      for (int s = 0; s < layout::kPenaltySlots; ++s) {
        float sx = float(layout::kPenaltySlotX + layout::kPenaltySlotStep * s);
        // Half a pixel wider than the 18-pixel flap on each side. Painted last, so a slot replaces
        // the bevel and recess beneath it.
        if (x >= sx - 0.5f && x < sx + 18.5f && y >= 1.5f && y < 36.f)
          c = (y >= 19.f && y < 20.f) ? V3{0.01f, 0.01f, 0.02f} : V3{0.03f, 0.04f, 0.06f};
      }
      big.at(i, j) = Color::rgb(c.x, c.y, c.z, clamp01(0.5f - d));
    }
  return big.downsample(kSS);
}

}  // namespace

Image buildPenaltyBoard() {
  Canvas sheet(layout::kPenaltySheetW, layout::kPenaltySheetH);
  sheet.draw(boardPanel(), layout::kPenaltyBoard.x, layout::kPenaltyBoard.y);
  const layout::Cut tiles[5] = {layout::kPenaltyBlank, layout::kPenaltyMissTop, layout::kPenaltyMissBottom,
                                layout::kPenaltyGoalTop, layout::kPenaltyGoalBottom};
  const int kinds[5] = {0, 1, 1, 2, 2};
  // Tiles 0, 1 and 3 are upper halves, 2 and 4 lower ones; the order must match tiles and kinds.
  // Blank exists only as an upper half.
  for (int t = 0; t < 5; ++t) sheet.draw(flapTile(kinds[t], t == 0 || t % 2 == 1), tiles[t].x, tiles[t].y);
  Image img = sheet.toImage();
  bleedTransparent(img, 4);
  return img;
}

namespace {

void generate(Output& out) {
  Image img = buildPenaltyBoard();
  out.addGameFile(layout::kPenaltyFile, encodePNG(img));
  if (!out.previewing()) return;
  Image p = onBackground(img, 0x4f9a44);
  using namespace layout;
  const Cut rects[] = {kPenaltyBoard,      kPenaltyBlank,   kPenaltyMissTop,
                       kPenaltyMissBottom, kPenaltyGoalTop, kPenaltyGoalBottom};
  for (const Cut& r : rects) outlineRect(p, {r.x, r.y, r.w, r.h}, {255, 255, 0, 255});
  // The board as the match shows it: a miss, two goals and two empty slots.
  Image shown = onBackground(img.crop(kPenaltyBoard.x, kPenaltyBoard.y, kPenaltyBoard.w, kPenaltyBoard.h), 0x4f9a44);
  // Here 1 is a goal and 2 a miss, the reverse of flapFace's kinds.
  const int marks[5] = {2, 1, 1, 0, 0};
  for (int s = 0; s < 5; ++s) {
    const Cut t = marks[s] == 1 ? kPenaltyGoalTop : marks[s] == 2 ? kPenaltyMissTop : kPenaltyBlank;
    // An empty slot shows the same blank tile in both halves.
    const Cut b = marks[s] == 1 ? kPenaltyGoalBottom : marks[s] == 2 ? kPenaltyMissBottom : kPenaltyBlank;
    const int x = kPenaltySlotX + kPenaltySlotStep * s;
    drawOver(shown, img.crop(t.x, t.y, t.w, t.h), x, kPenaltyUpperY);
    drawOver(shown, img.crop(b.x, b.y, b.w, b.h), x, kPenaltyLowerY);
  }
  // Sheet above, board below, both enlarged four times with an 8-pixel gap.
  Image both(kPenaltySheetW * 4, kPenaltySheetH * 4 + kPenaltyBoard.h * 4 + 8);
  both.paste(enlarge(p, 4), 0, 0);
  both.paste(enlarge(shown, 4), 0, kPenaltySheetH * 4 + 8);
  out.writePreview("penalty", both);
}

Generator reg("penalty", generate);

}  // namespace
}  // namespace ag
