// Pictures: loading image files, building textures, the drawing-state setters and the record
// of the bound texture.
#include "engine/KGraphicGL.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "engine/KMiscTools.h"
#include "engine/KResource.h"
#include "platform/Files.h"
#include "platform/ImageRead.h"
#include "platform/Paths.h"
#include "platform/Window.h"

// Turns image files into OpenGL textures and keeps the state the drawing code reads. Bytes are
// decoded into an offscreen RGBA buffer, rewritten as a bottom-up B, G, R, A image behind a small
// header, then turned top-first again and uploaded; each stage consumes the one before. A load
// first frees the old picture, so a failed load leaves it empty. The colour key acts during
// loading and must be set before it, while filter and wrap settings are remembered and applied
// again to each loaded texture. All pictures share one record of the bound texture, which holds
// only while binds go through it.
int16_t KGraphicGL::screenWidth = 0;
int16_t KGraphicGL::screenHeight = 0;
int16_t KGraphicGL::screenDepth = 0;
int32_t KGraphicGL::_oldBindedText = -1;
bool KGraphicGL::_graphicQuality = true;

namespace {

const size_t kHeader = 18;

// Low byte first whatever the machine's order: 300 is stored as 44, 1 and read back as 44 + 256.
uint16_t get16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }
void put16(unsigned char* p, uint16_t v) {
  p[0] = uint8_t(v & 0xFF);
  p[1] = uint8_t(v >> 8);
}

// The decoder by the name: ".jpg", ".tga", ".png" anywhere, tested in that order; anything
// else is recognised by its content.
plat::ImageKind kindForName(const char* name) {
  // The tests are case-sensitive. File loads pass a lower-cased name, but loadPictureFromPtr
  // passes its name as given, so "A.PNG" there is recognised by content.
  if (!name) return plat::ImageKind::Detect;
  if (std::strstr(name, ".jpg")) return plat::ImageKind::JPEG;
  if (std::strstr(name, ".tga")) return plat::ImageKind::TGA;
  if (std::strstr(name, ".png")) return plat::ImageKind::PNG;
  return plat::ImageKind::Detect;
}

// The name the decoder is chosen by: the path below the resources folder, lower-cased (the
// install prefix plays no part), or the whole path lower-cased when it lies elsewhere.
std::string decoderName(const char* path) {
  std::string p(path ? path : "");
  const std::string& root = plat::resourcesFolder();
  // The slash test keeps a sibling folder that merely starts with the same letters from matching.
  // With the root "/data/res", "/data/res/Pics/A.PNG" becomes "/pics/a.png"; the slash stays.
  if (!root.empty() && p.size() > root.size() && p.compare(0, root.size(), root) == 0 && p[root.size()] == '/')
    p.erase(0, root.size());
  for (char& c : p)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return p;
}

// The largest side a texture may have; 0 (no limit known) without a window.
int maxTextureSide() {
  // The limit can only be asked of a live GL context.
  if (!plat::windowIsOpen()) return 0;
  GLint limit = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
  return limit > 0 ? limit : 0;
}

bool& referenceDrawingFlag() {
  // The environment is read once, at the first call; setReferenceDrawing overrides it from then
  // on. Unset, empty or exactly "0" means off.
  static bool on = [] {
    const char* v = std::getenv("PLONDER_REFERENCE_DRAWING");
    return v && v[0] && std::strcmp(v, "0") != 0;
  }();
  return on;
}
}  // namespace

bool KGraphicGL::referenceDrawing() { return referenceDrawingFlag(); }
void KGraphicGL::setReferenceDrawing(bool on) { referenceDrawingFlag() = on; }

int KGraphicGL::pictureSide(int w, int h) {
  const int m = std::max(w, h);
  // Doubles from 4: 100 by 60 gives 128, 3 by 2 gives 4. The 1 << 30 bound stops the doubling
  // before an int overflows.
  int p = 4;
  while (p < m && p < (1 << 30)) p *= 2;
  return p;
}

