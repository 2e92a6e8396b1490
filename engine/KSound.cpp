// KSound: life cycle, samples, volumes and the double-buffered music shared by streams and
// modules. Streams are in KSoundStream.cpp, modules in KSoundModule.cpp.
#include "engine/KSound.h"

#include <dumb.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/SoundData.h"
#include "platform/Audio.h"
#include "platform/Files.h"
#include "platform/Paths.h"

// Atomic because setGlobalVolumes stores them without taking the audio lock while the callbacks
// may be reading them.
std::atomic<int> KSound::_masterMUSICvolume{100};
std::atomic<int> KSound::_masterSFXvolume{100};
int KSound::_instanceCount = 0;
KSound::CallBack KSound::_wavCallBackUPP = nullptr;
KSound::CallBack KSound::_oggCallBackUPP = nullptr;
KSound::CallBack KSound::_modCallBackUPP = nullptr;

namespace {
using Guard = std::lock_guard<std::recursive_mutex>;
}  // namespace

KSound::KSound() {
  // The array has no initializer, and a slot counts as an open voice when it is 0 or more, so each
  // must be -1 before other code tests it.
  std::fill(std::begin(channel), std::end(channel), -1);
  init();
  plat::acquireAudioDevice();
}

void KSound::init() {
  Guard g(plat::audioLock());
  // Only the first live sound sets up DUMB; the count is guarded by the lock, and the destructor
  // of the last sound shuts the library down.
  if (_instanceCount == 0) {
    dumb_register_stdfiles();
    dumb_it_max_to_mix = 64;
    _wavCallBackUPP = wavCallBackProcPtr;
    _oggCallBackUPP = oggCallBackProcPtr;
    _modCallBackUPP = modCallBackProcPtr;
  }
  _instanceCount++;
}

KSound::~KSound() {
  {
    Guard g(plat::audioLock());
    _instanceCount--;
    playing = false;
    finished = true;
    // Closing the voices under the lock means no callback can reach this object afterwards.
    disposeChannels();
    // Has to come before dumb_exit, so that this sound's module is given up while the library is
    // still running.
    freeAllocatedData();
    if (_instanceCount == 0) {
      _wavCallBackUPP = _oggCallBackUPP = _modCallBackUPP = nullptr;
      dumb_exit();
    }
  }
  plat::releaseAudioDevice();  // outside the lock: closing waits for the audio thread
}

// ---------------------------------------------------------------- channels and headers

int KSound::createSoundChannel(int kindOfSound, int index) {
  if (index < 0 || index >= kMaxChannels) return -1;
  Guard g(plat::audioLock());
  // A slot that is in use gives up its old voice first, otherwise the handle would be lost and the
  // voice could not be closed.
  if (channel[index] >= 0) plat::closeVoice(channel[index]);
  CallBack cb = kindOfSound == kModule   ? modCallBackProcPtr
                : kindOfSound == kStream ? oggCallBackProcPtr
                                         : wavCallBackProcPtr;
  channel[index] = plat::openVoice(cb, this);
  return channel[index];
}

void KSound::disposeChannels() {
  Guard g(plat::audioLock());
  for (int& c : channel) {
    if (c >= 0) plat::closeVoice(c);
    c = -1;
  }
}

void KSound::freeChannel() { disposeChannels(); }

void KSound::disposeHeaders() {
  for (Header& h : header) h = Header();
  // These point into the headers' data, so they are cleared together with it.
  buffer[0] = buffer[1] = nullptr;
}

uint8_t* KSound::makeSoundHandle(int channels, uint32_t rate, int bits, uint32_t size, int index) {
  if (index < 0 || index > 1 || channels < 1 || channels > 2 || (bits != 8 && bits != 16) || rate == 0) return nullptr;
  Guard g(plat::audioLock());
  Header& h = header[index];
  h.channels = channels;
  h.rate = rate;
  h.bits = bits;
  // Silence is 0x80 for unsigned 8-bit samples and 0 for signed 16-bit ones. The header owns the
  // bytes; the pointer returned lasts until this header is filled again or disposed of.
  h.data.assign(size, bits == 8 ? 0x80 : 0);
  // Kept as the natural rate that setFrequency divides by.
  sampleRate = rate;
  dataSize = size;
  buffer[index] = h.data.data();
  return buffer[index];
}

