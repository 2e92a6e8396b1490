/*
 * Stands in for the engine's pictures so that tests can check drawing code by the calls it makes.
 * A RecordingGraphics puts a factory into KNUV that creates a RecordingGraphic for each request
 * and notes its address. Each picture points back to that object, looks its size up there on a
 * load and takes itself off the alive list when destroyed. Tests fill sizeOf before the loads they
 * expect and read the recorded vectors afterwards. The RecordingGraphics must outlive its
 * pictures, because their loads and destructor write through that pointer.
 */
#pragma once
// A picture that draws nothing and records what it is asked to do, made by KNUV::createKGraphic
// while a RecordingGraphics lives. No window or OpenGL needed.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/KGraphic.h"
#include "engine/KNUV.h"

namespace testsupport {

class RecordingGraphics;

class RecordingGraphic : public KGraphic {
 public:
  // One blitAlphaRectFx, with the picture's state at that moment.
  struct Blit {
    float x1, y1, x2, y2;
    int dx, dy;
    float angle, zoom, alpha;
    bool flipX, flipY;
    float cx, cy;
    bool alphaMode;
    bool tinted;
    // Filled for entries in blits only; blitAlphaRect leaves it at zeros even when tinted is true.
    float tint[4];
  };

  // One drawRect.
  struct Rect {
    float x1, y1, x2, y2, r, g, b, a;
  };

  explicit RecordingGraphic(RecordingGraphics* owner) : owner_(owner) {}
  ~RecordingGraphic() override;

  bool loadPicture(const char* path, bool hiQuality, bool hasAlpha) override;
  // The mask's path is dropped, so the record shows only the picture's own path, with hasAlpha set
  // to true.
  bool loadPictureWithMask(const char* path, const char*, bool hiQuality) override {
    return loadPicture(path, hiQuality, true);
  }
  // The name takes the place of a path: it is recorded and matched against sizeOf, while the bytes
  // are not looked at.
  bool loadPictureFromPtr(const char* name, const unsigned char*, uint32_t, bool hiQuality, bool hasAlpha) override {
    return loadPicture(name, hiQuality, hasAlpha);
  }
  // Clears only the size; the recorded loads and draws stay readable.
  void freePicture() override { width = height = 0; }
  float getWidth() const override { return width; }
  float getHeight() const override { return height; }
  void setTextureQuality(bool) override {}
  void drawRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override {
    rects.push_back({x1, y1, x2, y2, r, g, b, a});
  }
  void drawLine(float, float, float, float, float, float, float, float) override {}
  void plotPixel(float, float, float, float, float, float) override {}
  void blitRect(float, float, float, float, int16_t, int16_t, bool, bool) override {}
  void blitRectFx(float, float, float, float, int16_t, int16_t, float, float, bool, bool, float, float) override {}
  void blitAlphaRect(float x1, float y1, float x2, float y2, int16_t dx, int16_t dy, bool flipX, bool flipY) override {
    alphaRects.push_back({x1, y1, x2, y2, dx, dy, 0, 1, 1, flipX, flipY, 0, 0, alphaMode, tinted, {}});
  }
  void blitAlphaRectFx(float x1, float y1, float x2, float y2, int16_t dx, int16_t dy, float angle, float zoom,
                       float alpha, bool flipX, bool flipY, float cx, float cy) override {
    Blit b{x1, y1, x2, y2, dx, dy, angle, zoom, alpha, flipX, flipY, cx, cy, alphaMode, tinted, {}};
    // An array member can't be initialised from another array, so the tint is copied after the
    // braces.
    for (int i = 0; i < 4; ++i) b.tint[i] = tint[i];
    blits.push_back(b);
  }
  void blitTiledRect(int16_t, int16_t, int16_t, int16_t, float, float) override {}
  void blitArbitraryQuad(float, float, float, float, float, float, float, float, float, float, float, float, float,
                         float, float, float) override {}
  void blitRectF(float, float, float, float, float, float, bool, bool) override {}
  void blitRectFxF(float, float, float, float, float, float, float, float, bool, bool, float, float) override {}
  void blitAlphaRectF(float, float, float, float, float, float, bool, bool) override {}
  void blitAlphaRectFxF(float, float, float, float, float, float, float, float, float, bool, bool, float,
                        float) override {}
  void setAlphaMode(bool normal) override { alphaMode = normal; }
  void stretchAlphaRect(float, float, float, float, float, float, float, float, float, float, bool, bool) override {}
  // Both grabs report failure and leave the size as it was.
  bool grabBackBuffer(KGraphicFilter) override { return false; }
  bool grabFrontBuffer() override { return false; }
  void setColorKey(bool on, uint8_t r, uint8_t g, uint8_t b) override {
    colorKeyOn = on;
    colorKey[0] = r;
    colorKey[1] = g;
    colorKey[2] = b;
  }
  void allowTextureWrap(bool) override {}
  void setBlitColor(float r, float g, float b, float a) override {
    // Stays true from the first call on, so a picture set to plain white still differs from one
    // never tinted.
    tinted = true;
    tint[0] = r;
    tint[1] = g;
    tint[2] = b;
    tint[3] = a;
  }
  // Takes on the size without reading the pixels, and adds nothing to loads or allLoads.
  bool makePictureFromArray(uint32_t*, int32_t w, int32_t h, bool, bool) override {
    width = float(w);
    height = float(h);
    return true;
  }
  void pollArray() override {}
  void selectTexture() override {}

