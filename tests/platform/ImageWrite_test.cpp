// Screenshot encoders, decoded back with SDL_image.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/ImageWrite.h"
#include "support/SdlHelpers.h"

namespace {

// 40x30 picture, top half red, bottom half blue, left column green, stored with 8 spare bytes
// per row so a wrong stride shows.
std::vector<unsigned char> picture(int w, int h, int stride) {
  // The 0x55 filler stays in the 8 spare bytes of each row. An encoder that took rows as packed
  // would read it as two grey pixels, and the picture would slip two more pixels to the right with
  // each row.
  std::vector<unsigned char> p(size_t(stride) * size_t(h), 0x55);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      unsigned char* q = &p[size_t(y) * size_t(stride) + size_t(x) * 4];
      // With h = 30, rows 0 to 14 are red and rows 15 to 29 blue, so a picture stored upside down
      // comes back with its colours swapped.
      q[0] = y < h / 2 ? 255 : 0;
      q[1] = x == 0 ? 255 : 0;
      q[2] = y < h / 2 ? 0 : 255;
      q[3] = 255;
    }
  }
  return p;
}

TEST(ImageWrite, EveryFormatDecodesTopRowFirst) {
  const int w = 40, h = 30, stride = w * 4 + 8;
  std::vector<unsigned char> src = picture(w, h, stride);
  struct Case {
    plat::ImageFormat format;
    const char* type;
    // Largest allowed error per channel: JPEG is lossy, the other formats must come back exactly.
    int tolerance;
  } cases[] = {{plat::ImageFormat::BMP, "BMP", 0},
               {plat::ImageFormat::JPEG, "JPG", 40},
               {plat::ImageFormat::TGA, "TGA", 0},
               {plat::ImageFormat::PNG, "PNG", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(plat::encodeImage(c.format, src.data(), w, h, stride, bytes));
    testsupport::DecodedImage d;
    ASSERT_TRUE(testsupport::decodeImage(bytes, c.type, d)) << IMG_GetError();
    ASSERT_EQ(d.w, w);
    ASSERT_EQ(d.h, h);
    EXPECT_NEAR(d.at(20, 2)[0], 255, c.tolerance);  // top: red
    EXPECT_NEAR(d.at(20, 2)[2], 0, c.tolerance);
    EXPECT_NEAR(d.at(20, h - 3)[0], 0, c.tolerance);  // bottom: blue
    EXPECT_NEAR(d.at(20, h - 3)[2], 255, c.tolerance);
    // JPEG smears a column one pixel wide into its neighbours, so only the exact formats are
    // checked for it. Each row is checked because a stride error grows down the picture.
    if (c.tolerance == 0) {
      for (int y = 0; y < h; ++y) {
        ASSERT_EQ(d.at(0, y)[1], 255) << "green column, row " << y;
        ASSERT_EQ(d.at(1, y)[1], 0) << "row " << y;
      }
    }
    for (size_t i = 3; i < d.rgba.size(); i += 4) ASSERT_EQ(d.rgba[i], 255);
  }
}

TEST(ImageWrite, TgaKeepsTheGivenAlpha) {
  unsigned char px[4] = {10, 20, 30, 40};
  std::vector<unsigned char> bytes;
  ASSERT_TRUE(plat::encodeImage(plat::ImageFormat::TGA, px, 1, 1, 4, bytes));
  // An 18 byte header and one 4 byte pixel, with nothing after it.
  ASSERT_EQ(bytes.size(), 18u + 4u);
  EXPECT_EQ(bytes[2], 2);    // uncompressed true colour
  EXPECT_EQ(bytes[16], 32);  // bits per pixel
  // The source is R, G, B, A = 10, 20, 30, 40, so blue comes first in the file.
  EXPECT_EQ(bytes[18], 30);  // B, G, R, A
  EXPECT_EQ(bytes[21], 40);
}

TEST(ImageWrite, RefusesBadInput) {
  unsigned char px[16] = {};
  std::vector<unsigned char> bytes;
  EXPECT_FALSE(plat::encodeImage(plat::ImageFormat::PNG, nullptr, 1, 1, 4, bytes));
  EXPECT_FALSE(plat::encodeImage(plat::ImageFormat::PNG, px, 0, 1, 4, bytes));
  // Two pixels need 8 bytes a row. The buffer does hold 2x2 pixels, so the stride of 4 is the only
  // thing wrong.
  EXPECT_FALSE(plat::encodeImage(plat::ImageFormat::TGA, px, 2, 2, 4, bytes));  // stride below a row
  EXPECT_TRUE(bytes.empty());
}

}  // namespace
