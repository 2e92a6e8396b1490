/*
 * Makes windows, meshes, batches and pictures with new; both picture functions go through one
 * process-wide maker that can be replaced.
 */
#include "engine/KNUV.h"

#include "engine/K3D.h"
#include "engine/KBatch.h"
#include "engine/KGraphicGL.h"
#include "engine/KWindowGL.h"

namespace {
KNUV::GraphicFactory g_graphicFactory;
}

KWindow* KNUV::createKWindow(Erenderer, bool depthBuffer) {
  if (depthBuffer) return new KWindowGL(true);
  return new KWindowGL();
}

KGraphic* KNUV::createKGraphic() {
  // Looked up on each call, so a new factory changes only the pictures made after it.
  if (g_graphicFactory) return g_graphicFactory();
  return new KGraphicGL();
}

KGraphic* KNUV::createKGraphic(const char* path) {
  KGraphic* g = createKGraphic();
  if (g) g->loadPicture(path, true, true);
  return g;
}

K3D* KNUV::createK3D() { return new K3D(); }

KBatch* KNUV::createKBatch() { return new KBatch(); }

void KNUV::setGraphicFactory(GraphicFactory factory) { g_graphicFactory = std::move(factory); }
