#pragma once
#include <cstdint>

#include "KGraphic.h"

// The picture on OpenGL 1.x: one texture, 2D for a square power-of-two picture, a rectangle
// texture otherwise. Drawing converts the game's downward y with screenHeight.
class KGraphicGL : public KGraphic {
 public:
  KGraphicGL();
  ~KGraphicGL() override;
  KGraphicGL(const KGraphicGL&) = delete;
  KGraphicGL& operator=(const KGraphicGL&) = delete;

  bool loadPictureWithMask(const char* picturePath, const char* maskPath, bool hiQuality) override;
  bool loadPictureFromPtr(const char* name, const unsigned char* data, uint32_t size, bool hiQuality,
                          bool hasAlpha) override;
  bool loadPicture(const char* path, bool hiQuality, bool hasAlpha) override;
  void freePicture() override;
  float getWidth() override;
  float getHeight() override;
  void setTextureQuality(bool smooth) override;
  void drawRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override;
  void drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override;
  void plotPixel(float x, float y, float r, float g, float b, float a) override;
  void blitRect(float x1, float y1, float x2, float y2, int16_t dx, int16_t dy, bool flipX, bool flipY) override;
  void blitRectFx(float x1, float y1, float x2, float y2, int16_t dx, int16_t dy, float angle, float zoom,
                  bool flipX, bool flipY, float cx, float cy) override;
  void blitAlphaRect(float x1, float y1, float x2, float y2, int16_t dx, int16_t dy, bool flipX,
                     bool flipY) override;
  void blitAlphaRectFx(float x1, float y1, float x2, float y2, int16_t dx, int16_t dy, float angle, float zoom,
                       float alpha, bool flipX, bool flipY, float cx, float cy) override;
  void blitTiledRect(int16_t dx, int16_t dy, int16_t width, int16_t height, float repeat, float angle) override;
  void blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4, float sy4,
                         float dx1, float dy1, float dx2, float dy2, float dx3, float dy3, float dx4,
                         float dy4) override;
  void blitRectF(float x1, float y1, float x2, float y2, float dx, float dy, bool flipX, bool flipY) override;
  void blitRectFxF(float x1, float y1, float x2, float y2, float dx, float dy, float angle, float zoom, bool flipX,
                   bool flipY, float cx, float cy) override;
  void blitAlphaRectF(float x1, float y1, float x2, float y2, float dx, float dy, bool flipX,
                      bool flipY) override;
  void blitAlphaRectFxF(float x1, float y1, float x2, float y2, float dx, float dy, float angle, float zoom,
                        float alpha, bool flipX, bool flipY, float cx, float cy) override;
  void setAlphaMode(bool normal) override;
  void stretchAlphaRect(float x1, float y1, float x2, float y2, float dx1, float dy1, float dx2, float dy2,
                        float alpha, float angle, bool flipX, bool flipY) override;
  bool grabBackBuffer(KGraphicFilter filter) override;
  bool grabFrontBuffer() override;
  void setColorKey(bool on, uint8_t r, uint8_t g, uint8_t b) override;
  void allowTextureWrap(bool on) override;
  void setBlitColor(float r, float g, float b, float a) override;
  bool makePictureFromArray(uint32_t* pixels, int32_t width, int32_t height, bool hiQuality, bool swap) override;
  void pollArray() override;
  void selectTexture() override;

  // Records the drawing surface's size and depth; the window calls it when it makes its surface.
  static void setScreenSize(int width, int height, int depth);
  // Forgets which texture is bound, so the next textured drawing binds again (once per flip).
  static void nuv_glUnbindTexture();
  // Binds this picture's texture unless the record says it is bound already.
  void nuv_glBindTexture();

  static int16_t screenWidth, screenHeight, screenDepth;
  static int32_t _oldBindedText;  // the texture last bound by picture code; -1 or -37 name none
  static bool _graphicQuality;    // filtering of pictures made from pixel arrays

 protected:
  uint32_t texture = 0;
  unsigned char* staging = nullptr;  // RGBA bytes being uploaded, only inside a texture build
  uint16_t blendSource, blendDestination;
  uint32_t target;
  bool colorKeyOn = false;
  uint8_t keyRed = 0, keyGreen = 0, keyBlue = 0;
  bool wrap = false;
  bool tintOn = false;
  float blitColor[4] = {1, 1, 1, 1};
  unsigned char* mask = nullptr;  // one alpha byte per pixel, only inside loadPictureWithMask
  float width = 0, height = 0;
  float textureWidth = 0, textureHeight = 0;
  float originX = 0, originY = 0;
  bool quality = false;
  uint32_t* array = nullptr;  // the caller's pixels of makePictureFromArray, not owned
};
