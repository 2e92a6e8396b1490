#pragma once
// The colour a kit shows where a player is drawn: which pixels of a sprite its shirt or legs
// cover (from the posed figure the data tool draws the cell from), their mean colour, and the
// rule by which two sides' kits are told apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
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

// The shirt is its body and its sleeves; the legs are the shorts and the socks, which a sprite
// shows as one colour below the shirt (gold socks under navy shorts read as gold legs).
inline Pixels shirtPixels(const ag::FigureBuffer& buf) { return whollyCovered(buf, {ag::kMatShirt, ag::kMatSleeve}); }
inline Pixels legsPixels(const ag::FigureBuffer& buf) { return whollyCovered(buf, {ag::kMatShorts, ag::kMatSocks}); }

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

// A kit by the colours its shirt and its legs show.
struct KitLook {
  colourdiff::Lab shirt, legs;
};

// At sprite size a player reads a kit's lightness before its hue, and a dark or a light shirt
// shows little hue at all: every two shirts differ by kShirtsApart, and two shirts that look
// alike (less than kAlike apart, or less than kAlikeDarkOrLight when both are dark or both
// light by L*) need legs at least kLegsApart apart. Differences are CIEDE2000.
constexpr double kShirtsApart = 15, kAlike = 20, kAlikeDarkOrLight = 35, kLegsApart = 25;
constexpr double kDarkBelow = 30, kLightAbove = 60;

inline void expectToldApart(const std::string& pair, const KitLook& a, const KitLook& b) {
  const double shirts = colourdiff::ciede2000(a.shirt, b.shirt), legs = colourdiff::ciede2000(a.legs, b.legs);
  const bool dark = a.shirt.L < kDarkBelow && b.shirt.L < kDarkBelow;
  const bool light = a.shirt.L > kLightAbove && b.shirt.L > kLightAbove;
  EXPECT_GE(shirts, kShirtsApart) << pair << ": shirts";
  if (shirts < (dark || light ? kAlikeDarkOrLight : kAlike)) {
    EXPECT_GE(legs, kLegsApart) << pair << ": shirts " << shirts << " apart, of lightness " << a.shirt.L << " and "
                                << b.shirt.L << ", so the legs";
  }
}

}  // namespace kitcolours
