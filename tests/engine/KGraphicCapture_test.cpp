// Captures of the frame (with and without rectangle textures, through a filter), pictures from
// pixel arrays and polling them again.
#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "DrawingFixture.h"
#include "engine/KWindowGL.h"

namespace {

using drawing::Frame;
using drawing::patternColour;
using drawing::Picture;
using drawing::Px;

class Captures : public drawing::Drawing {
 protected:
  void TearDown() override {
    window->setRectangleTexCap(true);
    window->setGamma(1);
    drawing::Drawing::TearDown();
  }
  // A pattern over the whole frame: every pixel a different colour.
  void drawPattern() {
    pattern = drawing::patternPixels(640, 480);
    ASSERT_TRUE(patternPicture.make(pattern, 640, 480));
    patternPicture.blitRect(0, 0, 640, 480, 0, 0, false, false);
  }
  std::vector<uint32_t> pattern;
  Picture patternPicture;
};

TEST_F(Captures, ACaptureDrawnBackReproducesTheFrame) {
  for (bool rectangles : {true, false}) {
    SCOPED_TRACE(rectangles ? "rectangle texture" : "2D texture");
    clear(background);
    drawPattern();
    const Frame drawn;
    ASSERT_EQ(drawn.at(0, 0), patternColour(0, 0));  // top row on top

    window->setRectangleTexCap(rectangles);
    Picture copy;
    ASSERT_TRUE(copy.grabBackBuffer(nullptr));
    EXPECT_EQ(copy.getWidth(), 640.f);
    EXPECT_EQ(copy.getHeight(), 480.f);
    EXPECT_EQ(copy.target, uint32_t(rectangles ? GL_TEXTURE_RECTANGLE_ARB : GL_TEXTURE_2D));
    EXPECT_EQ(copy.textureWidth, rectangles ? 640.f : 1024.f);
    // Capturing leaves the frame as it was.
    EXPECT_TRUE(Frame() == drawn);

    clear(background);
    copy.blitRect(0, 0, 640, 480, 0, 0, false, false);
    EXPECT_TRUE(Frame() == drawn);
  }
}

// What the filter saw: how often each pixel, and whether with the frame's colour.
std::vector<int> g_calls;
const Frame* g_expected = nullptr;
int g_wrongColour = 0;

void recordingFilter(int32_t x, int32_t y, int32_t* r, int32_t* g, int32_t* b) {
  if (x < 0 || y < 0 || x >= 640 || y >= 480) return;
  ++g_calls[size_t(y) * 640 + size_t(x)];
  const Px want = g_expected->at(x, y);
  if (*r != want.r || *g != want.g || *b != want.b) ++g_wrongColour;
  // Out of range on purpose: only the low 8 bits are kept.
  *r = 300;
  *g = *g + 256;
  *b = -1;
}

TEST_F(Captures, TheFilterSeesEveryPixelOnceTopRowFirst) {
  static_assert(std::is_same<KGraphicFilter, void (*)(int32_t, int32_t, int32_t*, int32_t*, int32_t*)>::value,
                "filters take 32-bit values");
  drawPattern();
  const Frame drawn;
  g_calls.assign(640 * 480, 0);
  g_expected = &drawn;
  g_wrongColour = 0;
  Picture copy;
  ASSERT_TRUE(copy.grabBackBuffer(recordingFilter));
  EXPECT_EQ(g_wrongColour, 0);
  size_t notOnce = 0;
  for (int n : g_calls) notOnce += n != 1;
  EXPECT_EQ(notOnce, 0u);

  clear(background);
  copy.blitRect(0, 0, 640, 480, 0, 0, false, false);
  const Frame f;
  EXPECT_EQ(f.at(5, 7), (Px{44, patternColour(5, 7).g, 255}));
  EXPECT_EQ(f.at(600, 400), (Px{44, patternColour(600, 400).g, 255}));
}

TEST_F(Captures, TheFrontBufferIsTheLastPresentedFrame) {
  drawPattern();
  window->flipBackBuffer(false, false);
  // Drawn after the flip: not on the screen yet.
  clear({0, 0, 200});
  Picture front;
  ASSERT_TRUE(front.grabFrontBuffer());
  EXPECT_EQ(front.getWidth(), 640.f);
  clear(background);
  front.setTextureQuality(false);
  front.blitRect(0, 0, 640, 480, 0, 0, false, false);
  const Frame f;
  for (int y = 0; y < 480; y += 37)
    for (int x = 0; x < 640; x += 41) ASSERT_EQ(f.at(x, y), patternColour(x, y)) << x << ", " << y;

  // A darkened frame is captured as it was shown.
  clear({200, 100, 50});
  window->setGamma(0.5f);
  window->flipBackBuffer(false, false);
  ASSERT_TRUE(front.grabFrontBuffer());
  clear(background);
  front.blitRect(0, 0, 640, 480, 0, 0, false, false);
  EXPECT_EQ(Frame().at(320, 240), (Px{100, 50, 25}));
}

TEST_F(Captures, PollArrayUploadsTheChangedArray) {
  std::vector<uint32_t> px = drawing::flatPixels(8, 4, {10, 20, 30});
  Picture pic;
  ASSERT_TRUE(pic.make(px, 8, 4));
  px[0] = drawing::word({200, 100, 50});
  pic.blitRect(0, 0, 8, 4, 0, 0, false, false);
  EXPECT_EQ(Frame().at(0, 0), (Px{10, 20, 30}));
  pic.pollArray();
  pic.blitRect(0, 0, 8, 4, 0, 0, false, false);
  EXPECT_EQ(Frame().at(0, 0), (Px{200, 100, 50}));
  EXPECT_EQ(Frame().at(1, 0), (Px{10, 20, 30}));

  // A capture is no array picture: polling it does nothing.
  clear(background);
  Picture copy;
  ASSERT_TRUE(copy.grabBackBuffer(nullptr));
  EXPECT_EQ(copy.array, nullptr);
  copy.pollArray();
  // Nor is an array picture replaced by a capture.
  ASSERT_TRUE(pic.grabBackBuffer(nullptr));
  px.assign(px.size(), drawing::word({255, 255, 255}));
  pic.pollArray();
  pic.blitRect(0, 0, 8, 4, 0, 0, false, false);
  EXPECT_EQ(Frame().at(0, 0), background);
}

// Builders and captures run mid-frame (a text's atlas is built on its first draw): the world
// view must survive them.
TEST_F(Captures, BuildersKeepTheWorldView) {
  window->setWorldView(40, 25, 10, 1.25f, false);
  const std::vector<float> view = modelView();
  std::vector<uint32_t> px = drawing::patternPixels(16, 8);
  Picture pic, copy;
  ASSERT_TRUE(pic.makePictureFromArray(px.data(), 16, 8, true, false));
  EXPECT_EQ(modelView(), view);
  pic.pollArray();
  EXPECT_EQ(modelView(), view);
  ASSERT_TRUE(copy.grabBackBuffer(nullptr));
  EXPECT_EQ(modelView(), view);
  ASSERT_TRUE(copy.grabFrontBuffer());
  EXPECT_EQ(modelView(), view);
}

}  // namespace
