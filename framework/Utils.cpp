/*
 * Small helpers that share no state: a fatal check, angle and distance arithmetic, a rectangle
 * overlap test, and text functions, two of which rewrite their arguments.
 */
#include "framework/Utils.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

void myassertImpl(bool condition, const char* text, const char* file, int line) {
  if (condition) return;
  std::fprintf(stderr, "Plonder' Soccer: internal check failed: %s (%s:%d)\n", text, file, line);
  std::fflush(stderr);
  std::exit(EXIT_FAILURE);
}

float vectortoangle(float x, float y) {
  if (x == 0.f) {
    if (y > 0.f) return 90.f;
    if (y < 0.f) return 270.f;
    return 0.f;
  }
  if (y == 0.f) return x < 0.f ? 180.f : 0.f;
  // Neither x nor y is zero here, so the division is defined and the signs pick the quadrant. For
  // (-1, 1), a is 0.785 and 3.14 - a is 2.355, which gives about 134.98 degrees.
  float a = atanf(fabsf(y) / fabsf(x));
  float r;
  if (x > 0.f && y > 0.f) r = a;
  else if (x < 0.f && y > 0.f) r = 3.14f - a;
  else if (x < 0.f) r = a + 3.14f;
  else r = 6.28f - a;
  return r * 180.f / 3.14f;
}

float distancetoangle(float a, float b) {
  float d = fabsf(a - b);
  // 350 and 10 are 340 apart the long way round, so the result is 20.
  if (d > 180.f) d = 360.f - d;
  return d;
}

float VectorLength(float dx, float dy) { return std::sqrt(dx * dx + dy * dy); }

float Distance(float x1, float y1, float x2, float y2) { return VectorLength(x1 - x2, y1 - y2); }

bool isinsquaredisordered(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
  float minx1 = fminf(x1, x2), maxx1 = fmaxf(x1, x2), miny1 = fminf(y1, y2), maxy1 = fmaxf(y1, y2);
  float minx2 = fminf(x3, x4), maxx2 = fmaxf(x3, x4), miny2 = fminf(y3, y4), maxy2 = fmaxf(y3, y4);
  if (minx2 > maxx1 || miny2 > maxy1 || minx1 > maxx2 || miny1 > maxy2) return false;
  return true;
}

void split(const std::string& text, const std::string& delimiter, std::vector<std::string>& pieces) {
  // Text that lacks the delimiter adds nothing, not even itself; "a,,b" cut at "," adds a and b.
  if (delimiter.empty() || text.find(delimiter) == std::string::npos) return;
  size_t start = 0;
  for (;;) {
    size_t at = text.find(delimiter, start);
    std::string piece = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
    if (!piece.empty()) pieces.push_back(piece);
    if (at == std::string::npos) break;
    start = at + delimiter.size();
  }
}

char* strlower(char* text) {
  if (!text) return text;
  // tolower accepts only unsigned char values and EOF, so a negative char must be cast first.
  for (; *text; ++text) *text = char(std::tolower(static_cast<unsigned char>(*text)));
  return text;
}

int strcmpi(char* a, char* b) {
  // Both texts are written to without a null check, so neither may be null or a literal.
  for (char* p = a; *p; ++p) *p = char(std::toupper(static_cast<unsigned char>(*p)));
  for (char* p = b; *p; ++p) *p = char(std::toupper(static_cast<unsigned char>(*p)));
  return std::strcmp(a, b);
}
