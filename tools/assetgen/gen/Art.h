#pragma once
// The match's pictures as the generators build them, on the layouts of layout/.
#include <vector>

#include "core/Image.h"
#include "layout/Ball.h"
#include "layout/CupScreen.h"
#include "layout/FieldSheet.h"
#include "layout/GoalKeeper.h"
#include "layout/Lawn.h"
#include "layout/PenaltyBoard.h"
#include "layout/Shadow.h"

namespace ag {

Image buildLawn();                       // data/gfx/lawn.tga
Image buildFieldbase();                  // data/gfx/fieldbase.tga
Image buildBall();                       // data/gfx/ball.tga
Image buildShadow();                     // data/gfx/shadow.tga
Image buildKeeperSheet();                // data/gfx/goalkeeper.tga
std::vector<Image> buildPlayerSheets();  // data/gfx/players/player1.png .. player16.png
Image buildCupScreen();                  // data/gfx/cupscreen.bmp
Image buildPenaltyBoard();               // data/gfx/penalty.png

}  // namespace ag
