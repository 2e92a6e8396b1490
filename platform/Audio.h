#pragma once
// The game's audio output: one shared device fed by a mixer of our own.
//
// A voice plays one raw PCM buffer (8-bit unsigned or 16-bit signed little-endian, mono or
// stereo, at its own rate, resampled by stepping) with a level per side, a rate multiplier and
// a paused flag. When a voice has mixed the last frame of its buffer it calls its completion
// callback, in the audio thread and under the mixer's lock; the callback may start the same
// voice again (on another buffer or the same one) and mixing goes on in the same pass.
//
// One recursive mutex, audioLock(), guards every voice and every piece of sound state that
// the audio thread shares with the game. The mixer works without a device: tests call
// mixAudio() directly.
#include <cstdint>
#include <mutex>

namespace plat {

constexpr int kAudioRate = 44100;  // output frames per second
constexpr int kAudioChannels = 2;  // interleaved left, right
constexpr int kAudioBufferFrames = 1024;
// Frames (about 5 ms) over which a voice's level ramps when it starts mid-signal, stops,
// pauses, resumes or changes its level, so that nothing clicks. A buffer whose first frame is
// near zero starts untouched (a kick keeps its attack).
constexpr int kAudioRampFrames = 220;

// A buffer a voice plays. The memory stays with the caller and must live until the voice is
// stopped, restarted or closed.
struct PcmBuffer {
  const void* data = nullptr;
  uint32_t bytes = 0;
  int bits = 16;     // 8 (unsigned) or 16 (signed little-endian)
  int channels = 1;  // 1 or 2
  uint32_t rate = kAudioRate;
};

// Called in the audio thread, under audioLock(), the moment a voice's buffer has been mixed.
using VoiceCallback = void (*)(int voice, void* user);

std::recursive_mutex& audioLock();

// A new voice, stopped, at full level (255 both sides) and rate multiplier 1. -1 on failure.
int openVoice(VoiceCallback callback, void* user);
// Stops the voice and frees its number. Once this returns, its callback never runs again.
void closeVoice(int voice);

// Starts the buffer from its first frame (replacing what the voice played), unpaused.
// False, and the voice stopped, for a buffer the mixer cannot play.
bool playVoice(int voice, const PcmBuffer& buffer);
// Stops at once; the callback is not called.
void stopVoice(int voice);
void setVoiceLevels(int voice, int left, int right);  // each 0..255
void setVoiceRate(int voice, double multiplier);      // 1 = the buffer's own rate
void pauseVoice(int voice, bool paused);

bool voicePlaying(int voice);  // has a buffer to play (paused or not)
bool voicePaused(int voice);
void voiceLevels(int voice, int& left, int& right);

// Mixes every voice into `frames` interleaved stereo 16-bit frames at kAudioRate.
void mixAudio(int16_t* out, int frames);

// The device: opened by the first user, closed after the last. Neither call may be made while
// holding audioLock(). Where no device can be opened the mixer simply is not driven.
void acquireAudioDevice();
void releaseAudioDevice();
bool audioDeviceOpen();
// Tests that drive mixAudio() themselves keep the device shut (default: allowed).
void setAudioDeviceAllowed(bool allowed);

}  // namespace plat
