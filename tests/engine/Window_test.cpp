// The window's drawing side: world views, the gamma, screenshots and saving the frame, at both
// sizes, windowed and full screen.
#include <GL/gl.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <tuple>
#include <vector>

#include "engine/KGraphicGL.h"
#include "engine/KWindowGL.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Keys.h"
#include "platform/Window.h"
#include "support/SdlHelpers.h"
#include "support/TestSupport.h"
#include "support/WindowModes.h"

namespace {

struct Rgb {
  int r, g, b;
};

// Frame pixel with y from the top, as the game counts.
Rgb pixel(int x, int y) {
  // The zeroed buffer makes a failed read come back as black. The read is checked with EXPECT
  // because ASSERT cannot be used in a function that returns a value.
  unsigned char p[4] = {};
  // readFrame counts rows from the bottom, so y is turned over: in a 480-high window y = 0 reads
  // row 479 and y = 479 reads row 0.
  EXPECT_TRUE(plat::readFrame(x, KWindowGL::_windowHeight - 1 - y, 1, 1, p));
  return {p[0], p[1], p[2]};
}

// A filled rectangle between window corners (y downwards), drawn through the current view.
void fill(float x1, float y1, float x2, float y2, float r, float g, float b) {
  // OpenGL's y grows upwards here, so each corner is drawn at H - y. With H = 480, a rectangle
  // from y 20 to 40 spans 460 down to 440.
  const float H = KWindowGL::_windowHeight;
  glDisable(GL_TEXTURE_2D);
  glColor3f(r, g, b);
  glBegin(GL_QUADS);
  glVertex2f(x1, H - y1);
  glVertex2f(x2, H - y1);
  glVertex2f(x2, H - y2);
  glVertex2f(x1, H - y2);
  glEnd();
  // The current colour outlives glEnd, so it goes back to white or the next drawing would be
  // tinted.
  glColor3f(1, 1, 1);
}

// Opens a fresh window for each test in each mode. The mode is a tuple: the first element is the
// window's width, the second is true for full screen.
class WindowDrawing : public testing::TestWithParam<testsupport::WindowMode> {
 protected:
  void SetUp() override {
    w = std::get<0>(GetParam());
    // The mode carries no height: 640 goes with 480, and every other width is taken as 800x600.
    h = w == 640 ? 480 : 600;
    const bool windowed = !std::get<1>(GetParam());
    // Set before the window is created, so whatever looks up the configuration folder from then on
    // gets the temporary one. The final 1 replaces a value already in the environment.
    setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    // A failed ASSERT in SetUp skips the test body, so no test draws without a window.
    ASSERT_TRUE(win.createGameWindow(w, h, -1, windowed, "drawing test"));
    EXPECT_EQ(plat::isFullScreen(), !windowed);
    win.setMaxFrameRate(0);
    EXPECT_TRUE(messages.messages.empty());
  }
  // The override is set through a free function and outlives the fixture. Without this reset the
  // next test would still see this one's keys.
  void TearDown() override { plat::setKeyStateOverride(nullptr); }

