#pragma once
// Decoding image files (PNG, JPEG, TGA, BMP) held in memory into 8-bit RGBA pixels.
#include <cstddef>
#include <vector>

namespace plat {

// Which decoder reads the bytes. TGA has no signature, so it must always be named; Detect
// picks a decoder from the content (BMP, PNG, JPEG, GIF...), never TGA.
enum class ImageKind { Detect, JPEG, TGA, PNG };

// A decoded picture: R, G, B, A bytes per pixel, the top row first, rows `stride` bytes apart.
// Pictures without alpha come back opaque (alpha 255).
struct RgbaImage {
  int width = 0, height = 0;
  size_t stride = 0;
  std::vector<unsigned char> pixels;
  const unsigned char* row(int y) const { return pixels.data() + size_t(y) * stride; }
};

enum class DecodeResult {
  Ok,
  NoStream,     // the bytes could not be handed to the decoder
  NotDecoded,   // no decoder accepted the bytes, or decoding failed
  NoPixels,     // decoded, but no RGBA buffer could be made of it
};

DecodeResult decodeImage(const void* data, size_t size, ImageKind kind, RgbaImage& out);

}  // namespace plat
