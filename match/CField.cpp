#include "match/CField.h"

#include <cstdlib>

#include "match/CLauncher.h"
#include "match/CViewPort.h"
#include "framework/CBBShared.h"
#include "framework/CWindowHandler.h"

namespace {

// The run's stored picture of a file, or null outside a run.
CBlitbuf* SharedSheet(const char* file) {
  return CWindowHandler::m_bbshared ? CWindowHandler::m_bbshared->LoadFile(file) : nullptr;
}

// Layers of the camera's queue.
const int kGround = 3, kBoards = 0, kGoalFrames = 2;

}  // namespace

CField::CField() : m_lawnindex(0) {
  CLauncher::DrawLoading(0);
  m_name = "field";

  CBlitbuf* base = SharedSheet("data\\gfx\\fieldbase.tga");
  if (base) {
    base->CloneRef(m_quarters[0]);
    m_quarters[0].m_blend = 0.7f;
    m_quarters[0].CutOffSubBlitbuf(491, 80, 507, 757);
    for (int i = 1; i < 4; ++i) m_quarters[0].CloneRef(m_quarters[i]);
    for (CBlitbuf& b : m_boards) base->CloneRef(b);
    for (CBlitbuf& g : m_goals) base->CloneRef(g);
  }
  m_quarters[1].m_flipx = true;
  m_quarters[2].m_flipy = true;
  m_quarters[3].m_flipx = true;
  m_quarters[3].m_flipy = true;
  // The bottom halves leave out the rectangle's last row, which the top halves draw at y 901.
  m_quarters[2].CutOffSubBlitbuf(491, 80, 507, 756);
  m_quarters[3].CutOffSubBlitbuf(491, 80, 507, 756);

  CBlitbuf* lawn = SharedSheet("data\\gfx\\lawn.tga");
  if (lawn) {
    int tw = lawn->m_width / 2, th = lawn->m_height / 3;
    for (int k = 0; k < 6; ++k) {
      lawn->CloneRef(m_lawn[k]);
      m_lawn[k].CutOffSubBlitbuf((k % 2) * tw, (k / 2) * th, tw, th);
    }
  }
  m_lawnindex = std::rand() % 6;

  m_boards[0].CutOffSubBlitbuf(67, 77, 35, 658);
  m_boards[1].CutOffSubBlitbuf(184, 77, 35, 658);
  m_boards[2].CutOffSubBlitbuf(9, 77, 35, 658);
  m_boards[3].CutOffSubBlitbuf(120, 77, 35, 658);
  m_boards[4].CutOffSubBlitbuf(5, 5, 946, 33);
  m_boards[5].CutOffSubBlitbuf(5, 43, 946, 33);
  m_goals[0].CutOffSubBlitbuf(227, 77, 252, 75);
  m_goals[1].CutOffSubBlitbuf(227, 179, 252, 75);
  CLauncher::DrawLoading(1);
}

CField::~CField() {}

bool CField::Update() { return true; }

void CField::Draw() {
  for (int y = 0; y <= 1536; y += 256)
    for (int x = 0; x <= 1024; x += 256) CViewPort::Draw(m_lawn[m_lawnindex], x, y, kGround);
  CViewPort::Draw(m_quarters[0], 136, 145, kGround);
  CViewPort::Draw(m_quarters[1], 643, 145, kGround);
  CViewPort::Draw(m_quarters[2], 136, 902, kGround);
  CViewPort::Draw(m_quarters[3], 643, 902, kGround);
  CViewPort::Draw(m_boards[0], 35, 158, kBoards);
  CViewPort::Draw(m_boards[2], 35, 980, kBoards);
  CViewPort::Draw(m_boards[1], 1202, 158, kBoards);
  CViewPort::Draw(m_boards[3], 1202, 980, kBoards);
  CViewPort::Draw(m_boards[4], 168, 32, kBoards);
  CViewPort::Draw(m_boards[5], 168, 1744, kBoards);
  CViewPort::Draw(m_goals[0], 530, 81, kGoalFrames);
  CViewPort::Draw(m_goals[1], 530, 1597, kGoalFrames);
}

float CField::DistanceToVerticalCenter(float x) { return x - 643; }

float CField::DistanceToHorizontalCenter(float y) { return y - 902; }
