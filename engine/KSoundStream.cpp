// KSound streams: an Ogg Vorbis file kept compressed in memory and decoded 4096 bytes at a
// time into two alternating buffers while it plays.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/KSound.h"
#include "engine/SoundData.h"
#include "platform/Audio.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace {
using Guard = std::lock_guard<std::recursive_mutex>;
// Consecutive decoder errors after which a track counts as ended (a damaged file would
// otherwise play silence for ever).
constexpr int kMaxDecodeErrors = 8;
}  // namespace

// ---------------------------------------------------------------- the memory callbacks

size_t KSound::ogg_Read(void* destination, size_t size, size_t count, void* source) {
  KSound* s = static_cast<KSound*>(source);
  if (!s) return size_t(-1);
  if (s->memoryPosition >= s->memorySize) return 0;
  uint64_t wanted = uint64_t(size) * uint64_t(count);
  if (wanted > 0x7fffffffu) return size_t(-1);
  uint32_t left = s->memorySize - s->memoryPosition;
  uint32_t n = uint32_t(std::min<uint64_t>(wanted, left));
  std::memcpy(destination, s->memoryData.get() + s->memoryPosition, n);
  s->memoryPosition += n;
  return n;
}

int KSound::ogg_Seek(void* source, int64_t offset, int origin) {
  KSound* s = static_cast<KSound*>(source);
  if (!s) return -1;
  int64_t pos = s->memoryPosition;
  if (origin == SEEK_SET) pos = offset;
  else if (origin == SEEK_CUR) pos += offset;
  else if (origin == SEEK_END) pos = int64_t(s->memorySize) + offset;
  s->memoryPosition = uint32_t(std::clamp<int64_t>(pos, 0, s->memorySize));
  return 0;
}

int KSound::ogg_Close(void*) { return -1; }  // the memory stays with the sound

long KSound::ogg_Tell(void* source) {
  KSound* s = static_cast<KSound*>(source);
  return s ? long(s->memoryPosition) : -1;
}

// ---------------------------------------------------------------- loading

void KSound::closeDecoder() {
  if (decoder && decoderOpen) ov_clear(decoder.get());
  decoder.reset();
  decoderOpen = false;
}

bool KSound::loadStream(const char* path) {
  std::vector<unsigned char> bytes;
  bool read = path && plat::readWholeFile(plat::resolvePath(path), bytes);
  Guard g(plat::audioLock());
  ksound::copyName(fileName, sizeof fileName, path);
  kind = kStream;
  freeAllocatedData();
  if (!read) return false;
  if (transferFileToRam(reinterpret_cast<const char*>(bytes.data()), long(bytes.size())) < 0) return false;
  return openStreamDecoder();
}

bool KSound::loadStreamFromPtr(const char* data, long length) {
  Guard g(plat::audioLock());
  kind = kStream;
  freeAllocatedData();
  if (transferFileToRam(data, length) < 0) return false;
  return openStreamDecoder();
}

bool KSound::openStreamDecoder() {
  memoryPosition = 0;
  decoder = std::make_unique<OggVorbis_File>();
  ov_callbacks callbacks = {ogg_Read, ogg_Seek, ogg_Close, ogg_Tell};
  if (ov_open_callbacks(this, decoder.get(), nullptr, 0, callbacks) != 0) {
    decoder.reset();  // a failed open leaves nothing to clear
    freeAllocatedData();
    return false;
  }
  decoderOpen = true;
  vorbis_info* info = ov_info(decoder.get(), -1);
  if (!info || info->channels < 1 || info->channels > 2 || !ksound::sensibleRate(info->rate)) {
    freeAllocatedData();
    return false;
  }
  uint16_t channels = uint16_t(info->channels);
  uint32_t rate = uint32_t(info->rate);
  pcmFormat = KSoundPcmFormat{1, channels, rate, rate * channels * 2u, uint16_t(channels * 2), 16, 20};
  format = &pcmFormat;
  disposeChannels();
  if (createSoundChannel(kStream, 0) < 0 || !makeSoundHandle(channels, rate, 16, kStreamBufferBytes, 0) ||
      !makeSoundHandle(channels, rate, 16, kStreamBufferBytes, 1)) {
    freeAllocatedData();
    return false;
  }
  ov_time_seek(decoder.get(), 0);
  currentBuffer = 0;
  finished = false;
  return true;
}

// ---------------------------------------------------------------- decoding while playing

void KSound::fillOggBuffer(long index) {
  Guard g(plat::audioLock());
  if (index == 0 || index == 1) decodeOggInto(int(index));
}

uint32_t KSound::decodeOggInto(int index) {
  if (channel[0] < 0 || !decoderOpen || !buffer[index]) return 0;
  uint8_t* out = buffer[index];
  std::memset(out, 0, kStreamBufferBytes);
  if (finished) return 0;
  uint32_t filled = 0;
  while (filled < kStreamBufferBytes) {
    int link = 0;
    long n =
        ov_read(decoder.get(), reinterpret_cast<char*>(out + filled), int(kStreamBufferBytes - filled), 0, 2, 1, &link);
    if (n > 0) {
      vorbis_info* info = ov_info(decoder.get(), link);
      if (info && info->channels == pcmFormat.channels && uint32_t(info->rate) == pcmFormat.sampleRate) {
        filled += uint32_t(n);
        decodeErrors = 0;
        decodedSinceSeek = true;
        continue;
      }
      // A chained link in another format: not playable with this buffer's format, so the
      // track ends here.
      std::memset(out + filled, 0, size_t(n));
    } else if (n < 0 && ++decodeErrors < kMaxDecodeErrors) {
      // A damaged piece: this buffer is silent and decoding goes on from there next time.
      std::memset(out, 0, kStreamBufferBytes);
      return 0;
    }
    // The end of the track. A looping stream starts over and keeps filling, so the loop has
    // no gap; one that decoded nothing since it last started over has nothing to loop.
    decodeErrors = 0;
    if (loop && decodedSinceSeek) {
      ov_time_seek(decoder.get(), 0);
      decodedSinceSeek = false;
      continue;
    }
    finished = true;
    return filled;
  }
  return filled;
}

// ---------------------------------------------------------------- playing

void KSound::playStream(bool loopIt) {
  Guard g(plat::audioLock());
  if (channel[0] < 0 || kind != kStream || !decoderOpen) return;
  stopStream();
  loop = loopIt;  // before the first fills, so a track shorter than both buffers loops too
  ov_time_seek(decoder.get(), 0);
  decodeErrors = 0;
  decodedSinceSeek = false;
  startMusic();
}

void KSound::stopStream() {
  Guard g(plat::audioLock());
  if (channel[0] < 0 || kind != kStream) return;
  plat::stopVoice(channel[0]);
  clearSoundBuffer(0);
  clearSoundBuffer(1);
  playing = false;
  finished = true;
  lastBuffer = -1;
}
