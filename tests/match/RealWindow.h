#pragma once
// The real window of a match test suite (under Xvfb in CI) with the generated data's archive
// registered, and the frame it last drew, read back.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "MatchHarness.h"
#include "TestSupport.h"
#include "match/CGame.h"

#include "engine/KMiscTools.h"
#include "engine/KNUV.h"
#include "engine/KResource.h"
#include "engine/KWindow.h"
#include "framework/CWindowHandler.h"
#include "platform/Window.h"

namespace matchtest {

struct Px {
  int r, g, b;
};

// The offscreen frame, read back once, with y from the top.
struct FrameCopy {
  FrameCopy() {
    w = plat::frameWidth();
    h = plat::frameHeight();
    px.resize(size_t(w) * size_t(h) * 4);
    ok = plat::readFrame(0, 0, w, h, px.data());
  }
  Px at(int x, int y) const {
    const unsigned char* p = &px[(size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4];
    return {p[0], p[1], p[2]};
  }
  int w, h;
  bool ok;
  std::vector<unsigned char> px;
};

// Opened once per suite (SetUpTestSuite), closed at its end; no window without a display.
struct RealWindow {
  static void Open(const char* title) {
    window.reset(KNUV::createKWindow(K_OPENGL, false));
    if (!window->createGameWindow(800, 600, 32, true, title)) {
      window.reset();
      return;
    }
    window->setMaxFrameRate(0);
    // Other tests' windows on the same display take the focus, and a flip waits while the
    // window is in the background: this window hears no events.
    window->setCallBack([](const void*) { return false; });
    if (KResource::addArchive(KMiscTools::makeFilePath("data\\soccer.dat")) == K_RES_OK)
      archive = static_cast<KResource*>(KResource::_lArchives.prev);
  }
  static void Close() {
    if (archive) KResource::_lArchives.remove(archive);
    delete archive;
    archive = nullptr;
    window.reset();
    CWindowHandler::m_screen = nullptr;
  }
  // The frame on the window as a picture, when PLONDER_TEST_SHOTS asks for it.
  static void SaveShot(const std::string& name) {
    const std::string path = testsupport::shotPath(name);
    if (path.empty() || !window) return;
    EXPECT_TRUE(window->saveBackBuffer(path.c_str(), 3, 0, 0)) << path;
  }
  static inline std::unique_ptr<KWindow> window;
  static inline KResource* archive = nullptr;  // the generated data's archive
};

// A match on the real window, started afresh for every test.
struct RealWindowMatch : ::testing::Test {
  static void SetUpTestSuite() { RealWindow::Open("match test"); }
  static void TearDownTestSuite() { RealWindow::Close(); }
  void SetUp() override {
    window = RealWindow::window.get();
    if (!window) GTEST_SKIP() << "no display";
    MatchHarness::Options o;
    o.window = window;
    run.reset(new MatchHarness(o));
    run->Start();
    game = run->Game();
    ASSERT_NE(game, nullptr);
  }
  void TearDown() override { run.reset(); }
  KWindow* window = nullptr;
  std::unique_ptr<MatchHarness> run;
  CGame* game = nullptr;
};

}  // namespace matchtest
