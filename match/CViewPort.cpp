/*
 * Shows the match through a camera that follows the ball. Pictures, texts and a bar are handed
 * over in world coordinates during the tick; Draw drops the pictures out of view, settles their
 * layers, paints them from back to front and frees them. Update moves the camera, so it has to run
 * before Draw for the picture to match the ball. Pictures reach the camera's queue through the
 * shared pointer m_todraw, so they are ignored while no camera exists.
 */
#include "match/CViewPort.h"

#include "engine/KGraphic.h"
#include "engine/KMiscTools.h"
#include "engine/KNUV.h"
#include "engine/KTrueText.h"
#include "engine/KWindow.h"
#include "framework/CBlitbuf.h"
#include "framework/CWindowHandler.h"
#include "framework/Screen.h"
#include "framework/Utils.h"
#include "layout/Pitch.h"
#include "match/CBall.h"
#include "match/CGame.h"

std::list<TDrawable*>* CViewPort::m_todraw = nullptr;
std::list<TDrawText> CViewPort::m_towritelist;
float CViewPort::m_barx = 0;
float CViewPort::m_bary = 0;
float CViewPort::m_barfill = 0;
float CViewPort::m_barr = 0;
float CViewPort::m_barg = 0;
float CViewPort::m_barb = 0;

CViewPort::CViewPort() : m_camx(232), m_camy(574), m_ball(nullptr) {
  // The newest camera takes over the shared pointer, which is why the destructor clears it only if
  // it is still its own.
  m_todraw = &m_queue;
  m_font = new KTrueText(KMiscTools::makeFilePath("data\\gfx\\Adventure Subtitles.ttf"));
  m_font->setHeightPix(14);
  m_barback = KNUV::createKGraphic();
  m_barfront = KNUV::createKGraphic();
}

CViewPort::~CViewPort() {
  delete m_font;
  delete m_barback;
  delete m_barfront;
  for (TDrawable* d : m_queue) delete d;
  m_queue.clear();
  // Nothing may queue into a camera that is gone.
  if (m_todraw == &m_queue) m_todraw = nullptr;
}

bool CViewPort::Update() {
  const int sw = SCREEN_WIDTH, sh = SCREEN_HEIGHT;
  if (m_ball) {
    const float bx = m_ball->m_x, by = m_ball->m_y;
    // True while the ball is more than 80 away from every edge of the screen.
    auto inside = [&] {
      return bx > m_camx + 80 && bx < m_camx + sw - 80 && by > m_camy + 80 && by < m_camy + sh - 80;
    };
    if (inside()) {
      float dx = bx - (m_camx + sw / 2), dy = by - (m_camy + sh / 2);
      // Within 30 of the middle the camera rests, so small touches don't shake the view. Beyond
      // that it covers 2% of the gap each tick: 2 for a gap of 100.
      if (VectorLength(dx, dy) > 30) {
        m_camx += 0.02f * dx;
        m_camy += 0.02f * dy;
      }
    } else {
      int steps = 0;
      // A ball outside the margin, as after being placed elsewhere, is caught up with in this one
      // tick by repeating the same 2% step.
      do {
        m_camx += 0.02f * (bx - (m_camx + sw / 2));
        m_camy += 0.02f * (by - (m_camy + sh / 2));
        // Each step brings the screen's middle 2% closer: only a non-finite position gets here.
        myassert(++steps < kMaxCatchUpSteps);
      } while (!inside());
    }
  }
  // Limited only after following, so the view never leaves the world; near its edges the ball may
  // come closer than 80 to the screen's edge.
  if (m_camx < 0) m_camx = 0;
  if (m_camx > layout::kWorldW - sw) m_camx = float(layout::kWorldW - sw);
  if (m_camy < 0) m_camy = 0;
  if (m_camy > layout::kWorldH - sh) m_camy = float(layout::kWorldH - sh);

  auto* game = dynamic_cast<CGame*>(GetParent());
  // The shoot-out overrides all of the above with a fixed view of the top of the pitch, centred in
  // x.
  if (game && IsShootoutMode(game->m_state, game->m_freekicktype)) {
    m_camx = float(layout::kCentreX - sw / 2);
    m_camy = 0;
  }
  return true;
}

namespace {

// A low object this close in front of the bottom board is drawn behind it.
const int kBottomBoardReach = 40;
// An object this close to a post's foot in x is drawn over the goal frames: at the left posts
// of both goals, at the right post only above this y (the top goal).
const int kPostReach = 10;
const int kTopGoalBelowY = 200;

bool BehindTheBoards(float worldx, float worldy) {
  const int bottom = layout::kBoardBottomY;
  return worldy > layout::kWorldH || worldx > layout::kBoardRightX || worldy < layout::kBoardTopY ||
         worldx < layout::kBoardLeftX || (worldy >= bottom - kBottomBoardReach && worldy <= bottom);
}

bool AtAPost(float worldx, float worldy) {
  const int left = layout::kLeftPost.from, right = layout::kRightPost.from;
  if (worldx > left - kPostReach && worldx < left + kPostReach) return true;
  return worldx > right - kPostReach && worldx < right + kPostReach && worldy < kTopGoalBelowY;
}

}  // namespace

