// The window, its offscreen frame and presenting, under Xvfb with Mesa.
#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/Input.h"
#include "platform/Window.h"
#include "support/TestSupport.h"
#include "support/WindowModes.h"

namespace {

struct Rgba {
  int r, g, b, a;
};

Rgba framePixel(int x, int y) {
  unsigned char p[4] = {};
  EXPECT_TRUE(plat::readFrame(x, y, 1, 1, p));
  return {p[0], p[1], p[2], p[3]};
}

// Window pixel with y from the top.
Rgba windowPixel(int x, int yFromTop) {
  int w, h;
  plat::windowSize(w, h);
  unsigned char p[4] = {};
  EXPECT_TRUE(plat::readWindowPixels(x, h - 1 - yFromTop, 1, 1, p));
  return {p[0], p[1], p[2], p[3]};
}

void clearFrame(float r, float g, float b) {
  glClearColor(r, g, b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
}

// SDL applies a size change of the window as its events come in; waits for it.
bool waitForWindowSize(int w, int h) {
  return testsupport::pollUntil([w, h] {
    SDL_PumpEvents();
    int cw, ch;
    plat::windowSize(cw, ch);
    return cw == w && ch == h;
  });
}

void desktopSize(int& w, int& h) {
  SDL_DisplayMode mode;
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &mode), 0);
  w = mode.w;
  h = mode.h;
}

TEST(Letterbox, FitsTheFrameCentredAndMapsBothWays) {
  struct Case {
    int fw, fh, ww, wh;
    plat::Letterbox want;
  } cases[] = {
      // clang-format off
      {640, 480, 640, 480, {0, 0, 640, 480, false}},
      {800, 600, 800, 600, {0, 0, 800, 600, false}},
      {640, 480, 1280, 1024, {0, 32, 1280, 960, true}},
      {800, 600, 1280, 1024, {0, 32, 1280, 960, true}},
      {640, 480, 1920, 1080, {240, 0, 1440, 1080, true}},
      {800, 600, 1024, 768, {0, 0, 1024, 768, true}},
      {640, 480, 0, 0, {0, 0, 640, 480, false}},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fw << "x" << c.fh << " in " << c.ww << "x" << c.wh);
    plat::Letterbox lb = plat::computeLetterbox(c.fw, c.fh, c.ww, c.wh);
    EXPECT_EQ(lb.x, c.want.x);
    EXPECT_EQ(lb.y, c.want.y);
    EXPECT_EQ(lb.w, c.want.w);
    EXPECT_EQ(lb.h, c.want.h);
    EXPECT_EQ(lb.scaled, c.want.scaled);
    // Every frame pixel comes back from the window pixel it is shown at.
    for (int fy = 0; fy < c.fh; fy += 7) {
      for (int fx = 0; fx < c.fw; fx += 13) {
        int wx, wy, bx, by;
        plat::frameToWindow(lb, c.fw, c.fh, fx, fy, wx, wy);
        plat::windowToFrame(lb, c.fw, c.fh, wx, wy, bx, by);
        ASSERT_EQ(bx, fx);
        ASSERT_EQ(by, fy);
      }
    }
    int fx, fy;
    plat::windowToFrame(lb, c.fw, c.fh, lb.x, lb.y, fx, fy);
    EXPECT_EQ(fx, 0);
    EXPECT_EQ(fy, 0);
    plat::windowToFrame(lb, c.fw, c.fh, lb.x + lb.w - 1, lb.y + lb.h - 1, fx, fy);
    EXPECT_EQ(fx, c.fw - 1);
    EXPECT_EQ(fy, c.fh - 1);
    // Above and left of the picture lies outside the frame.
    plat::windowToFrame(lb, c.fw, c.fh, lb.x - 1, lb.y - 1, fx, fy);
    EXPECT_LT(fx, 0);
    EXPECT_LT(fy, 0);
  }
}

