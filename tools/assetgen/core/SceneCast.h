#pragma once
// Rigid scenery (goals, boards) ray-cast in the match's projection: boxes, round bars and
// flat panels, with every surface a ray meets reported front to back (nets let light through).
#include <vector>

#include "core/Sdf.h"

namespace ag {

struct SceneItem {
  enum Kind { Box, BarX, BarY, BarZ, Panel };
  Kind kind = Box;
  V3 lo, hi;         // box corners; a bar's two end centres; a panel's corners (flat in one axis)
  float radius = 0;  // bars
  int id = 0;        // what the caller shades it as
};

struct SceneHit {
  float z = 0;  // height of the point; larger is nearer the viewer along the ray
  V3 p, n;      // point and outward normal (panels: towards the viewer)
  int item = -1;
};

// All surfaces on the ray of screen point (sx, sy), nearest first.
void castScene(const std::vector<SceneItem>& items, float sx, float sy, std::vector<SceneHit>& hits);

}  // namespace ag
