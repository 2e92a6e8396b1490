#include "match/CField.h"

#include <cstdlib>

#include "match/CLauncher.h"
#include "match/CViewPort.h"
#include "framework/CBBShared.h"
#include "framework/CWindowHandler.h"
#include "layout/FieldSheet.h"
#include "layout/Lawn.h"
#include "layout/Pitch.h"

namespace {

// The run's stored picture of a file, or null outside a run.
CBlitbuf* SharedSheet(const char* file) {
  return CWindowHandler::m_bbshared ? CWindowHandler::m_bbshared->LoadFile(file) : nullptr;
}

void Cut(CBlitbuf& b, const layout::Cut& c) { b.CutOffSubBlitbuf(c.x, c.y, c.w, c.h); }
void Queue(CBlitbuf& b, const layout::Place& at, int layer) { CViewPort::Draw(b, at.x, at.y, layer); }

// Layers of the camera's queue.
const int kGround = 3, kBoards = 0, kGoalFrames = 2;

}  // namespace

CField::CField() : m_lawnindex(0) {
  CLauncher::DrawLoading(0);
  m_name = "field";

  CBlitbuf* base = SharedSheet(layout::kFieldSheetFile);
  if (base) {
    base->CloneRef(m_quarters[0]);
    m_quarters[0].m_blend = 0.7f;
    Cut(m_quarters[0], layout::kLineQuarter);
    for (int i = 1; i < 4; ++i) m_quarters[0].CloneRef(m_quarters[i]);
    for (CBlitbuf& b : m_boards) base->CloneRef(b);
    for (CBlitbuf& g : m_goals) base->CloneRef(g);
    base->CloneRef(m_topnet);
  }
  m_quarters[1].m_flipx = true;
  m_quarters[2].m_flipy = true;
  m_quarters[3].m_flipx = true;
  m_quarters[3].m_flipy = true;
  Cut(m_quarters[2], layout::kLineQuarterBottom);
  Cut(m_quarters[3], layout::kLineQuarterBottom);

  CBlitbuf* lawn = SharedSheet(layout::kLawnFile);
  if (lawn) {
    for (int k = 0; k < layout::kLawnTiles; ++k) {
      lawn->CloneRef(m_lawn[k]);
      Cut(m_lawn[k], layout::lawnTile(k, lawn->m_width, lawn->m_height));
    }
  }
  m_lawnindex = std::rand() % layout::kLawnTiles;

  Cut(m_boards[0], layout::kSideBoardLeftUpper);
  Cut(m_boards[1], layout::kSideBoardRightUpper);
  Cut(m_boards[2], layout::kSideBoardLeftLower);
  Cut(m_boards[3], layout::kSideBoardRightLower);
  Cut(m_boards[4], layout::kEndBoardTop);
  Cut(m_boards[5], layout::kEndBoardBottom);
  Cut(m_goals[0], layout::kGoalTop);
  Cut(m_goals[1], layout::kGoalBottom);
  Cut(m_topnet, layout::kGoalTopNet);
  CLauncher::DrawLoading(1);
}

CField::~CField() {}

bool CField::Update() { return true; }

void CField::Draw() {
  for (int y = 0; y < layout::kWorldH; y += layout::kLawnTile)
    for (int x = 0; x < layout::kWorldW; x += layout::kLawnTile) CViewPort::Draw(m_lawn[m_lawnindex], x, y, kGround);
  for (int i = 0; i < 4; ++i) Queue(m_quarters[i], layout::kLineQuarterAt[i], kGround);
  Queue(m_boards[0], layout::kSideBoardLeftUpperAt, kBoards);
  Queue(m_boards[2], layout::kSideBoardLeftLowerAt, kBoards);
  Queue(m_boards[1], layout::kSideBoardRightUpperAt, kBoards);
  Queue(m_boards[3], layout::kSideBoardRightLowerAt, kBoards);
  Queue(m_boards[4], layout::kEndBoardTopAt, kBoards);
  Queue(m_boards[5], layout::kEndBoardBottomAt, kBoards);
  // The top net is drawn before the players, the goal frames after them.
  Queue(m_topnet, layout::kGoalTopAt, kBoards);
  Queue(m_goals[0], layout::kGoalTopAt, kGoalFrames);
  Queue(m_goals[1], layout::kGoalBottomAt, kGoalFrames);
}

float CField::DistanceToVerticalCenter(float x) { return x - layout::kCentreX; }

float CField::DistanceToHorizontalCenter(float y) { return y - layout::kHalfwayY; }
