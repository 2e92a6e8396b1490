// A small picture for the start-up test card (until the menus exist): a pitch corner with a
// ball, drawn on the canvas and stored in the archive as TGA, as the game's sprites are.
#include "../core/Image.h"
#include "../core/Output.h"

namespace ag {
namespace {

void generate(Output& out) {
  const int s = 4;  // drawn 4x larger, then averaged down for smooth edges
  Canvas c(160 * s, 100 * s);
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      const bool stripe = (x / (20 * s)) % 2 == 0;
      c.at(x, y) = stripe ? Color::hex(0x2f8f3a) : Color::hex(0x38a044);
    }
  const Color white = Color::hex(0xf4f4ee);
  c.line(6 * s, 6 * s, 154 * s, 6 * s, 2.5f * s, white);
  c.line(6 * s, 6 * s, 6 * s, 94 * s, 2.5f * s, white);
  c.fillCircle(80 * s, 50 * s, 26 * s, Color::hex(0x1c1c1c, 0.25f));
  c.fillCircle(76 * s, 46 * s, 24 * s, white);
  // Black patches: one in the middle, five around it.
  const Color patch = Color::hex(0x202428);
  c.fillCircle(76 * s, 46 * s, 6 * s, patch);
  const float ring[5][2] = {{76, 29}, {92.2f, 40.7f}, {86, 59.8f}, {66, 59.8f}, {59.8f, 40.7f}};
  for (const auto& p : ring) c.fillCircle(p[0] * s, p[1] * s, 4 * s, patch);
  c.fillCircle(68 * s, 38 * s, 6 * s, Color::rgb(1, 1, 1, 0.6f));
  Image img = c.downsample(s).toImage();
  avoidMagenta(img);
  out.addToArchive("data/gfx/testcard.tga", encodeTGA(img));
}

Generator reg("testcard", generate);

}  // namespace
}  // namespace ag
