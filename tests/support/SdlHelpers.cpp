/*
 * Builds SDL events by hand and decodes pictures into plain RGBA bytes. The event makers zero the
 * whole event and then set just the fields they are given. Both decoders hand SDL_image's surface
 * to fromSurface, which frees it and turns a failed load, a null surface, into false.
 */
#include "SdlHelpers.h"

#include <SDL_image.h>

#include <cstring>

#include "platform/Events.h"

namespace testsupport {

SDL_Event keyEvent(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = scancode;
  e.key.keysym.sym = sym;
  return e;
}

SDL_Event buttonEvent(Uint32 type, Uint8 button, Uint8 clicks) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.clicks = clicks;
  return e;
}

SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

namespace {
bool fromSurface(SDL_Surface* s, DecodedImage& out) {
  if (!s) return false;
  // The format names a packed 32-bit value; on a little-endian machine its bytes lie in memory as
  // R, G, B, A.
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(s);
  if (!c) return false;
  out.w = c->w;
  out.h = c->h;
  out.rgba.resize(size_t(c->w) * size_t(c->h) * 4);
  // Copied row by row because pitch, the bytes from one row to the next, may exceed w * 4.
  for (int y = 0; y < c->h; ++y)
    std::memcpy(&out.rgba[size_t(y) * size_t(c->w) * 4], static_cast<unsigned char*>(c->pixels) + y * c->pitch,
                size_t(c->w) * 4);
  SDL_FreeSurface(c);
  return true;
}
}  // namespace

bool decodeImage(const std::vector<unsigned char>& bytes, const std::string& type, DecodedImage& out) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  return fromSurface(IMG_LoadTyped_RW(rw, 1, type.empty() ? nullptr : type.c_str()), out);
}

bool decodeImageFile(const std::string& path, DecodedImage& out) { return fromSurface(IMG_Load(path.c_str()), out); }

bool dropFocusLoss(const void* sdlEvent) {
  plat::Event ev;
  plat::translateEvent(sdlEvent, ev);
  return ev.kind != plat::Event::FocusLost;
}

}  // namespace testsupport
