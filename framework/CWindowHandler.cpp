/*
 * Runs the match loop and keeps its state in static members, one set for the whole process.
 * PlayGame stores the parameters and the window, builds the root and hands it to RunLoop, which
 * repeats RunFrame until a quit. Each frame turns elapsed clock time into logic ticks, runs them,
 * then draws and flips, so the logic follows the clock and not the frame rate. Initialize must set
 * the clock reference before the first frame, and a fade sets it anew.
 */
#include "framework/CWindowHandler.h"

#include <climits>
#include <cstdlib>

#include "engine/KMiscTools.h"
#include "engine/KTrueText.h"
#include "engine/KWindow.h"
#include "framework/CBBShared.h"
#include "framework/CGameObject.h"

KWindow* CWindowHandler::m_screen = nullptr;
CGameObject* CWindowHandler::m_mainobject = nullptr;
bool CWindowHandler::m_quit = false;
int CWindowHandler::m_ticks = 0;
int32_t CWindowHandler::m_lasttick = 0;
float CWindowHandler::m_zoom = 1;
CBBShared* CWindowHandler::m_bbshared = nullptr;
float CWindowHandler::m_soundvolume = 1;
float CWindowHandler::m_musicvolume = 0.75f;
KSound* CWindowHandler::m_activemusic = nullptr;
std::map<std::string, KSound*> CWindowHandler::m_soundmap;
std::map<std::string, int> CWindowHandler::m_argstable;
CGameObject* CWindowHandler::m_pointer = nullptr;
KTrueText* CWindowHandler::m_debugfont = nullptr;
int CWindowHandler::m_debugmaxlines = 0;
int CWindowHandler::m_debuglines = 0;
std::string CWindowHandler::m_debugtext[CWindowHandler::kDebugTextLines];
bool CWindowHandler::m_fullscreen = false;
CWindowHandler::RootFactory CWindowHandler::m_rootfactory;

// Only these members are reset here; the volumes and launch parameters carry over from the run
// before.
CWindowHandler::CWindowHandler() {
  m_bbshared = new CBBShared;
  m_zoom = 1;
  m_debuglines = 0;
}

CWindowHandler::~CWindowHandler() {
  delete m_bbshared;
  m_bbshared = nullptr;
  FreeSounds();
}

bool CWindowHandler::Initialize(KWindow* window) {
  m_screen = window;
  m_lasttick = int32_t(KMiscTools::getMilliseconds());
  return true;
}

void CWindowHandler::PlayGame(KWindow* window, const char* args, bool fullscreen) {
  PlayGame(window, args, fullscreen, m_rootfactory);
}

void CWindowHandler::PlayGame(KWindow* window, const char* args, bool fullscreen, const RootFactory& makeRoot) {
  m_fullscreen = fullscreen;
  // Stored before the root is made, so the factory can already read them through
  // GetValueParameter.
  if (args) ProcessParameters(args);
  if (!window || !Initialize(window)) return;
  CGameObject* root = makeRoot ? makeRoot() : new CGameObject;
  if (root) RunLoop(root);
}

void CWindowHandler::RunLoop(CGameObject* root) {
  m_mainobject = root;
  root->SetRoot();
  // A quit left over from the previous run would otherwise end this one before its first frame.
  m_quit = false;
  while (m_screen && !m_quit && !m_screen->isQuit()) RunFrame();
  // The loop never deletes its root during the run, whatever its update returns.
  delete root;
  m_mainobject = nullptr;
}

CWindowHandler::TickStep CWindowHandler::ComputeTicks(uint32_t now, int32_t lasttick) {
  // The clock is unsigned but the rule is signed: a clock below the reference owes no tick.
  int64_t elapsed = int64_t(int32_t(now)) - int64_t(lasttick);
  // For 30 ms, 30 * 80 / 1000 gives 2 ticks and the reference moves on by 2 * 1000 / 80 = 25 ms,
  // so the other 5 ms count towards the next frame.
  int64_t owed = elapsed * 80 / 1000;
  TickStep step;
  step.computed = int32_t(owed);
  step.lasttick = int32_t(int64_t(lasttick) + owed * 1000 / 80);
  // The reference has already moved past all owed ticks, so the surplus is dropped: after a stall
  // of one second 80 are owed, 10 run and 70 are not made up.
  step.run = owed < 0 ? 0 : owed > kMaxTicksPerFrame ? kMaxTicksPerFrame : int32_t(owed);
  return step;
}

void CWindowHandler::RunTicks(int n) {
  CGameObject* root = m_mainobject;
  if (!root) return;
  // m_quit is not looked at here, so the ticks left in a batch still run after one of them sets
  // it.
  for (int i = 0; i < n; ++i) {
    if (root->m_enabled) root->PreUpdate();
    root->UpdateSubTree();
    m_ticks += 1;
  }
}

