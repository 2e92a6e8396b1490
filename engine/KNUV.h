#pragma once
#include <functional>

class K3D;
class KBatch;
class KGraphic;
class KWindow;

// The renderer asked for; only OpenGL exists, and the value is not looked at.
enum Erenderer { K_OPENGL = 1 };

// The engine's factory of windows, pictures, meshes and batches.
class KNUV {
 public:
  KNUV() {}
  ~KNUV() {}

  // A new window object; it opens with createGameWindow. The caller deletes it.
  static KWindow* createKWindow(Erenderer renderer, bool depthBuffer);
  // A new, empty picture.
  static KGraphic* createKGraphic();
  // A new picture with loadPicture(path, true, true) done, whether or not the load worked.
  static KGraphic* createKGraphic(const char* path);

  // A new, empty mesh; the caller deletes it.
  static K3D* createK3D();
  // A new batch without a picture; the caller deletes it.
  static KBatch* createKBatch();

  // Tests replace what createKGraphic makes (a recording picture, say); an empty function
  // restores the OpenGL picture.
  using GraphicFactory = std::function<KGraphic*()>;
  static void setGraphicFactory(GraphicFactory factory);
};
