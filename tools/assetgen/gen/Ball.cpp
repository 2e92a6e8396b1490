// The match ball: 25 rolling frames and the highlight drawn over it.
#include <cmath>

#include "core/Figure.h"
#include "core/Output.h"
#include "core/Preview.h"
#include "core/Writers.h"
#include "gen/Art.h"

namespace ag {
namespace {

const int kCell = layout::kBallCell, kFrames = layout::kBallFrames, kSS = 4;
const float kRadius = 24.f, kCentre = 27.f;

// Frame i shows the ball turned by i * 14.4 degrees about the screen's x axis, so that the
// frames played backwards roll it down the screen (the match turns the sprite to the ball's
// direction). No light from any side: the frames are drawn at every angle.
Canvas rollingFrame(int i) {
  Canvas c(kCell, kCell);
  M3 spin = M3::axisAngle(V3{1, 0, 0}, 14.4f * float(i)).transposed();
  const V3 white{0.97f, 0.97f, 0.95f}, dark{0.16f, 0.17f, 0.22f};
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      V3 sum;
      float cover = 0;
      for (int j = 0; j < kSS; ++j)
        for (int k = 0; k < kSS; ++k) {
          float u = (x + (k + 0.5f) / kSS - kCentre) / kRadius, v = (y + (j + 0.5f) / kSS - kCentre) / kRadius;
          float r2 = u * u + v * v;
          if (r2 >= 1.f) continue;
          V3 n{u, v, std::sqrt(1.f - r2)};
          float patch = ballPatch(spin * n);
          V3 col = mix(white, dark, patch);
          // Rounder towards the rim, the same all round.
          col = col * (0.7f + 0.3f * std::pow(n.z, 0.6f));
          sum += col;
          cover += 1;
        }
      if (cover <= 0) continue;
      V3 col = sum / cover;
      c.at(x, y) = Color::rgb(col.x, col.y, col.z, cover / float(kSS * kSS));
    }
  return c;
}

// A soft white blob at the upper left, inside the ball's disc (drawn adding light).
Canvas highlight() {
  Canvas c(kCell, kCell);
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      float dx = x + 0.5f - (kCentre - 8.f), dy = y + 0.5f - (kCentre - 9.f);
      float blob = std::exp(-(dx * dx + dy * dy) / (2.f * 7.5f * 7.5f));
      float r = std::sqrt((x + 0.5f - kCentre) * (x + 0.5f - kCentre) + (y + 0.5f - kCentre) * (y + 0.5f - kCentre));
      float inside = 1.f - smoothstep(kRadius - 3.f, kRadius - 0.5f, r);
      float a = blob * inside;
      if (a > 0.002f) c.at(x, y) = Color::rgb(1, 1, 1, a);
    }
  return c;
}

}  // namespace

Image buildBall() {
  Canvas sheet(layout::kBallSheetW, layout::kBallSheetH);
  for (int i = 0; i < kFrames; ++i) sheet.draw(rollingFrame(i), layout::ballFrame(i).x, layout::ballFrame(i).y);
  sheet.draw(highlight(), layout::kBallOverlay.x, layout::kBallOverlay.y);
  Image img = sheet.toImage();
  bleedTransparent(img, 4);
  return img;
}

namespace {

void generate(Output& out) {
  Image img = buildBall();
  out.addGameFile(layout::kBallFile, encodeTGA(img));
  if (out.previewing()) {
    Image prev = onBackground(img, 0x4f9a44);
    for (int i = 0; i <= kFrames; ++i)
      outlineRect(prev, {layout::ballFrame(i).x, layout::ballFrame(i).y, kCell, kCell}, {255, 255, 0, 255});
    // The frames as the match shows them (zoom 0.27), on grass, enlarged to see the pixels.
    Image small(16 * kFrames, 16);
    for (int i = 0; i < kFrames; ++i)
      small.paste(shrink(img.crop(layout::ballFrame(i).x, layout::ballFrame(i).y, kCell, kCell), 15, 15), 16 * i, 0);
    Image both(prev.w * 2 > small.w * 4 ? prev.w * 2 : small.w * 4, prev.h * 2 + small.h * 4);
    both.paste(enlarge(prev, 2), 0, 0);
    both.paste(enlarge(onBackground(small, 0x4f9a44), 4), 0, prev.h * 2);
    out.writePreview("ball", both);
  }
}

Generator reg("ball", generate);

}  // namespace
}  // namespace ag
