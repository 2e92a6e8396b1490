/*
 * Loads named sets of sound files and plays a random file from the set asked for. Construction
 * runs LoadSounds, which fills the static map, preloads the files and starts the ambiance; until
 * then PlayRandomSound finds no set and stays silent. The sets and the last-sound tick are static,
 * so all instances share them.
 */
#include "match/CSoundMgr.h"

#include <cstdlib>

#include "framework/CWindowHandler.h"

std::map<std::string, std::vector<std::string>> CSoundMgr::m_sounds;
unsigned int CSoundMgr::m_lastsound = 0;
CSoundMgr::PlayListener CSoundMgr::m_listener;
const char* const CSoundMgr::kAmbiance = "data\\sfx\\football\\ambiance.ogg";

CSoundMgr::CSoundMgr() {
  LoadSounds();
  m_lastsound = 0;
}

void CSoundMgr::LoadSounds() {
  static const struct {
    const char* name;
    const char* prefix;
    int count;
  } sets[] = {
      // clang-format off
      {"catch", "catch_", 4},     {"head_impact", "head_impact_", 4}, {"goal", "goal", 3},
      {"ingame", "ingame_", 6},   {"kick", "kick_", 5},               {"impact", "impact_", 2},
      {"pub", "impactpub_", 1},   {"whistle", "whistle", 1},          {"uuu", "uuu", 1},
      // clang-format on
  };
  for (const auto& s : sets) LoadSoundSet(s.name, std::string("data\\sfx\\football\\") + s.prefix, s.count);
  CWindowHandler::PlayMusic(kAmbiance);
}

void CSoundMgr::LoadSoundSet(const std::string& name, const std::string& prefix, int count) {
  std::vector<std::string> files;
  for (int i = 1; i <= count; ++i) {
    files.push_back(prefix + std::to_string(i) + ".ogg");
    CWindowHandler::LoadSound(files.back());
  }
  // Assigned rather than appended, so loading a name again replaces its files.
  m_sounds[name] = files;
}

void CSoundMgr::PlayRandomSound(const std::string& name) {
  const unsigned int now = unsigned(CWindowHandler::m_ticks);
  // After a sound of any set on tick 100, a head impact is dropped up to tick 105 and heard again
  // from 106.
  if (name == "head_impact" && now - m_lastsound <= 5) return;
  // Looked up, never created: an unknown set has no files to choose from.
  auto it = m_sounds.find(name);
  if (it == m_sounds.end() || it->second.empty()) return;
  const std::string& file = it->second[std::rand() % it->second.size()];
  CWindowHandler::PlaySound(file);
  m_lastsound = now;
  if (m_listener) m_listener(name, file, CWindowHandler::m_ticks);
}