class WindowTest : public testing::TestWithParam<testsupport::WindowMode> {
 protected:
  void SetUp() override {
    w = std::get<0>(GetParam());
    h = w == 640 ? 480 : 600;
    fullScreen = std::get<1>(GetParam());
    plat::WindowSpec spec;
    spec.width = w;
    spec.height = h;
    spec.fullScreen = fullScreen;
    spec.title = "window test";
    bool refused = true;
    ASSERT_TRUE(plat::openWindow(spec, &refused)) << plat::lastWindowError();
    EXPECT_FALSE(refused);
    EXPECT_EQ(plat::isFullScreen(), fullScreen);
    if (fullScreen) {
      desktopSize(dw, dh);
      ASSERT_TRUE(waitForWindowSize(dw, dh));
    } else {
      ASSERT_TRUE(waitForWindowSize(w, h));
    }
  }
  void TearDown() override { plat::closeWindow(); }

  int w = 0, h = 0, dw = 0, dh = 0;
  bool fullScreen = false;
};

TEST_P(WindowTest, FrameHasTheGameSizeAndReadsBackOpaque) {
  EXPECT_EQ(plat::frameWidth(), w);
  EXPECT_EQ(plat::frameHeight(), h);
  clearFrame(1, 0, 0);
  Rgba p = framePixel(w - 1, h - 1);
  EXPECT_EQ(p.r, 255);
  EXPECT_EQ(p.g, 0);
  EXPECT_EQ(p.a, 255);
  // Nothing outside the frame: the last pixel is the corner, whatever the window's size.
  std::vector<unsigned char> all(size_t(w) * size_t(h) * 4);
  ASSERT_TRUE(plat::readFrame(0, 0, w, h, all.data()));
  for (size_t i = 0; i < all.size(); i += 4) ASSERT_EQ(all[i], 255);
}

TEST_P(WindowTest, DestinationAlphaReadsOne) {
  clearFrame(0.5f, 0.5f, 0.5f);
  // Drawn white scaled by the destination's alpha: stays white only when that alpha is 1.
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, w, 0, h, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glViewport(0, 0, w, h);
  glEnable(GL_BLEND);
  glBlendFunc(GL_DST_ALPHA, GL_ZERO);
  glColor4f(1, 1, 1, 1);
  glBegin(GL_QUADS);
  glVertex2i(0, 0);
  glVertex2i(w, 0);
  glVertex2i(w, h);
  glVertex2i(0, h);
  glEnd();
  glDisable(GL_BLEND);
  EXPECT_EQ(framePixel(w / 2, h / 2).r, 255);
}

TEST_P(WindowTest, GammaDarkensThePresentedCopyOnly) {
  clearFrame(1, 1, 1);
  struct Case {
    float gamma;
    int shown;
  } cases[] = {{1.0f, 255}, {1.5f, 255}, {0.25f, 64}, {0.5f, 128}, {0.0f, 0}, {-0.5f, 0}};
  int cx = fullScreen ? dw / 2 : w / 2, cy = fullScreen ? dh / 2 : h / 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gamma);
    plat::composeFrame(c.gamma);
    EXPECT_NEAR(windowPixel(cx, cy).r, c.shown, 2);
    EXPECT_NEAR(windowPixel(0, cy).g, c.shown, 2);
    EXPECT_EQ(framePixel(w / 2, h / 2).r, 255) << "the frame itself is never darkened";
    plat::swapFrame();
  }
}

TEST_P(WindowTest, FadeOfOneFramePresentedManyTimesStepsEvenly) {
  clearFrame(1, 1, 1);
  int cx = fullScreen ? dw / 2 : w / 2, cy = fullScreen ? dh / 2 : h / 2;
  float gamma = 1.0f;
  plat::presentFrame(gamma);
  for (int i = 0; i < 51; ++i) {
    gamma -= 0.02f;
    plat::composeFrame(gamma);
    int want = int(std::lround(255 * std::max(0.0f, gamma)));
    ASSERT_NEAR(windowPixel(cx, cy).r, want, 2) << "step " << i;
    plat::swapFrame();
  }
}