  testsupport::TempDir config;
  testsupport::MessageRecorder messages;
  // Declared after config and messages, so it is destroyed before them: the window closes while
  // its folder and the message recorder still exist.
  KWindowGL win;
  int w = 0, h = 0;
};

TEST_P(WindowDrawing, IdentityViewDrawsWherePicturesArePlaced) {
  win.setClearColor(0, 0, 1, 1);
  win.setWorldView(0, 0, 0, 1, true);
  EXPECT_EQ(pixel(w - 1, h - 1).b, 255);
  fill(10, 20, 30, 40, 1, 0, 0);
  // A rectangle from 10 to 30 covers columns 10 to 29, because a pixel is filled when its centre
  // lies inside: 29.5 does, 30.5 does not. The checks sit just inside and just outside two
  // opposite corners. The clear colour has no red, so red alone tells them apart.
  EXPECT_EQ(pixel(10, 20).r, 255);
  EXPECT_EQ(pixel(29, 39).r, 255);
  EXPECT_EQ(pixel(30, 40).r, 0);
  EXPECT_EQ(pixel(9, 19).r, 0);
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  // The viewport comes back as x, y, width, height.
  EXPECT_EQ(vp[2], w);
  EXPECT_EQ(vp[3], h);
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
}

TEST_P(WindowDrawing, ShiftedViewMovesInWindowPixels) {
  win.setClearColor(0, 0, 0, 1);
  win.setWorldView(50, 0, 0, 1, true);
  fill(10, 20, 30, 40, 0, 1, 0);
  // Column 10 moves by 50 to column 60, and its old place keeps the clear colour.
  EXPECT_EQ(pixel(60, 20).g, 255);
  EXPECT_EQ(pixel(10, 20).g, 0);
}

TEST_P(WindowDrawing, ScreenshotChordWritesOneFilePerPress) {
  const std::string folder = plat::userFolder();
  // The first three names are taken while the counter starts at 0, so the first press has to skip
  // them and write number 4.
  for (int n = 1; n <= 3; ++n) ASSERT_TRUE(plat::writeUserFile("screenshot" + std::to_string(n) + ".tga", "x", 1));
  KWindowGL::screenshotCounter = 0;
  // Static, so the lambda below can read it without a capture. It is initialised once for the
  // whole run, so the next line resets it for every further window mode.
  static bool chord = false;
  chord = false;
  // F1 + 5 is F6, as the function keys' scan codes follow one another.
  plat::setKeyStateOverride([](int sc) { return chord && (sc == plat::scan::LeftShift || sc == plat::scan::F1 + 5); });

  win.setClearColor(1, 0, 0, 1);
  win.setWorldView(0, 0, 0, 1, true);
  // The scene is drawn once and not again, so both screenshots rely on the flips leaving it in the
  // frame.
  fill(0, float(h / 2), float(w), float(h), 0, 0, 1);  // bottom half blue
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) win.flipBackBuffer(false, true);
  };
  frames(1);
  chord = true;
  frames(4);
  EXPECT_TRUE(plat::fileExists(folder + "/screenshot4.tga"));
  EXPECT_FALSE(plat::fileExists(folder + "/screenshot5.tga")) << "one file per press, however long it is held";
  chord = false;
  // Frames with the keys up must pass between the presses, or the second would count as the first
  // still held.
  frames(2);
  win.setGamma(0.5f);
  chord = true;
  frames(2);
  EXPECT_TRUE(plat::fileExists(folder + "/screenshot5.tga"));
  EXPECT_FALSE(plat::fileExists(folder + "/screenshot6.tga"));
  EXPECT_EQ(testsupport::readFile(folder + "/screenshot1.tga"), "x") << "older screenshots stay";

  testsupport::DecodedImage shot;
  ASSERT_TRUE(testsupport::decodeImageFile(folder + "/screenshot4.tga", shot)) << IMG_GetError();
  ASSERT_EQ(shot.w, w);
  ASSERT_EQ(shot.h, h);
  // Red in the first decoded row and blue in the last show that the file is the right way up.
  EXPECT_EQ(shot.at(w / 2, 0)[0], 255);
  EXPECT_EQ(shot.at(w / 2, h - 1)[2], 255);
  // Alpha is the fourth byte of each pixel, hence the start at 3 and the step of 4.
  for (size_t i = 3; i < shot.rgba.size(); i += 4) ASSERT_EQ(shot.rgba[i], 255);
  testsupport::DecodedImage dark;
  ASSERT_TRUE(testsupport::decodeImageFile(folder + "/screenshot5.tga", dark));
  // Half of 255 is 127.5, so a result of 127, 128 or 129 passes, whichever way it is rounded.
  EXPECT_NEAR(dark.at(w / 2, 0)[0], 128, 1) << "as shown, with the gamma";
  EXPECT_TRUE(messages.messages.empty());
}

