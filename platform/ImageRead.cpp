/*
 * Reads an image's dimensions straight from its header bytes and decodes images into R, G, B, A
 * rows. decodeImage calls readImageSize first, so the side and pixel limits are applied before
 * SDL_image allocates anything for the picture. The decoded surface is then converted and copied
 * into out, which holds an image only when the result is Ok.
 */
#include "platform/ImageRead.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <new>

namespace plat {
namespace {

uint32_t be16(const unsigned char* p) { return uint32_t(p[0]) << 8 | p[1]; }
uint32_t le16(const unsigned char* p) { return uint32_t(p[1]) << 8 | p[0]; }
uint32_t be32(const unsigned char* p) { return be16(p) << 16 | be16(p + 2); }
uint32_t le32(const unsigned char* p) { return le16(p + 2) << 16 | le16(p); }

bool pngSize(const unsigned char* p, size_t n, uint32_t& w, uint32_t& h) {
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The 8-byte signature and a 4-byte chunk length put IHDR at 12, width at 16 and height at 20,
  // hence 24 bytes at least.
  if (n < 24 || std::memcmp(p, sig, 8) != 0 || std::memcmp(p + 12, "IHDR", 4) != 0) return false;
  w = be32(p + 16);
  h = be32(p + 20);
  return true;
}

// Walks the markers up to the first start-of-frame (SOF0..SOF15 but DHT, JPG and DAC).
bool jpegSize(const unsigned char* p, size_t n, uint32_t& w, uint32_t& h) {
  if (n < 4 || p[0] != 0xFF || p[1] != 0xD8) return false;
  size_t i = 2;
  while (i + 4 <= n) {
    if (p[i] != 0xFF) return false;
    const unsigned char marker = p[i + 1];
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    // These markers stand alone, with no length field to skip by.
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      i += 2;
      continue;
    }
    const uint32_t length = be16(p + i + 2);
    if (length < 2) return false;
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // After the marker come length (2 bytes), precision (1), height (2) and width (2). That ends
      // at i + 9 and makes a length of at least 7.
      if (i + 9 > n || length < 7) return false;
      h = be16(p + i + 5);
      w = be16(p + i + 7);
      return true;
    }
    if (marker == 0xD9 || marker == 0xDA) return false;  // end, or scan data before any frame
    // The length counts its own two bytes but not the marker's: a length of 16 moves i on by 18.
    // The check for less than 2 above rejects impossible lengths.
    i += 2 + length;
  }
  return false;
}

bool bmpSize(const unsigned char* p, size_t n, uint32_t& w, uint32_t& h) {
  if (n < 26 || p[0] != 'B' || p[1] != 'M') return false;
  if (le32(p + 14) == 12) {  // the old OS/2 header: 16-bit sizes
    w = le16(p + 18);
    h = le16(p + 20);
    return true;
  }
  const int32_t sw = int32_t(le32(p + 18)), sh = int32_t(le32(p + 22));
  // A negative height means the rows run top-down.
  w = sw < 0 ? 0 : uint32_t(sw);
  // Negating as unsigned avoids signed overflow: -480 gives 480, and the lowest int32_t gives
  // 2147483648.
  h = sh < 0 ? uint32_t(0) - uint32_t(sh) : uint32_t(sh);
  return true;
}

bool gifSize(const unsigned char* p, size_t n, uint32_t& w, uint32_t& h) {
  if (n < 10 || std::memcmp(p, "GIF8", 4) != 0) return false;
  w = le16(p + 6);
  h = le16(p + 8);
  return true;
}

// TGA has no leading signature to test, so any 18 bytes yield a size. Detect does not try it;
// callers have to name the kind.
bool tgaSize(const unsigned char* p, size_t n, uint32_t& w, uint32_t& h) {
  if (n < 18) return false;
  w = le16(p + 12);
  h = le16(p + 14);
  return true;
}

}  // namespace

bool readImageSize(const void* data, size_t size, ImageKind kind, uint32_t& width, uint32_t& height) {
  width = height = 0;
  if (!data) return false;
  const unsigned char* p = static_cast<const unsigned char*>(data);
  switch (kind) {
    case ImageKind::JPEG: return jpegSize(p, size, width, height);
    case ImageKind::TGA: return tgaSize(p, size, width, height);
    case ImageKind::PNG: return pngSize(p, size, width, height);
    case ImageKind::Detect:
      return pngSize(p, size, width, height) || jpegSize(p, size, width, height) || bmpSize(p, size, width, height) ||
             gifSize(p, size, width, height);
  }
  return false;
}

DecodeResult decodeImage(const void* data, size_t size, ImageKind kind, RgbaImage& out, int maxSide) {
  out = RgbaImage();
  // SDL_RWFromConstMem takes the size as an int, so anything above 2147483647 is turned away
  // before the cast.
  if (!data || size == 0 || size > size_t(0x7FFFFFFF)) return DecodeResult::NoStream;
  uint32_t w = 0, h = 0;
  // A header that gives no size is also reported as TooLarge, because the limits cannot be
  // checked.
  if (!readImageSize(data, size, kind, w, h)) return DecodeResult::TooLarge;
  if (maxSide > 0 && (w > uint32_t(maxSide) || h > uint32_t(maxSide))) return DecodeResult::TooLarge;
  // Multiplied in 64 bits: 65536 by 65536 would wrap to 0 in 32 bits and pass.
  if (uint64_t(w) * uint64_t(h) > kMaxImagePixels) return DecodeResult::TooLarge;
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
  // None of the loaders closes the stream (the 0 passed to IMG_Load_RW says so), so it is closed
  // here once, whether or not decoding worked.
  SDL_RWclose(rw);
  if (!decoded) return DecodeResult::NotDecoded;
  // The limit is checked again on the surface, whose size comes from the decoder and not from our
  // header reading.
  if (decoded->w < 1 || decoded->h < 1 || uint64_t(decoded->w) * uint64_t(decoded->h) > kMaxImagePixels) {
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
      // Rows are copied with their padding, so pixel (x, y) starts at y * stride + x * 4; stride
      // may exceed width * 4.
      out.stride = size_t(rgba->pitch);
      out.pixels.resize(out.stride * size_t(rgba->h));
      std::memcpy(out.pixels.data(), rgba->pixels, out.pixels.size());
    } catch (const std::bad_alloc&) {
      // The width, height and stride are already set when the allocation fails, so they are
      // cleared too.
      out = RgbaImage();
      result = DecodeResult::NoPixels;
    }
    SDL_UnlockSurface(rgba);
  }
  SDL_FreeSurface(rgba);
  return result;
}

}  // namespace plat