// The order of the tests decides. Anything above goal height goes in front, even beyond the
// boards; a low object behind the boards is hidden before the posts are looked at; the rest is
// painted under the goal frames.
int CViewPort::ChooseLayer(float worldx, float worldy, float height) {
  if (height > layout::kGoalHeight) return LAYER_FRONT;
  if (height <= layout::kBoardHeight && BehindTheBoards(worldx, worldy)) return LAYER_BEHINDBOARDS;
  if (AtAPost(worldx, worldy)) return LAYER_FRONT;
  return LAYER_MOVING;
}

void CViewPort::Draw() {
  const int sw = SCREEN_WIDTH, sh = SCREEN_HEIGHT;
  for (auto it = m_queue.begin(); it != m_queue.end();) {
    TDrawable* d = *it;
    const int w = d->blitbuf->m_width, h = d->blitbuf->m_height;
    if (d->y > m_camy + sh || d->x > m_camx + sw || d->y + h < m_camy || d->x + w < m_camx) {
      delete d;
      it = m_queue.erase(it);
      continue;
    }
    // Has to be settled before the passes below, since DrawType matches layers exactly and none of
    // the passes asks for LAYER_CHOOSE.
    if (d->layer == LAYER_CHOOSE) d->layer = ChooseLayer(d->worldx, d->worldy, d->height);
    ++it;
  }
  // Listed from back to front. A picture with a layer missing from this list would be neither
  // painted nor freed.
  for (int layer : {LAYER_GROUND, LAYER_BEHINDBOARDS, LAYER_BOARDS, LAYER_MOVING, LAYER_GOALFRAMES, LAYER_FRONT})
    DrawType(layer);
  DrawTexts();
  DrawBar();
  if (CWindowHandler::m_screen) CWindowHandler::m_screen->setDefaultWorldView();
}

void CViewPort::DrawType(int layer) {
  // Cut to whole pixels once, so all pictures of a pass shift by the same amount. Within a layer
  // the one queued later covers the earlier.
  const int ox = int(-m_camx), oy = int(-m_camy);
  for (auto it = m_queue.begin(); it != m_queue.end();) {
    TDrawable* d = *it;
    if (d->layer != layer) {
      ++it;
      continue;
    }
    d->blitbuf->Draw(d->x + ox, d->y + oy);
    delete d;
    it = m_queue.erase(it);
  }
}

void CViewPort::DrawTexts() {
  const int ox = int(-m_camx), oy = int(-m_camy);
  for (const TDrawText& t : m_towritelist) {
    const int x = t.x + ox, y = t.y + oy;
    m_font->drawStringCentered(t.text.c_str(), x - 100, x + 100, y, 0);
  }
  m_towritelist.clear();
}

void CViewPort::DrawBar() {
  // Unlike pictures and texts, the bar isn't used up by drawing: it stays until SetBar gets a fill
  // of 0. Written this way, the test also turns away a fill that is not a number.
  if (!(m_barfill > 0)) return;
  const float x1 = m_barx - m_camx + 10, y1 = m_bary - m_camy + 40;
  m_barback->drawRect(x1, y1, x1 + 30, y1 + 5, m_barr / 2, m_barg / 2, m_barb / 2, 1);
  // The front covers the fill's share of the darker back: 0.5 gives 15 of the 30.
  m_barfront->drawRect(x1, y1, x1 + 30 * m_barfill, y1 + 5, m_barr, m_barg, m_barb, 1);
}

// Only the picture's address is kept, so the picture must live until the next Draw, which also
// reads its size.
void CViewPort::Queue(CBlitbuf& picture, int x, int y, float worldx, float worldy, float height, int layer) {
  if (!m_todraw) return;
  m_todraw->push_back(new TDrawable{&picture, x, y, worldx, worldy, height, layer});
}

void CViewPort::Draw(CBlitbuf& picture, int x, int y, int layer) { Queue(picture, x, y, 0, 0, 0, layer); }

// The layer is left open until Draw, which chooses it from the world position and height, not from
// the x and y where the picture is painted.
void CViewPort::DrawMoving(CBlitbuf& picture, int x, int y, float worldx, float worldy, float height) {
  Queue(picture, x, y, worldx, worldy, height, LAYER_CHOOSE);
}

// Unlike pictures, texts go into a shared list that needs no camera; they wait there for the next
// Draw.
void CViewPort::DrawKText(const std::string& text, int x, int y) {
  TDrawText t;
  t.text = text;
  t.x = x;
  t.y = y;
  m_towritelist.push_back(t);
}

void CViewPort::SetBar(float x, float y, float fill, float r, float g, float b) {
  m_barx = x;
  m_bary = y;
  m_barfill = fill;
  m_barr = r;
  m_barg = g;
  m_barb = b;
}

void CViewPort::DrawBlueBar(float x, float y, float fill) { SetBar(x, y, fill, 0, 0, 1); }

void CViewPort::DrawGreenBar(float x, float y, float fill) { SetBar(x, y, fill, 0, 1, 0); }