// Needs a current context. The two kinds have separate limits, and 2048 stands in when the driver
// reports none. The 64-bit sizes let a caller test a size before narrowing it.
bool KGraphicGL::textureFits(uint32_t kind, int64_t w, int64_t h) {
  if (w < 1 || h < 1) return false;
  GLint limit = 0;
  glGetIntegerv(kind == GL_TEXTURE_2D ? GL_MAX_TEXTURE_SIZE : GL_MAX_RECTANGLE_TEXTURE_SIZE_ARB, &limit);
  if (limit < 1) limit = 2048;
  return w <= limit && h <= limit;
}

KGraphicGL::KGraphicGL() : blendSource(GL_SRC_ALPHA), blendDestination(GL_ONE_MINUS_SRC_ALPHA), target(GL_TEXTURE_2D) {
  // setScreenSize has to run before the first picture is made; otherwise this alerts, though the
  // picture is still constructed.
  if (screenWidth == 0)
    KMiscTools::messageBox("Screen Dimensions not specified, you will not see anything",
                           "KGraphicGL::SetScreenSize Not Called!");
}

KGraphicGL::~KGraphicGL() {
  delete[] staging;
  staging = nullptr;
  delete[] mask;
  mask = nullptr;
  QTDeleteBitmap();
  freePicture();
}

void KGraphicGL::freePicture() {
  // A width above 0 marks a picture that has a texture, since buildGLTexture sets it last. Filter,
  // wrap, tint, colour key and blend pair are left alone and carry over to the next load.
  if (width > 0) {
    if (plat::windowIsOpen() && texture != 0) {
      GLuint name = texture;
      glDeleteTextures(1, &name);
    }
    // GL may hand the deleted name out again; a record still holding it would make
    // nuv_glBindTexture skip a bind that is needed.
    if (_oldBindedText == int32_t(texture)) _oldBindedText = -1;
    texture = 0;
  }
  width = height = 0;
  forgetOpacity();
  // A new texture must not be overwritten by an earlier array's pixels.
  array = nullptr;
}

float KGraphicGL::getWidth() const { return width; }
float KGraphicGL::getHeight() const { return height; }

// A 2D texture is addressed from 0 to 1, a rectangle texture in texels: x = 64 on a texture 128
// wide gives 0.5 on the first and stays 64 on the second.
float KGraphicGL::texS(float x) const { return target == GL_TEXTURE_2D ? x / textureWidth : x; }
float KGraphicGL::texT(float y) const { return target == GL_TEXTURE_2D ? y / textureHeight : y; }

void KGraphicGL::setScreenSize(int width, int height, int depth) {
  screenWidth = int16_t(width);
  screenHeight = int16_t(height);
  screenDepth = int16_t(depth);
  // The size is recorded even without a window; only the GL calls need one.
  if (!plat::windowIsOpen()) return;
  glEnable(GL_TEXTURE_2D);
  glShadeModel(GL_FLAT);
}

void KGraphicGL::nuv_glUnbindTexture() {
  // GL's own binding is untouched. Only the record is lost, so the next nuv_glBindTexture binds
  // even if the same texture is still current.
  _oldBindedText = -37;
  plat::setSampling(plat::Sampling::Own);
}

void KGraphicGL::nuv_glBindTexture() {
  // A match also takes for granted that this picture's target is the enabled one. Code that binds
  // or enables textures by other means must call nuv_glUnbindTexture afterwards.
  if (_oldBindedText == int32_t(texture)) return;
  bindOwnTexture();
}

void KGraphicGL::bindOwnTexture() {
  // When both targets are enabled GL samples the rectangle one, so a rectangle target left on
  // would hide a 2D texture.
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_TEXTURE_RECTANGLE_ARB);
  glEnable(target);
  glBindTexture(target, texture);
  _oldBindedText = int32_t(texture);
}

void KGraphicGL::selectTexture() {
  // Only a 2D texture can be handed to callers that draw their own geometry, and they get the
  // filter the picture asks for.
  if (!hasTexture() || target != GL_TEXTURE_2D || !plat::windowIsOpen()) return;
  bindOwnTexture();
  sampleFor(false);
}

// ---- drawing state ----

int KGraphicGL::wrapMode(bool repeat) {
  // GL_CLAMP, as the game asks: under linear filtering the outermost texels blend with the
  // (transparent) border.
  return repeat ? GL_REPEAT : GL_CLAMP;
}

