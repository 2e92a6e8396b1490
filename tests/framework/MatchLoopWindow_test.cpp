// The loop on the real window (under Xvfb in CI), with the frame cap off.
#include <gtest/gtest.h>

#include <memory>

#include "engine/KNUV.h"
#include "engine/KWindow.h"
#include "framework/CGameObject.h"
#include "framework/CWindowHandler.h"

namespace {

struct Counter : CGameObject {
  explicit Counter(int& drawn) : drawn(drawn) {}
  void Draw() override {
    if (++drawn == 30) CWindowHandler::m_quit = true;
  }
  int& drawn;
};

TEST(MatchLoopWindow, RunsATrivialRootAndExits) {
  std::unique_ptr<KWindow> window(KNUV::createKWindow(K_OPENGL, false));
  if (!window->createGameWindow(640, 480, 32, true, "loop test")) GTEST_SKIP() << "no display";
  window->setMaxFrameRate(0);
  // Other tests' windows on the same display take the focus, and the flip waits while the
  // window is in the background: this test hears no events.
  window->setCallBack([](const void*) { return false; });
  int drawn = 0;
  int ticks = CWindowHandler::m_ticks;
  {
    CWindowHandler handler;
    handler.PlayGame(window.get(), "/players=1 /worldcup=0", false, [&] { return new Counter(drawn); });
  }
  EXPECT_EQ(drawn, 30);
  EXPECT_GE(CWindowHandler::m_ticks, ticks);
  EXPECT_EQ(CWindowHandler::m_mainobject, nullptr);
  EXPECT_FALSE(window->isQuit());
  CWindowHandler::m_screen = nullptr;
}

}  // namespace
