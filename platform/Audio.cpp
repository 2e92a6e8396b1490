// The mixer: voices stepping through raw PCM buffers into one stereo 16-bit stream.
#include "platform/Audio.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace plat {
namespace {

// Level ramps, so that nothing clicks: about 5 ms for a full fade or a full change of level.
constexpr int kRampFrames = kAudioRampFrames;
constexpr int32_t kUnity = 1 << 16;  // Q16 gain 1
constexpr int32_t kFadeStep = (kUnity + kRampFrames - 1) / kRampFrames;
constexpr int32_t kLevelStep = (255 << 16) / kRampFrames;  // Q16 level units per frame
// A buffer whose first frame is louder than this starts mid-signal and fades in; a quieter
// start (a kick's attack begins near zero) plays untouched.
constexpr int32_t kQuietStart = 1024;

struct Voice {
  bool open = false;
  bool playing = false;
  bool paused = false;
  VoiceCallback callback = nullptr;
  void* user = nullptr;
  PcmBuffer buffer;
  uint32_t frames = 0;    // whole frames in the buffer
  uint64_t position = 0;  // 32.32 fixed-point frame position
  uint64_t step = 0;      // 32.32 frames per output frame
  double rate = 1.0;
  int left = 255, right = 255;
  int32_t gainLeft = 255 << 16, gainRight = 255 << 16;  // Q16 levels as mixed now, moving to left, right
  int32_t fade = kUnity;                                // Q16 gain of a fade-in, rising to kUnity
  uint32_t generation = 0;                              // bumped by every playVoice, so the mixer sees a restart
};

// The last few milliseconds of a signal that was cut (stopped, paused, replaced or closed),
// faded out. Mixer-owned, so the voice's buffer may go as soon as the cut returns.
struct Tail {
  std::vector<int32_t> samples;  // interleaved, in sample x level units
  size_t at = 0;
};
constexpr size_t kMaxTails = 64;

std::vector<Tail>& tails() {
  static std::vector<Tail> all;
  return all;
}

// The voice whose completion callback is running: a buffer it starts continues the signal.
int g_continuing = -1;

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

bool steady(const Voice& v) { return v.fade == kUnity && v.gainLeft == v.left << 16 && v.gainRight == v.right << 16; }

int32_t toward(int32_t now, int32_t target, int32_t step) {
  if (now < target) return now + step < target ? now + step : target;
  return now - step > target ? now - step : target;
}

// Keeps the next few milliseconds of a sounding voice, fading out, as a tail.
void keepTail(const Voice& v) {
  if (!v.playing || v.paused || v.frames == 0 || tails().size() >= kMaxTails) return;
  Tail t;
  t.samples.reserve(2 * kRampFrames);
  const uint64_t end = uint64_t(v.frames) << 32;
  uint64_t position = v.position;
  for (int k = 0; k < kRampFrames && position < end; ++k, position += v.step) {
    int32_t l, r;
    readFrame(v, uint32_t(position >> 32), l, r);
    const int64_t gain = int64_t(v.fade) * (kRampFrames - k) / kRampFrames;  // Q16
    t.samples.push_back(int32_t((int64_t(l) * v.gainLeft >> 16) * gain >> 16));
    t.samples.push_back(int32_t((int64_t(r) * v.gainRight >> 16) * gain >> 16));
  }
  if (!t.samples.empty()) tails().push_back(std::move(t));
}

void mixTails(int64_t* acc, int frames) {
  auto& all = tails();
  for (Tail& t : all)
    for (int f = 0; f < frames && t.at < t.samples.size(); ++f, t.at += 2) {
      acc[2 * f] += t.samples[t.at];
      acc[2 * f + 1] += t.samples[t.at + 1];
    }
  all.erase(std::remove_if(all.begin(), all.end(), [](const Tail& t) { return t.at >= t.samples.size(); }), all.end());
}

// One frame of a voice whose level is on the move.
void mixRamping(Voice& v, int32_t l, int32_t r, int64_t* out) {
  v.gainLeft = toward(v.gainLeft, v.left << 16, kLevelStep);
  v.gainRight = toward(v.gainRight, v.right << 16, kLevelStep);
  v.fade = toward(v.fade, kUnity, kFadeStep);
  out[0] += (int64_t(l) * v.gainLeft >> 16) * v.fade >> 16;
  out[1] += (int64_t(r) * v.gainRight >> 16) * v.fade >> 16;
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
      if (steady(v)) {
        acc[2 * f] += int64_t(l) * v.left;
        acc[2 * f + 1] += int64_t(r) * v.right;
      } else {
        mixRamping(v, l, r, &acc[2 * f]);
      }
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
    if (v.callback) {
      const int outer = g_continuing;
      g_continuing = index;
      v.callback(index, v.user);
      g_continuing = outer;
    }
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
  if (Voice* v = find(voice)) {
    keepTail(*v);
    *v = Voice();
  }
}

bool playVoice(int voice, const PcmBuffer& buffer) {
  std::lock_guard<std::recursive_mutex> lock(audioLock());
  Voice* v = find(voice);
  if (!v) return false;
  // A buffer started from the voice's own callback continues its signal; any other start
  // cuts what was sounding.
  const bool continuing = g_continuing == voice;
  if (!continuing) keepTail(*v);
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
  if (!continuing) {
    v->gainLeft = v->left << 16;
    v->gainRight = v->right << 16;
    int32_t l = 0, r = 0;
    if (v->frames > 0) readFrame(*v, 0, l, r);
    v->fade = std::max(std::abs(l), std::abs(r)) > kQuietStart ? 0 : kUnity;
  }
  return true;
}

void stopVoice(int voice) {
  std::lock_guard<std::recursive_mutex> lock(audioLock());
  if (Voice* v = find(voice)) {
    keepTail(*v);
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
    // Silent voices take the new level at once; a sounding one moves to it over a ramp.
    if (!v->playing || v->paused) {
      v->gainLeft = v->left << 16;
      v->gainRight = v->right << 16;
    }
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
  Voice* v = find(voice);
  if (!v || v->paused == paused) return;
  if (paused) {
    keepTail(*v);
  } else {
    v->fade = 0;  // resumes mid-signal
    v->gainLeft = v->left << 16;
    v->gainRight = v->right << 16;
  }
  v->paused = paused;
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
  mixTails(acc.data(), frames);
  for (size_t i = 0; i < acc.size(); ++i) {
    // Level 255 is unity: one voice at full level reproduces its samples exactly.
    int64_t s = acc[i] / 255;
    out[i] = int16_t(std::clamp<int64_t>(s, -32768, 32767));
  }
}

}  // namespace plat
