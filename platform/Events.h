#pragma once
// The one-event pump behind the engine's kmProcessEvents.

namespace plat {

// Handler that receives each event taken by pumpOneEvent (an SDL_Event, passed opaquely so
// the layers above need not include SDL). The window installs it.
using RawEventHandler = void (*)(const void* sdlEvent);
void setRawEventHandler(RawEventHandler handler);

// Takes at most one pending event without waiting and hands it to the handler.
// Returns 0 when an event was taken, -1 when none was pending (or no video is running).
int pumpOneEvent();

}  // namespace plat
