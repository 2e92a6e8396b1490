#pragma once
// Runs real matches without a display, tick by tick: see README.md in this folder.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FakeWindow.h"
#include "RecordingGraphic.h"
#include "engine/KInput.h"
#include "framework/CBlitbuf.h"
#include "framework/CWindowHandler.h"
#include "framework/Screen.h"
#include "match/CBall.h"
#include "match/CGame.h"
#include "match/CLauncher.h"
#include "match/CPlayer.h"
#include "match/CSoundMgr.h"
#include "match/CViewPort.h"
#include "match/LoadingSteps.h"
#include "match/RunStatics.h"
#include "platform/Input.h"

namespace matchtest {

// Puts every static that outlives a run into the state of a fresh program: the match's own
// (the game's ResetRunStatics), and those the game keeps from run to run on purpose (the tick
// counter, the launch parameters, the loop's flags).
inline void ResetMatchStatics() {
  ResetRunStatics();
  CWindowHandler::m_ticks = 0;
  CWindowHandler::m_argstable.clear();
  CWindowHandler::m_quit = false;
}

// One sound a match played.
struct SoundPlayed {
  std::string set, file;
  int tick;
};

// A run of the match loop driven by the test: the launcher as root, built as PlayGame builds
// it, then ticks and frames on demand. Without a real window the run has a fake window and
// recording pictures (which draw nothing); the game clock is a fake that moves 12 and 13 ms
// alternately per tick, so 12.5 ms on average.
class MatchHarness {
 public:
  struct Options {
    int width = 800;
    int height = 600;
    std::string args = "/players=1 /worldcup=0";
    // A real window (its frame cap off) instead of the fake one; pictures are then real too.
    KWindow* window = nullptr;
  };

  MatchHarness() : MatchHarness(Options()) {}
  explicit MatchHarness(const Options& options) {
    ResetMatchStatics();
    if (!options.window) {
      pictures.reset(new testsupport::RecordingGraphics);
      fakeWindow.reset(new testsupport::FakeWindow);
    }
    window = options.window ? options.window : fakeWindow.get();
    SCREEN_WIDTH = options.width;
    SCREEN_HEIGHT = options.height;
    ListenToSounds();
    plat::setKeyStateOverride([this](int scancode) { return held.count(scancode) != 0; });
    handler.reset(new CWindowHandler);
    CWindowHandler::ProcessParameters(options.args.c_str());
    CWindowHandler::Initialize(window);
    // A pitch or match a test builds before Start shows its loading steps as under a launcher.
    SetLoadingStepCallback(&CLauncher::DrawLoading);
  }

  ~MatchHarness() {
    Stop();
    handler.reset();
    plat::setKeyStateOverride(nullptr);
    CWindowHandler::m_screen = nullptr;
    ResetMatchStatics();
  }
  MatchHarness(const MatchHarness&) = delete;
  MatchHarness& operator=(const MatchHarness&) = delete;

  // Builds the root as the loop does; the launcher's construction builds the match.
  CLauncher* Start() {
    root = new CLauncher;
    ListenToSounds();  // the run's start cleared the listener
    CWindowHandler::m_mainobject = root;
    root->SetRoot();
    CWindowHandler::m_quit = false;
    return root;
  }

  // Deletes the root, as the loop does when it ends.
  void Stop() {
    if (!root) return;
    delete root;
    root = nullptr;
    CWindowHandler::m_mainobject = nullptr;
  }

  // The running match, or none.
  CGame* Game() { return root ? dynamic_cast<CGame*>(root->GetGameObject("game")) : nullptr; }

  // n logic ticks of the whole tree, each after moving the clock; no frame is drawn.
  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      clock.advance(odd ? 13 : 12);
      odd = !odd;
      CWindowHandler::RunTicks(1);
    }
  }

  // One frame of the loop (view, tree, debugging text, flip) without running a tick.
  void Frame() {
    CWindowHandler::m_lasttick = int32_t(clock.now());
    CWindowHandler::RunFrame();
  }

  // Ticks until done() holds or the run has ended, at most maxTicks (a hang fails the test).
  // Returns the ticks run.
  int RunUntil(const std::function<bool()>& done, int maxTicks) {
    int n = 0;
    while (!done() && !CWindowHandler::m_quit) {
      if (n == maxTicks) {
        ADD_FAILURE() << "no end after " << maxTicks << " ticks";
        break;
      }
      Tick();
      ++n;
    }
    return n;
  }

  void Press(EKeyboardLayout key) { held.insert(KeyboardLayout[key].code); }
  void Release(EKeyboardLayout key) { held.erase(KeyboardLayout[key].code); }
  void ReleaseAll() { held.clear(); }

  // The sounds played since the harness was made, or of one set.
  std::vector<SoundPlayed> SoundsOf(const std::string& set) const {
    std::vector<SoundPlayed> out;
    for (const SoundPlayed& s : sounds)
      if (s.set == set) out.push_back(s);
    return out;
  }

  testsupport::FakeClock clock;
  std::unique_ptr<testsupport::RecordingGraphics> pictures;  // null with a real window
  std::unique_ptr<testsupport::FakeWindow> fakeWindow;       // null with a real window
  KWindow* window = nullptr;
  std::unique_ptr<CWindowHandler> handler;
  CLauncher* root = nullptr;
  std::vector<SoundPlayed> sounds;
  std::set<int> held;  // scancodes of the keys held

 private:
  // Every sound a match's set plays is logged in sounds.
  void ListenToSounds() {
    CSoundMgr::m_listener = [this](const std::string& set, const std::string& file, int tick) {
      sounds.push_back({set, file, tick});
    };
  }

  bool odd = false;
};

}  // namespace matchtest
