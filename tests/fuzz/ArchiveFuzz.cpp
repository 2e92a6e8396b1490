// Fuzz target over the archive reader: any bytes registered as an archive must be indexed,
// searched and read without a hang, a crash or a read outside the file.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzSeeds.h"
#include "core/Tar.h"
#include "engine/KMiscTools.h"
#include "engine/KResource.h"
#include "engine/KResourceArchive.h"

// Writes the input to a temporary file, because the archive is opened by path, and puts the opened
// archive on KResource's shared list so that lookups by name can reach it. Each entry found is
// measured by seeking to its end, then read through. The process id in the path keeps parallel
// runs apart.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/plonder-archive-fuzz-" + std::to_string(getpid()) + ".dat";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  bool written = std::fwrite(data, 1, size, f) == size;
  if (std::fclose(f) != 0 || !written) return 0;
  KResourceArchive* archive = new KResourceArchive();
  if (archive->open(path.c_str()) == K_RES_OK) {
    KResource::_lArchives.addToTail(archive);
    for (const char* name : {"data/flags.txt", "a", "data\\gfx\\ball.tga", ""}) {
      KResource r;
      if (r.open(name, K_RES_READ) != K_RES_OK) continue;
      int len = 0;
      r.seek(K_RES_END, 0);
      r.tell(&len);
      r.seek(K_RES_BEGIN, 0);
      char buf[512];
      // A 700-byte entry takes two reads, 512 and then 188 bytes; a failed read ends the loop.
      for (int left = len; left > 0; left -= int(sizeof buf))
        if (r.read(buf, uint32_t(left < int(sizeof buf) ? left : int(sizeof buf))) != K_RES_OK) break;
      // In an entry shorter than 7 bytes, such as the 3-byte seed, this aims before the start.
      r.seek(K_RES_CURRENT, -7);
      r.read(buf, 3);
    }
    // Off the shared list before the delete, or the next input's lookups would meet a freed
    // archive.
    KResource::_lArchives.remove(archive);
  }
  delete archive;
  return 0;
}

std::vector<ag::Bytes> fuzzSeeds() {
  ag::TarWriter tar;
  tar.add("data/flags.txt", ag::textBytes("[TEAM1]\nname=A\n"));
  tar.add("a", ag::Bytes(700, 'x'));
  tar.add("data/gfx/ball.tga", ag::Bytes(3, 'b'));
  return {tar.finish()};
}

// The explicit length keeps the zero byte and the x after it.
std::string fuzzAlphabet() { return std::string("01234567 \0x", 11); }
