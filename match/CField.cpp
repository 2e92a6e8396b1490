/*
 * Draws the pitch from cuts of a shared sheet and a lawn picture. The constructor prepares the
 * pieces between two loading-step reports, and Draw queues them with the camera, where the layer
 * and the order of the calls decide what covers what. Update changes nothing, and the two distance
 * helpers are static, so they need no field object.
 */
#include "match/CField.h"

#include <cstdlib>

#include "layout/FieldSheet.h"
#include "layout/Lawn.h"
#include "layout/Pitch.h"
#include "match/CViewPort.h"
#include "match/LoadingSteps.h"
#include "match/SharedPictures.h"

namespace {

void Queue(CBlitbuf& b, const layout::Place& at, int layer) { CViewPort::Draw(b, at.x, at.y, layer); }

}  // namespace

CField::CField() : m_lawnindex(0) {
  ReportLoadingStep(0);
  m_name = "field";

  CBlitbuf* base = SharedPicture(layout::kFieldSheetFile);
  if (base) {
    base->CloneRef(m_quarters[0]);
    m_quarters[0].m_blend = 0.7f;
    CutTo(m_quarters[0], layout::kLineQuarter);
    for (int i = 1; i < 4; ++i) m_quarters[0].CloneRef(m_quarters[i]);
    for (CBlitbuf& b : m_boards) base->CloneRef(b);
    for (CBlitbuf& g : m_goals) base->CloneRef(g);
    base->CloneRef(m_topnet);
  }
  // One corner of the markings serves all four: mirrored in x for the right, in y for the bottom,
  // in both for the bottom right. The bottom two then take their own cut.
  m_quarters[1].m_flipx = true;
  m_quarters[2].m_flipy = true;
  m_quarters[3].m_flipx = true;
  m_quarters[3].m_flipy = true;
  CutTo(m_quarters[2], layout::kLineQuarterBottom);
  CutTo(m_quarters[3], layout::kLineQuarterBottom);

  CBlitbuf* lawn = SharedPicture(layout::kLawnFile);
  if (lawn) {
    for (int k = 0; k < layout::kLawnTiles; ++k) {
      lawn->CloneRef(m_lawn[k]);
      CutTo(m_lawn[k], layout::lawnTile(k, lawn->m_width, lawn->m_height));
    }
  }
  // Picked once, so the lawn looks the same for the whole match. kLawnTiles must not exceed the
  // six entries of m_lawn, which the loop above fills by the same count.
  m_lawnindex = std::rand() % layout::kLawnTiles;

  CutTo(m_boards[0], layout::kSideBoardLeftUpper);
  CutTo(m_boards[1], layout::kSideBoardRightUpper);
  CutTo(m_boards[2], layout::kSideBoardLeftLower);
  CutTo(m_boards[3], layout::kSideBoardRightLower);
  CutTo(m_boards[4], layout::kEndBoardTop);
  CutTo(m_boards[5], layout::kEndBoardBottom);
  CutTo(m_goals[0], layout::kGoalTop);
  CutTo(m_goals[1], layout::kGoalBottom);
  CutTo(m_topnet, layout::kGoalTopNet);
  ReportLoadingStep(1);
}

CField::~CField() {}

bool CField::Update() { return true; }

void CField::Draw() {
  CBlitbuf& tile = m_lawn[m_lawnindex];
  // Tiles start at 0 and continue until the world is covered, so the last row or column may reach
  // past its edge.
  for (int y = 0; y < layout::kWorldH; y += layout::kLawnTile)
    for (int x = 0; x < layout::kWorldW; x += layout::kLawnTile) CViewPort::Draw(tile, x, y, LAYER_GROUND);
  for (int i = 0; i < 4; ++i) Queue(m_quarters[i], layout::kLineQuarterAt[i], LAYER_GROUND);
  Queue(m_boards[0], layout::kSideBoardLeftUpperAt, LAYER_BOARDS);
  Queue(m_boards[2], layout::kSideBoardLeftLowerAt, LAYER_BOARDS);
  Queue(m_boards[1], layout::kSideBoardRightUpperAt, LAYER_BOARDS);
  Queue(m_boards[3], layout::kSideBoardRightLowerAt, LAYER_BOARDS);
  Queue(m_boards[4], layout::kEndBoardTopAt, LAYER_BOARDS);
  Queue(m_boards[5], layout::kEndBoardBottomAt, LAYER_BOARDS);
  // The top net is drawn before the players, the goal frames after them.
  Queue(m_topnet, layout::kGoalTopAt, LAYER_BOARDS);
  Queue(m_goals[0], layout::kGoalTopAt, LAYER_GOALFRAMES);
  Queue(m_goals[1], layout::kGoalBottomAt, LAYER_GOALFRAMES);
}

// At x 843 this gives 200, at x 443 it gives -200; the ball's drawing relies on the sign to lean
// outwards.
float CField::DistanceToVerticalCenter(float x) { return x - layout::kCentreX; }

float CField::DistanceToHorizontalCenter(float y) { return y - layout::kHalfwayY; }