void CWindowHandler::DrawTree() {
  CGameObject* root = m_mainobject;
  if (!root) return;
  if (root->m_enabled) root->Draw();
  root->DrawSubTree(false);
}

void CWindowHandler::RunFrame() {
  m_screen->setWorldView(0, 0, 0, m_zoom, false);
  TickStep step = ComputeTicks(KMiscTools::getMilliseconds(), m_lasttick);
  m_lasttick = step.lasttick;
  RunTicks(step.run);
  DrawTree();
  if (m_pointer) {
    m_pointer->Update();
    m_pointer->Draw();
  }
  DrawDebugText();
  m_screen->flipBackBuffer(true, true);
}

void CWindowHandler::ProcessParameters(const char* args) {
  if (!args) return;
  std::string name, value;
  bool inName = false;
  // A name with no value stores nothing. strtol stops at the first character that is not part of
  // the number, so the space that ends the value in "/players=2 /worldcup=0" does not matter, and
  // text without a number gives 0.
  auto store = [&] {
    if (value.empty()) return;
    // As atoi reads it, but a number out of range is held at the limit.
    long v = std::strtol(value.c_str(), nullptr, 10);
    if (v > INT_MAX) v = INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    m_argstable[name] = int(v);
  };
  for (const char* c = args; *c; ++c) {
    if (*c == '/') {
      store();
      name.clear();
      value.clear();
      inName = true;
    } else if (*c == '=') {
      inName = false;
    } else if (inName) {
      name += *c;
    } else {
      value += *c;
    }
  }
  store();
}

int CWindowHandler::GetValueParameter(const std::string& name) {
  auto it = m_argstable.find(name);
  return it == m_argstable.end() ? -1 : it->second;
}

void CWindowHandler::SetSoundVolume(float v) { m_soundvolume = v < 0 ? 0 : v > 1 ? 1 : v; }

// PlayGame sets m_fullscreen without toggling, so its argument must match the state the window is
// already in.
void CWindowHandler::SetFullScreen(bool on) {
  if (on == m_fullscreen) return;
  m_fullscreen = on;
  if (m_screen) m_screen->toggleFullScreen(on);
}

void CWindowHandler::Fade(float gamma, float step, bool redraw) {
  if (!m_screen) return;
  m_screen->setGamma(gamma);
  // Once the window is asked to quit, no frame more is shown: the fade ends where it would.
  if (!m_screen->isQuit()) m_screen->flipBackBuffer(true, true);
  // 51 steps of 0.02 carry the gamma from 0 to 1.02, or from 1 to -0.02, slightly past the end
  // either way.
  for (int i = 0; i < 51; ++i) {
    gamma += step;
    if (m_screen->isQuit()) continue;
    if (redraw) DrawTree();  // in the default view that the flip leaves
    m_screen->setGamma(gamma);
    m_screen->flipBackBuffer(true, true);
  }
  m_screen->setGamma(gamma);
  // The time spent fading is not owed as ticks.
  m_lasttick = int32_t(KMiscTools::getMilliseconds());
}

void CWindowHandler::FadeIn() { Fade(0, 0.02f, true); }

void CWindowHandler::FadeOut() { Fade(1, -0.02f, false); }

void CWindowHandler::ClearScreen() {
  if (m_screen) m_screen->setWorldView(0, 0, 0, 1, true);
}

void CWindowHandler::InitDebugger(KTrueText* font, int maxlines) {
  m_debugfont = font;
  // The lines live in a fixed array; one slot stays free for the line being added.
  m_debugmaxlines = maxlines < 0 ? 0 : maxlines > kDebugTextLines - 1 ? kDebugTextLines - 1 : maxlines;
  m_debuglines = 0;
}

void CWindowHandler::DebugShowString(const char* text) {
  if (m_debuglines < 0 || m_debuglines >= kDebugTextLines) m_debuglines = m_debugmaxlines;
  m_debugtext[m_debuglines] = text ? text : "";
  m_debuglines += 1;
  // With a limit of 3, the fourth line goes into slot 3, the count falls back to 3 and slots 1 to
  // 3 move down to 0 to 2, which drops the oldest.
  if (m_debuglines > m_debugmaxlines) {
    m_debuglines = m_debugmaxlines;
    for (int i = 0; i < m_debugmaxlines; ++i) m_debugtext[i] = m_debugtext[i + 1];
  }
}

void CWindowHandler::DrawDebugText() {
  if (!m_debugfont) return;
  for (int i = 0; i < m_debuglines && i < kDebugTextLines; ++i)
    m_debugfont->drawStringFromLeft(m_debugtext[i].c_str(), 20, 10 + 12 * i, 0);
}
