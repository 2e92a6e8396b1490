// The blit family: every picture, glyph and menu item is drawn by one of these quads.
// Destinations are window pixels (y down); the quads are sent in drawing coordinates (y up),
// Y = screenHeight - y. The 16-bit members cut sizes and corners to whole 16-bit pixels, as
// the game's sprites expect; the float members do not.
#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/KGraphicGL.h"
#include "platform/Window.h"

namespace {

// Toward zero; values no integer holds (and NaN) become 0 rather than undefined behaviour.
int32_t cutInt(float v) {
  if (!(v > -2147483520.0f && v < 2147483520.0f)) return 0;
  return int32_t(v);
}
int16_t cut16(float v) { return int16_t(cutInt(v)); }

}  // namespace

void KGraphicGL::blendOn() {
  glEnable(GL_BLEND);
  glBlendFunc(blendSource, blendDestination);
}

float KGraphicGL::drawnAlpha(float alpha, bool multiplyTint) const {
  if (!tintOn) return alpha;
  return multiplyTint ? blitColor[3] * alpha : blitColor[3];
}

void KGraphicGL::tintColor(float alpha, bool multiplyTint) {
  if (tintOn) glColor4f(blitColor[0], blitColor[1], blitColor[2], multiplyTint ? blitColor[3] * alpha : blitColor[3]);
  else glColor4f(1, 1, 1, alpha);
}

namespace {
// One window pixel per unit on this axis, and drawing coordinate v on a pixel's edge. The
// projection's float arithmetic leaves an error of a few parts in a hundred million.
bool onWholePixels(double a, double b, float v) {
  const double at = a * v + b;
  return std::fabs(a - 1) < 1e-6 && std::fabs(at - std::round(at)) < 1e-3;
}
bool whole(float v) { return v == std::floor(v); }
}  // namespace

bool KGraphicGL::texelsOnPixels(float x1, float y1, float x2, float y2, float left, float top, float right,
                                float bottom) {
  if (!whole(x1) || !whole(y1) || !whole(x2) || !whole(y2)) return false;
  if (right - left != x2 - x1 || top - bottom != y2 - y1) return false;
  AxisMap mx, my;
  return currentAxisMaps(mx, my) && onWholePixels(mx.a, mx.b, left) && onWholePixels(my.a, my.b, bottom);
}

bool KGraphicGL::drawnInWhite() {
  GLfloat colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  return colour[0] == 1 && colour[1] == 1 && colour[2] == 1 && colour[3] == 1;
}

void KGraphicGL::sampleFor(bool exact) const {
  if (!linearFilter || !exact) {
    plat::setSampling(plat::Sampling::Own);
    return;
  }
  // Linear filtering at a texel's centre weighs its neighbours by nothing: nearest reads the
  // same texel for a fraction of the work (a software rasteriser's dearest step). A sampler
  // object does it, leaving the texture's own filters alone. The reference draws the same
  // texels linearly through a sampler of the texture's own kind: Mesa regroups draws around a
  // state change, and that alone moves the rounding of some tinted, linearly filtered pixels by
  // one step (37 pixels of the country screen at 640x480), so both ways change the same state.
  const bool repeat = wrap && target == GL_TEXTURE_2D;
  if (referenceDrawing()) plat::setSampling(repeat ? plat::Sampling::LinearRepeat : plat::Sampling::Linear);
  else plat::setSampling(repeat ? plat::Sampling::NearestRepeat : plat::Sampling::Nearest);
}

void KGraphicGL::sourceQuad(float x1, float y1, float x2, float y2, bool flipX, bool flipY, float left, float top,
                            float right, float bottom) {
  const bool onPixels = texelsOnPixels(x1, y1, x2, y2, left, top, right, bottom);
  // A colour other than white multiplies each texel with rounding that differs between the two
  // filters (Mesa's linear filter leaves a trace below one 8-bit step even at a texel's centre):
  // only untinted texels are read the same both ways.
  const bool untinted = onPixels && linearFilter && drawnInWhite();
  sampleFor(untinted);
  const bool nearest = !linearFilter || (untinted && !referenceDrawing());
  if (onPixels && nearest && !referenceDrawing() && drawVisibleParts(x1, y1, x2, y2, flipX, flipY, left, top)) return;
  plainQuad(x1, y1, x2, y2, flipX, flipY, left, top, right, bottom);
}

