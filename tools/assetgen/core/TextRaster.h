#pragma once
// Text drawn into canvases with FreeType (the fonts the game ships), for painted lettering.
#include <string>

#include "Image.h"

namespace ag {

class TextRaster {
 public:
  explicit TextRaster(const std::string& fontPath);
  ~TextRaster();
  TextRaster(const TextRaster&) = delete;
  TextRaster& operator=(const TextRaster&) = delete;

  bool ok() const { return face_ != nullptr; }
  // Width of the text in pixels at the given pixel size (tracking: extra space per letter).
  float width(const std::string& text, int px, float tracking = 0) const;
  // Height above the baseline of capital letters.
  float capHeight(int px) const;
  // Draws the text with its baseline at y, starting at x.
  void draw(Canvas& c, const std::string& text, float x, float y, int px, const Color& col, float tracking = 0) const;

 private:
  void* lib_ = nullptr;
  void* face_ = nullptr;
};

}  // namespace ag
