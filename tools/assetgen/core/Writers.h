#pragma once
// File formats the data tool writes (and reads back, for its tests).
#include <cstdint>
#include <string>
#include <vector>

#include "core/Image.h"

namespace ag {

using Bytes = std::vector<uint8_t>;

// PNG, 8-bit RGBA (or RGB when `alpha` is false), through libpng.
Bytes encodePNG(const Image& img, bool alpha = true);
// Decodes a PNG into RGBA; false on any error.
bool decodePNG(const Bytes& data, Image& out);

// TGA type 2 (uncompressed true colour), 32 bits with 8 alpha bits, top-left origin.
Bytes encodeTGA(const Image& img);
// Reads back exactly what encodeTGA writes (type 2, 24 or 32 bit, either origin).
bool decodeTGA(const Bytes& data, Image& out);

// BMP, 24 bits, bottom-up rows padded to 4 bytes; alpha is dropped.
Bytes encodeBMP24(const Image& img);

inline Bytes textBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

}  // namespace ag
