/*
 * Converts audio between in-memory samples and complete file images: Ogg Vorbis both ways, WAV and
 * tracker modules for writing only. The Vorbis encoder pulls blocks, packets and pages through the
 * library in turn, while the decoder lets the library read a byte buffer through file-like
 * callbacks. The WAV and module writers append fields in file order, so sizes and padding are
 * worked out before the data they describe.
 */
#include "core/Audio.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ag {

Bytes encodeVorbis(const std::vector<float>& interleaved, int channels, int rate, float quality, int serial) {
  Bytes out;
  if (channels < 1 || rate < 1) return out;
  vorbis_info vi;
  vorbis_info_init(&vi);
  // Failure yields an empty result, and the info struct still has to be cleared on this path.
  if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
    vorbis_info_clear(&vi);
    return out;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "plonder-soccer assetgen");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, serial);
  ogg_page og;
  ogg_packet op;
  auto writePage = [&](const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
  };
  {
    ogg_packet header, comment, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comment);
    // Flushing forces the three header packets out even if the page is not full, so audio starts
    // on a fresh page as Vorbis requires.
    ogg_stream_packetin(&os, &code);
    while (ogg_stream_flush(&os, &og)) writePage(og);
  }
  // Integer division drops an incomplete last frame: 5 values in stereo give 2 frames.
  size_t frames = interleaved.size() / size_t(channels);
  size_t pos = 0;
  bool eos = false;
  while (!eos) {
    // 2500 frames go in as 1024, 1024 and 452; the next pass gets 0.
    size_t n = std::min<size_t>(1024, frames - pos);
    if (n == 0) {
      // Writing zero frames marks the end of input. The library then flags the last packet, and
      // the page carrying that flag ends the outer loop.
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buf = vorbis_analysis_buffer(&vd, int(n));
      for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c) buf[c][i] = interleaved[(pos + i) * size_t(channels) + size_t(c)];
      vorbis_analysis_wrote(&vd, int(n));
      pos += n;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og)) {
          writePage(og);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
  }
  // Teardown runs in reverse: the block and the analysis state refer to the info struct, so that
  // goes last.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

namespace {
struct Memory {
  const Bytes* data;
  size_t pos;
};
size_t memRead(void* dst, size_t size, size_t count, void* src) {
  Memory* m = static_cast<Memory*>(src);
  // Reads stop short at the end of the data. The subtraction cannot wrap because memSeek keeps pos
  // within the size.
  size_t n = std::min(size * count, m->data->size() - m->pos);
  std::memcpy(dst, m->data->data() + m->pos, n);
  m->pos += n;
  return n;
}
int memSeek(void* src, ogg_int64_t off, int whence) {
  Memory* m = static_cast<Memory*>(src);
  ogg_int64_t p = whence == SEEK_SET   ? off
                  : whence == SEEK_CUR ? ogg_int64_t(m->pos) + off
                                       : ogg_int64_t(m->data->size()) + off;
  // A position equal to the size is valid, since the library seeks to the end to find the length.
  if (p < 0 || p > ogg_int64_t(m->data->size())) return -1;
  m->pos = size_t(p);
  return 0;
}
long memTell(void* src) { return long(static_cast<Memory*>(src)->pos); }
}  // namespace

bool decodeVorbis(const Bytes& file, std::vector<int16_t>& samples, int& channels, int& rate) {
  samples.clear();
  Memory m{&file, 0};
  OggVorbis_File vf;
  // No close callback: the bytes belong to the caller.
  ov_callbacks cb = {memRead, memSeek, nullptr, memTell};
  if (ov_open_callbacks(&m, &vf, nullptr, 0, cb) != 0) return false;
  vorbis_info* vi = ov_info(&vf, -1);
  if (!vi) {
    ov_clear(&vf);
    return false;
  }
  channels = vi->channels;
  rate = int(vi->rate);
  char buf[8192];
  bool ok = true;
  for (;;) {
    int link = 0;
    // Asks for little-endian, 2-byte, signed output. The result is a byte count, 0 at the end and
    // negative on error; samples decoded before an error stay in the vector.
    long n = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &link);
    if (n == 0) break;
    if (n < 0) {
      ok = false;
      break;
    }
    size_t old = samples.size();
    samples.resize(old + size_t(n) / 2);
    std::memcpy(samples.data() + old, buf, size_t(n) & ~size_t(1));
  }
  ov_clear(&vf);
  return ok;
}

