// The scene set-up and the drawing of meshes on OpenGL 1.x.
#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <cstring>

#include "engine/K3D.h"
#include "engine/KGraphic.h"
#include "engine/KGraphicGL.h"
#include "platform/Window.h"

namespace {

// The window's 2D view as the scene found it, so that endScene gives it back. The projections
// the scene sets itself are remembered, so that a scene begun right after initK3D (or twice)
// keeps the window's view and not its own.
struct SavedView {
  bool saved = false;
  GLfloat projection[16];
  GLfloat modelView[16];
  GLint viewport[4];
  GLfloat ours[2][16];
  bool oursKnown[2] = {false, false};
};
SavedView g_view;

enum { kPerspective = 0, kWindowPixels = 1 };

void rememberOurProjection(int which) {
  glGetFloatv(GL_PROJECTION_MATRIX, g_view.ours[which]);
  g_view.oursKnown[which] = true;
}

bool projectionIsOurs() {
  GLfloat current[16];
  glGetFloatv(GL_PROJECTION_MATRIX, current);
  for (int i = 0; i < 2; ++i)
    if (g_view.oursKnown[i] && std::memcmp(current, g_view.ours[i], sizeof current) == 0) return true;
  return false;
}

void saveWindowView() {
  if (g_view.saved && projectionIsOurs()) return;
  glGetFloatv(GL_PROJECTION_MATRIX, g_view.projection);
  glGetFloatv(GL_MODELVIEW_MATRIX, g_view.modelView);
  glGetIntegerv(GL_VIEWPORT, g_view.viewport);
  g_view.saved = true;
}

void perspectiveView(float width, float height) {
  glViewport(0, 0, GLsizei(width), GLsizei(height));
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // 45 degrees of vertical field of view, near plane 0.1, far plane 100.
  const double nearPlane = 0.1, farPlane = 100;
  const double top = std::tan(45.0 * 3.14159265358979 / 360.0) * nearPlane;
  const double right = top * (height > 0 ? width / height : 1);
  glFrustum(-right, right, -top, top, nearPlane, farPlane);
  rememberOurProjection(kPerspective);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glShadeModel(GL_SMOOTH);
  glClearColor(0, 0, 0, 1);
  glClearDepth(1);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
}

}  // namespace

void K3D::initK3D(int width, int height) {
  _screenWidth = float(width);
  _screenHeight = float(height);
  if (!plat::windowIsOpen()) return;
  saveWindowView();
  perspectiveView(_screenWidth, _screenHeight);
}

void K3D::beginScene(bool clearDepth, bool useScreenRes) {
  _useScreenRes = useScreenRes;
  if (!plat::windowIsOpen()) return;
  saveWindowView();
  glFlush();
  perspectiveView(_screenWidth, _screenHeight);
  if (clearDepth) glClear(GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  const GLfloat ambient[4] = {1, 1, 1, 1};
  const GLfloat position[4] = {1, 1, 1, 1};
  const GLfloat diffuse[4] = {1, 1, 1, 1};
  glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
  glLightfv(GL_LIGHT0, GL_POSITION, position);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  if (useScreenRes) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, _screenWidth, 0, _screenHeight, -100, 100);
    rememberOurProjection(kWindowPixels);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
}

void K3D::endScene() {
  if (!plat::windowIsOpen()) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_COLOR_MATERIAL);
  if (!g_view.saved) return;
  // Back to the window's own view and viewport, so 2D drawing later in the frame lands right.
  glViewport(g_view.viewport[0], g_view.viewport[1], g_view.viewport[2], g_view.viewport[3]);
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(g_view.projection);
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(g_view.modelView);
  g_view.saved = false;
}

void K3D::draw(bool vertexNormals, float x, float y, float z, float angleX, float angleY, float angleZ) {
  if (!plat::windowIsOpen()) return;
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(x, _useScreenRes ? _screenHeight - y : y, z);
  if (scaleX != 1 || scaleY != 1 || scaleZ != 1) glScalef(scaleX, scaleY, scaleZ);
  if (angleX != 0) glRotatef(angleX, 1, 0, 0);
  if (angleY != 0) glRotatef(angleY, 0, 1, 0);
  if (angleZ != 0) glRotatef(angleZ, 0, 0, 1);

  if (blending) glEnable(GL_BLEND);
  else glDisable(GL_BLEND);
  glBlendFunc(GLenum(blendSource), GLenum(blendDestination));

  // Untextured unless the picture can be selected as a 2D texture (a rectangle picture cannot).
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_TEXTURE_RECTANGLE_ARB);
  KGraphicGL::_oldBindedText = -1;
  if (texture) texture->selectTexture();

  glShadeModel(GL_SMOOTH);
  glEnable(GL_COLOR_MATERIAL);
  glColor4f(0.5f, 0.5f, 0.5f, blendAlpha);
  glBegin(GL_TRIANGLES);
  for (const sMeshFace& f : faces) {
    if (!vertexNormals) glNormal3f(f.nx, f.ny, f.nz);
    const uint32_t corners[3] = {f.a, f.b, f.c};
    for (int k = 0; k < 3; ++k) {
      const sMeshVertex& v = vertices[corners[k]];
      if (vertexNormals) glNormal3f(v.nx, v.ny, v.nz);
      glTexCoord2f(f.corner[k].u, f.corner[k].v);
      glVertex3f(v.x, v.y, v.z);
    }
  }
  glEnd();
  glColor4f(1, 1, 1, 1);
}