void KGraphicGL::plainQuad(float x1, float y1, float x2, float y2, bool flipX, bool flipY, float left, float top,
                           float right, float bottom) {
  float sL = x1, sR = x2, tT = y1, tB = y2;
  if (flipX) std::swap(sL, sR);
  if (flipY) std::swap(tT, tB);
  sL = texS(sL), sR = texS(sR), tT = texT(tT), tB = texT(tB);
  glBegin(GL_QUADS);
  glTexCoord2f(sL, tT);
  glVertex3f(left, top, 0);
  glTexCoord2f(sL, tB);
  glVertex3f(left, bottom, 0);
  glTexCoord2f(sR, tB);
  glVertex3f(right, bottom, 0);
  glTexCoord2f(sR, tT);
  glVertex3f(right, top, 0);
  glEnd();
}

void KGraphicGL::GenericBlit(float x1, float y1, float x2, float y2, int16_t X, int16_t Y, bool flipX, bool flipY) {
  nuv_glBindTexture();
  const int16_t w = cut16(x2 - x1), h = cut16(y2 - y1);
  sourceQuad(x1, y1, x2, y2, flipX, flipY, X, Y, int16_t(X + w), int16_t(Y - h));
}

void KGraphicGL::GenericBlitF(float x1, float y1, float x2, float y2, float X, float Y, bool flipX, bool flipY) {
  sourceQuad(x1, y1, x2, y2, flipX, flipY, X, Y, X + (x2 - x1), Y - (y2 - y1));
}

void KGraphicGL::genericStretchBlit(float x1, float y1, float x2, float y2, float X1, float Y1, float X2, float Y2,
                                    bool flipX, bool flipY) {
  glPushMatrix();
  nuv_glBindTexture();
  sourceQuad(x1, y1, x2, y2, flipX, flipY, float(cutInt(X1)), float(cutInt(Y1)), float(cutInt(X2)), float(cutInt(Y2)));
  glPopMatrix();
}

void KGraphicGL::genericArbitraryBlit(const float* s, const float* d) {
  glPushMatrix();
  bindOwnTexture();
  sampleFor(false);
  glBegin(GL_QUADS);
  for (int i = 0; i < 4; ++i) {
    glTexCoord2f(texS(s[2 * i]), texT(s[2 * i + 1]));
    glVertex3i(cutInt(d[2 * i]), cutInt(float(screenHeight) - d[2 * i + 1]), 0);
  }
  glEnd();
  glPopMatrix();
}

// ---- opaque members ----

void KGraphicGL::blitRect(float x1, float y1, float x2, float y2, int16_t dx, int16_t dy, bool flipX, bool flipY) {
  if (!hasTexture()) return;
  glDisable(GL_BLEND);
  glPushMatrix();
  GenericBlit(x1, y1, x2, y2, dx, int16_t(screenHeight - dy), flipX, flipY);
  glPopMatrix();
}

void KGraphicGL::blitRectF(float x1, float y1, float x2, float y2, float dx, float dy, bool flipX, bool flipY) {
  if (!hasTexture()) return;
  nuv_glBindTexture();
  glDisable(GL_BLEND);
  glPushMatrix();
  GenericBlitF(x1, y1, x2, y2, dx, float(screenHeight) - dy, flipX, flipY);
  glPopMatrix();
}

