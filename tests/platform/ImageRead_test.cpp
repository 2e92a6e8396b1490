// Decoding pictures whose headers lie: the size is read from the header first, and a picture
// beyond the limits is refused before the decoder takes any pixel memory.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/ImageRead.h"
#include "platform/ImageWrite.h"

namespace {

using plat::DecodeResult;
using plat::ImageFormat;
using plat::ImageKind;

// Builds small valid pictures with the project's own encoder, damages some of them, and checks
// what the size reader and the decoder make of them. encoded() supplies the intact file,
// withSize() patches only the size fields in it, and kindOf() picks the kind handed to the
// decoder. The tests go from intact files to oversized headers, then to the caller's side limit
// and to truncated data. A refused picture must leave no pixels behind.
std::vector<unsigned char> encoded(ImageFormat format, int w, int h) {
  std::vector<unsigned char> rgba(size_t(w) * size_t(h) * 4);
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = (i % 4 == 3) ? 255 : (unsigned char)(i * 7);
  std::vector<unsigned char> out;
  EXPECT_TRUE(plat::encodeImage(format, rgba.data(), w, h, w * 4, out));
  return out;
}

// Most significant byte first, as PNG stores numbers: 23170 is 0x5A82 and becomes 00 00 5A 82.
void putBE32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = (unsigned char)(v >> (24 - 8 * i));
}
// Only the low 16 bits are kept, so a TGA case can't announce a side above 65535.
void putLE16(unsigned char* p, uint32_t v) {
  p[0] = (unsigned char)v;
  p[1] = (unsigned char)(v >> 8);
}
void putLE32(unsigned char* p, uint32_t v) {
  putLE16(p, v & 0xFFFF);
  putLE16(p + 2, v >> 16);
}

// Rewrites the size a file's header announces, leaving the rest of the file as it was.
std::vector<unsigned char> withSize(ImageFormat format, uint32_t w, uint32_t h) {
  std::vector<unsigned char> f = encoded(format, 8, 4);
  switch (format) {
    case ImageFormat::PNG:
      // The IHDR fields start after the 8-byte signature, a 4-byte length and the 4-byte chunk
      // name: width at 16, height at 20. The chunk's CRC is not recomputed, so it no longer
      // matches a changed size.
      putBE32(&f[16], w);
      putBE32(&f[20], h);
      break;
    case ImageFormat::TGA:
      putLE16(&f[12], w);
      putLE16(&f[14], h);
      break;
    case ImageFormat::BMP:
      // The 14-byte file header and the 4-byte length of the info header come before the width.
      putLE32(&f[18], w);
      putLE32(&f[22], h);
      break;
    case ImageFormat::JPEG:
      // JPEG has no fixed place for its size, so this looks for the first baseline (C0) or
      // progressive (C2) frame marker after the two-byte start marker. Marker, length and
      // precision take five bytes; then come height and width, in that order, high byte first. The
      // loop bound keeps i + 8 inside the file.
      for (size_t i = 2; i + 9 < f.size(); ++i) {
        if (f[i] == 0xFF && (f[i + 1] == 0xC0 || f[i + 1] == 0xC2)) {
          f[i + 5] = (unsigned char)(h >> 8);
          f[i + 6] = (unsigned char)h;
          f[i + 7] = (unsigned char)(w >> 8);
          f[i + 8] = (unsigned char)w;
          break;
        }
      }
      break;
  }
  return f;
}

ImageKind kindOf(ImageFormat format) {
  switch (format) {
    case ImageFormat::PNG: return ImageKind::PNG;
    case ImageFormat::TGA: return ImageKind::TGA;
    case ImageFormat::JPEG: return ImageKind::JPEG;
    // BMP lands here and is left to be recognised by its content.
    default: return ImageKind::Detect;
  }
}

TEST(ImageRead, HeaderSizesAreReadInEveryFormat) {
  for (ImageFormat format : {ImageFormat::PNG, ImageFormat::TGA, ImageFormat::BMP, ImageFormat::JPEG}) {
    SCOPED_TRACE(int(format));
    std::vector<unsigned char> f = encoded(format, 8, 4);
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(plat::readImageSize(f.data(), f.size(), kindOf(format), w, h));
    EXPECT_EQ(w, 8u);
    EXPECT_EQ(h, 4u);
    plat::RgbaImage img;
    EXPECT_EQ(plat::decodeImage(f.data(), f.size(), kindOf(format), img), DecodeResult::Ok);
    EXPECT_EQ(img.width, 8);
    EXPECT_EQ(img.height, 4);
  }
  // PNG and JPEG are also found by their content.
  std::vector<unsigned char> png = encoded(ImageFormat::PNG, 8, 4), jpg = encoded(ImageFormat::JPEG, 8, 4);
  uint32_t w = 0, h = 0;
  EXPECT_TRUE(plat::readImageSize(png.data(), png.size(), ImageKind::Detect, w, h));
  EXPECT_TRUE(plat::readImageSize(jpg.data(), jpg.size(), ImageKind::Detect, w, h));
  // Just a GIF signature and screen size with no image data, enough to show that the size is read
  // without decoding.
  const unsigned char gif[] = {'G', 'I', 'F', '8', '9', 'a', 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0};
  ASSERT_TRUE(plat::readImageSize(gif, sizeof gif, ImageKind::Detect, w, h));
  EXPECT_EQ(w, 65535u);
  EXPECT_EQ(h, 65535u);
}

