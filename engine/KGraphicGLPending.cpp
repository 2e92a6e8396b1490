// The picture operations still to come: each draws or loads nothing yet, so pictures made now
// are empty (width 0), as after a failed load.
#include "KGraphicGL.h"

// The arguments are ignored, null names included, and no member is touched. The constant false is
// the only signal a caller gets.
bool KGraphicGL::loadPictureWithMask(const char*, const char*, bool) { return false; }
bool KGraphicGL::loadPictureFromPtr(const char*, const unsigned char*, uint32_t, bool, bool) { return false; }
bool KGraphicGL::loadPicture(const char*, bool, bool) { return false; }
// The flag is stored and nothing else happens: no GL call is made, so setting it changes no
// texture by itself.
void KGraphicGL::setTextureQuality(bool smooth) { quality = smooth; }
// These drawing bodies are empty, so they can be called in any order and with any values, with or
// without a picture, and leave the GL state as it was.
void KGraphicGL::drawRect(float, float, float, float, float, float, float, float) {}
void KGraphicGL::drawLine(float, float, float, float, float, float, float, float) {}
void KGraphicGL::plotPixel(float, float, float, float, float, float) {}
void KGraphicGL::blitRect(float, float, float, float, int16_t, int16_t, bool, bool) {}
void KGraphicGL::blitRectFx(float, float, float, float, int16_t, int16_t, float, float, bool, bool, float, float) {}
void KGraphicGL::blitAlphaRect(float, float, float, float, int16_t, int16_t, bool, bool) {}
void KGraphicGL::blitAlphaRectFx(float, float, float, float, int16_t, int16_t, float, float, float, bool, bool,
                                 float, float) {}
void KGraphicGL::blitTiledRect(int16_t, int16_t, int16_t, int16_t, float, float) {}
void KGraphicGL::blitArbitraryQuad(float, float, float, float, float, float, float, float, float, float, float,
                                   float, float, float, float, float) {}
void KGraphicGL::blitRectF(float, float, float, float, float, float, bool, bool) {}
void KGraphicGL::blitRectFxF(float, float, float, float, float, float, float, float, bool, bool, float, float) {}
void KGraphicGL::blitAlphaRectF(float, float, float, float, float, float, bool, bool) {}
void KGraphicGL::blitAlphaRectFxF(float, float, float, float, float, float, float, float, float, bool, bool, float,
                                  float) {}
// The mode is dropped, not remembered, so a later call has no way to learn what was asked for
// here.
void KGraphicGL::setAlphaMode(bool) {}
void KGraphicGL::stretchAlphaRect(float, float, float, float, float, float, float, float, float, float, bool,
                                  bool) {}
// No pixels are copied, so after false the caller must not treat this object as holding a captured
// frame.
bool KGraphicGL::grabBackBuffer(KGraphicFilter) { return false; }
bool KGraphicGL::grabFrontBuffer() { return false; }
void KGraphicGL::setColorKey(bool, uint8_t, uint8_t, uint8_t) {}
void KGraphicGL::allowTextureWrap(bool) {}
void KGraphicGL::setBlitColor(float, float, float, float) {}
// The pixel array is neither read nor kept, so it stays the caller's to free.
bool KGraphicGL::makePictureFromArray(uint32_t*, int32_t, int32_t, bool, bool) { return false; }
void KGraphicGL::pollArray() {}
void KGraphicGL::selectTexture() {}
