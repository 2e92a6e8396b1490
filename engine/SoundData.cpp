/*
 * Turns a WAV image already in memory, or an Ogg Vorbis file read from disk, into raw PCM in a
 * PcmData. Both decoders clear the output first, accept only mono or stereo at a sensible rate,
 * and cut the sound to whole frames, failing when none remain. They share no state, so each call
 * stands alone.
 */
#include "engine/SoundData.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>

#include "platform/Files.h"

namespace ksound {
namespace {

uint32_t le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

}  // namespace

// Collects the first format and first data chunk in whichever order they come, and judges them
// together after the walk. The output is filled only at the end, so a refusal leaves it empty.
bool parseWav(const uint8_t* data, size_t size, PcmData& out) {
  out = PcmData();
  if (!data || size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) return false;
  bool haveFormat = false, haveData = false;
  uint16_t tag = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  size_t dataOffset = 0, dataSize = 0;
  size_t pos = 12;
  while (pos + 8 <= size) {
    const uint8_t* id = data + pos;
    size_t length = le32(data + pos + 4);
    size_t body = pos + 8;
    size_t available = size - body;
    if (std::memcmp(id, "fmt ", 4) == 0 && !haveFormat) {
      if (length < 16 || length > available) return false;
      tag = le16(data + body);
      channels = le16(data + body + 2);
      rate = le32(data + body + 4);
      bits = le16(data + body + 14);
      haveFormat = true;
    } else if (std::memcmp(id, "data", 4) == 0 && !haveData) {
      dataOffset = body;
      dataSize = length < available ? length : available;
      haveData = true;
    }
    // Stopping here also keeps the step below within the file, pad byte included.
    if (length >= available) break;  // the last chunk, or one cut short
    // RIFF chunks start at even offsets: a 5-byte body at 20 puts the next header at 26.
    pos = body + length + (length & 1);
  }
  if (!haveFormat || !haveData || tag != 1 || channels < 1 || channels > 2 || !sensibleRate(long(rate)) ||
      (bits != 8 && bits != 16))
    return false;
  // For 16-bit stereo a frame is 4 bytes, so 1003 data bytes are cut to 1000.
  size_t frameBytes = size_t(channels) * bits / 8;
  dataSize -= dataSize % frameBytes;
  if (dataSize == 0) return false;
  out.channels = channels;
  out.rate = rate;
  out.bits = bits;
  out.bytes.assign(data + dataOffset, data + dataOffset + dataSize);
  return true;
}

bool decodeOggFile(const std::string& path, PcmData& out) {
  out = PcmData();
  uint64_t size = 0;
  if (!plat::regularFileSize(path, size) || size > plat::kMaxFileBytes) return false;
  FILE* f = plat::openRegularFile(path);
  if (!f) return false;
  OggVorbis_File vf;
  if (ov_open(f, &vf, nullptr, 0) != 0) {
    std::fclose(f);  // vorbisfile takes the file only when it opens
    return false;
  }
  vorbis_info* info = ov_info(&vf, -1);
  if (!info || info->channels < 1 || info->channels > 2 || !sensibleRate(info->rate)) {
    ov_clear(&vf);
    return false;
  }
  // vorbisfile may leave a chained file positioned past its first link after opening.
  if (ov_seekable(&vf)) ov_time_seek(&vf, 0);
  out.channels = info->channels;
  out.rate = uint32_t(info->rate);
  out.bits = 16;
  char piece[4096];
  for (;;) {
    int link = 0;
    // Asks for little-endian, 2-byte, signed samples. Zero is the end and a negative result an
    // error; either one keeps what was decoded so far.
    long n = ov_read(&vf, piece, sizeof piece, 0, 2, 1, &link);
    if (n <= 0) break;
    vorbis_info* li = ov_info(&vf, link);
    if (!li || li->channels != out.channels || uint32_t(li->rate) != out.rate) break;
    if (out.bytes.size() + size_t(n) > plat::kMaxFileBytes) {  // runs away: refused
      out.bytes.clear();
      break;
    }
    out.bytes.insert(out.bytes.end(), piece, piece + n);
  }
  ov_clear(&vf);
  out.bytes.resize(out.bytes.size() - out.bytes.size() % size_t(2 * out.channels));
  return !out.bytes.empty();
}

}  // namespace ksound
