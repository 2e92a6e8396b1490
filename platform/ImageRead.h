#pragma once
// Decoding image files (PNG, JPEG, TGA, BMP) held in memory into 8-bit RGBA pixels.
#include <cstddef>
#include <cstdint>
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
  NoStream,    // the bytes could not be handed to the decoder
  NotDecoded,  // no decoder accepted the bytes, or decoding failed
  NoPixels,    // decoded, but no RGBA buffer could be made of it
  TooLarge,    // the header announces a picture beyond the limits (or no size could be read)
};

// Far above the game's largest picture; a header claiming more is refused before decoding.
constexpr uint64_t kMaxImagePixels = uint64_t(64) << 20;

// The width and height a file's header announces: PNG's IHDR, JPEG's frame header, the TGA,
// BMP and GIF headers. `kind` as for decodeImage (Detect never reads TGA). False when the
// header is short or of no format known here.
bool readImageSize(const void* data, size_t size, ImageKind kind, uint32_t& width, uint32_t& height);

// Decodes after reading the size from the header: a picture whose size cannot be read, or
// that is wider or taller than maxSide (when maxSide > 0) or larger than kMaxImagePixels, is
// refused as TooLarge before any pixel memory is taken.
DecodeResult decodeImage(const void* data, size_t size, ImageKind kind, RgbaImage& out, int maxSide = 0);

}  // namespace plat
