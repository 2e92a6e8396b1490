/*
 * Converts images to and from file formats held entirely in memory. PNG goes through libpng, with
 * callbacks that append to or read from a byte buffer; TGA and BMP are written out field by field.
 * Images hold four bytes per pixel in red, green, blue, alpha order, so the TGA and BMP code swaps
 * red and blue on the way. Decoders check the data before they create the output image.
 */
#include "core/Writers.h"

#include <png.h>

#include <cstring>

namespace ag {
namespace {

// Writes the low 16 bits, low byte first, whatever the host's byte order: 0x1234 becomes 34 12.
// Higher bits are dropped.
void put16(Bytes& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
void put32(Bytes& b, uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

void pngWrite(png_structp png, png_bytep data, png_size_t len) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + len);
}
void pngFlush(png_structp) {}

// The read position libpng's callback carries from call to call. It points at the caller's bytes
// and doesn't own them, so they must outlive the decode.
struct ReadCursor {
  const Bytes* data;
  size_t pos;
};
void pngRead(png_structp png, png_bytep out, png_size_t len) {
  auto* c = static_cast<ReadCursor*>(png_get_io_ptr(png));
  // png_error doesn't return: it jumps back to the setjmp point in the decoder, so the copy below
  // never runs past the end of the data.
  if (c->pos + len > c->data->size()) png_error(png, "short PNG");
  std::memcpy(out, c->data->data() + c->pos, len);
  c->pos += len;
}

}  // namespace

Bytes encodePNG(const Image& img, bool alpha) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return out;
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back here, which makes setjmp return non-zero. Whatever was
  // written so far is then dropped and the result is empty.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return Bytes();
  }
  png_set_write_fn(png, &out, pngWrite, pngFlush);
  png_set_IHDR(png, info, png_uint_32(img.w), png_uint_32(img.h), 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 6);
  png_write_info(png, info);
  std::vector<uint8_t> row(size_t(img.w) * 4);
  for (int y = 0; y < img.h; ++y) {
    const uint8_t* src = img.at(0, y);
    if (alpha) {
      png_write_row(png, const_cast<png_bytep>(src));
    } else {
      // Packs four-byte pixels into three by leaving out alpha: pixel 2 moves from offset 8 to
      // offset 6.
      for (int x = 0; x < img.w; ++x) std::memcpy(&row[size_t(x) * 3], src + size_t(x) * 4, 3);
      png_write_row(png, row.data());
    }
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

bool decodePNG(const Bytes& data, Image& out) {
  if (data.size() < 8 || png_sig_cmp(data.data(), 0, 8) != 0) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  ReadCursor cursor{&data, 0};
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &cursor, pngRead);
  png_read_info(png, info);
  // These conversions bring palette, grey, 16-bit and alpha-less files to 8-bit RGBA, which the
  // image's rows need. They must be set before the info update, since the rows are then read
  // directly into the image.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  int w = int(png_get_image_width(png, info)), h = int(png_get_image_height(png, info));
  out = Image(w, h);
  std::vector<png_bytep> rows(static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) rows[size_t(y)] = out.at(0, y);
  png_read_image(png, rows.data());
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

Bytes encodeTGA(const Image& img) {
  Bytes b;
  b.push_back(0);  // no image id
  b.push_back(0);  // no colour map
  b.push_back(2);  // uncompressed true colour
  for (int i = 0; i < 5; ++i) b.push_back(0);
  put16(b, 0);
  put16(b, 0);
  put16(b, uint32_t(img.w));
  put16(b, uint32_t(img.h));
  b.push_back(32);
  // The low four bits count the alpha bits (8) and 0x20 marks the first row as the top one.
  b.push_back(0x28);  // 8 alpha bits, top-left origin
  b.reserve(b.size() + img.px.size());
  for (size_t i = 0; i < img.px.size(); i += 4) {
    b.push_back(img.px[i + 2]);
    b.push_back(img.px[i + 1]);
    b.push_back(img.px[i]);
    b.push_back(img.px[i + 3]);
  }
  return b;
}

bool decodeTGA(const Bytes& d, Image& out) {
  if (d.size() < 18 || d[2] != 2 || d[1] != 0) return false;
  int w = d[12] | (d[13] << 8), h = d[14] | (d[15] << 8), bpp = d[16];
  if (bpp != 24 && bpp != 32) return false;
  // Pixels follow the 18-byte header and an optional id, whose length is the first byte. The size
  // check below must come before the pixel loop, which indexes the data without further tests.
  size_t start = 18 + d[0], step = size_t(bpp / 8);
  if (d.size() < start + size_t(w) * h * step) return false;
  bool topDown = d[17] & 0x20;
  out = Image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = &d[start + (size_t(y) * w + x) * step];
      // Bottom-up files store the last row first, so with a height of 4, stored row 0 lands in row
      // 3.
      int ty = topDown ? y : h - 1 - y;
      out.set(x, ty, {p[2], p[1], p[0], uint8_t(step == 4 ? p[3] : 255)});
    }
  return true;
}

Bytes encodeBMP24(const Image& img) {
  // Rounds each row up to a multiple of four bytes: 5 pixels take 15 bytes and are stored as 16.
  uint32_t rowBytes = (uint32_t(img.w) * 3 + 3) & ~3u;
  uint32_t dataSize = rowBytes * uint32_t(img.h);
  Bytes b;
  b.push_back('B');
  b.push_back('M');
  put32(b, 54 + dataSize);
  put32(b, 0);
  put32(b, 54);
  put32(b, 40);
  put32(b, uint32_t(img.w));
  put32(b, uint32_t(img.h));
  put16(b, 1);
  put16(b, 24);
  put32(b, 0);
  put32(b, dataSize);
  put32(b, 2835);
  put32(b, 2835);
  put32(b, 0);
  put32(b, 0);
  // A positive height in the header means bottom-up rows, so the last image row is written first.
  for (int y = img.h - 1; y >= 0; --y) {
    size_t rowStart = b.size();
    for (int x = 0; x < img.w; ++x) {
      const uint8_t* p = img.at(x, y);
      b.push_back(p[2]);
      b.push_back(p[1]);
      b.push_back(p[0]);
    }
    while (b.size() - rowStart < rowBytes) b.push_back(0);
  }
  return b;
}

}  // namespace ag