TEST_P(WindowTest, LetterboxHasBlackBarsAroundTheScaledFrame) {
  clearFrame(0, 1, 0);
  plat::composeFrame(1.0f);
  plat::Letterbox lb = plat::currentLetterbox();
  EXPECT_EQ(lb.scaled, fullScreen);
  EXPECT_EQ(windowPixel(lb.x + lb.w / 2, lb.y + lb.h / 2).g, 255);
  EXPECT_EQ(windowPixel(lb.x, lb.y).g, 255);
  EXPECT_EQ(windowPixel(lb.x + lb.w - 1, lb.y + lb.h - 1).g, 255);
  if (lb.y > 0) {
    EXPECT_EQ(windowPixel(lb.x + lb.w / 2, lb.y - 1).g, 0);
    EXPECT_EQ(windowPixel(lb.x + lb.w / 2, lb.y + lb.h).g, 0);
  }
  if (lb.x > 0) {
    EXPECT_EQ(windowPixel(lb.x - 1, lb.y + lb.h / 2).g, 0);
  }
  plat::swapFrame();
}

TEST_P(WindowTest, PresentingLeavesTheGameStateAlone) {
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
  glViewport(1, 2, 30, 40);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(5, 6, 0);
  plat::presentFrame(0.5f);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  GLint src = 0, vp[4] = {};
  glGetIntegerv(GL_BLEND_SRC, &src);
  EXPECT_EQ(src, GL_ONE);
  GLfloat colour[4], mv[16];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_FLOAT_EQ(colour[2], 0.75f);
  glGetIntegerv(GL_VIEWPORT, vp);
  EXPECT_EQ(vp[2], 30);
  glGetFloatv(GL_MODELVIEW_MATRIX, mv);
  EXPECT_FLOAT_EQ(mv[12], 5);
  // Drawing goes on into the frame.
  clearFrame(0, 0, 1);
  EXPECT_EQ(framePixel(0, 0).b, 255);
}

TEST_P(WindowTest, DrawsIntoTheWindowOnlyWhenShownOneToOne) {
  // Under Xvfb the full screen is larger than the frame, so it is scaled.
  EXPECT_EQ(plat::drawsIntoWindow(), !fullScreen);
  clearFrame(0, 1, 0);
  plat::presentFrame(1.0f);
  // Presented again without drawing (a fade does so): still the same frame, on screen and to read.
  plat::presentFrame(1.0f);
  plat::Letterbox lb = plat::currentLetterbox();
  EXPECT_EQ(windowPixel(lb.x + lb.w / 2, lb.y + lb.h / 2).g, 255);
  EXPECT_EQ(framePixel(w / 2, h / 2).g, 255);

  // Switching the way of drawing carries the frame over, both ways.
  ASSERT_TRUE(plat::setFullScreen(!fullScreen));
  if (!fullScreen) {
    desktopSize(dw, dh);
    ASSERT_TRUE(waitForWindowSize(dw, dh));
  } else {
    ASSERT_TRUE(waitForWindowSize(w, h));
  }
  plat::presentFrame(1.0f);
  EXPECT_EQ(plat::drawsIntoWindow(), fullScreen);
  EXPECT_EQ(framePixel(w / 2, h / 2).g, 255);
  clearFrame(0, 0, 1);
  plat::presentFrame(1.0f);
  lb = plat::currentLetterbox();
  EXPECT_EQ(windowPixel(lb.x + lb.w / 2, lb.y + lb.h / 2).b, 255);
  EXPECT_EQ(framePixel(0, 0).b, 255);
}