void KSound::playHeader(int channelIndex, int headerIndex) {
  const Header& h = header[headerIndex];
  plat::PcmBuffer b;
  b.data = h.data.data();
  b.bytes = uint32_t(h.data.size());
  b.bits = h.bits;
  b.channels = h.channels;
  b.rate = h.rate;
  plat::playVoice(channel[channelIndex], b);
}

void KSound::freeAllocatedData() {
  Guard g(plat::audioLock());
  // The voices go first, so that no callback asks for data from a decoder, module or buffer that
  // is being freed.
  disposeChannels();
  closeDecoder();
  closeModule();
  memoryData.reset();
  disposeHeaders();
  dataSize = 0;
  memoryPosition = memorySize = 0;
  decoderOpen = false;
  format = nullptr;
  sampleRate = 0;
  playing = false;
  lastBuffer = -1;
}

long KSound::transferFileToRam(const char* data, long length) {
  if (!data || length < 0) return -1;
  Guard g(plat::audioLock());
  // The copy has 1024 zeroed bytes after the data, which memorySize leaves out: 5000 bytes of
  // input allocate 6024, and memorySize is 5000.
  memoryData.reset(new (std::nothrow) uint8_t[size_t(length) + 1024]());
  if (!memoryData) return -1;
  std::memcpy(memoryData.get(), data, size_t(length));
  memoryPosition = 0;
  memorySize = uint32_t(length);
  return length;
}

