/*
 * Takes SDL events one at a time, turns each into the engine's Event and tells the input code when
 * the pointer moved or its known position became doubtful. pumpOneEvent goes through pollEvent and
 * then hands the event to the installed handler; a direct caller of pollEvent bypasses that
 * handler. Quit signals travel apart from the queue: the signal handler only bumps a counter,
 * which takeQuitSignal compares with the count it last saw.
 */
#include "platform/Events.h"

#include <SDL.h>

#include <signal.h>

#include <atomic>
#include <cstring>

#include "platform/Input.h"

namespace plat {
namespace {
std::atomic<RawEventHandler> g_handler{nullptr};
// Changed only in the signal handler. The count already taken is a separate variable, so the
// reader never writes to one a signal may be updating.
volatile sig_atomic_t g_quitSignals = 0;
sig_atomic_t g_quitSignalsTaken = 0;

void noteQuitSignal(int) { g_quitSignals = g_quitSignals + 1; }
static_assert(sizeof(SDL_Event) <= sizeof(Event::storage), "an SDL_Event fits the event's storage");

// SDL numbers the buttons left 1, middle 2, right 3; the engine calls right "secondary", 2.
int engineButton(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 3;
    // Further buttons give 0, yet their events still arrive as MouseDown or MouseUp.
    default: return 0;
  }
}

// The window moved, changed size or gained the focus: the pointer over it may have stayed still.
bool changesWindowUnderPointer(const SDL_Event& e) {
  if (e.type != SDL_WINDOWEVENT) return false;
  switch (e.window.event) {
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_FOCUS_GAINED: return true;
    default: return false;
  }
}
}  // namespace

void translateEvent(const void* raw, Event& ev) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
  // When raw is the event's own storage the bytes are already in place, and memcpy must not be
  // given overlapping memory.
  if (raw != ev.storage) std::memcpy(ev.storage, &e, sizeof e);
  ev.kind = Event::Other;
  // Each case below sets only its own fields, so a reused Event would otherwise keep values from
  // the one before.
  ev.button = ev.clicks = ev.wheel = ev.scancode = ev.keysym = 0;
  ev.repeat = false;
  ev.leftCtrl = ev.rightCtrl = false;
  switch (e.type) {
    case SDL_MOUSEMOTION: ev.kind = Event::MouseMotion; break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      ev.kind = e.type == SDL_MOUSEBUTTONDOWN ? Event::MouseDown : Event::MouseUp;
      ev.button = engineButton(e.button.button);
      ev.clicks = e.button.clicks;
      break;
    case SDL_MOUSEWHEEL:
      ev.kind = Event::MouseWheel;
      // A flipped wheel reports the opposite sign: y = -1 becomes 1.
      ev.wheel = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      ev.kind = e.type == SDL_KEYDOWN ? Event::KeyDown : Event::KeyUp;
      ev.scancode = int(e.key.keysym.scancode);
      ev.keysym = int(e.key.keysym.sym);
      ev.repeat = e.key.repeat != 0;
      ev.leftCtrl = (e.key.keysym.mod & KMOD_LCTRL) != 0;
      ev.rightCtrl = (e.key.keysym.mod & KMOD_RCTRL) != 0;
      break;
    case SDL_QUIT: ev.kind = Event::Close; break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: ev.kind = Event::Close; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: ev.kind = Event::FocusGained; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: ev.kind = Event::FocusLost; break;
        default: break;
      }
      break;
    default: break;
  }
}

bool pollEvent(Event& ev) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  SDL_Event e;
  if (!SDL_PollEvent(&e)) return false;
  translateEvent(&e, ev);
  // A motion that did not move the pointer (the display's answer to a warp, SDL's putting the
  // pointer back after a change of mode) repeats the position SDL had, however stale.
  if (ev.kind == Event::MouseMotion && (e.motion.xrel != 0 || e.motion.yrel != 0)) pointerMovedOverWindow();
  else if (ev.kind == Event::MouseMotion || ev.kind == Event::MouseDown || ev.kind == Event::MouseUp)
    forgetMouseState();
  else if (changesWindowUnderPointer(e)) windowChangedUnderPointer();
  return true;
}

bool waitForEvent(int timeoutMs) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  // With a null event pointer SDL leaves the event in the queue for the next pollEvent.
  return SDL_WaitEventTimeout(nullptr, timeoutMs) == 1;
}

void catchQuitSignals() {
  struct sigaction action {};
  action.sa_handler = noteQuitSignal;
  sigemptyset(&action.sa_mask);
  // Lets restartable system calls resume after the signal instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  sigset_t quitSignals;
  sigemptyset(&quitSignals);
  for (int sig : {SIGTERM, SIGINT}) {
    sigaction(sig, &action, nullptr);
    sigaddset(&quitSignals, sig);
  }
  // Threads started later inherit the mask: SDL's and the driver's block these themselves.
  pthread_sigmask(SIG_UNBLOCK, &quitSignals, nullptr);
}

bool takeQuitSignal() {
  // Read once, so a signal landing after this line still shows up in the next call. Signals that
  // pile up count as one: with 3 caught and 1 taken, this call returns true and the next false.
  const sig_atomic_t caught = g_quitSignals;
  if (caught == g_quitSignalsTaken) return false;
  g_quitSignalsTaken = caught;
  return true;
}

void setRawEventHandler(RawEventHandler handler) { g_handler.store(handler); }

int pumpOneEvent() {
  Event ev;
  if (!pollEvent(ev)) return -1;
  if (RawEventHandler h = g_handler.load()) h(ev);
  return 0;
}

}  // namespace plat
