#pragma once
// A small articulated 3D footballer: posed from a few joint angles, turned to a facing,
// ray-cast in the match's projection into a buffer of materials and light, and coloured
// afterwards for any kit (so sixteen sides cost one render).
#include <cstdint>
#include <vector>

#include "core/Image.h"
#include "core/Sdf.h"

namespace ag {

enum FigureMaterial : uint8_t {
  kMatNone = 0,
  kMatSkin,
  kMatHair,
  kMatShirt,
  kMatSleeve,
  kMatShorts,
  kMatSocks,
  kMatBoots,
  kMatGloves,
  kMatBall,
  kMatBallPatch,
  kMatCount
};

// One limb's angles in degrees. Arms: swing forward (180 = straight up), spread outwards,
// elbow bend forward. Legs: swing forward, spread outwards, knee bend backward.
// twist turns the limb about its own length before the bend (positive turns the elbow or
// knee outwards).
struct Limb {
  float swing = 0, spread = 0, bend = 0, twist = 0;
};

struct Pose {
  // The whole body: lean forward, roll to its right, turn to its left, and first of all a
  // spin about its own length (to its left; 90 lays a lying figure on its right side).
  float lean = 0, roll = 0, turn = 0, spin = 0;
  // The upper body against the hips, and the head against the upper body.
  float spineLean = 0, spineTwist = 0, spineRoll = 0;
  float headLean = 0, headTurn = 0;
  Limb arm[2], leg[2];    // [0] left, [1] right
  float toe[2] = {0, 0};  // foot pointed down (degrees)
  enum Ground : uint8_t { OnFeet, OnLowest };
  Ground ground = OnFeet;       // which part is set down on the ground
  float lift = 0;               // then raised by this much (airborne poses)
  float forward = 0, side = 0;  // then moved along its facing / to its right
  bool feetAtAnchor = false;    // stand between the feet rather than over the hips
  bool ball = false;            // a ball held between the hands
};

struct BodyBuild {
  bool keeper = false;  // long sleeves and big gloves
  float scale = 1.f;
};

struct FigureModel {
  SdfModel model;
  V3 chestOrigin;
  M3 chestAxes;  // right, forward, up of the upper body (world)
  V3 ballCentre;
  float ballRadius = 0;
};

// Builds the posed figure with its feet (or its lowest point) on the ground at the origin,
// facing the world direction (fx, fy).
FigureModel buildFigure(const Pose& pose, const BodyBuild& build, float fx, float fy);

// The ball's pattern: 1 on a dark patch, 0 on white, soft in between; `dir` is a unit vector
// in the ball's own axes.
float ballPatch(const V3& dir);

// Light from the upper left of the screen, as the whole game's art uses it.
V3 artLight();

struct FigureSample {
  uint8_t material = kMatNone;
  uint8_t contour = 0;  // a line where a nearer body part overlaps
  float light = 0;      // n . light, -1..1
  float occlusion = 1;
  float around = 0;  // turns around the upper body (0..1), for vertical stripes
  float height = 0;  // height along the upper body, for hoops
};

// The material buffer of one cell, `ss` samples per pixel each way; (anchorX, anchorY) is
// where the figure's ground point lies in the cell, in pixels.
struct FigureBuffer {
  int w = 0, h = 0, ss = 4;
  std::vector<FigureSample> s;
  FigureSample& at(int x, int y) { return s[size_t(y) * size_t(w) + size_t(x)]; }
  const FigureSample& at(int x, int y) const { return s[size_t(y) * size_t(w) + size_t(x)]; }
};
FigureBuffer renderFigure(const FigureModel& fig, int cellW, int cellH, float anchorX, float anchorY, int ss = 4);

// The colours of one side (straight RGB, 0..1).
struct Kit {
  enum Pattern { Plain = 0, Stripes = 1, Hoops = 2 };
  V3 skin, hair, shirt, trim, shorts, socks, boots, gloves;
  Pattern pattern = Plain;
};
V3 rgbHex(uint32_t rgb);

// Colours the buffer for a kit and scales it down to the cell's real size, with a thin dark
// outline round the figure.
Canvas colourFigure(const FigureBuffer& buf, const Kit& kit);

// A soft one-pixel outline round what the canvas holds, drawn under it.
void addOutline(Canvas& c, float strength = 0.85f);

}  // namespace ag
