// KSound modules: IT, XM, S3M and MOD music rendered by DUMB into the same two alternating
// buffers that streams use, as 16-bit stereo at 44100 Hz.
#include <dumb.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/KSound.h"
#include "engine/SoundData.h"
#include "platform/Audio.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace {
using Guard = std::lock_guard<std::recursive_mutex>;
constexpr long kFrames = 1024;  // one buffer: 4096 bytes of 16-bit stereo
// DUMB's step per output sample is a float: 65536 / 44100 plays at the module's own speed.
constexpr float kDelta = 65536.0f / 44100.0f;

// The loop callback of modToRaw's own renderer: the module has reached its end.
int stopAtEnd(void* ended) {
  *static_cast<bool*>(ended) = true;
  return 1;
}

// The module in a file, read whole through the regular-file check and handed to DUMB from
// memory (DUMB's own loaders open the name themselves, which a FIFO put there would hold).
// Each format is tried on a fresh reading of the bytes.
DUH* readModuleFile(const std::string& path) {
  std::vector<unsigned char> bytes;
  if (!plat::readWholeFile(path, bytes) || bytes.empty() || bytes.size() > size_t(LONG_MAX)) return nullptr;
  for (DUH* (*read)(DUMBFILE*) : {dumb_read_it, dumb_read_xm, dumb_read_s3m, dumb_read_mod}) {
    DUMBFILE* f = dumbfile_open_memory(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    if (!f) return nullptr;
    DUH* duh = read(f);
    dumbfile_close(f);
    if (duh) return duh;
  }
  return nullptr;
}
}  // namespace

void KSound::closeModule() {
  if (moduleRenderer) duh_end_sigrenderer(moduleRenderer);
  moduleRenderer = nullptr;
  if (module) unload_duh(module);
  module = nullptr;
  moduleEnded = false;
}

bool KSound::startModuleRenderer(long order) {
  if (!module || order < 0) return false;
  DUH_SIGRENDERER* renderer = dumb_it_start_at_order(module, 2, int(order));
  if (!renderer) return false;
  if (DUMB_IT_SIGRENDERER* it = duh_get_it_sigrenderer(renderer)) dumb_it_set_loop_callback(it, loopFunc, this);
  if (moduleRenderer) duh_end_sigrenderer(moduleRenderer);
  moduleRenderer = renderer;
  moduleEnded = false;
  return true;
}

bool KSound::loadModule(const char* path) {
  // Loading reads and parses the file: outside the lock.
  DUH* duh = path ? readModuleFile(plat::resolvePath(path)) : nullptr;
  Guard g(plat::audioLock());
  ksound::copyName(fileName, sizeof fileName, path);
  kind = kModule;
  freeAllocatedData();
  currentBuffer = 0;
  if (!duh) return false;
  module = duh;
  if (!startModuleRenderer(0)) {
    freeAllocatedData();
    return false;
  }
  pcmFormat = KSoundPcmFormat{1, 2, 44100, 176400, 4, 16, 20};
  format = &pcmFormat;
  memoryPosition = 0;
  if (createSoundChannel(kModule, 0) < 0 || !makeSoundHandle(2, 44100, 16, kStreamBufferBytes, 0) ||
      !makeSoundHandle(2, 44100, 16, kStreamBufferBytes, 1)) {
    freeAllocatedData();
    return false;
  }
  currentBuffer = 0;
  finished = false;
  return true;
}

int KSound::loopFunc(void* sound) {
  // Called by DUMB inside duh_render, with the renderer in use: only note the end and stop
  // rendering. fillModBuffer rewinds once duh_render has returned.
  KSound* s = static_cast<KSound*>(sound);
  if (s->moduleLoop) return 0;
  s->moduleEnded = true;
  return 1;
}

void KSound::fillModBuffer(long index) {
  Guard g(plat::audioLock());
  if (index == 0 || index == 1) renderModuleInto(int(index));
}

uint32_t KSound::renderModuleInto(int index) {
  if (channel[0] < 0 || !buffer[index]) return 0;
  std::memset(buffer[index], 0, kStreamBufferBytes);
  if (finished || !moduleRenderer) return 0;
  long frames = duh_render(moduleRenderer, 16, 0, 1.0f, kDelta, kFrames, buffer[index]);
  if (frames < 0) frames = 0;
  if (moduleEnded || frames == 0) {
    finished = true;
    startModuleRenderer(0);  // the next play starts at the beginning
  }
  return uint32_t(frames) * 4;
}

void KSound::playModule(bool loopIt) {
  Guard g(plat::audioLock());
  if (channel[0] < 0 || kind != kModule) return;
  stopModule();
  moduleLoop = loopIt;  // before the first fills, so a short module loops too
  startMusic();
}

void KSound::stopModule() {
  Guard g(plat::audioLock());
  if (channel[0] < 0 || kind != kModule) return;
  plat::stopVoice(channel[0]);
  playing = false;
  lastBuffer = -1;
  if (module && moduleRenderer) startModuleRenderer(0);
}

void KSound::pauseModule() {
  Guard g(plat::audioLock());
  if (channel[0] < 0) return;
  plat::pauseVoice(channel[0], true);
  playing = false;
}

void KSound::continueModule() {
  Guard g(plat::audioLock());
  if (channel[0] < 0) return;
  plat::pauseVoice(channel[0], false);
  playing = true;
}

void KSound::setModulePosition(long order) {
  Guard g(plat::audioLock());
  if (module && moduleRenderer) startModuleRenderer(order);
}

bool KSound::modToRaw(const char* path, long maxBytes) {
  if (!path) return false;
  {
    Guard g(plat::audioLock());
    if (channel[0] < 0 || !module) return false;
  }
  FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  // A renderer of its own: the one the audio thread plays from is never touched here.
  bool ended = false;
  DUH_SIGRENDERER* renderer;
  {
    Guard g(plat::audioLock());
    renderer = duh_start_sigrenderer(module, 0, 2, 0);
  }
  if (!renderer) {
    std::fclose(f);
    return false;
  }
  if (DUMB_IT_SIGRENDERER* it = duh_get_it_sigrenderer(renderer)) dumb_it_set_loop_callback(it, stopAtEnd, &ended);
  long limit = maxBytes > 0 ? maxBytes / 4 : 0;
  long total = 0;
  bool ok = true;
  int16_t block[kFrames * 2];
  for (;;) {
    std::memset(block, 0, sizeof block);
    long frames;
    {
      // The module's data is shared with the playing renderer; render one block at a time
      // under the lock so the audio thread is never held up for long.
      Guard g(plat::audioLock());
      frames = duh_render(renderer, 16, 0, 1.0f, kDelta, kFrames, block);
    }
    if (frames <= 0) break;
    total += frames;
    if (limit && total > limit) break;
    if (std::fwrite(block, sizeof block, 1, f) != 1) {
      ok = false;
      break;
    }
    if (ended) break;  // the last block, ending in silence
  }
  {
    Guard g(plat::audioLock());
    duh_end_sigrenderer(renderer);
  }
  if (std::fclose(f) != 0) ok = false;
  return ok;
}
