#pragma once
#include <cstdint>

class KGraphic;

// Draws many rectangles of one picture between beginBatch and endBatch. Nothing is collected:
// each blit goes straight to the picture's own blit, in call order. The picture is not owned
// and must outlive its use. Made by KNUV::createKBatch.
class KBatch {
 public:
  KBatch();
  ~KBatch();

  // Reserves nothing; always true.
  bool allocateBuffer(int32_t size);
  // A picture becomes the batch's picture; null keeps the one it had.
  void beginBatch(KGraphic* picture);
  // The picture's blitAlphaRectFx without flips or centre offset.
  void blitAlphaRectFx(float x1, float y1, float x2, float y2, int16_t dx, int16_t dy, float angle, float zoom,
                       float alpha);
  // The picture's blitAlphaRect, the destination cut toward zero to whole pixels.
  void blitAlphaRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float dx, float dy);
  void endBatch();

  KGraphic* picture;
};
