// The debugging text waits for the engine's fonts.
#include "CWindowHandler.h"

void CWindowHandler::DrawDebugText() {}