// The chord tapped: its presses and releases all come in one pump, so no pump sees the keys
// held. Left Shift with F6 in either order writes one screenshot; a Shift or an F6 alone, or the
// right Shift with F6, none. Pressed and held by its events, with F6 repeating, it writes one.
TEST_P(WindowDrawing, TappedScreenshotChordWritesOneFile) {
  const SDL_Scancode shift = SDL_SCANCODE_LSHIFT, f6 = SDL_SCANCODE_F6;
  struct Step {
    Uint32 type;
    SDL_Scancode key;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    // How far the screenshot counter must move for this case.
    int files;
  } cases[] = {
      {"Shift, then F6", {{SDL_KEYDOWN, shift}, {SDL_KEYDOWN, f6}, {SDL_KEYUP, f6}, {SDL_KEYUP, shift}}, 1},
      {"F6, then Shift", {{SDL_KEYDOWN, f6}, {SDL_KEYDOWN, shift}, {SDL_KEYUP, f6}, {SDL_KEYUP, shift}}, 1},
      {"one after the other", {{SDL_KEYDOWN, shift}, {SDL_KEYUP, shift}, {SDL_KEYDOWN, f6}, {SDL_KEYUP, f6}}, 0},
      {"the right Shift",
       {{SDL_KEYDOWN, SDL_SCANCODE_RSHIFT}, {SDL_KEYDOWN, f6}, {SDL_KEYUP, f6}, {SDL_KEYUP, SDL_SCANCODE_RSHIFT}},
       0},
  };
  // Stays false through the tapped cases, so the polled key state reports nothing and the queued
  // events alone can set off a screenshot.
  static bool held = false;
  plat::setKeyStateOverride([](int sc) { return held && (sc == plat::scan::LeftShift || sc == plat::scan::F1 + 5); });
  // The ASSERT inside returns from this lambda, not from the test. SDL_PushEvent gives 1 when the
  // event was queued, and 0 or less when it was filtered out or failed.
  auto send = [](Uint32 type, SDL_Scancode key, bool repeat = false) {
    SDL_Event e = testsupport::keyEvent(type, key, SDL_GetKeyFromScancode(key));
    e.key.repeat = repeat ? 1 : 0;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  };
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) win.flipBackBuffer(false, true);
  };
  frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The counter is static and runs on from case to case and test to test, so each case compares
    // it with its own starting value.
    const uint32_t before = KWindowGL::screenshotCounter;
    // All steps are queued before the next flip, which is what makes this a tap: the keys are up
    // again by the time the events are handled.
    for (const Step& step : c.steps) send(step.type, step.key);
    // More than one frame, so that a tap counted again on a later frame would show as a second
    // file.
    frames(3);
    EXPECT_EQ(KWindowGL::screenshotCounter - before, uint32_t(c.files));
  }

  const uint32_t before = KWindowGL::screenshotCounter;
  send(SDL_KEYDOWN, shift);
  send(SDL_KEYDOWN, f6);
  // Set before the first flip after the key events, so that events and polled state agree that the
  // chord is down. One press seen both ways must still give one file.
  held = true;
  for (int frame = 0; frame < 4; ++frame) {
    send(SDL_KEYDOWN, f6, true);
    frames(1);
  }
  held = false;
  send(SDL_KEYUP, f6);
  send(SDL_KEYUP, shift);
  frames(2);
  EXPECT_EQ(KWindowGL::screenshotCounter - before, 1u) << "held";
  // The counter holds the last number written: starting from before, the one screenshot is named
  // before + 1.
  EXPECT_TRUE(plat::fileExists(plat::userFolder() + "/screenshot" + std::to_string(before + 1) + ".tga"));
}

