#pragma once
#include <cstdint>
#include <cstdio>

#include "engine/KList.h"
#include "engine/KObjectListable.h"

// Result codes of the resource layer.
enum KResourceResult : uint32_t {
  K_RES_OK = 0,
  K_RES_NOTOPEN = 100,    // not open / already open / not an archive
  K_RES_WRONGMODE = 101,  // open in a mode other than read
  K_RES_BADPARAM = 102,   // mode is not read; origin is not 0, 1 or 2
  K_RES_NOTFOUND = 104,   // in no archive and no plain file; end of an archive
  K_RES_IOERROR = 106,    // zero or short read; archive without an open file
};

enum KResourceMode : uint32_t { K_RES_CLOSED = 0, K_RES_READ = 1000 };

enum KResourceWhence : uint32_t { K_RES_BEGIN = 0, K_RES_CURRENT = 1, K_RES_END = 2 };

// A small read-only stream: an entry of a registered tar archive when one holds the name,
// else the plain file. Each stream keeps its own position, so two entries of one archive
// can be read at the same time.
class KResource : public KObjectListable {
 public:
  KResource();
  ~KResource() override;
  KResource(const KResource&) = delete;
  KResource& operator=(const KResource&) = delete;

  uint32_t open(const char* name, uint32_t mode);
  uint32_t read(void* buffer, uint32_t count);
  uint32_t seek(uint32_t whence, long offset);
  uint32_t tell(int* position);
  void close();

  // Opens `target` onto the entry `name` of this archive; the base stream is no archive.
  virtual uint32_t openResource(const char* name, KResource* target);

  // Opens this stream as a window of `size` bytes onto the archive at its current position.
  uint32_t open(KResource* archive, uint32_t size);

  static uint32_t addArchive(const char* path);
  static KList<KResource> _lArchives;

 protected:
  bool isOpen() const { return mode == K_RES_READ; }
  // Length of the stream in bytes (entry size, or the plain file's length).
  uint64_t length();
  // Reads up to count bytes; returns how many came back (never past an entry's end).
  uint64_t readSome(void* buffer, uint64_t count);
  // Moves to an absolute offset inside the stream (clipped to an entry).
  void seekTo(uint64_t offset);
  uint64_t position();

  FILE* file = nullptr;
  bool borrowed = false;
  uint32_t mode = K_RES_CLOSED;
  uint64_t base = 0;  // file offset of byte 0 of this stream
  uint64_t size = 0;  // entry size; 0 for a plain file
  uint64_t pos = 0;   // position inside an entry (plain files use the FILE's own)
};

// Lower-cases a NUL-terminated text in place (ASCII letters only); null is ignored.
void K_strlower(char* text);