// Without the copy of every presented frame (the game's own setting), a fade still darkens only
// what is shown, and a change of the way of drawing still carries the frame over, both the one
// shown before the change and one drawn after it.
TEST_P(WindowTest, WithoutAKeptCopyFadesAndAChangeOfWayKeepTheFrame) {
  plat::keepPresentedFrame(false);
  clearFrame(0, 1, 0);
  plat::presentFrame(1.0f);
  unsigned char p[4];
  EXPECT_FALSE(plat::readPresentedFrame(0, 0, 1, 1, p)) << "no copy was kept to read";
  const int cx = fullScreen ? dw / 2 : w / 2, cy = fullScreen ? dh / 2 : h / 2;
  for (float gamma : {0.5f, 0.25f, 1.0f}) {
    SCOPED_TRACE(gamma);
    plat::composeFrame(gamma);
    EXPECT_NEAR(windowPixel(cx, cy).g, int(std::lround(255 * gamma)), 2);
    plat::swapFrame();
    EXPECT_EQ(framePixel(w / 2, h / 2).g, 255) << "the frame itself is never darkened";
  }
  // Away from the first way and back, with the frame shown before the change or a new one
  // drawn after it.
  for (bool drawnAfter : {false, true})
    for (int change = 0; change < 2; ++change) {
      SCOPED_TRACE(testing::Message() << (drawnAfter ? "drawn after " : "shown before ") << "change " << change);
      clearFrame(0, 0, 1);
      plat::presentFrame(1.0f);
      ASSERT_TRUE(plat::setFullScreen(!plat::isFullScreen()));
      if (plat::isFullScreen()) {
        desktopSize(dw, dh);
        ASSERT_TRUE(waitForWindowSize(dw, dh));
      } else {
        ASSERT_TRUE(waitForWindowSize(w, h));
      }
      if (drawnAfter) clearFrame(1, 0, 0);
      plat::presentFrame(1.0f);
      EXPECT_EQ(plat::drawsIntoWindow(), !plat::isFullScreen());
      const Rgba f = framePixel(w / 2, h / 2);
      EXPECT_EQ(f.r, drawnAfter ? 255 : 0);
      EXPECT_EQ(f.b, drawnAfter ? 0 : 255);
    }
  plat::keepPresentedFrame(true);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowTest, testsupport::everyWindowMode(), testsupport::windowModeName);

TEST(WindowOpen, SetsTheSoftwareRasterisersThreadsOnlyWhenThePlayerHasNot) {
  plat::WindowSpec spec;
  spec.title = "threads";
  const char* before = std::getenv("LP_NUM_THREADS");
  const std::string saved = before ? before : "";
  setenv("LP_NUM_THREADS", "3", 1);
  ASSERT_TRUE(plat::openWindow(spec)) << plat::lastWindowError();
  EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "3");
  plat::closeWindow();

  unsetenv("LP_NUM_THREADS");
  ASSERT_TRUE(plat::openWindow(spec)) << plat::lastWindowError();
  const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const bool software =
      renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos;
  const char* set = std::getenv("LP_NUM_THREADS");
  if (software)
    EXPECT_STREQ(set, std::to_string(std::min(4u, std::max(1u, std::thread::hardware_concurrency()))).c_str())
        << renderer;
  else EXPECT_EQ(set, nullptr) << renderer;
  plat::closeWindow();
  if (before) setenv("LP_NUM_THREADS", saved.c_str(), 1);
  else unsetenv("LP_NUM_THREADS");
}

TEST(WindowOpen, ThePointerIsReadOncePerFrame) {
  plat::WindowSpec spec;
  spec.title = "pointer";
  ASSERT_TRUE(plat::openWindow(spec)) << plat::lastWindowError();
  auto* window = static_cast<SDL_Window*>(plat::windowHandle());
  // The pointer is the display's, shared with the other tests' windows, which may move it at any
  // moment: the sequence is tried again until it ran undisturbed.
  bool seen = false;
  for (int attempt = 0; attempt < 10 && !seen; ++attempt) {
    plat::warpMouse(100, 50);
    SDL_PumpEvents();
    plat::forgetMouseState();
    const plat::MouseState start = plat::mouseState();
    if (start.x != 100 || start.y != 50) continue;
    // Moved behind the game's back: the position read this frame stands until the next one.
    SDL_WarpMouseInWindow(window, 200, 150);
    EXPECT_EQ(plat::mouseState().x, 100);
    // The next frame: presented, then the window's events taken, as the flip does.
    plat::presentFrame(1.0f);
    SDL_PumpEvents();
    const plat::MouseState next = plat::mouseState();
    seen = next.x == 200 && next.y == 150;
  }
  EXPECT_TRUE(seen) << "the next frame never read the moved pointer";
  plat::closeWindow();
}

TEST(WindowOpen, RefusesABadSizeAndLeavesNothingOpen) {
  plat::WindowSpec spec;
  spec.width = 0;
  EXPECT_FALSE(plat::openWindow(spec));
  EXPECT_FALSE(plat::windowIsOpen());
  EXPECT_FALSE(plat::lastWindowError().empty());
  unsigned char p[4];
  EXPECT_FALSE(plat::readFrame(0, 0, 1, 1, p));
  plat::composeFrame(0.5f);  // nothing to present, nothing breaks
  plat::swapFrame();
}

}  // namespace