TEST_P(WindowDrawing, SavedFramesDecodeTopRowFirstAndOpaque) {
  win.setClearColor(0, 1, 0, 1);
  win.setWorldView(0, 0, 0, 1, true);
  fill(0, 0, float(w), 16, 1, 0, 0);  // the top rows red (a whole JPEG block)
  struct Case {
    int format;
    const char* name;
    // JPEG is lossy, so its colours may be off by up to 60; the other three formats must match
    // exactly.
    int tolerance;
  } cases[] = {{0, "shot.bmp", 0}, {1, "shot.jpg", 60}, {2, "shot.tga", 0}, {3, "shot.png", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = config.file(c.name);
    // A width and height of 0 save the whole frame, as the decoded size below confirms.
    ASSERT_TRUE(win.saveBackBuffer(path.c_str(), c.format, 0, 0));
    testsupport::DecodedImage d;
    ASSERT_TRUE(testsupport::decodeImageFile(path, d)) << IMG_GetError();
    ASSERT_EQ(d.w, w);
    ASSERT_EQ(d.h, h);
    EXPECT_NEAR(d.at(w / 2, 0)[0], 255, c.tolerance);
    EXPECT_NEAR(d.at(w / 2, h / 2)[0], 0, c.tolerance);
    EXPECT_NEAR(d.at(w / 2, h / 2)[1], 255, c.tolerance);
    for (size_t i = 3; i < d.rgba.size(); i += 4) ASSERT_EQ(d.rgba[i], 255);
  }
}

TEST_P(WindowDrawing, SmallerSaveWalksTheFrameByItsOwnRows) {
  // Every frame pixel tells its own position.
  std::vector<unsigned char> pattern(size_t(w) * size_t(h) * 4);
  for (int y = 0; y < h; ++y) {    // y from the top
    for (int x = 0; x < w; ++x) {  // stored bottom-up, as OpenGL takes it
      // Example at 640x480: x = 300, y = 7 goes to stored row 472, so its bytes start at (472 *
      // 640 + 300) * 4 = 1209520.
      unsigned char* p = &pattern[(size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4];
      p[0] = static_cast<unsigned char>(x & 0xFF);
      p[1] = static_cast<unsigned char>(y & 0xFF);
      // Red and green hold the low eight bits of x and y, and blue holds what is left over. For x
      // = 300, y = 300 that is 44, 44 and (1 << 4) | 1 = 17. Without blue, columns 44 and 300
      // would look the same.
      p[2] = static_cast<unsigned char>(((x >> 8) << 4) | (y >> 8));
      p[3] = 255;
    }
  }
  win.setWorldView(0, 0, 0, 1, true);
  // glDrawPixels starts at the raster position and builds upwards, so the bottom left corner makes
  // the pattern cover the window.
  glRasterPos2i(0, 0);
  glDrawPixels(w, h, GL_RGBA, GL_UNSIGNED_BYTE, pattern.data());
  // Makes sure the pattern reached the frame before the save is judged by it.
  ASSERT_EQ(pixel(300, 7).r, 300 & 0xFF);

  // 323x160 for the small window and 403x200 for the large one. The odd width differs from the
  // frame's, so stepping through the frame by the saved width would shear the picture and fail
  // below.
  const int sw = w / 2 + 3, sh = h / 3;
  std::string path = config.file("small.png");
  ASSERT_TRUE(win.saveBackBuffer(path.c_str(), 3, sw, sh));
  testsupport::DecodedImage d;
  ASSERT_TRUE(testsupport::decodeImageFile(path, d));
  ASSERT_EQ(d.w, sw);
  ASSERT_EQ(d.h, sh);
  // The saved rows are the frame's lowest sh rows, each a straight run of the frame's row.
  for (int y = 0; y < sh; ++y) {
    for (int x = 0; x < sw; ++x) {
      // With h = 480 and sh = 160, saved row 0 is frame row 320 and saved row 159 is frame row
      // 479.
      const int fy = h - sh + y;
      const unsigned char* p = d.at(x, y);
      ASSERT_EQ(p[0], x & 0xFF) << x << "," << y;
      ASSERT_EQ(p[1], fy & 0xFF) << x << "," << y;
      ASSERT_EQ(p[2], ((x >> 8) << 4) | (fy >> 8)) << x << "," << y;
    }
  }
  // Sizes beyond the frame are cut to it.
  ASSERT_TRUE(win.saveBackBuffer(path.c_str(), 3, w * 2, h + 1));
  ASSERT_TRUE(testsupport::decodeImageFile(path, d));
  EXPECT_EQ(d.w, w);
  EXPECT_EQ(d.h, h);
}

TEST_P(WindowDrawing, FadeOfOneFrameNeverTouchesTheFrame) {
  win.setClearColor(1, 1, 1, 1);
  win.setWorldView(0, 0, 0, 1, true);
  float gamma = 1.0f;
  win.setGamma(gamma);
  win.flipBackBuffer(false, true);
  // 51 steps of 0.02 take the gamma from 1 to about -0.02, so the last step also tries a value
  // just below zero.
  for (int i = 0; i < 51; ++i) {
    gamma -= 0.02f;
    win.setGamma(gamma);
    win.flipBackBuffer(false, true);
    // The darkening may show on the screen, but the frame read back must stay full white at every
    // step.
    ASSERT_EQ(pixel(w / 2, h / 2).r, 255) << "step " << i;
  }
  // What the drawing finds after a darkened frame.
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  GLfloat c[4];
  glGetFloatv(GL_CURRENT_COLOR, c);
  EXPECT_FLOAT_EQ(c[3], 1.0f);
  EXPECT_EQ(KGraphicGL::_oldBindedText, -37);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowDrawing, testsupport::everyWindowMode(), testsupport::windowModeName);

TEST(WorldView, MenuViewFillsTheLargeWindowWithTheSmallScreen) {
  testsupport::MessageRecorder messages;
  KWindowGL win;
  ASSERT_TRUE(win.createGameWindow(800, 600, -1, true, "menu view"));
  win.setClearColor(0, 0, 0, 1);
  // Zooming about the window's centre (400, 300) puts menu x 0 at -100 and 640 at 700, and the
  // shift of 100 moves them to 0 and 800. Vertically the shift counts upwards: the menu's top edge
  // goes from 600 to 675 and back to 600, its bottom edge from 120 to 75 and then 0.
  win.setWorldView(100, -75, 0, 1.25f, true);
  fill(0, 0, 640, 480, 1, 1, 0);
  std::vector<unsigned char> all(800 * 600 * 4);
  ASSERT_TRUE(plat::readFrame(0, 0, 800, 600, all.data()));
  // Yellow has full green and the clear colour has none, so one uncovered pixel fails the test.
  for (size_t i = 0; i < all.size(); i += 4) ASSERT_EQ(all[i + 1], 255) << "pixel " << i / 4;
  // Menu point (320, 240) shows at 1.25 times it.
  win.setWorldView(100, -75, 0, 1.25f, true);
  // The 8-pixel square becomes 10 pixels wide and covers 400 to 409, so 409 is inside and 411 is
  // outside.
  fill(320, 240, 328, 248, 0, 0, 1);
  EXPECT_EQ(pixel(400, 300).b, 255);
  EXPECT_EQ(pixel(409, 309).b, 255);
  EXPECT_EQ(pixel(411, 311).b, 0);
}

TEST(WorldView, RotationTurnsAboutTheCentre) {
  testsupport::MessageRecorder messages;
  KWindowGL win;
  ASSERT_TRUE(win.createGameWindow(640, 480, -1, true, "rotation"));
  win.setClearColor(0, 0, 0, 1);
  win.setWorldView(0, 0, 90, 1, true);
  // The rectangle's middle is (410, 240), 90 pixels right of the centre, so the turn takes it to
  // (320, 150), 90 pixels above.
  fill(400, 230, 420, 250, 1, 0, 0);
  // A quarter turn counter-clockwise about (320, 240): right of the centre becomes above it.
  EXPECT_EQ(pixel(320, 150).r, 255);
  EXPECT_EQ(pixel(410, 240).r, 0);
  // Zoom 0 collapses the scene (and shifts nothing).
  win.setWorldView(10, 10, 0, 0, true);
  fill(0, 0, 640, 480, 1, 0, 0);
  EXPECT_EQ(pixel(100, 100).r, 0);
}

}  // namespace
