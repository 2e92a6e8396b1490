#include "Utils.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

void myassertImpl(bool condition, const char* text, const char* file, int line) {
  if (condition) return;
  std::fprintf(stderr, "Plonder' Soccer: internal check failed: %s (%s:%d)\n", text, file, line);
  std::fflush(stderr);
  std::exit(EXIT_FAILURE);
}

char* strlower(char* text) {
  if (!text) return text;
  for (; *text; ++text) *text = char(std::tolower(static_cast<unsigned char>(*text)));
  return text;
}