namespace {
void put32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
void put16(Bytes& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
void putTag(Bytes& b, const char* t) { b.insert(b.end(), t, t + 4); }
}  // namespace

Bytes encodeWav(const std::vector<uint8_t>& pcm, int channels, int rate, int bits) {
  Bytes b;
  uint32_t block = uint32_t(channels * bits / 8);
  putTag(b, "RIFF");
  // 36 covers "WAVE", the format chunk and the data chunk's header. The pad byte counts here but
  // not in the data size: 5 PCM bytes give 42 here and 5 there.
  put32(b, uint32_t(36 + pcm.size() + (pcm.size() & 1)));
  putTag(b, "WAVE");
  putTag(b, "fmt ");
  put32(b, 16);
  put16(b, 1);
  put16(b, uint32_t(channels));
  put32(b, uint32_t(rate));
  put32(b, uint32_t(rate) * block);
  put16(b, block);
  put16(b, uint32_t(bits));
  putTag(b, "data");
  put32(b, uint32_t(pcm.size()));
  b.insert(b.end(), pcm.begin(), pcm.end());
  if (pcm.size() & 1) b.push_back(0);
  return b;
}

Bytes encodeWav16(const std::vector<int16_t>& samples, int channels, int rate) {
  std::vector<uint8_t> pcm;
  pcm.reserve(samples.size() * 2);
  for (int16_t s : samples) {
    pcm.push_back(uint8_t(uint16_t(s) & 0xff));
    pcm.push_back(uint8_t(uint16_t(s) >> 8));
  }
  return encodeWav(pcm, channels, rate, 16);
}

Bytes encodeMod(const ModSong& song) {
  Bytes b;
  std::string title = song.title.substr(0, 20);
  title.resize(20, '\0');
  b.insert(b.end(), title.begin(), title.end());
  for (int i = 0; i < 31; ++i) {
    // Works on a copy, so padding leaves the song untouched; unused slots become empty samples.
    ModSample s = i < int(song.samples.size()) ? song.samples[size_t(i)] : ModSample();
    if (s.data.size() & 1) s.data.push_back(0);
    b.insert(b.end(), 22, uint8_t(0));
    // Module fields are big-endian, and lengths count 2-byte words.
    auto be16 = [&](uint32_t v) {
      b.push_back(uint8_t(v >> 8));
      b.push_back(uint8_t(v));
    };
    be16(uint32_t(s.data.size() / 2));
    b.push_back(0);  // finetune
    b.push_back(uint8_t(std::clamp(s.volume, 0, 64)));
    be16(uint32_t(s.loopStart / 2));
    // A loop length of one word means no loop.
    be16(uint32_t(s.loopLength > 2 ? s.loopLength / 2 : 1));
  }
  b.push_back(uint8_t(song.orders.size()));
  b.push_back(127);
  int highest = 0;
  for (int i = 0; i < 128; ++i) {
    int o = i < int(song.orders.size()) ? song.orders[size_t(i)] : 0;
    // The file stores no pattern count; readers infer it from the highest order, so that many
    // patterns must follow.
    highest = std::max(highest, o);
    b.push_back(uint8_t(o));
  }
  putTag(b, "M.K.");
  for (int p = 0; p <= highest; ++p) {
    for (int row = 0; row < 64; ++row)
      for (int ch = 0; ch < 4; ++ch) {
        ModCell c = p < int(song.patterns.size()) ? song.patterns[size_t(p)][size_t(row)][size_t(ch)] : ModCell();
        // The sample number is split across two bytes: sample 17 with period 214 gives 0x10, 0xD6,
        // then 1 in the third byte's high half.
        b.push_back(uint8_t((c.sample & 0xf0) | ((c.period >> 8) & 0x0f)));
        b.push_back(uint8_t(c.period & 0xff));
        b.push_back(uint8_t(((c.sample & 0x0f) << 4) | (c.effect & 0x0f)));
        b.push_back(uint8_t(c.param));
      }
  }
  for (int i = 0; i < 31 && i < int(song.samples.size()); ++i) {
    const auto& d = song.samples[size_t(i)].data;
    for (int8_t v : d) b.push_back(uint8_t(v));
    // Matches the rounded-up length in the header, keeping later samples aligned.
    if (d.size() & 1) b.push_back(0);
  }
  return b;
}

}  // namespace ag
