#pragma once
#include <cstdint>

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/KGraphic.h"

namespace plat {
struct RgbaImage;
}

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
  float getWidth() const override;
  float getHeight() const override;
  void setTextureQuality(bool smooth) override;
  void drawRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override;
  void drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override;
  void plotPixel(float x, float y, float r, float g, float b, float a) override;
  void blitRect(float x1, float y1, float x2, float y2, int16_t dx, int16_t dy, bool flipX, bool flipY) override;
  void blitRectFx(float x1, float y1, float x2, float y2, int16_t dx, int16_t dy, float angle, float zoom, bool flipX,
                  bool flipY, float cx, float cy) override;
  void blitAlphaRect(float x1, float y1, float x2, float y2, int16_t dx, int16_t dy, bool flipX, bool flipY) override;
  void blitAlphaRectFx(float x1, float y1, float x2, float y2, int16_t dx, int16_t dy, float angle, float zoom,
                       float alpha, bool flipX, bool flipY, float cx, float cy) override;
  void blitTiledRect(int16_t dx, int16_t dy, int16_t width, int16_t height, float repeat, float angle) override;
  void blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4, float sy4,
                         float dx1, float dy1, float dx2, float dy2, float dx3, float dy3, float dx4,
                         float dy4) override;
  void blitRectF(float x1, float y1, float x2, float y2, float dx, float dy, bool flipX, bool flipY) override;
  void blitRectFxF(float x1, float y1, float x2, float y2, float dx, float dy, float angle, float zoom, bool flipX,
                   bool flipY, float cx, float cy) override;
  void blitAlphaRectF(float x1, float y1, float x2, float y2, float dx, float dy, bool flipX, bool flipY) override;
  void blitAlphaRectFxF(float x1, float y1, float x2, float y2, float dx, float dy, float angle, float zoom,
                        float alpha, bool flipX, bool flipY, float cx, float cy) override;
  void setAlphaMode(bool normal) override;
  void stretchAlphaRect(float x1, float y1, float x2, float y2, float dx1, float dy1, float dx2, float dy2, float alpha,
                        float angle, bool flipX, bool flipY) override;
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
  // Forgets which texture is bound, so the next textured drawing binds again (once per flip),
  // and lets textures sample with their own filters again.
  static void nuv_glUnbindTexture();
  // Binds this picture's texture unless the record says it is bound already.
  void nuv_glBindTexture();

  // Draws the whole picture, blended, with its top-left at the image's origin.
  void blitAlphaRect();
  // As blitAlphaRectFx without flips or centre offset; with an adjustment off the turn and the
  // zoom act about the left (or top) edge instead of the middle. The tint's alpha is not
  // multiplied by alpha.
  void blitAlphaRectFxCenterAdjust(float x1, float y1, float x2, float y2, int16_t dx, int16_t dy, float angle,
                                   float zoom, float alpha, bool adjustX, bool adjustY);
  // Does nothing; kept for callers of the wider interface.
  void blitFromBackToBack(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t dx, int16_t dy);

  // Reads a whole plain file into a new buffer (delete[] it), skipping a leading "pihs".
  // Null when the file cannot be opened, is empty or cannot be read whole (the last two alert).
  unsigned char* LoadTGA(const char* path, size_t* size = nullptr);
  // Decodes an image file by path into the picture's offscreen buffer (alerts on failure);
  // QTDeleteBitmap disposes of it.
  bool LoadQuicktimeBitmap(const char* path);
  void QTDeleteBitmap();

  // The plain way of drawing: every picture sampled with the filter it asks for and every
  // screen drawn layer by layer, without the economies that give the same pixels for less
  // work. Tests draw both ways and compare; PLONDER_REFERENCE_DRAWING=1 sets it for a run.
  static bool referenceDrawing();
  static void setReferenceDrawing(bool on);

  static int16_t screenWidth, screenHeight, screenDepth;
  static int32_t _oldBindedText;  // the texture last bound by picture code; -1 or -37 name none
  static bool _graphicQuality;    // filtering of pictures made from pixel arrays

 protected:
  // A decoded image as the texture builder takes it: an 18-byte true-colour TGA header
  // (width at 12, height at 14, bits per pixel at 16) and rows bottom-up, B, G, R(, A).
  using DecodedImage = std::vector<unsigned char>;

  // Decodes a file (archive entry or plain file) into `image`; false when there is none.
  bool LoadGeneric(const char* path, DecodedImage& image);
  // Decodes bytes into the offscreen buffer; the name chooses the decoder.
  bool LoadRamPicture(const char* name, const unsigned char* bytes, size_t size);
  bool CreateBitmap(int w, int h);
  // The offscreen buffer as a decoded image, with the colour key applied; disposes of it.
  bool offscreenToImage(DecodedImage& image);
  // Makes the texture from the image and consumes it.
  bool buildGLTexture(DecodedImage& image, bool hiQuality, bool hasAlpha);
  // Makes a texture from a capture of the offscreen frame (front: the last presented frame).
  bool grabBuffer(bool front, KGraphicFilter filter);
  // Side of the square a picture needs: the smallest power of two of at least max(w, h), never
  // below 4. Only a picture that is that square becomes a 2D texture.
  static int pictureSide(int w, int h);
  // False when the driver cannot hold a texture of that kind and size.
  static bool textureFits(uint32_t kind, int64_t w, int64_t h);
  // Binds this picture's texture whatever the record says: both kinds off, its own on.
  void bindOwnTexture();
  // Texture coordinates of a source point: picture pixels, normalised on a 2D texture.
  float texS(float x) const;
  float texT(float y) const;
  bool hasTexture() const { return width > 0 && texture != 0; }

  // Where the current view puts drawing coordinates on the window, per axis (window x, or y
  // upwards, = a * v + b); false when it turns, mirrors or shears.
  struct AxisMap {
    double a = 0, b = 0;
  };
  static bool currentAxisMaps(AxisMap& mx, AxisMap& my);
  // Whether the quad from (left, top) to (right, bottom) shows every texel of the source
  // rectangle on one whole pixel of the window: nothing scales or turns it and its edges lie on
  // whole pixels and whole texels. Every pixel centre then falls on a texel centre.
  static bool texelsOnPixels(float x1, float y1, float x2, float y2, float left, float top, float right, float bottom);
  // Whether the current colour is white at full alpha.
  static bool drawnInWhite();
  // A linearly filtered picture is sampled nearest where that reads the same texels (a quad in
  // white with texels on pixels: `exact`), linearly everywhere else; the texture's own filters
  // stay as they are.
  void sampleFor(bool exact) const;

  // One quad with corners top-left, bottom-left, bottom-right, top-right (drawing coordinates)
  // showing the source rectangle, its edges exchanged by the flips; sampled and cut as the
  // economies allow (sampleFor, drawVisibleParts).
  void sourceQuad(float x1, float y1, float x2, float y2, bool flipX, bool flipY, float left, float top, float right,
                  float bottom);
  // The same quad, whole.
  void plainQuad(float x1, float y1, float x2, float y2, bool flipX, bool flipY, float left, float top, float right,
                 float bottom);
  // For a large blended quad that samples nearest with texels on pixels: draws only the parts
  // of it whose tiles hold a texel that is not fully transparent (the others leave the frame as
  // it was) and returns true; false (nothing drawn) when that does not apply or saves little.
  bool drawVisibleParts(float x1, float y1, float x2, float y2, bool flipX, bool flipY, float left, float top);
  // The quads every blit ends in (top-left corner in drawing coordinates, y up).
  void GenericBlit(float x1, float y1, float x2, float y2, int16_t X, int16_t Y, bool flipX, bool flipY);
  void GenericBlitF(float x1, float y1, float x2, float y2, float X, float Y, bool flipX, bool flipY);
  void genericStretchBlit(float x1, float y1, float x2, float y2, float X1, float Y1, float X2, float Y2, bool flipX,
                          bool flipY);
  void genericArbitraryBlit(const float* s, const float* d);
  // blitAlphaRectFx about the centre (cX, cY) from the destination's top-left; the tint's alpha
  // times alpha when multiplyTint, else as it is.
  void transformedAlphaBlit(float x1, float y1, float x2, float y2, int16_t dx, int16_t dy, float angle, float zoom,
                            float alpha, bool flipX, bool flipY, float cX, float cY, bool multiplyTint);
  // Makes a new texture of the kind and storage size from RGBA bytes, bound and recorded; the
  // picture's old texture must be gone. False (and no texture) when the driver refuses it.
  bool newTexture(uint32_t kind, int tw, int th, int internalFormat, const void* pixels);
  // The wrap mode of a texture that repeats or not.
  static int wrapMode(bool repeat);
  // Sets two parameters of the picture's own texture to one value (bound through the record).
  void setTextureParameters(uint32_t first, uint32_t second, int value);
  // Sets the blend pair and switches blending on.
  void blendOn();
  // The colour of the blended members: the tint with its alpha times `alpha`, or white at `alpha`.
  void tintColor(float alpha, bool multiplyTint);
  // The alpha the blended members draw with: the tint's (times `alpha`) or `alpha`.
  float drawnAlpha(float alpha, bool multiplyTint) const;

  // Opacity, recorded when a texture is built: RGBA rows top first, or no transparent texel.
  void recordOpacity(const unsigned char* rgba, int w, int h);
  void recordOpaque();
  void forgetOpacity();
  // Whether drawing the source rectangle at this alpha with the normal blend pair gives the
  // same pixels unblended: every texel the filter reads is opaque. `untransformed`: the member
  // neither turns nor scales.
  bool drawsOpaque(float x1, float y1, float x2, float y2, float alpha, bool untransformed);
  static bool viewShiftsByWholePixels();
  // Whether every texel of the region (picture pixels, cut to the picture) is opaque.
  bool texelsOpaque(float l, float t, float r, float b) const;
  // For a large opaque rectangle that the view scales (so the filter reaches past its edges),
  // drawn untransformed with its top-left at (X, Y) in drawing coordinates: runs `draw`
  // unblended over the pixels that read only the rectangle's texels and blended over the rim
  // around them, leaving blending on. False (nothing drawn) when that does not apply.
  bool drawOpaqueInside(float x1, float y1, float x2, float y2, int X, int Y, const std::function<void()>& draw);
  // Blending off for an opaque draw, else the picture's pair on.
  void blendUnless(bool opaque);

  plat::RgbaImage* offscreen = nullptr;  // the decoded file, only inside a load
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
  bool linearFilter = false;  // the picture is filtered linearly
  // Tiles of texels holding a transparent one, as a table of sums (see recordOpacity); empty and
  // allOpaque false: unknown, always blended.
  std::vector<uint32_t> clearTiles;
  // Per tile, row by row: 1 where a texel is not fully transparent; empty when every tile has one.
  std::vector<unsigned char> visibleTiles;
  int tileColumns = 0, tileRows = 0;
  bool allOpaque = false;
};
