#pragma once
#include <cstdint>

// Filter of a back-buffer capture: gets each pixel's position (x from the left, y from the top,
// window pixels) and its red, green and blue (0..255), and may change the three values.
typedef void (*KGraphicFilter)(int32_t x, int32_t y, int32_t* r, int32_t* g, int32_t* b);

// A picture: one image held as one texture, with the settings that govern how it is drawn.
// Sources are given by their top-left and bottom-right corners in picture pixels; destinations
// are window pixels from the top-left, y downwards. Colours and alpha are 0..1, angles degrees.
// Made by KNUV::createKGraphic and deleted through the virtual destructor.
class KGraphic {
 public:
  virtual ~KGraphic() {}

  // Loading.
  virtual bool loadPictureWithMask(const char* picturePath, const char* maskPath, bool hiQuality) = 0;
  virtual bool loadPictureFromPtr(const char* name, const unsigned char* data, uint32_t size, bool hiQuality,
                                  bool hasAlpha) = 0;
  virtual bool loadPicture(const char* path, bool hiQuality, bool hasAlpha) = 0;
  virtual void freePicture() = 0;
  virtual float getWidth() const = 0;
  virtual float getHeight() const = 0;
  virtual void setTextureQuality(bool smooth) = 0;

  // Untextured drawing.
  virtual void drawRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) = 0;
  virtual void drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a) = 0;
  virtual void plotPixel(float x, float y, float r, float g, float b, float a) = 0;

  // The blit family.
  virtual void blitRect(float x1, float y1, float x2, float y2, int16_t dx, int16_t dy, bool flipX, bool flipY) = 0;
  virtual void blitRectFx(float x1, float y1, float x2, float y2, int16_t dx, int16_t dy, float angle, float zoom,
                          bool flipX, bool flipY, float cx, float cy) = 0;
  virtual void blitAlphaRect(float x1, float y1, float x2, float y2, int16_t dx, int16_t dy, bool flipX,
                             bool flipY) = 0;
  virtual void blitAlphaRectFx(float x1, float y1, float x2, float y2, int16_t dx, int16_t dy, float angle, float zoom,
                               float alpha, bool flipX, bool flipY, float cx, float cy) = 0;
  virtual void blitTiledRect(int16_t dx, int16_t dy, int16_t width, int16_t height, float repeat, float angle) = 0;
  virtual void blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4, float sy4,
                                 float dx1, float dy1, float dx2, float dy2, float dx3, float dy3, float dx4,
                                 float dy4) = 0;
  virtual void blitRectF(float x1, float y1, float x2, float y2, float dx, float dy, bool flipX, bool flipY) = 0;
  virtual void blitRectFxF(float x1, float y1, float x2, float y2, float dx, float dy, float angle, float zoom,
                           bool flipX, bool flipY, float cx, float cy) = 0;
  virtual void blitAlphaRectF(float x1, float y1, float x2, float y2, float dx, float dy, bool flipX, bool flipY) = 0;
  virtual void blitAlphaRectFxF(float x1, float y1, float x2, float y2, float dx, float dy, float angle, float zoom,
                                float alpha, bool flipX, bool flipY, float cx, float cy) = 0;

  // Drawing state.
  virtual void setAlphaMode(bool normal) = 0;

  virtual void stretchAlphaRect(float x1, float y1, float x2, float y2, float dx1, float dy1, float dx2, float dy2,
                                float alpha, float angle, bool flipX, bool flipY) = 0;

  // Captures of the screen.
  virtual bool grabBackBuffer(KGraphicFilter filter) = 0;
  virtual bool grabFrontBuffer() = 0;

  virtual void setColorKey(bool on, uint8_t r, uint8_t g, uint8_t b) = 0;
  virtual void allowTextureWrap(bool on) = 0;
  virtual void setBlitColor(float r, float g, float b, float a) = 0;

  // Pictures from pixel arrays (R, G, B, A bytes per word, top row first).
  virtual bool makePictureFromArray(uint32_t* pixels, int32_t width, int32_t height, bool hiQuality, bool swap) = 0;
  virtual void pollArray() = 0;

  virtual void selectTexture() = 0;
};
