/*
 * Turns RGBA pixels into the bytes of an image file, held in a vector. TGA is written by hand; for
 * the other formats the pixels are wrapped in an SDL surface and SDL or SDL_image encodes them
 * through a custom SDL_RWops whose callbacks read, write and seek in that vector. The vector and
 * the stream position belong to encodeImage, so both outlive the SDL_RWops. On failure the output
 * is left empty.
 */
#include "platform/ImageWrite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace plat {
namespace {

// An SDL stream that writes into a growing byte vector (the encoders may seek back).
struct VectorStream {
  std::vector<unsigned char>* out;
  size_t pos;
};

// Valid only for an SDL_RWops made by openVectorStream, which stores the pointer read here.
VectorStream& streamOf(SDL_RWops* rw) { return *static_cast<VectorStream*>(rw->hidden.unknown.data1); }

Sint64 vsSize(SDL_RWops* rw) { return Sint64(streamOf(rw).out->size()); }

Sint64 vsSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  VectorStream& s = streamOf(rw);
  Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? Sint64(s.pos) : Sint64(s.out->size());
  Sint64 to = base + offset;
  if (to < 0) return SDL_SetError("seek before the start");
  // A position past the end is accepted: vsRead returns 0 there, and vsWrite fills the gap with
  // zeros when it grows the vector.
  s.pos = size_t(to);
  return to;
}

size_t vsRead(SDL_RWops* rw, void* ptr, size_t size, size_t n) {
  VectorStream& s = streamOf(rw);
  if (size == 0 || s.pos >= s.out->size()) return 0;
  // Whole items only: with 10 bytes left and items of 4, two are read and the position moves by 8.
  size_t items = std::min(n, (s.out->size() - s.pos) / size);
  std::memcpy(ptr, s.out->data() + s.pos, items * size);
  s.pos += items * size;
  return items;
}

size_t vsWrite(SDL_RWops* rw, const void* ptr, size_t size, size_t n) {
  VectorStream& s = streamOf(rw);
  size_t bytes = size * n;
  // Grows only when the write passes the end, so patching 4 bytes at position 2 of a 100-byte file
  // leaves its size at 100.
  if (s.pos + bytes > s.out->size()) s.out->resize(s.pos + bytes);
  std::memcpy(s.out->data() + s.pos, ptr, bytes);
  s.pos += bytes;
  return n;
}

int vsClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

SDL_RWops* openVectorStream(VectorStream& s) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->size = vsSize;
  rw->seek = vsSeek;
  rw->read = vsRead;
  rw->write = vsWrite;
  rw->close = vsClose;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &s;
  return rw;
}

// Uncompressed true-colour TGA, 32 bits with 8 alpha bits, rows from the bottom up.
void encodeTGA(const unsigned char* rgba, int w, int h, int stride, std::vector<unsigned char>& out) {
  out.assign(18 + size_t(w) * size_t(h) * 4, 0);
  unsigned char* p = out.data();
  p[2] = 2;  // uncompressed true colour
  // Sizes are 16-bit, low byte first: a width of 800 (0x320) is stored as 0x20, 0x03.
  p[12] = static_cast<unsigned char>(w & 0xFF);
  p[13] = static_cast<unsigned char>((w >> 8) & 0xFF);
  p[14] = static_cast<unsigned char>(h & 0xFF);
  p[15] = static_cast<unsigned char>((h >> 8) & 0xFF);
  p[16] = 32;
  p[17] = 8;  // alpha bits; origin at the bottom left
  p += 18;
  // Starts from the last source row, because the header puts the origin at the bottom left.
  for (int y = h - 1; y >= 0; --y) {
    const unsigned char* q = rgba + size_t(y) * size_t(stride);
    for (int x = 0; x < w; ++x, q += 4, p += 4) {
      // TGA stores blue, green, red, alpha, so red and blue change places.
      p[0] = q[2];
      p[1] = q[1];
      p[2] = q[0];
      p[3] = q[3];
    }
  }
}

}  // namespace

bool encodeImage(ImageFormat format, const unsigned char* rgba, int width, int height, int stride,
                 std::vector<unsigned char>& out) {
  out.clear();
  // The side limit keeps sizes within TGA's 16-bit fields and width * 4 within an int.
  if (!rgba || width < 1 || height < 1 || width > 32768 || height > 32768 || stride < width * 4) return false;
  if (format == ImageFormat::TGA) {
    encodeTGA(rgba, width, height, stride, out);
    return true;
  }
  // The surface borrows the caller's pixels without copying them, so they must stay valid until it
  // is freed.
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(rgba), width, height, 32, stride,
                                                        SDL_PIXELFORMAT_ABGR8888);
  if (!src) return false;
  // BMP and JPEG carry no alpha: give them plain 24-bit pixels.
  SDL_Surface* surf = format == ImageFormat::PNG ? src : SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGB24, 0);
  bool ok = false;
  VectorStream stream{&out, 0};
  SDL_RWops* rw = surf ? openVectorStream(stream) : nullptr;
  if (rw) {
    int r = -1;
    switch (format) {
      // The 0 tells the encoder to leave the stream open; it is closed once, below.
      case ImageFormat::BMP: r = SDL_SaveBMP_RW(surf, rw, 0); break;
      case ImageFormat::JPEG: r = IMG_SaveJPG_RW(surf, rw, 0, 90); break;
      case ImageFormat::PNG: r = IMG_SavePNG_RW(surf, rw, 0); break;
      case ImageFormat::TGA: break;
    }
    SDL_RWclose(rw);
    ok = r == 0 && !out.empty();
  }
  // For PNG surf is src itself, which must not be freed twice.
  if (surf && surf != src) SDL_FreeSurface(surf);
  SDL_FreeSurface(src);
  if (!ok) out.clear();
  return ok;
}

}  // namespace plat
