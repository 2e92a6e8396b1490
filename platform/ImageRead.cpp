#include "platform/ImageRead.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <new>

namespace plat {

DecodeResult decodeImage(const void* data, size_t size, ImageKind kind, RgbaImage& out) {
  out = RgbaImage();
  if (!data || size == 0 || size > size_t(0x7FFFFFFF)) return DecodeResult::NoStream;
  SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
  if (!rw) return DecodeResult::NoStream;

  // A named kind gets its own decoder only (SDL_image would otherwise go by the content for
  // every format but TGA).
  SDL_Surface* decoded = nullptr;
  switch (kind) {
    case ImageKind::JPEG: decoded = IMG_LoadJPG_RW(rw); break;
    case ImageKind::TGA: decoded = IMG_LoadTGA_RW(rw); break;
    case ImageKind::PNG: decoded = IMG_LoadPNG_RW(rw); break;
    case ImageKind::Detect: decoded = IMG_Load_RW(rw, 0); break;
  }
  SDL_RWclose(rw);
  if (!decoded) return DecodeResult::NotDecoded;
  if (decoded->w < 1 || decoded->h < 1) {
    SDL_FreeSurface(decoded);
    return DecodeResult::NotDecoded;
  }

  // RGBA32 is R, G, B, A in memory order whatever the host's byte order.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (!rgba) return DecodeResult::NoPixels;

  DecodeResult result = DecodeResult::Ok;
  if (SDL_LockSurface(rgba) != 0 || !rgba->pixels || rgba->pitch < rgba->w * 4) {
    result = DecodeResult::NoPixels;
  } else {
    try {
      out.width = rgba->w;
      out.height = rgba->h;
      out.stride = size_t(rgba->pitch);
      out.pixels.resize(out.stride * size_t(rgba->h));
      std::memcpy(out.pixels.data(), rgba->pixels, out.pixels.size());
    } catch (const std::bad_alloc&) {
      out = RgbaImage();
      result = DecodeResult::NoPixels;
    }
    SDL_UnlockSurface(rgba);
  }
  SDL_FreeSurface(rgba);
  return result;
}

}  // namespace plat
