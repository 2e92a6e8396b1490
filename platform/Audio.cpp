// The mixer: voices stepping through raw PCM buffers into one stereo 16-bit stream.
#include "platform/Audio.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace plat {
namespace {

struct Voice {
  bool open = false;
  bool playing = false;
  bool paused = false;
  VoiceCallback callback = nullptr;
  void* user = nullptr;
  PcmBuffer buffer;
  uint32_t frames = 0;     // whole frames in the buffer
  uint64_t position = 0;   // 32.32 fixed-point frame position
  uint64_t step = 0;       // 32.32 frames per output frame
  double rate = 1.0;
  int left = 255, right = 255;
  uint32_t generation = 0;  // bumped by every playVoice, so the mixer sees a restart
};

// Voices live behind pointers so that a callback opening a voice never moves one in use.
std::vector<std::unique_ptr<Voice>>& voices() {
  static std::vector<std::unique_ptr<Voice>> all;
  return all;
}

Voice* find(int voice) {
  auto& all = voices();
  if (voice < 0 || size_t(voice) >= all.size() || !all[size_t(voice)]->open) return nullptr;
  return all[size_t(voice)].get();
}

void updateStep(Voice& v) {
  double frames = double(v.buffer.rate) * v.rate / double(kAudioRate);
  if (!(frames > 0)) frames = 0;
  frames = std::min(frames, 1e9);
  v.step = uint64_t(frames * 4294967296.0);
}

inline void readFrame(const Voice& v, uint32_t index, int32_t& l, int32_t& r) {
  const PcmBuffer& b = v.buffer;
  if (b.bits == 16) {
    const uint8_t* p = static_cast<const uint8_t*>(b.data) + size_t(index) * size_t(b.channels) * 2;
    l = int16_t(uint16_t(p[0] | (p[1] << 8)));
    r = b.channels == 2 ? int16_t(uint16_t(p[2] | (p[3] << 8))) : l;
  } else {
    const uint8_t* p = static_cast<const uint8_t*>(b.data) + size_t(index) * size_t(b.channels);
    l = (int32_t(p[0]) - 128) * 256;
    r = b.channels == 2 ? (int32_t(p[1]) - 128) * 256 : l;
  }
}

// Mixes one voice into acc from frame `from`; returns when the output or the voice ends.
void mixVoice(int index, int64_t* acc, int frames) {
  auto& all = voices();
  int f = 0;
  bool consumed = true;  // a frame was mixed since the last completion (or the pass began)
  while (f < frames) {
    Voice& v = *all[size_t(index)];
    if (!v.open || !v.playing || v.paused) return;
    uint64_t end = uint64_t(v.frames) << 32;
    for (; f < frames && v.position < end; ++f) {
      int32_t l, r;
      readFrame(v, uint32_t(v.position >> 32), l, r);
      acc[2 * f] += int64_t(l) * v.left;
      acc[2 * f + 1] += int64_t(r) * v.right;
      v.position += v.step;
      consumed = true;
    }
    if (v.position < end) return;  // output full, buffer not done
    if (!consumed) {
      // Completed twice without a frame in between (an empty buffer restarted): stop, or the
      // audio thread would spin.
      v.playing = false;
      return;
    }
    consumed = false;
    uint64_t over = v.position - end;
    uint32_t generation = v.generation;
    v.playing = false;
    if (v.callback) v.callback(index, v.user);
    Voice& after = *all[size_t(index)];
    // A restart from the callback carries the fraction of a step past the end, so the rate
    // stays exact across buffers.
    if (after.open && after.playing && after.generation != generation && over < (uint64_t(after.frames) << 32))
      after.position = over;
  }
}

}  // namespace

std::recursive_mutex& audioLock() {
  static std::recursive_mutex lock;
  return lock;
}

int openVoice(VoiceCallback callback, void* user) {
  std::lock_guard<std::recursive_mutex> lock(audioLock());
  auto& all = voices();
  size_t i = 0;
  while (i < all.size() && all[i]->open) ++i;
  if (i == all.size()) {
    if (all.size() >= 4096) return -1;
    all.push_back(std::make_unique<Voice>());
  }
  Voice& v = *all[i];
  v = Voice();
  v.open = true;
  v.callback = callback;
  v.user = user;
  return int(i);
}

void closeVoice(int voice) {
  std::lock_guard<std::recursive_mutex> lock(audioLock());
  if (Voice* v = find(voice)) *v = Voice();
}

bool playVoice(int voice, const PcmBuffer& buffer) {
  std::lock_guard<std::recursive_mutex> lock(audioLock());
  Voice* v = find(voice);
  if (!v) return false;
  v->generation++;
  v->position = 0;
  v->paused = false;
  bool valid = (buffer.bits == 8 || buffer.bits == 16) && (buffer.channels == 1 || buffer.channels == 2) &&
               buffer.rate > 0 && (buffer.data || buffer.bytes == 0);
  if (!valid) {
    v->playing = false;
    return false;
  }
  v->buffer = buffer;
  v->frames = buffer.bytes / uint32_t(buffer.bits / 8 * buffer.channels);
  updateStep(*v);
  v->playing = true;
  return true;
}

void stopVoice(int voice) {
  std::lock_guard<std::recursive_mutex> lock(audioLock());
  if (Voice* v = find(voice)) {
    v->playing = false;
    v->paused = false;
    v->position = 0;
  }
}

void setVoiceLevels(int voice, int left, int right) {
  std::lock_guard<std::recursive_mutex> lock(audioLock());
  if (Voice* v = find(voice)) {
    v->left = std::clamp(left, 0, 255);
    v->right = std::clamp(right, 0, 255);
  }
}

void setVoiceRate(int voice, double multiplier) {
  std::lock_guard<std::recursive_mutex> lock(audioLock());
  if (Voice* v = find(voice)) {
    v->rate = multiplier > 0 ? multiplier : 1.0;
    updateStep(*v);
  }
}

void pauseVoice(int voice, bool paused) {
  std::lock_guard<std::recursive_mutex> lock(audioLock());
  if (Voice* v = find(voice)) v->paused = paused;
}

bool voicePlaying(int voice) {
  std::lock_guard<std::recursive_mutex> lock(audioLock());
  Voice* v = find(voice);
  return v && v->playing;
}

bool voicePaused(int voice) {
  std::lock_guard<std::recursive_mutex> lock(audioLock());
  Voice* v = find(voice);
  return v && v->paused;
}

void voiceLevels(int voice, int& left, int& right) {
  std::lock_guard<std::recursive_mutex> lock(audioLock());
  Voice* v = find(voice);
  left = v ? v->left : 0;
  right = v ? v->right : 0;
}

void mixAudio(int16_t* out, int frames) {
  if (!out || frames <= 0) return;
  std::lock_guard<std::recursive_mutex> lock(audioLock());
  std::vector<int64_t> acc(size_t(frames) * 2, 0);
  // Voices opened by a callback during the pass are mixed from the next pass on.
  size_t count = voices().size();
  for (size_t i = 0; i < count; ++i) mixVoice(int(i), acc.data(), frames);
  for (size_t i = 0; i < acc.size(); ++i) {
    // Level 255 is unity: one voice at full level reproduces its samples exactly.
    int64_t s = acc[i] / 255;
    out[i] = int16_t(std::clamp<int64_t>(s, -32768, 32767));
  }
}

}  // namespace plat
