// The sound, music and debugging-text services wait for the engine's sounds and fonts.
#include "CWindowHandler.h"

void CWindowHandler::FreeSounds() {}
void CWindowHandler::DrawDebugText() {}
void CWindowHandler::LoadSound(const std::string&) {}
void CWindowHandler::PlaySound(const std::string&) {}
void CWindowHandler::PlayMusic(const std::string&) {}
void CWindowHandler::SetMusicVolume(float v) { m_musicvolume = v < 0 ? 0 : v > 1 ? 1 : v; }
