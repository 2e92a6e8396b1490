#include "KGraphicGL.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include "KMiscTools.h"
#include "platform/Window.h"

int16_t KGraphicGL::screenWidth = 0;
int16_t KGraphicGL::screenHeight = 0;
int16_t KGraphicGL::screenDepth = 0;
int32_t KGraphicGL::_oldBindedText = -1;
bool KGraphicGL::_graphicQuality = true;

KGraphicGL::KGraphicGL() : blendSource(GL_SRC_ALPHA), blendDestination(GL_ONE_MINUS_SRC_ALPHA), target(GL_TEXTURE_2D) {
  if (screenWidth == 0)
    KMiscTools::messageBox("Screen Dimensions not specified, you will not see anything",
                           "KGraphicGL::SetScreenSize Not Called!");
}

KGraphicGL::~KGraphicGL() {
  delete[] staging;
  staging = nullptr;
  delete[] mask;
  mask = nullptr;
  freePicture();
}

void KGraphicGL::freePicture() {
  if (width > 0) {
    if (plat::windowIsOpen()) {
      GLuint name = texture;
      glDeleteTextures(1, &name);
      if (_oldBindedText == int32_t(texture)) _oldBindedText = -1;
    }
    texture = 0;
  }
  width = height = 0;
}

float KGraphicGL::getWidth() { return width; }
float KGraphicGL::getHeight() { return height; }

void KGraphicGL::setScreenSize(int width, int height, int depth) {
  screenWidth = int16_t(width);
  screenHeight = int16_t(height);
  screenDepth = int16_t(depth);
  if (!plat::windowIsOpen()) return;
  glEnable(GL_TEXTURE_2D);
  glShadeModel(GL_FLAT);
}

void KGraphicGL::nuv_glUnbindTexture() { _oldBindedText = -37; }

void KGraphicGL::nuv_glBindTexture() {
  if (_oldBindedText == int32_t(texture)) return;
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_TEXTURE_RECTANGLE_ARB);
  glEnable(target);
  glBindTexture(target, texture);
  _oldBindedText = int32_t(texture);
}
