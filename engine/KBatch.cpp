/*
 * Forwards each blit straight to the picture last given to beginBatch, so nothing is queued,
 * allocateBuffer and endBatch do no work, and blits before a first picture draw nothing.
 */
#include "engine/KBatch.h"

#include <cmath>

#include "engine/KGraphic.h"

namespace {
// Toward zero, held to the 16-bit range (a float outside it has no 16-bit value).
int16_t toPixel(float v) {
  // NaN fails both comparisons below and would reach the cast, which is undefined for it.
  if (std::isnan(v)) return 0;
  if (v <= -32768.0f) return INT16_MIN;
  if (v >= 32767.0f) return INT16_MAX;
  return int16_t(v);
}
}  // namespace

KBatch::KBatch() : picture(nullptr) {}

KBatch::~KBatch() {}

bool KBatch::allocateBuffer(int32_t) { return true; }

void KBatch::beginBatch(KGraphic* p) {
  if (p) picture = p;
}

void KBatch::blitAlphaRectFx(float x1, float y1, float x2, float y2, int16_t dx, int16_t dy, float angle, float zoom,
                             float alpha) {
  if (picture) picture->blitAlphaRectFx(x1, y1, x2, y2, dx, dy, angle, zoom, alpha, false, false, 0, 0);
}

void KBatch::blitAlphaRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float dx, float dy) {
  if (picture)
    picture->blitAlphaRect(float(x1), float(y1), float(x2), float(y2), toPixel(dx), toPixel(dy), false, false);
}

void KBatch::endBatch() {}
