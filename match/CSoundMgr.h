#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

// The match's sound effects in named sets of interchangeable files; asking for a set plays one
// of its files at random through the match loop's sound service. Building one loads every set
// and starts the crowd's ambiance.
class CSoundMgr {
 public:
  CSoundMgr();

  static void LoadSounds();
  // Files prefix1.ogg .. prefix<count>.ogg, each preloaded, stored under name.
  static void LoadSoundSet(const std::string& name, const std::string& prefix, int count);
  static void PlayRandomSound(const std::string& name);

  // Set name to its files, in order 1..n.
  static std::map<std::string, std::vector<std::string>> m_sounds;
  // The tick counter when the last sound of any set was played.
  static unsigned int m_lastsound;

  // Told of every sound played: the set, the file and the tick. For tests.
  using PlayListener = std::function<void(const std::string& set, const std::string& file, int tick)>;
  static PlayListener m_listener;

  static const char* const kAmbiance;
};
