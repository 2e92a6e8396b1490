#pragma once
// Encoding pictures into image files (screenshots).
#include <vector>

namespace plat {

// The file kinds of screenshots, by the game's format numbers.
enum class ImageFormat { BMP = 0, JPEG = 1, TGA = 2, PNG = 3 };

// Encodes 8-bit RGBA pixels, rows from the top, `stride` bytes apart. TGA and PNG keep the
// alpha; BMP and JPEG have none. False on a bad size or when the encoder fails.
bool encodeImage(ImageFormat format, const unsigned char* rgba, int width, int height, int stride,
                 std::vector<unsigned char>& out);

}  // namespace plat
