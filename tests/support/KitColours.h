#pragma once
// The colour a kit shows where a player is drawn: which pixels of a sprite its shirt or shorts
// cover (from the posed figure the data tool draws the cell from) and their mean colour.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "ColourDifference.h"
#include "core/Figure.h"

namespace kitcolours {

using Pixels = std::vector<std::pair<int, int>>;

// The pixels of a cell that the materials cover wholly (every sample of the pixel).
inline Pixels whollyCovered(const ag::FigureBuffer& buf, const std::vector<uint8_t>& materials) {
  Pixels px;
  for (int y = 0; y < buf.h / buf.ss; ++y)
    for (int x = 0; x < buf.w / buf.ss; ++x) {
      bool all = true;
      for (int j = 0; j < buf.ss && all; ++j)
        for (int i = 0; i < buf.ss && all; ++i) {
          const uint8_t m = buf.at(x * buf.ss + i, y * buf.ss + j).material;
          all = std::find(materials.begin(), materials.end(), m) != materials.end();
        }
      if (all) px.push_back({x, y});
    }
  return px;
}

// The shirt is its body and its sleeves.
inline Pixels shirtPixels(const ag::FigureBuffer& buf) { return whollyCovered(buf, {ag::kMatShirt, ag::kMatSleeve}); }
inline Pixels shortsPixels(const ag::FigureBuffer& buf) { return whollyCovered(buf, {ag::kMatShorts}); }

// The colour a kit part shows at sprite size, where a small pattern blends into one colour:
// the mean of its pixels' values, or the mean of their light (how light mixes). The two
// differ most for a pattern of light and dark, so a kit is judged by both.
enum Blend { kMeanOfValues, kMeanOfLight };
struct MeanColour {
  double value[3] = {0, 0, 0}, light[3] = {0, 0, 0};
  long n = 0;
  void add(int r, int g, int b) {
    const int c[3] = {r, g, b};
    for (int i = 0; i < 3; ++i) value[i] += c[i], light[i] += colourdiff::linearFromSrgb(c[i]);
    ++n;
  }
  colourdiff::Lab lab(Blend blend = kMeanOfValues) const {
    if (!n) return {};
    if (blend == kMeanOfLight) return colourdiff::labFromLinear(light[0] / n, light[1] / n, light[2] / n);
    return colourdiff::labFromSrgb(value[0] / n, value[1] / n, value[2] / n);
  }
};

}  // namespace kitcolours
