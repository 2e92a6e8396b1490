/*
 * Plain arithmetic without state. Component values become linear light, then XYZ relative to
 * white, then Lab, and ciede2000 turns two Lab colours into one distance, 0 for equal colours.
 * Colours averaged as light enter at labFromLinear, those in 0..255 at labFromSrgb.
 */
#pragma once
// How different two colours look: sRGB to CIELAB (D65) and the CIEDE2000 difference, for the
// checks that players can tell the drawn kits apart.
#include <cmath>

namespace colourdiff {

struct Lab {
  double L = 0, a = 0, b = 0;
};

// Light (0..1) of an sRGB component 0..255.
inline double linearFromSrgb(double c255) {
  const double c = c255 / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// CIELAB of linear-light sRGB (0..1), white point D65.
inline Lab labFromLinear(double r, double g, double b) {
  // Dividing by the white point makes x, y and z all about 1 for r = g = b = 1, which gives L =
  // 100 and a = b = 0.
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  // The straight piece replaces the cube root near black, where that is too steep. Both give 6/29
  // at the join, and f(0) = 16/116 makes L = 0 for black.
  auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
  return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

inline Lab labFromSrgb(double r255, double g255, double b255) {
  return labFromLinear(linearFromSrgb(r255), linearFromSrgb(g255), linearFromSrgb(b255));
}

// CIEDE2000 (kL = kC = kH = 1).
inline double ciede2000(const Lab& p, const Lab& q) {
  const double kPi = 3.14159265358979323846, deg = kPi / 180.0;
  const double pow25to7 = 6103515625.0;  // 25^7
  const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
  const double cMean7 = std::pow((c1 + c2) / 2.0, 7.0);
  // Close to 0.5 for greyish colours and to 0 for vivid ones, so a is stretched by up to half near
  // grey.
  const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + pow25to7)));
  const double a1 = (1.0 + g) * p.a, a2 = (1.0 + g) * q.a;
  const double C1 = std::hypot(a1, p.b), C2 = std::hypot(a2, q.b);
  auto hueOf = [&](double b, double a) {
    // A grey has no hue; the 0 given here is relied on for the mean hue below.
    if (a == 0 && b == 0) return 0.0;
    const double h = std::atan2(b, a) / deg;
    return h < 0 ? h + 360.0 : h;
  };
  const double h1 = hueOf(p.b, a1), h2 = hueOf(q.b, a2);

  const double dL = q.L - p.L, dC = C2 - C1;
  double dh = 0;
  if (C1 * C2 != 0) {
    dh = h2 - h1;
    // Takes the short way round the circle: from 350 to 10 degrees, -340 becomes 20.
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  const double dH = 2.0 * std::sqrt(C1 * C2) * std::sin(dh * deg / 2.0);

  const double L = (p.L + q.L) / 2.0, C = (C1 + C2) / 2.0;
  double h = h1 + h2;
  if (C1 * C2 != 0) {
    // Hues 350 and 10 average to 0, not 180. If one colour is grey this is skipped, and the sum h
    // is simply the other one's hue.
    if (std::fabs(h1 - h2) <= 180) h = (h1 + h2) / 2.0;
    else h = h1 + h2 < 360 ? (h1 + h2 + 360) / 2.0 : (h1 + h2 - 360) / 2.0;
  }
  const double t = 1 - 0.17 * std::cos((h - 30) * deg) + 0.24 * std::cos(2 * h * deg) +
                   0.32 * std::cos((3 * h + 6) * deg) - 0.20 * std::cos((4 * h - 63) * deg);
  const double dTheta = 30 * std::exp(-((h - 275) / 25) * ((h - 275) / 25));
  const double C7 = std::pow(C, 7.0);
  const double rC = 2 * std::sqrt(C7 / (C7 + pow25to7));
  const double l50 = (L - 50) * (L - 50);
  const double sL = 1 + 0.015 * l50 / std::sqrt(20 + l50), sC = 1 + 0.045 * C, sH = 1 + 0.015 * C * t;
  // Ties chroma and hue differences together, strongest around hue 275, in the blues.
  const double rT = -std::sin(2 * dTheta * deg) * rC;
  const double vL = dL / sL, vC = dC / sC, vH = dH / sH;
  return std::sqrt(vL * vL + vC * vC + vH * vH + rT * vC * vH);
}

}  // namespace colourdiff
