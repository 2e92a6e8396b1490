#pragma once
// Text for pictures, rendered by FreeType from a TrueType file into coverage masks.
#include <string>

#include "core/Mask.h"

namespace ag {

// The DejaVu faces the data tool draws with (Debian's fonts-dejavu packages).
std::string dejavuFont(const char* fileName);

// One line of text laid out in a mask. The pen starts at (originX, baseline) of the mask;
// everything is in mask pixels, i.e. `scale` times the text's own size.
struct TextLine {
  Mask mask;
  float originX = 0, baseline = 0;
  float advance = 0;                               // pen advance of the whole line
  float ascender = 0, descender = 0;               // of the face at this size (descender is negative)
  int inkX0 = 0, inkY0 = 0, inkX1 = 0, inkY1 = 0;  // bounding box of covered pixels, x1/y1 exclusive
  bool empty() const { return inkX1 <= inkX0; }
};

class Font {
 public:
  explicit Font(const std::string& path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  bool ok() const { return face_ != nullptr; }

  // Renders `text` (ASCII or Latin-1 bytes) at `px` pixels per em, drawn `scale` times
  // larger (draw large, apply effects, then downsample), with `tracking` extra pixels
  // (at text size) after every letter and `pad` empty pixels (at text size) around it.
  TextLine render(const std::string& text, float px, int scale = 1, float tracking = 0.f, int pad = 2) const;
  // The pen advance of `text` at `px`, in pixels.
  float advance(const std::string& text, float px, float tracking = 0.f) const;
  // The height of a capital letter at `px`, in pixels.
  float capHeight(float px) const;

 private:
  void* library_ = nullptr;
  void* face_ = nullptr;
};

}  // namespace ag
