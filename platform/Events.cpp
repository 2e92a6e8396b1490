#include "platform/Events.h"

#include <SDL.h>

#include <atomic>

namespace plat {
namespace {
std::atomic<RawEventHandler> g_handler{nullptr};
}

void setRawEventHandler(RawEventHandler handler) { g_handler.store(handler); }

int pumpOneEvent() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return -1;
  SDL_Event ev;
  if (!SDL_PollEvent(&ev)) return -1;
  if (RawEventHandler h = g_handler.load()) h(&ev);
  return 0;
}

}  // namespace plat
