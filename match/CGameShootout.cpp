// The penalty shoot-out: its marks and the board that shows them.
#include "match/CGame.h"

void CGame::ResetPenaltyBoard() {
  for (auto& row : m_penaltyresults)
    for (int i = 0; i < 5; ++i) row[i] = 0;
}