// Returns the number of bytes copied, 0 when there is no path or the file can't be read, and -1
// when the file is empty or the copy fails.
long KSound::loadFileToRam(const char* path) {
  if (!path) return 0;
  std::vector<unsigned char> bytes;
  if (!plat::readWholeFile(plat::resolvePath(path), bytes)) return 0;
  if (bytes.empty()) return -1;
  return transferFileToRam(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
}

// ---------------------------------------------------------------- samples

namespace {
// Decodes outside the lock; a path holding ".ogg" (case-sensitive) is Ogg Vorbis, else WAV.
bool decodeSampleFile(const char* path, bool ogg, ksound::PcmData& pcm) {
  if (!path) return false;
  std::string resolved = plat::resolvePath(path);
  if (ogg) return ksound::decodeOggFile(resolved, pcm);
  std::vector<unsigned char> bytes;
  if (!plat::readWholeFile(resolved, bytes) || bytes.empty()) return false;
  return ksound::parseWav(bytes.data(), bytes.size(), pcm);
}
}  // namespace

// The old sound is freed and the settings stored under the lock, which is then let go while the
// file is decoded, so the audio thread need not wait for it. If decoding fails, the sound stays
// empty.
bool KSound::loadSample(const char* path, long vol, bool loopIt, long channels) {
  bool ogg = path && std::strstr(path, ".ogg");
  {
    Guard g(plat::audioLock());
    // At least 1, because playSample takes the remainder by this count: 0 becomes 1 and 25 becomes
    // 10.
    channelCount = int16_t(std::clamp(channels, 1L, long(kMaxChannels)));
    currentChannel = 0;
    ksound::copyName(fileName, sizeof fileName, path);
    kind = kSample;
    freeAllocatedData();
    loop = loopIt;
    volume = vol;
  }
  if (ogg) return loadOggSample(path);
  ksound::PcmData pcm;
  if (!decodeSampleFile(path, false, pcm)) return false;

  Guard g(plat::audioLock());
  return installSample(pcm);
}

bool KSound::loadOggSample(const char* path) {
  {
    Guard g(plat::audioLock());
    freeAllocatedData();
  }
  ksound::PcmData pcm;
  if (!decodeSampleFile(path, true, pcm)) return false;
  Guard g(plat::audioLock());
  return installSample(pcm);
}

// The caller holds the lock. Either all channelCount voices open or everything is released again.
bool KSound::installSample(ksound::PcmData& pcm) {
  disposeChannels();
  for (int i = 0; i < channelCount; ++i)
    if (createSoundChannel(kSample, i) < 0) {
      freeAllocatedData();
      return false;
    }
  // Size 0 sets only the format; the decoded bytes are then moved in without a copy. The move
  // replaces the vector's storage, so buffer and dataSize are set again after it.
  makeSoundHandle(pcm.channels, pcm.rate, pcm.bits, 0, 0);
  header[0].data = std::move(pcm.bytes);
  buffer[0] = header[0].data.data();
  dataSize = uint32_t(header[0].data.size());
  // Bytes for one sample on all channels: 16-bit stereo gives 2 * 16 / 8 = 4, which at 44100 Hz
  // makes 176400 bytes a second.
  uint16_t block = uint16_t(pcm.channels * pcm.bits / 8);
  pcmFormat = KSoundPcmFormat{1, uint16_t(pcm.channels), pcm.rate, pcm.rate * block, block, uint16_t(pcm.bits), 0};
  format = &pcmFormat;
  return true;
}

void KSound::playSample() {
  Guard g(plat::audioLock());
  if (channel[0] < 0 || kind != kSample) return;
  stopSample(currentChannel);
  setVolume(volume);
  playHeader(currentChannel, 0);
  playing = true;
  // Voices are used in turn, so with three channels a quick fourth play cuts off the first one: 0,
  // 1, 2, 0.
  currentChannel = (currentChannel + 1) % channelCount;
  // setVolume sends levels to the voices only while playing is set, and stopSample cleared it
  // above, so this call after the start is the one that sends them.
  setVolume(volume);
}

void KSound::playSample(long rate, long vol, long panning, bool loopIt) {
  Guard g(plat::audioLock());
  stopSample();
  volume = vol;
  // Acts on currentChannel, the voice playSample is about to use; it must come before playSample,
  // which moves on to the next one.
  setFrequency(rate);
  loop = loopIt;
  pan = std::clamp(panning, -100L, 100L);
  playSample();
}

void KSound::stopSample() {
  Guard g(plat::audioLock());
  if (kind != kSample || channel[0] < 0) return;
  for (int c : channel)
    if (c >= 0) plat::stopVoice(c);
  playing = false;
}

void KSound::stopSample(long index) {
  Guard g(plat::audioLock());
  if (kind != kSample || index < 0 || index >= kMaxChannels || channel[index] < 0) return;
  plat::stopVoice(channel[index]);
  playing = false;
}

void KSound::setFrequency(long rate) {
  Guard g(plat::audioLock());
  int c = channel[currentChannel];
  if (c < 0 || sampleRate == 0) return;  // nothing loaded: no rate to divide by
  // A ratio to the natural rate: asking 44100 of a 22050 Hz sample gives 2.0. A rate below 1 means
  // natural speed.
  plat::setVoiceRate(c, rate < 1 ? 1.0 : double(rate) / double(sampleRate));
}

void KSound::setLoop(bool on) {
  Guard g(plat::audioLock());
  if (kind == kSample && channel[0] >= 0) loop = on;
}

void KSound::pauseSample() {
  Guard g(plat::audioLock());
  // Only the levels drop to zero; the voice is not stopped and playing stays set, so
  // continueSample just has to send the volume again.
  if (channel[currentChannel] >= 0) plat::setVoiceLevels(channel[currentChannel], 0, 0);
}

void KSound::continueSample() { setVolume(volume); }

void KSound::wavCallBackProcPtr(int voice, void* sound) {
  KSound* s = static_cast<KSound*>(sound);
  if (!s->playing) return;
  if (s->loop) {
    // The callback is told the voice, not the slot, so the slot is searched for and the same data
    // started on it again.
    for (int i = 0; i < kMaxChannels; ++i)
      if (s->channel[i] == voice) s->playHeader(i, 0);
  } else {
    s->playing = false;
  }
}

// ---------------------------------------------------------------- volumes

void KSound::setVolume(long v) {
  Guard g(plat::audioLock());
  if (v >= 0) volume = v;
  else if (v != -1) volume = 0;
  if (channel[0] >= 0 && playing) applyVolume();
}

// Turns percentages into mixer levels of 0 to 255, and pan lowers only the side it moves away
// from. Volume 80 with master 50 gives 204, then 102; pan -50 leaves left at 102 and makes right
// 51.
void KSound::applyVolume() {
  float level = std::clamp(float(volume) * 2.55f, 0.0f, 255.0f);
  int master = kind == kSample ? _masterSFXvolume.load() : _masterMUSICvolume.load();
  int scaled = int(level * float(master) / 100.0f);
  scaled = std::clamp(scaled, 0, 255);
  int left = scaled, right = scaled;
  if (pan < 0) right = int((100 + pan) * scaled / 100);
  if (pan > 0) left = int((100 - pan) * scaled / 100);
  for (int c : channel)
    if (c >= 0) plat::setVoiceLevels(c, left, right);
}

void KSound::setPan(long p) {
  Guard g(plat::audioLock());
  if (channel[currentChannel] < 0) return;
  pan = std::clamp(p, -100L, 100L);
  setVolume(-1);
}

// A negative value leaves that master as it is, and values above 100 become 100. Voices already
// playing are not touched: music picks the change up when a buffer ends, samples when their volume
// is next applied.
void KSound::setGlobalVolumes(long music, long effects) {
  if (music >= 0) _masterMUSICvolume.store(int(std::min(music, 100L)));
  if (effects >= 0) _masterSFXvolume.store(int(std::min(effects, 100L)));
}

// ---------------------------------------------------------------- music buffers

bool KSound::pollStream(bool) {
  Guard g(plat::audioLock());
  // Nothing is decoded here; the buffers are refilled from the voice's callback.
  return channel[0] >= 0 && playing;
}

bool KSound::isPlaying() { return pollStream(false); }

bool KSound::isMusicPaused() const {
  Guard g(plat::audioLock());
  return channel[0] >= 0 && plat::voicePaused(channel[0]);
}

void KSound::clearSoundBuffer(long index) {
  Guard g(plat::audioLock());
  if (channel[0] < 0 || index < 0 || index > 1 || !buffer[index]) return;
  std::fill(header[index].data.begin(), header[index].data.end(), 0);
}

uint32_t KSound::fillMusicBuffer(int index) { return kind == kModule ? renderModuleInto(index) : decodeOggInto(index); }

void KSound::refill(int index) {
  bool wasFinished = finished;
  // This call may set finished, so the earlier value is kept to catch the one refill in which the
  // track ends. If buffer 0 then gets no bytes, lastBuffer becomes 1.
  uint32_t bytes = fillMusicBuffer(index);
  // The track ended in this buffer: it is the last one to play, or, when it got nothing, the
  // other one (already queued) is.
  if (!wasFinished && finished) lastBuffer = bytes > 0 ? index : 1 - index;
}

void KSound::startMusic() {
  currentBuffer = 0;
  finished = false;
  lastBuffer = -1;
  // Not done through refill, which would name buffer 1 as the last one if this got nothing, though
  // nothing has been queued there yet.
  uint32_t first = fillMusicBuffer(0);
  if (finished) {
    if (first == 0) return;  // nothing to play
    lastBuffer = 0;
  } else {
    refill(1);
  }
  playHeader(0, 0);
  currentChannel = 0;
  // Must be set before setVolume, which otherwise stores the volume without sending it to the
  // voice.
  playing = true;
  setVolume(volume);
}

void KSound::musicBufferDone(int) {
  if (!playing) return;
  int done = currentBuffer;
  // finished alone is not enough to stop: it is set when decoding reaches the end, while the other
  // buffer may still hold sound to be heard.
  if (finished && lastBuffer == done) {
    // The last data has been heard.
    playing = false;
    lastBuffer = -1;
    return;
  }
  currentBuffer = 1 - done;
  // The full buffer starts before the used one is refilled, so decoding happens while sound is
  // playing. After buffer 0 ends, 1 plays and 0 is filled.
  playHeader(0, currentBuffer);
  if (!finished) refill(done);
  int music = _masterMUSICvolume.load();
  // Levels are sent again only when the master volume has changed since the last check.
  if (music != lastMusicVolume) {
    lastMusicVolume = music;
    setVolume(-1);
  }
}

void KSound::oggCallBackProcPtr(int voice, void* sound) { static_cast<KSound*>(sound)->musicBufferDone(voice); }
void KSound::modCallBackProcPtr(int voice, void* sound) { static_cast<KSound*>(sound)->musicBufferDone(voice); }