TEST(ImageRead, HugeHeadersAreRefusedBeforeDecoding) {
  // Several sizes sit next to a power of two, where 32-bit arithmetic goes wrong. 65535 x 32769 at
  // 4 bytes a pixel is 8,590,065,660 bytes, which would wrap to a harmless-looking 131,068. 8193 x
  // 8193 is just over 8192 x 8192 pixels. The BMP height 0xFFFF0000 read as signed is -65536,
  // meaning 65536 rows stored from the top.
  struct Case {
    ImageFormat format;
    uint32_t w, h;
  } cases[] = {
      // clang-format off
      {ImageFormat::PNG, 23170, 23170},     {ImageFormat::PNG, 65535, 32768},
      {ImageFormat::PNG, 65535, 65535},     {ImageFormat::PNG, 1000000, 1000000},
      {ImageFormat::PNG, 0xFFFFFFFF, 1},    {ImageFormat::TGA, 65535, 32769},
      {ImageFormat::TGA, 65535, 65535},     {ImageFormat::TGA, 8193, 8193},
      {ImageFormat::BMP, 30000, 30000},     {ImageFormat::BMP, 100000, 0xFFFF0000u},  // top-down
      {ImageFormat::JPEG, 65535, 65535},    {ImageFormat::JPEG, 9000, 9000},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.format) << ": " << c.w << " x " << c.h);
    std::vector<unsigned char> f = withSize(c.format, c.w, c.h);
    plat::RgbaImage img;
    EXPECT_EQ(plat::decodeImage(f.data(), f.size(), kindOf(c.format), img), DecodeResult::TooLarge);
    EXPECT_EQ(img.width, 0);
    EXPECT_TRUE(img.pixels.empty());
  }
}

TEST(ImageRead, TheTextureLimitRefusesWiderOrTallerPictures) {
  for (ImageFormat format : {ImageFormat::PNG, ImageFormat::TGA, ImageFormat::BMP, ImageFormat::JPEG}) {
    SCOPED_TRACE(int(format));
    std::vector<unsigned char> f = encoded(format, 8, 4);
    plat::RgbaImage img;
    // The last argument is the longest side allowed, itself included: the width of 8 fails against
    // 7 and passes against 8, while the height of 4 fits both.
    EXPECT_EQ(plat::decodeImage(f.data(), f.size(), kindOf(format), img, 7), DecodeResult::TooLarge);
    EXPECT_EQ(plat::decodeImage(f.data(), f.size(), kindOf(format), img, 8), DecodeResult::Ok);
    // A wide strip within the pixel cap is still refused by the side limit.
    std::vector<unsigned char> strip = withSize(format, 65535, 1);
    EXPECT_EQ(plat::decodeImage(strip.data(), strip.size(), kindOf(format), img, 16384), DecodeResult::TooLarge);
  }
}

TEST(ImageRead, ShortAndHeaderlessDataFailsCleanly) {
  for (ImageFormat format : {ImageFormat::PNG, ImageFormat::TGA, ImageFormat::BMP, ImageFormat::JPEG}) {
    SCOPED_TRACE(int(format));
    std::vector<unsigned char> f = encoded(format, 64, 64);
    // Cut to half of its pixels, and to a part of its header.
    for (size_t keep : {f.size() / 2, size_t(17), size_t(3)}) {
      // The kept bytes go into a buffer of their own, so the rest of the file doesn't follow the
      // cut. Seventeen bytes end inside the PNG width field and one byte short of a full TGA
      // header.
      std::vector<unsigned char> cut(f.begin(), f.begin() + long(keep));
      plat::RgbaImage img;
      const DecodeResult r = plat::decodeImage(cut.data(), cut.size(), kindOf(format), img);
      if (r == DecodeResult::Ok) {
        // Some decoders fill what is missing; the picture is then exactly the header's size.
        EXPECT_EQ(img.width, 64);
        EXPECT_GE(img.pixels.size(), img.stride * 64);
      } else {
        EXPECT_TRUE(img.pixels.empty());
      }
    }
  }
  const unsigned char garbage[] = "not a picture at all, only words";
  plat::RgbaImage img;
  // Which failure is reported doesn't matter here, only that the words aren't accepted as a
  // picture.
  EXPECT_NE(plat::decodeImage(garbage, sizeof garbage, ImageKind::Detect, img), DecodeResult::Ok);
}

}  // namespace
