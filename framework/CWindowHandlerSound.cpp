// Sounds and music by file name.
#include "engine/KMiscTools.h"
#include "engine/KSound.h"
#include "framework/CWindowHandler.h"

namespace {
// Takes the pointer by reference and nulls it, so freeing the same slot again does nothing.
// Samples and streams each have their own stop call, chosen by the flag.
void freeSound(KSound*& sound, bool music) {
  if (!sound) return;
  if (music) sound->stopStream();
  else sound->stopSample();
  delete sound;
  sound = nullptr;
}
}  // namespace

void CWindowHandler::FreeSounds() {
  for (auto& entry : m_soundmap) freeSound(entry.second, false);
  m_soundmap.clear();
  freeSound(m_activemusic, true);
}

void CWindowHandler::LoadSound(const std::string& name) {
  KSound*& slot = m_soundmap[name];
  // A name loaded before has its old sound stopped and freed first, so loading it again replaces
  // it.
  freeSound(slot, false);
  slot = new KSound;
  // A missing file stays silent; its entry stays, so it is not tried again this run.
  slot->loadSample(KMiscTools::makeFilePath(name.c_str()), 100, false, 1);
}

void CWindowHandler::PlaySound(const std::string& name) {
  auto it = m_soundmap.find(name);
  if (it == m_soundmap.end() || !it->second) {
    LoadSound(name);
    it = m_soundmap.find(name);
  }
  KSound* sound = it->second;
  // Applied at each play: a new value from SetSoundVolume reaches a sound at its next PlaySound,
  // whereas SetMusicVolume acts on the current music at once.
  sound->setVolume(long(100 * m_soundvolume));
  sound->playSample();
}

void CWindowHandler::PlayMusic(const std::string& name) {
  freeSound(m_activemusic, true);
  m_activemusic = new KSound;
  m_activemusic->loadStream(KMiscTools::makeFilePath(name.c_str()));
  m_activemusic->setVolume(long(100 * m_musicvolume));
  m_activemusic->playStream(true);
}

void CWindowHandler::SetMusicVolume(float v) {
  m_musicvolume = v < 0 ? 0 : v > 1 ? 1 : v;
  if (m_activemusic) m_activemusic->setVolume(long(m_musicvolume * 100));
}