void KGraphicGL::setTextureParameters(uint32_t first, uint32_t second, int value) {
  // An empty picture (or a freed one) has no texture to bind: the setting is only recorded.
  if (!hasTexture() || !plat::windowIsOpen()) return;
  // Parameters belong to the texture object bound at the time, so without this bind they would
  // land on another picture's texture.
  nuv_glBindTexture();
  glTexParameteri(target, first, value);
  glTexParameteri(target, second, value);
}

void KGraphicGL::setTextureQuality(bool smooth) {
  // Kept so that buildGLTexture can apply the choice to a later texture; calling this before
  // loading is therefore enough.
  quality = smooth;
  linearFilter = smooth;
  setTextureParameters(GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
}

void KGraphicGL::allowTextureWrap(bool on) {
  wrap = on;
  // A rectangle texture always clamps (repeating one is an OpenGL error).
  if (target == GL_TEXTURE_2D) setTextureParameters(GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, wrapMode(on));
}

void KGraphicGL::setAlphaMode(bool normal) {
  blendSource = GL_SRC_ALPHA;
  // The normal pair mixes: 0.8 at alpha 0.5 over 0.4 gives 0.4 + 0.2 = 0.6. The other weighs the
  // frame by its own alpha, so where that is 1 the picture is added: 0.4 + 0.4 = 0.8.
  blendDestination = normal ? GL_ONE_MINUS_SRC_ALPHA : GL_DST_ALPHA;
}

// The key is compared while an image is decoded and built, so it has no effect on a texture
// already made. The match is exact on all three channels.
void KGraphicGL::setColorKey(bool on, uint8_t r, uint8_t g, uint8_t b) {
  colorKeyOn = on;
  keyRed = r;
  keyGreen = g;
  keyBlue = b;
}

void KGraphicGL::setBlitColor(float r, float g, float b, float a) {
  // The order of the comparisons also sends a NaN to 0, as it fails both.
  auto clamp = [](float v) { return v > 1.0f ? 1.0f : (v > 0.0f ? v : 0.0f); };
  blitColor[0] = clamp(r);
  blitColor[1] = clamp(g);
  blitColor[2] = clamp(b);
  blitColor[3] = clamp(a);
  tintOn = true;
}

// ---- loading ----

bool KGraphicGL::loadPicture(const char* path, bool hiQuality, bool hasAlpha) {
  // buildGLTexture takes alpha from any mask it finds, so a leftover one must go before a plain
  // load.
  delete[] mask;
  mask = nullptr;
  freePicture();
  DecodedImage image;
  if (!LoadGeneric(path, image)) return false;
  return buildGLTexture(image, hiQuality, hasAlpha);
}

// The mask is decoded first, because both files pass through the same offscreen buffer. If the
// mask cannot be loaded, the picture is still built with its own alpha.
bool KGraphicGL::loadPictureWithMask(const char* picturePath, const char* maskPath, bool hiQuality) {
  delete[] mask;
  mask = nullptr;
  freePicture();

  int mw = 0, mh = 0;
  {
    DecodedImage maskImage;
    if (LoadGeneric(maskPath, maskImage)) {
      mw = get16(&maskImage[12]);
      mh = get16(&maskImage[14]);
      const size_t n = size_t(mw) * size_t(mh);
      if (n >= 1) {
        mask = new (std::nothrow) unsigned char[n];
        // Takes the first byte of each pixel, blue, as the alpha. The mask keeps the image's
        // bottom-up order, so one index serves both in buildGLTexture.
        if (mask)
          for (size_t i = 0; i < n; ++i) mask[i] = maskImage[kHeader + i * 4];
      }
    }
  }

  freePicture();
  bool made = false;
  DecodedImage image;
  if (LoadGeneric(picturePath, image)) {
    // A mask of another size would be read out of its bounds: the picture keeps its own alpha.
    if (mask && (get16(&image[12]) != mw || get16(&image[14]) != mh)) {
      delete[] mask;
      mask = nullptr;
    }
    made = buildGLTexture(image, hiQuality, true);
  }
  delete[] mask;
  mask = nullptr;
  return made;
}

bool KGraphicGL::loadPictureFromPtr(const char* name, const unsigned char* data, uint32_t size, bool hiQuality,
                                    bool hasAlpha) {
  delete[] mask;
  mask = nullptr;
  freePicture();
  if (!LoadRamPicture(name ? name : "", data, size)) {
    QTDeleteBitmap();
    return false;
  }
  DecodedImage image;
  // The result needs no test: on failure the image is empty, and buildGLTexture refuses anything
  // shorter than the header.
  offscreenToImage(image);
  return buildGLTexture(image, hiQuality, hasAlpha);
}

bool KGraphicGL::LoadGeneric(const char* path, DecodedImage& image) {
  image.clear();
  QTDeleteBitmap();
  if (!path) return false;

  // The resource layer folds case where it must (archive names, plain files below the
  // resources folder); the path itself is opened as given.
  KResource file;
  if (file.open(path, K_RES_READ) != K_RES_OK) return false;
  int size = 0;
  // The size is found by seeking to the end, and is bounded before it becomes an allocation.
  if (file.seek(K_RES_END, 0) != K_RES_OK || file.tell(&size) != K_RES_OK || size <= 0 ||
      uint64_t(size) > plat::kMaxFileBytes)
    return false;
  file.seek(K_RES_BEGIN, 0);
  std::vector<unsigned char> bytes;
  try {
    bytes.resize(size_t(size));
  } catch (const std::bad_alloc&) {
    return false;
  }
  const bool read = file.read(bytes.data(), uint32_t(size)) == K_RES_OK;
  file.close();
  if (!read) return false;

  if (!LoadRamPicture(decoderName(path).c_str(), bytes.data(), bytes.size())) {
    QTDeleteBitmap();
    return false;
  }
  return offscreenToImage(image);
}

bool KGraphicGL::LoadRamPicture(const char* name, const unsigned char* bytes, size_t size) {
  plat::RgbaImage decoded;
  // Only a missing stream or missing pixels alert; undecodable and oversized images fail silently.
  switch (plat::decodeImage(bytes, size, kindForName(name), decoded, maxTextureSide())) {
    case plat::DecodeResult::Ok: break;
    case plat::DecodeResult::NoStream: KMiscTools::messageBox(" hImageDF == 0 ", name); return false;
    case plat::DecodeResult::NotDecoded:
    case plat::DecodeResult::TooLarge: return false;
    case plat::DecodeResult::NoPixels: KMiscTools::messageBox("erreur", "Impossible to create  GWorld"); return false;
  }
  if (!CreateBitmap(decoded.width, decoded.height)) return false;
  *offscreen = std::move(decoded);
  return true;
}

bool KGraphicGL::CreateBitmap(int w, int h) {
  // The picture's size is set by the texture build, so a decode that fails later never
  // leaves a size without a texture.
  if (w < 1 || h < 1) return false;
  // Leaves an empty buffer in place of any old one; the sizes are only checked here, and
  // LoadRamPicture then moves the pixels in.
  QTDeleteBitmap();
  offscreen = new (std::nothrow) plat::RgbaImage();
  if (!offscreen) {
    KMiscTools::messageBox("erreur", "Impossible to create  GWorld");
    return false;
  }
  return true;
}

void KGraphicGL::QTDeleteBitmap() {
  delete offscreen;
  offscreen = nullptr;
}

// The offscreen buffer is gone afterwards on success and failure alike. Sides above 65535 are
// refused, as the header could not hold them.
bool KGraphicGL::offscreenToImage(DecodedImage& image) {
  image.clear();
  if (!offscreen) return false;
  const plat::RgbaImage& src = *offscreen;
  const int w = src.width, h = src.height;
  // The header holds 16-bit sizes.
  if (w < 1 || h < 1 || w > 0xFFFF || h > 0xFFFF || src.stride < size_t(w) * 4 ||
      src.pixels.size() < src.stride * size_t(h)) {
    QTDeleteBitmap();
    return false;
  }
  try {
    image.assign(kHeader + size_t(w) * size_t(h) * 4, 0);
  } catch (const std::bad_alloc&) {
    KMiscTools::messageBox("out of memory (tmpBitmapBits)", "error");
    QTDeleteBitmap();
    return false;
  }
  put16(&image[12], uint16_t(w));
  put16(&image[14], uint16_t(h));
  image[16] = 32;
  for (int y = 0; y < h; ++y) {
    const unsigned char* s = src.row(y);
    // The top row goes last. In a picture 2 wide and 3 high, row 0 starts at 18 + 2 * 2 * 4 = 34
    // of 42 bytes.
    unsigned char* d = &image[kHeader + size_t(h - 1 - y) * size_t(w) * 4];
    for (int x = 0; x < w; ++x, s += 4, d += 4) {
      uint8_t a = s[3];
      // A keyed pixel keeps its colour and loses only its alpha. That shows only when the texture
      // is built with hasAlpha and no mask, since the builder otherwise replaces this byte.
      if (colorKeyOn && s[0] == keyRed && s[1] == keyGreen && s[2] == keyBlue) a = 0;
      d[0] = s[2];
      d[1] = s[1];
      d[2] = s[0];
      d[3] = a;
    }
  }
  QTDeleteBitmap();
  return true;
}

bool KGraphicGL::buildGLTexture(DecodedImage& image, bool hiQuality, bool hasAlpha) {
  DecodedImage taken;
  // Swapping empties the caller's image at once, so its memory is released here on every return.
  taken.swap(image);
  if (taken.size() < kHeader) return false;
  originX = float(get16(&taken[8]));
  originY = float(get16(&taken[10]));
  const int bpp = taken[16];
  if (bpp < 24) return false;
  const int w = get16(&taken[12]), h = get16(&taken[14]);
  const size_t bytesPerPixel = bpp == 32 ? 4 : bpp == 24 ? 3 : 0;
  if (w < 1 || h < 1 || taken.size() < kHeader + size_t(w) * size_t(h) * bytesPerPixel) return false;
  if (!plat::windowIsOpen()) return false;

  glFlush();
  const int p = pictureSide(w, h);
  // 128 by 128 becomes a 2D texture; 128 by 64 needs a side of 128 and becomes a rectangle. So
  // does 2 by 2, because the side is never below 4.
  const uint32_t kind = (w == p && h == p) ? GL_TEXTURE_2D : GL_TEXTURE_RECTANGLE_ARB;
  if (!textureFits(kind, w, h)) return false;

  delete[] staging;
  staging = new (std::nothrow) unsigned char[size_t(w) * size_t(h) * 4]();
  if (!staging) return false;
  for (int y = 0; y < h; ++y) {
    // Undoes the bottom-up order: the top row is uploaded first and lies at texture coordinate 0,
    // so source y grows downwards as texT expects.
    const size_t srcRow = size_t(h - 1 - y) * size_t(w);
    unsigned char* d = staging + size_t(y) * size_t(w) * 4;
    for (int x = 0; x < w; ++x, d += 4) {
      const unsigned char* s = &taken[kHeader + (srcRow + size_t(x)) * bytesPerPixel];
      const unsigned char* m = mask ? &mask[srcRow + size_t(x)] : nullptr;
      if (bpp == 32) {
        d[0] = s[2];
        d[1] = s[1];
        d[2] = s[0];
        // Without hasAlpha every texel is opaque; otherwise the mask's byte wins over the image's
        // own alpha.
        d[3] = !hasAlpha ? 255 : m ? *m : s[3];
      } else if (bpp == 24) {
        d[0] = s[2];
        d[1] = s[1];
        d[2] = s[0];
        d[3] = m ? *m : 255;
        if (colorKeyOn && s[2] == keyRed && s[1] == keyGreen && s[0] == keyBlue) d[3] = 0;
      }
    }
  }
  taken.clear();
  // clear alone keeps the storage; this asks for it back before the driver makes its own copy.
  taken.shrink_to_fit();

  const GLint internal = hiQuality ? (hasAlpha ? GL_RGBA8 : GL_RGB8) : (hasAlpha ? GL_RGBA : GL_RGB);
  const bool made = newTexture(kind, w, h, internal, staging);
  if (made) recordOpacity(staging, w, h);
  delete[] staging;
  staging = nullptr;
  if (!made) return false;
  // Set only once the texture exists, and before the two setters below, which do nothing while
  // hasTexture is false.
  width = float(w);
  height = float(h);
  setTextureParameters(GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, wrapMode(target == GL_TEXTURE_2D && wrap));
  // Not optional: a new 2D texture's default filter expects mipmaps, and with none uploaded it
  // would not be sampled at all.
  setTextureQuality(quality);
  return true;
}

bool KGraphicGL::newTexture(uint32_t kind, int tw, int th, int internalFormat, const void* pixels) {
  GLuint name = 0;
  glGenTextures(1, &name);
  texture = name;
  target = kind;
  textureWidth = float(tw);
  textureHeight = float(th);
  bindOwnTexture();
  // Rows are packed without gaps. An alignment of 8 left by other code would skip 4 bytes after
  // each row of odd width.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Clears older errors so that the check after the upload speaks only for the upload; the bound
  // ends the loop should the error never clear.
  for (int i = 0; i < 32 && glGetError() != GL_NO_ERROR; ++i) {
  }
  glTexImage2D(target, 0, internalFormat, tw, th, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  if (glGetError() == GL_NO_ERROR) return true;
  glDeleteTextures(1, &name);
  texture = 0;
  // bindOwnTexture has just recorded the name that is now deleted.
  _oldBindedText = -1;
  return false;
}

unsigned char* KGraphicGL::LoadTGA(const char* path, size_t* size) {
  if (size) *size = 0;
  if (!path) return nullptr;
  FILE* f = plat::openRegularFile(plat::resolvePath(path));
  if (!f) return nullptr;
  long length = -1;
  // A failed seek leaves -1, which the range check below turns into an alert.
  if (std::fseek(f, 0, SEEK_END) == 0) length = std::ftell(f);
  std::fseek(f, 0, SEEK_SET);
  if (length == 0) {
    std::fclose(f);
    KMiscTools::messageBox("file is 0 byte", path);
    return nullptr;
  }
  if (length < 0 || uint64_t(length) > plat::kMaxFileBytes) {
    std::fclose(f);
    KMiscTools::messageBox("Out of data to read", path);
    return nullptr;
  }
  unsigned char* data = new (std::nothrow) unsigned char[size_t(length)];
  if (!data) {
    std::fclose(f);
    KMiscTools::messageBox("Out of memory", path);
    return nullptr;
  }
  const size_t got = std::fread(data, 1, size_t(length), f);
  std::fclose(f);
  if (got != size_t(length)) {
    delete[] data;
    KMiscTools::messageBox("Out of data to read", path);
    return nullptr;
  }
  size_t n = size_t(length);
  if (n >= 4 && std::memcmp(data, "pihs", 4) == 0) {
    // The rest moves to the front, so the caller can read from the buffer's start and delete[] the
    // same pointer. The reported size shrinks with it: a tagged file of 104 bytes gives 100.
    std::memmove(data, data + 4, n - 4);
    n -= 4;
  }
  if (size) *size = n;
  return data;
}

// Reads a plain file directly, not through KResource as LoadGeneric does, and alerts on each
// failure except a null path. No texture is made; the pixels stay in the offscreen buffer.
bool KGraphicGL::LoadQuicktimeBitmap(const char* path) {
  QTDeleteBitmap();
  if (!path) return false;
  std::vector<unsigned char> bytes;
  char text[300];
  // A long path is cut to fit the buffer, which shortens only the message.
  std::snprintf(text, sizeof text, "Impossible to load graphic file : %s", path);
  if (!plat::readWholeFile(plat::resolvePath(path), bytes) || bytes.empty()) {
    KMiscTools::messageBox("erreur", text);
    return false;
  }
  plat::RgbaImage decoded;
  switch (plat::decodeImage(bytes.data(), bytes.size(), kindForName(decoderName(path).c_str()), decoded,
                            maxTextureSide())) {
    case plat::DecodeResult::Ok: break;
    case plat::DecodeResult::NoPixels: KMiscTools::messageBox("error", "Impossible to draw picture."); return false;
    default: KMiscTools::messageBox("erreur", text); return false;
  }
  offscreen = new (std::nothrow) plat::RgbaImage();
  if (!offscreen) {
    KMiscTools::messageBox("error", "Impossible to create bitmap for file");
    return false;
  }
  *offscreen = std::move(decoded);
  return true;
}
