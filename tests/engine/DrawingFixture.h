#pragma once
// Drawing tests: one 640x480 window per test program (Xvfb and Mesa), a cleared frame per
// test, and pixels read back from the offscreen frame with y from the top.
#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "engine/KGraphicGL.h"
#include "engine/KWindowGL.h"
#include "platform/Window.h"

namespace drawing {

struct Px {
  int r = 0, g = 0, b = 0;
  bool operator==(const Px& o) const { return r == o.r && g == o.g && b == o.b; }
  bool operator!=(const Px& o) const { return !(*this == o); }
};
inline std::ostream& operator<<(std::ostream& os, const Px& p) {
  return os << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}

// The colour of pixel (x, y) of a test picture: different for every pixel of a picture up to
// 1024 x 1024, never black and never magenta.
inline Px patternColour(int x, int y) { return {x & 0xFF, y & 0xFF, 0x80 | ((x >> 8) << 2) | (y >> 8)}; }
inline uint32_t word(Px c, int a = 255) {
  return uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(a) << 24;
}

// Pixels for makePictureFromArray, top row first.
inline std::vector<uint32_t> patternPixels(int w, int h) {
  std::vector<uint32_t> px(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[size_t(y) * size_t(w) + size_t(x)] = word(patternColour(x, y));
  return px;
}
inline std::vector<uint32_t> flatPixels(int w, int h, Px c, int a = 255) {
  return std::vector<uint32_t>(size_t(w) * size_t(h), word(c, a));
}

// A picture whose inner state the tests may look at.
class Picture : public KGraphicGL {
 public:
  using KGraphicGL::array;
  using KGraphicGL::blitColor;
  using KGraphicGL::quality;
  using KGraphicGL::target;
  using KGraphicGL::textureHeight;
  using KGraphicGL::textureWidth;
  using KGraphicGL::tintOn;
  using KGraphicGL::wrap;
  uint32_t textureName() const { return texture; }
  // The filter the texture really has.
  GLint magFilter() {
    bindOwnTexture();
    GLint f = 0;
    glGetTexParameteriv(target, GL_TEXTURE_MAG_FILTER, &f);
    return f;
  }
  // An array picture with nearest filtering; the pixels must outlive it only for pollArray.
  bool make(std::vector<uint32_t>& px, int w, int h) {
    if (!makePictureFromArray(px.data(), w, h, true, false)) return false;
    setTextureQuality(false);
    return true;
  }
};

// The frame read back once: at(x, y) with y from the top.
class Frame {
 public:
  Frame() {
    w = plat::frameWidth();
    h = plat::frameHeight();
    px.resize(size_t(w) * size_t(h) * 4);
    plat::readFrame(0, 0, w, h, px.data());
  }
  Px at(int x, int y) const {
    const unsigned char* p = &px[(size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4];
    return {p[0], p[1], p[2]};
  }
  bool operator==(const Frame& o) const { return px == o.px; }
  int w = 0, h = 0;
  std::vector<unsigned char> px;
};

class Drawing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    window = new KWindowGL();
    window->setMaxFrameRate(0);
    opened = window->createGameWindow(640, 480, 32, true, "drawing test");
  }
  static void TearDownTestSuite() {
    delete window;
    window = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(opened) << plat::lastWindowError();
    clear(background);
  }
  void TearDown() override { EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)); }

  // The identity world view, a cleared frame and the drawing state a frame starts with.
  void clear(Px c) {
    window->setClearColor(c.r / 255.f, c.g / 255.f, c.b / 255.f, 1);
    window->setWorldView(0, 0, 0, 1, true);
    glDisable(GL_BLEND);
    glColor4f(1, 1, 1, 1);
    KGraphicGL::nuv_glUnbindTexture();
  }

  static std::vector<float> modelView() {
    std::vector<float> m(16);
    glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
    return m;
  }

  // A pattern picture (nearest filtering) that lives, with its pixels, until the test ends.
  Picture& patterned(int w, int h) {
    held.emplace_back(new Held);
    Held& one = *held.back();
    one.pixels = patternPixels(w, h);
    EXPECT_TRUE(one.picture.make(one.pixels, w, h));
    return one.picture;
  }

  struct Held {
    std::vector<uint32_t> pixels;
    Picture picture;
  };
  std::vector<std::unique_ptr<Held>> held;
  static KWindowGL* window;
  static bool opened;
  Px background{0, 0, 0};
};

inline KWindowGL* Drawing::window = nullptr;
inline bool Drawing::opened = false;

}  // namespace drawing
