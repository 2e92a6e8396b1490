#pragma once
#include <cstdint>
#include <vector>

#include "engine/KObjectBase.h"

class KGraphic;
struct FT_FaceRec_;
struct FT_LibraryRec_;

// Text in a TrueType font at a pixel height. The glyphs of the bytes 32 to 255 (128..255 are
// U+0080..U+00FF) are rendered once per line height into one picture, the atlas (white, the
// coverage in alpha), and each character is drawn as a tinted, blended rectangle of it.
// Positions are window pixels; y is the top of the text line. A font that cannot be opened
// gives an object that draws nothing and measures 0.
class KTrueText : public KObjectBase {
 public:
  explicit KTrueText(const char* path);
  ~KTrueText() override;
  KTrueText(const KTrueText&) = delete;
  KTrueText& operator=(const KTrueText&) = delete;

  void loadFontFile(const char* path);
  // Sets the size; the atlas is dropped (and rebuilt on the next use) when the line height changes.
  void setHeightPix(int pixels);
  void setHeightPt(int points);
  // The line height in pixels; 0 without a font.
  int getHeightPix() const;

  // Tints every later glyph with (r, g, b, a), building the atlas first when there is none. A
  // rebuilt atlas (after a size change) draws white until the next setColor.
  void setColor(float r, float g, float b, float a);

  void drawStringFromLeft(const char* text, int x, int y, int spacing);
  // The string ends at x: spacing between its characters, none after the last.
  void drawStringFromRight(const char* text, int x, int y, int spacing);
  // Between x1 and x2; the width counts one spacing after the last character, so the string
  // sits spacing / 2 left of the exact centre.
  void drawStringCentered(const char* text, int x1, int x2, int y, int spacing);
  // The sum of the advances plus spacing of the bytes 32 and above.
  int getStringWidth(const char* text, int spacing);

  // The atlas picture, null until setColor or a draw has built it (and again after a size
  // change). The front end sets its filtering through it.
  KGraphic* getAtlas() const { return atlas; }

  static FT_LibraryRec_* _lpFreeTypeLib;

 protected:
  struct Glyph {
    float x = 0, y = 0, w = 0, h = 0;  // place and size in the atlas
    int32_t left = 0;                  // bitmap offset from the pen
    int32_t top = 0;                   // bitmap top below the line's top: ascender - bitmap top
    int32_t advance = 0;               // pen advance in whole pixels
  };
  static const int kFirst = 32, kCount = 224;

  void render();
  void dropAtlas();
  void drawGlyph(unsigned char c, int x, int y);
  // The advance of byte c at the current size; false when its glyph cannot be loaded.
  bool advanceOf(unsigned char c, int32_t& advance);

  FT_FaceRec_* face = nullptr;
  KGraphic* atlas = nullptr;
  float r = 1, g = 1, b = 1, a = 1;
  Glyph glyphs[kCount];
  // The atlas's pixels live as long as the atlas, which keeps a pointer to them.
  std::vector<uint32_t> atlasPixels;
  // Advances at the current size, loaded on first use: 0 unknown, 1 known, 2 no glyph.
  uint8_t advanceState[kCount] = {};
  int32_t advances[kCount] = {};
};
