// Fuzz target over the TGA loader: any bytes decoded as a TGA (as the archive's pictures
// are) give a picture within the limits or a failed load, never a crash or a runaway.
#include <cstdint>
#include <cstdlib>

#include "FuzzSeeds.h"
#include "platform/ImageRead.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plat::RgbaImage img;
  if (plat::decodeImage(data, size, plat::ImageKind::TGA, img, 4096) == plat::DecodeResult::Ok) {
    if (img.width < 1 || img.height < 1 || img.width > 4096 || img.height > 4096 ||
        img.pixels.size() < img.stride * size_t(img.height))
      std::abort();
  }
  return 0;
}

std::vector<ag::Bytes> fuzzSeeds() {
  ag::Image small(7, 5);
  for (size_t i = 0; i < small.px.size(); ++i) small.px[i] = uint8_t(i * 37);
  ag::Bytes rle = ag::encodeTGA(small);
  rle[2] = 10;  // the same header claiming run-length data
  return {ag::encodeTGA(small), ag::encodeTGA(ag::Image(1, 1)), rle};
}

std::string fuzzAlphabet() { return std::string("\x00\x01\x02\x0a\x18\x20\x80\xff", 8); }