void KGraphicGL::blitRectFx(float x1, float y1, float x2, float y2, int16_t dx, int16_t dy, float angle, float zoom,
                            bool flipX, bool flipY, float cx, float cy) {
  if (!hasTexture() || zoom == 0) return;
  const float cX = cx + (x2 - x1) * 0.5f, cY = cy + (y2 - y1) * 0.5f;
  const int16_t Y = int16_t(screenHeight - dy);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glTranslatef(float(dx) + cX, float(Y) - cY, 0);
  glRotatef(angle, 0, 0, 1);
  glScalef(zoom, zoom, 0);
  glDisable(GL_BLEND);
  glPushMatrix();
  GenericBlit(x1, y1, x2, y2, cut16(-cX), cut16(cY), flipX, flipY);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

void KGraphicGL::blitRectFxF(float x1, float y1, float x2, float y2, float dx, float dy, float angle, float zoom,
                             bool flipX, bool flipY, float cx, float cy) {
  if (!hasTexture() || zoom == 0) return;
  const float cX = cx + (x2 - x1) * 0.5f, cY = cy + (y2 - y1) * 0.5f;
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glTranslatef(cX + dx, float(screenHeight) - dy - cY, 0);
  glRotatef(angle, 0, 0, 1);
  glScalef(zoom, zoom, 0);
  glDisable(GL_BLEND);
  glPushMatrix();
  nuv_glBindTexture();
  GenericBlitF(x1, y1, x2, y2, -cX, cY, flipX, flipY);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

void KGraphicGL::blitTiledRect(int16_t dx, int16_t dy, int16_t w, int16_t h, float repeat, float angle) {
  if (!hasTexture()) return;
  const int16_t hw = int16_t(w / 2), hh = int16_t(h / 2);
  glDisable(GL_BLEND);
  nuv_glBindTexture();
  sampleFor(false);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glTranslatef(float(dx + hw), float(int16_t(screenHeight - dy) - hh), 0);
  glRotatef(angle, 0, 0, 1);
  // The coordinates run backwards on both axes and are not normalised: a wrapping 2D texture
  // repeats `repeat` times across each side.
  glBegin(GL_QUADS);
  glTexCoord2f(repeat, repeat);
  glVertex3i(-hw, hh, 0);
  glTexCoord2f(repeat, 0);
  glVertex3i(-hw, -hh, 0);
  glTexCoord2f(0, 0);
  glVertex3i(hw, -hh, 0);
  glTexCoord2f(0, repeat);
  glVertex3i(hw, hh, 0);
  glEnd();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

// ---- blended members ----

void KGraphicGL::blitAlphaRect(float x1, float y1, float x2, float y2, int16_t dx, int16_t dy, bool flipX, bool flipY) {
  if (!hasTexture()) return;
  const bool opaque = drawsOpaque(x1, y1, x2, y2, drawnAlpha(1, true), true);
  blendUnless(opaque);
  tintColor(1, true);
  glPushMatrix();
  const int16_t Y = int16_t(screenHeight - dy);
  auto draw = [&] { GenericBlit(x1, y1, x2, y2, dx, Y, flipX, flipY); };
  if (opaque || drawnAlpha(1, true) != 1 || !drawOpaqueInside(x1, y1, x2, y2, dx, Y, draw)) draw();
  glPopMatrix();
  if (opaque) blendOn();
}

void KGraphicGL::blitAlphaRect() { blitAlphaRect(0, 0, width, height, cut16(originX), cut16(originY), false, false); }

void KGraphicGL::blitAlphaRectF(float x1, float y1, float x2, float y2, float dx, float dy, bool flipX, bool flipY) {
  if (!hasTexture()) return;
  nuv_glBindTexture();
  const bool opaque = drawsOpaque(x1, y1, x2, y2, drawnAlpha(1, true), dx == std::floor(dx) && dy == std::floor(dy));
  blendUnless(opaque);
  tintColor(1, true);
  glPushMatrix();
  GenericBlitF(x1, y1, x2, y2, dx, float(screenHeight) - dy, flipX, flipY);
  glPopMatrix();
  if (opaque) blendOn();
}

void KGraphicGL::blitAlphaRectFx(float x1, float y1, float x2, float y2, int16_t dx, int16_t dy, float angle,
                                 float zoom, float alpha, bool flipX, bool flipY, float cx, float cy) {
  transformedAlphaBlit(x1, y1, x2, y2, dx, dy, angle, zoom, alpha, flipX, flipY, cx + (x2 - x1) * 0.5f,
                       cy + (y2 - y1) * 0.5f, true);
}

void KGraphicGL::blitAlphaRectFxCenterAdjust(float x1, float y1, float x2, float y2, int16_t dx, int16_t dy,
                                             float angle, float zoom, float alpha, bool adjustX, bool adjustY) {
  transformedAlphaBlit(x1, y1, x2, y2, dx, dy, angle, zoom, alpha, false, false, adjustX ? (x2 - x1) * 0.5f : 0.0f,
                       adjustY ? (y2 - y1) * 0.5f : 0.0f, false);
}

void KGraphicGL::transformedAlphaBlit(float x1, float y1, float x2, float y2, int16_t dx, int16_t dy, float angle,
                                      float zoom, float alpha, bool flipX, bool flipY, float cX, float cY,
                                      bool multiplyTint) {
  if (!hasTexture() || zoom == 0 || !(alpha > 0)) return;
  const int16_t Y = int16_t(screenHeight - dy);
  const bool transformed = angle != 0 || zoom != 1;
  glPushMatrix();
  if (transformed) {
    glTranslatef(float(dx) + cX, float(Y) - cY, 0);
    if (angle != 0) glRotatef(angle, 0, 0, 1);
    if (zoom != 1) glScalef(zoom, zoom, 0);
  }
  tintColor(alpha, multiplyTint);
  const bool opaque = drawsOpaque(x1, y1, x2, y2, drawnAlpha(alpha, multiplyTint), !transformed);
  blendUnless(opaque);
  glPushMatrix();
  auto draw = [&] { GenericBlit(x1, y1, x2, y2, dx, Y, flipX, flipY); };
  if (!transformed) {
    if (opaque || drawnAlpha(alpha, multiplyTint) != 1 || !drawOpaqueInside(x1, y1, x2, y2, dx, Y, draw)) draw();
  } else
    // An odd size leaves the centre's half pixel in the translation: the quad starts at the
    // whole pixel toward zero.
    GenericBlit(x1, y1, x2, y2, cut16(-cX), cut16(cY), flipX, flipY);
  glPopMatrix();
  if (opaque) blendOn();
  glColor4f(1, 1, 1, 1);
  glPopMatrix();
}

void KGraphicGL::blitAlphaRectFxF(float x1, float y1, float x2, float y2, float dx, float dy, float angle, float zoom,
                                  float alpha, bool flipX, bool flipY, float cx, float cy) {
  if (!hasTexture() || zoom == 0 || !(alpha > 0)) return;
  const float cX = cx + (x2 - x1) * 0.5f, cY = cy + (y2 - y1) * 0.5f;
  const bool transformed = angle != 0 || zoom != 1;
  glPushMatrix();
  if (transformed) {
    glTranslatef(cX + dx, float(screenHeight) - dy - cY, 0);
    if (angle != 0) glRotatef(angle, 0, 0, 1);
    if (zoom != 1) glScalef(zoom, zoom, 0);
  }
  tintColor(alpha, true);
  nuv_glBindTexture();
  const bool opaque = drawsOpaque(x1, y1, x2, y2, drawnAlpha(alpha, true),
                                  !transformed && dx == std::floor(dx) && dy == std::floor(dy));
  blendUnless(opaque);
  glPushMatrix();
  if (!transformed) GenericBlitF(x1, y1, x2, y2, dx, float(screenHeight) - dy, flipX, flipY);
  else GenericBlitF(x1, y1, x2, y2, -cX, cY, flipX, flipY);
  glPopMatrix();
  if (opaque) blendOn();
  glColor4f(1, 1, 1, 1);
  glPopMatrix();
}

void KGraphicGL::stretchAlphaRect(float x1, float y1, float x2, float y2, float dx1, float dy1, float dx2, float dy2,
                                  float alpha, float angle, bool flipX, bool flipY) {
  if (!hasTexture()) return;
  nuv_glBindTexture();
  blendOn();
  if (tintOn) tintColor(alpha, true);
  else glColor4f(1, 1, 1, alpha >= 0 ? alpha : 1.0f);
  const float Y1 = float(screenHeight) - dy1, Y2 = float(screenHeight) - dy2;
  glPushMatrix();
  if (angle == 0) {
    genericStretchBlit(x1, y1, x2, y2, dx1, Y1, dx2, Y2, flipX, flipY);
  } else {
    const float hw = (dx2 - dx1) * 0.5f, hh = (dy2 - dy1) * 0.5f;
    glTranslatef(dx1 + hw, Y1 - hh, 0);
    glRotatef(angle, 0, 0, 1);
    genericStretchBlit(x1, y1, x2, y2, -hw, hh, dx2 - dx1 - hw, hh + (Y2 - Y1), flipX, flipY);
  }
  glColor4f(1, 1, 1, 1);
  glPopMatrix();
}

void KGraphicGL::blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4,
                                   float sy4, float dx1, float dy1, float dx2, float dy2, float dx3, float dy3,
                                   float dx4, float dy4) {
  if (!hasTexture()) return;
  const float s[8] = {sx1, sy1, sx2, sy2, sx3, sy3, sx4, sy4};
  const float d[8] = {dx1, dy1, dx2, dy2, dx3, dy3, dx4, dy4};
  blendOn();
  glPushMatrix();
  genericArbitraryBlit(s, d);
  glPopMatrix();
}

// ---- untextured members ----

void KGraphicGL::drawRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
  if (!plat::windowIsOpen()) return;
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_TEXTURE_RECTANGLE_ARB);
  if (a != 1) {
    blendOn();
    glColor4f(r, g, b, a);
  } else {
    glDisable(GL_BLEND);
    glColor3f(r, g, b);
  }
  const GLint l = cutInt(x1), rt = cutInt(x2);
  const GLint t = cutInt(float(screenHeight) - y1), bt = cutInt(float(screenHeight) - y2);
  glBegin(GL_QUADS);
  glVertex2i(l, t);
  glVertex2i(rt, t);
  glVertex2i(rt, bt);
  glVertex2i(l, bt);
  glEnd();
  _oldBindedText = -1;
  glDisable(GL_BLEND);
  glColor4f(1, 1, 1, 1);
}

void KGraphicGL::drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
  if (!plat::windowIsOpen()) return;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_TEXTURE_RECTANGLE_ARB);
  glColor4f(r, g, b, a);
  glBegin(GL_LINES);
  glVertex2f(x1, float(screenHeight) - y1);
  glVertex2f(x2, float(screenHeight) - y2);
  glEnd();
  _oldBindedText = -1;
  glColor4f(1, 1, 1, 1);
}

void KGraphicGL::plotPixel(float x, float y, float r, float g, float b, float a) {
  drawLine(x, y, x + 1, y, r, g, b, a);
}

void KGraphicGL::blitFromBackToBack(int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) {}