  std::vector<std::string> loads;  // the paths given to loadPicture, in order
  bool hiQuality = false, hasAlpha = false;
  bool colorKeyOn = false;
  // -1 can't come from a uint8_t, so a key that was never set differs from black, which is 0, 0,
  // 0.
  int colorKey[3] = {-1, -1, -1};
  float width = 0, height = 0;
  bool alphaMode = true;
  bool tinted = false;
  float tint[4] = {1, 1, 1, 1};
  std::vector<Blit> blits;
  std::vector<Blit> alphaRects;  // every blitAlphaRect (angle 0, zoom 1, alpha 1)
  std::vector<Rect> rects;

 private:
  // Not owned; used by loadPicture and the destructor.
  RecordingGraphics* owner_;
};

// While it lives, every new picture is a RecordingGraphic. A load succeeds with the size given
// by sizeOf for the file name that ends the path; other files load as empty pictures.
class RecordingGraphics {
 public:
  RecordingGraphics() {
    // The lambda holds this object's address, which is why the class can't be copied and why its
    // destructor takes the factory out again.
    KNUV::setGraphicFactory([this] {
      auto* g = new RecordingGraphic(this);
      made.push_back(g);
      alive.insert(g);
      return g;
    });
  }
  ~RecordingGraphics() { KNUV::setGraphicFactory(nullptr); }
  RecordingGraphics(const RecordingGraphics&) = delete;
  RecordingGraphics& operator=(const RecordingGraphics&) = delete;

  // Compares addresses without following them, so it may be asked about a picture already deleted.
  // The cast is there because the set's keys are non-const pointers.
  bool isAlive(const KGraphic* g) const { return alive.count(const_cast<KGraphic*>(g)) != 0; }
  // Every loadPicture of any picture, in order.
  int loadCount() const { return int(allLoads.size()); }

  std::map<std::string, std::pair<int, int>> sizeOf;
  std::vector<RecordingGraphic*> made;  // in order of creation; deleted ones stay listed
  std::set<KGraphic*> alive;
  std::vector<std::string> allLoads;
};

// Defined down here, like loadPicture, because it needs the complete RecordingGraphics.
inline RecordingGraphic::~RecordingGraphic() { owner_->alive.erase(this); }

inline bool RecordingGraphic::loadPicture(const char* path, bool hq, bool alpha) {
  // A std::string must not be built from a null pointer, so a null path is recorded as an empty
  // one.
  std::string p = path ? path : "";
  loads.push_back(p);
  owner_->allLoads.push_back(p);
  hiQuality = hq;
  hasAlpha = alpha;
  // Reset before the search, so a failed load leaves 0 by 0 even if an earlier load had given a
  // size.
  width = height = 0;
  for (const auto& [name, size] : owner_->sizeOf) {
    // Compares the end of the path: for "gfx/ball.tga" (12 characters) and the name "ball.tga" (8)
    // it compares from position 4. The length test comes first to keep the subtraction from
    // wrapping. If several names fit, the first in the map's sorted order wins.
    if (p.size() >= name.size() && p.compare(p.size() - name.size(), name.size(), name) == 0) {
      width = float(size.first);
      height = float(size.second);
      return true;
    }
  }
  return false;
}

}  // namespace testsupport
