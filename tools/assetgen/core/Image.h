#pragma once
// Pictures of the data tool: an 8-bit RGBA image (straight alpha) as the writers take it,
// and a float canvas (premultiplied alpha) to draw on.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ag {

struct RGBA8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
};

class Image {
 public:
  Image() = default;
  Image(int w, int h) : w(w), h(h), px(size_t(w) * size_t(h) * 4, 0) {}

  uint8_t* at(int x, int y) { return &px[(size_t(y) * size_t(w) + size_t(x)) * 4]; }
  const uint8_t* at(int x, int y) const { return &px[(size_t(y) * size_t(w) + size_t(x)) * 4]; }
  RGBA8 get(int x, int y) const {
    const uint8_t* p = at(x, y);
    return {p[0], p[1], p[2], p[3]};
  }
  void set(int x, int y, RGBA8 c) {
    uint8_t* p = at(x, y);
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
  }
  // Copies `src` with its top-left corner at (x, y), clipped, replacing the pixels.
  void paste(const Image& src, int x, int y);
  // A copy of the rectangle (x, y, w, h), clipped (outside pixels are transparent).
  Image crop(int x, int y, int cw, int ch) const;

  int w = 0, h = 0;
  std::vector<uint8_t> px;
};

// Colour with premultiplied alpha, components 0..1.
struct Color {
  float r = 0, g = 0, b = 0, a = 0;
  static Color rgb(float r, float g, float b, float a = 1.f) { return {r * a, g * a, b * a, a}; }
  static Color hex(uint32_t rgb, float a = 1.f) {
    return Color::rgb(((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, a);
  }
  Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
  Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
};

Color lerp(const Color& a, const Color& b, float t);

class Canvas {
 public:
  Canvas() = default;
  Canvas(int w, int h) : w(w), h(h), px(size_t(w) * size_t(h)) {}

  Color& at(int x, int y) { return px[size_t(y) * size_t(w) + size_t(x)]; }
  const Color& at(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }

  // Composites c over the pixel with extra coverage (0..1).
  void blend(int x, int y, const Color& c, float coverage = 1.f);
  void fill(const Color& c);
  void fillRect(float x0, float y0, float x1, float y1, const Color& c);
  void fillEllipse(float cx, float cy, float rx, float ry, const Color& c);
  void fillCircle(float cx, float cy, float r, const Color& c) { fillEllipse(cx, cy, r, r, c); }
  // A round-capped line of the given width.
  void line(float x0, float y0, float x1, float y1, float width, const Color& c);
  // A one-pixel rectangle outline on pixel centres (for contact sheets).
  void outlineRect(int x0, int y0, int x1, int y1, const Color& c);
  // Draws `src` over this canvas at (x, y).
  void draw(const Canvas& src, int x, int y);

  Image toImage() const;
  static Canvas fromImage(const Image& img);
  // Averages factor x factor blocks.
  Canvas downsample(int factor) const;

  int w = 0, h = 0;
  std::vector<Color> px;
};

// Gives every fully transparent texel the colour of its nearest opaque neighbours (alpha
// stays 0), so linear filtering shows no dark or pink fringes.
void bleedTransparent(Image& img, int passes = 8);

// Makes sure no texel is pure magenta (255, 0, 255), which the game keys out.
void avoidMagenta(Image& img);

}  // namespace ag
