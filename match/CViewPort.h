#pragma once
#include <list>
#include <string>

#include "framework/CGameObject.h"

class CBall;
class CBlitbuf;
class KGraphic;
class KTrueText;

// The layers of the camera's queue. They are drawn in the order ground, behind the boards,
// boards, moving objects, goal frames, in front of the goal frames.
enum DrawLayer : int {
  LAYER_BOARDS = 0,
  LAYER_CHOOSE = 1,  // placed by the owner's ground position and height when drawn
  LAYER_GOALFRAMES = 2,
  LAYER_GROUND = 3,
  LAYER_FRONT = 4,         // high in the air, or at a post
  LAYER_MOVING = 5,        // players, keepers, a ball on or near the ground
  LAYER_BEHINDBOARDS = 6,  // low objects outside the boards
};

// One queued picture, in world coordinates.
struct TDrawable {
  CBlitbuf* blitbuf;     // not owned; drawn with the settings it has when the camera draws
  int x, y;              // the picture's top-left
  float worldx, worldy;  // the owner's ground position, for LAYER_CHOOSE
  float height;
  int layer;
};

// One queued text: x is the middle of its top edge.
struct TDrawText {
  TDrawText() : x(0), y(0) {}
  TDrawText(const TDrawText& other) = default;
  TDrawText& operator=(const TDrawText& other) = default;
  std::string text;
  int x, y;
};

// The match's camera and draw queue. Match objects queue pictures and texts in world
// coordinates while they draw; the camera, drawn after them, drops what is off screen, draws the
// rest by layers shifted by its position, then the texts and the kick-charge bar, and resets
// the window's view for the screen-space objects that follow. It follows the ball lazily.
class CViewPort : public CGameObject {
 public:
  CViewPort();
  ~CViewPort() override;
  CViewPort(const CViewPort&) = delete;
  CViewPort& operator=(const CViewPort&) = delete;

  bool Update() override;
  void Draw() override;

  static void Draw(CBlitbuf& picture, int x, int y, int layer);
  static void DrawMoving(CBlitbuf& picture, int x, int y, float worldx, float worldy, float height);
  static void DrawKText(const std::string& text, int x, int y);
  static void DrawBlueBar(float x, float y, float fill);
  static void DrawGreenBar(float x, float y, float fill);

  void DrawType(int layer);
  void DrawTexts();
  void DrawBar();

  // The layer LAYER_CHOOSE becomes for an object at this ground position and height.
  static int ChooseLayer(float worldx, float worldy, float height);

  std::list<TDrawable*> m_queue;  // owns its entries until they are drawn or dropped
  float m_camx, m_camy;           // world position of the screen's top-left
  CBall* m_ball;                  // followed; not owned
  KTrueText* m_font;
  KGraphic* m_barback;
  KGraphic* m_barfront;

  // The queue of the camera built last (none once it is gone); every queueing call goes there.
  static std::list<TDrawable*>* m_todraw;
  static std::list<TDrawText> m_towritelist;
  static float m_barx, m_bary, m_barfill;
  static float m_barr, m_barg, m_barb;

  // More catch-up steps than any real ball position needs.
  static const int kMaxCatchUpSteps = 5000;

 private:
  static void Queue(CBlitbuf& picture, int x, int y, float worldx, float worldy, float height, int layer);
  static void SetBar(float x, float y, float fill, float r, float g, float b);
};
