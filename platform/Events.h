#pragma once
// The event queue: SDL's events taken one at a time and translated into what the engine needs.
#include <cstdint>

namespace plat {

struct Event {
  enum Kind {
    Other,  // nothing the engine looks at
    MouseMotion,
    MouseUp,
    MouseDown,
    MouseWheel,
    KeyDown,  // a press or a repeat
    KeyUp,
    Close,  // the window's close box, or a quit request (SIGTERM, session end)
    FocusGained,
    FocusLost,
  };
  Kind kind = Other;
  int button = 0;    // 1 left, 2 right, 3 middle (the engine's numbering); 0 for other events
  int clicks = 0;    // SDL's click count of a button press
  int wheel = 0;     // wheel steps, positive away from the player
  int scancode = 0;  // key events: the physical key
  int keysym = 0;    // key events: SDL's key symbol
  bool repeat = false;
  bool leftCtrl = false;   // key events: the left Ctrl was held when the key went down or up
  bool rightCtrl = false;  // key events: the right Ctrl was held

  // The untranslated SDL_Event, for callers that look at it raw.
  const void* sdlEvent() const { return storage; }
  alignas(8) unsigned char storage[64] = {};
};

// Takes the next pending event without waiting. False when none is pending or video is not running.
bool pollEvent(Event& ev);

// Waits up to timeoutMs for an event without taking it. True when one is pending.
bool waitForEvent(int timeoutMs);

// Handler that receives each event taken by pumpOneEvent. The window installs it.
using RawEventHandler = void (*)(const Event& ev);
void setRawEventHandler(RawEventHandler handler);

// Takes at most one pending event without waiting and hands it to the handler.
// Returns 0 when an event was taken, -1 when none was pending (or no video is running).
int pumpOneEvent();

// Translates an SDL_Event (given opaquely) into ev; tests use it on events they build.
void translateEvent(const void* sdlEvent, Event& ev);

// SIGTERM and SIGINT ask the game to quit. They are caught here, not left to SDL's queue, so
// that none is lost: not behind a flood of input, not to a disposition or a signal mask
// inherited from whatever started the game (ignored or blocked there). Call on the main thread
// before other threads start; again later changes nothing.
void catchQuitSignals();
// True when a quit signal was caught since the last call.
bool takeQuitSignal();

}  // namespace plat
