// The one shared SDL audio device that drives the mixer.
#include <SDL.h>

#include <atomic>
#include <mutex>

#include "platform/Audio.h"

namespace plat {
namespace {

// Guards the device's open count; never taken by the audio thread, and never held together
// with audioLock() by the code here, so closing the device cannot deadlock with a mix.
std::mutex& deviceMutex() {
  static std::mutex m;
  return m;
}
int g_users = 0;
SDL_AudioDeviceID g_device = 0;
bool g_subsystem = false;
std::atomic<bool> g_allowed{true};

void SDLCALL feed(void*, Uint8* stream, int len) {
  // SDL converts from this format to whatever the hardware wants.
  mixAudio(reinterpret_cast<int16_t*>(stream), len / int(sizeof(int16_t) * kAudioChannels));
}

void openDevice() {
  if (!g_allowed.load()) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  g_subsystem = true;
  SDL_AudioSpec want{};
  want.freq = kAudioRate;
  want.format = AUDIO_S16LSB;
  want.channels = kAudioChannels;
  want.samples = kAudioBufferFrames;
  want.callback = feed;
  g_device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (g_device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_subsystem = false;
    return;
  }
  SDL_PauseAudioDevice(g_device, 0);
}

void closeDevice() {
  if (g_device) SDL_CloseAudioDevice(g_device);  // waits for a running mix to end
  g_device = 0;
  if (g_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_subsystem = false;
}

}  // namespace

void acquireAudioDevice() {
  std::lock_guard<std::mutex> lock(deviceMutex());
  if (g_users++ == 0) openDevice();
}

void releaseAudioDevice() {
  std::lock_guard<std::mutex> lock(deviceMutex());
  if (g_users == 0) return;
  if (--g_users == 0) closeDevice();
}

bool audioDeviceOpen() {
  std::lock_guard<std::mutex> lock(deviceMutex());
  return g_device != 0;
}

void setAudioDeviceAllowed(bool allowed) { g_allowed.store(allowed); }

}  // namespace plat
