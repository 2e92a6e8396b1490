// Pictures made from the screen (captures of the offscreen frame) and from pixel arrays.
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>
#include <new>
#include <vector>

#include "engine/KGraphicGL.h"
#include "engine/KMiscTools.h"
#include "engine/KWindowGL.h"
#include "platform/Window.h"

// Fills a picture's texture either from a grabbed screen frame or from a caller's pixel array.
// Both routes check the size and the window, free the old picture, upload the new one, then set
// its size and sampling and record its opacity, which the blended blits consult. An array picture
// also keeps the caller's pointer, so pollArray can upload the same memory again.
bool KGraphicGL::grabBackBuffer(KGraphicFilter filter) { return grabBuffer(false, filter); }

bool KGraphicGL::grabFrontBuffer() { return grabBuffer(true, nullptr); }

bool KGraphicGL::grabBuffer(bool front, KGraphicFilter filter) {
  const int W = screenWidth, H = screenHeight;
  if (W < 1 || H < 1 || !plat::windowIsOpen()) return false;
  const int p = pictureSide(W, H);
  const bool rectangle = KWindowGL::hasRectangleText;
  const uint32_t kind = rectangle ? GL_TEXTURE_RECTANGLE_ARB : GL_TEXTURE_2D;
  // A rectangle texture matches the frame exactly; the 2D kind is a p by p square, where texels
  // beyond the frame stay zero.
  const int tw = rectangle ? W : p, th = rectangle ? H : p;
  if (!textureFits(kind, tw, th)) return false;

  // Memory first: a capture that cannot be made leaves the picture as it was.
  std::vector<unsigned char> screen, tex;
  try {
    screen.assign(size_t(W) * size_t(H) * 4, 0);
    tex.assign(size_t(tw) * size_t(th) * 4, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  const bool read =
      front ? plat::readPresentedFrame(0, 0, W, H, screen.data()) : plat::readFrame(0, 0, W, H, screen.data());
  if (!read) return false;

  // The frame comes bottom row first; the texture's first row is the picture's top row.
  for (int y = 0; y < H; ++y) {
    // With H = 480, y = 0 reads row 479 and y = 479 reads row 0. Source rows are W pixels long,
    // destination rows tw.
    const unsigned char* s = screen.data() + size_t(H - 1 - y) * size_t(W) * 4;
    unsigned char* d = tex.data() + size_t(y) * size_t(tw) * 4;
    for (int x = 0; x < W; ++x, s += 4, d += 4) {
      if (filter) {
        int32_t r = s[0], g = s[1], b = s[2];
        // The filter gets y counted from the top. A result of 256 is stored as 0, and -1 as 255.
        filter(x, y, &r, &g, &b);
        // Only the low 8 bits are kept, unclamped.
        d[0] = uint8_t(r & 0xFF);
        d[1] = uint8_t(g & 0xFF);
        d[2] = uint8_t(b & 0xFF);
      } else {
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
      }
      d[3] = 255;
    }
  }

  freePicture();
  if (!newTexture(kind, tw, th, GL_RGB, tex.data())) return false;
  width = float(W);
  height = float(H);
  setTextureParameters(GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, wrapMode(false));
  setTextureParameters(GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  linearFilter = true;
  recordOpaque();
  return true;
}

bool KGraphicGL::makePictureFromArray(uint32_t* pixels, int32_t w, int32_t h, bool hiQuality, bool swap) {
  if (!pixels || w < 1 || h < 1 || !plat::windowIsOpen()) return false;
  const int p = pictureSide(w, h);
  const uint32_t kind = (w == p && h == p) ? GL_TEXTURE_2D : GL_TEXTURE_RECTANGLE_ARB;
  if (!textureFits(kind, w, h)) return false;

  const size_t count = size_t(w) * size_t(h);
  // Swapping and keying rewrite the caller's array in place. pollArray does neither, so pixels
  // written later must already be in upload form.
  if (swap)
    for (size_t i = 0; i < count; ++i) pixels[i] = KMiscTools::flipUnsignedLong(pixels[i]);
  if (colorKeyOn) {
    // Red sits in the low byte: red 255, green 0, blue 255 gives 0xFF00FF. Alpha is ignored in the
    // match, and a matching pixel becomes fully transparent.
    const uint32_t key = uint32_t(keyRed) | uint32_t(keyGreen) << 8 | uint32_t(keyBlue) << 16;
    for (size_t i = 0; i < count; ++i)
      if ((pixels[i] & 0xFFFFFFu) == key) pixels[i] = 0;
  }

  // The old texture goes first, so the new size and the array stay.
  freePicture();
  glFlush();
  if (!newTexture(kind, w, h, hiQuality ? GL_RGBA8 : GL_RGBA, pixels)) return false;
  width = float(w);
  height = float(h);
  // Only the pointer is kept, so the memory must outlive any later pollArray call.
  array = pixels;
  recordOpacity(reinterpret_cast<const unsigned char*>(pixels), w, h);
  setTextureQuality(_graphicQuality);
  setTextureParameters(GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, wrapMode(false));
  return true;
}

void KGraphicGL::pollArray() {
  if (!array || !hasTexture() || !plat::windowIsOpen()) return;
  bindOwnTexture();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(target, 0, 0, 0, int(width), int(height), GL_RGBA, GL_UNSIGNED_BYTE, array);
  // The new pixels may differ in alpha, and stale tiles would make blits skip blending or visible
  // parts wrongly.
  recordOpacity(reinterpret_cast<const unsigned char*>(array), int(width), int(height));
}
