/*
 * Opens a name as a read-only stream, trying the registered archives first and the file system
 * after them. A stream either owns its FILE or, as an archive entry, borrows the archive's, and
 * the borrowed flag decides how reading, seeking and closing work. addArchive fills the list that
 * open searches, so an archive has to be registered before names inside it are opened. It must
 * also stay open for as long as its entries are read.
 */
#include "engine/KResource.h"

#include <sys/stat.h>

#include <cctype>
#include <cstring>
#include <string>

#include "engine/KMiscTools.h"
#include "engine/KResourceArchive.h"
#include "platform/Files.h"
#include "platform/Paths.h"

KList<KResource> KResource::_lArchives;

namespace {
// The registered archives stay open until the program ends; then they are closed and freed
// (this object is destroyed before the list, which is defined just above it).
struct ArchivesAtExit {
  ~ArchivesAtExit() {
    while (KResource* archive = KResource::_lArchives.first()) {
      KResource::_lArchives.remove(archive);
      delete archive;
    }
  }
} g_archivesAtExit;
}  // namespace

namespace {
const size_t kMaxName = kPathBytes - 1;

void lowerInPlace(std::string& s) {
  // The cast is needed: tolower is undefined for the negative values that a plain char can give
  // for bytes above 127.
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
}
}  // namespace

void K_strlower(char* text) {
  if (!text) return;
  for (; *text; ++text) *text = char(std::tolower(static_cast<unsigned char>(*text)));
}

KResource::KResource() = default;

KResource::~KResource() { close(); }

uint32_t KResource::open(const char* name, uint32_t openMode) {
  if (isOpen()) return K_RES_NOTOPEN;
  if (openMode != K_RES_READ) return K_RES_BADPARAM;
  if (!name) return K_RES_NOTFOUND;
  std::string given(name);
  if (given.size() > kMaxName) return K_RES_NOTFOUND;

  // Below the resources folder, names are looked up in the archives in lower case with
  // backslashes; any other name is passed to the archives as the caller gave it.
  std::string lowered = given;
  std::string current = KMiscTools::getCurrentPath();
  lowerInPlace(lowered);
  lowerInPlace(current);
  std::string archiveName = given;
  // The size test also keeps the substr below in range, since it starts one past the folder's
  // length.
  if (!current.empty() && lowered.size() > current.size() && lowered.compare(0, current.size(), current) == 0) {
    // The extra 1 skips the separator: with the folder "/game/res", "/game/res/Gfx/A.png" becomes
    // "gfx/a.png" here and "gfx\a.png" after the loop.
    archiveName = lowered.substr(current.size() + 1);
    for (char& c : archiveName)
      if (c == '/') c = '\\';
  }

  // Archives are asked in the order they were added, so the earliest one holding the name wins.
  for (KResource* a = _lArchives.first(); a; a = _lArchives.after(a)) {
    if (a->openResource(archiveName.c_str(), this) == K_RES_OK) return K_RES_OK;
  }

  FILE* f = plat::openRegularFile(plat::resolvePath(given));
  if (!f) return K_RES_NOTFOUND;
  file = f;
  borrowed = false;
  mode = K_RES_READ;
  base = 0;
  size = 0;
  pos = 0;
  return K_RES_OK;
}

uint64_t KResource::position() {
  if (borrowed) return pos;
  long p = std::ftell(file);
  return p < 0 ? 0 : uint64_t(p);
}

uint64_t KResource::length() {
  if (borrowed) return size;
  struct stat st {};
  if (fstat(fileno(file), &st) != 0 || st.st_size < 0) return 0;
  return uint64_t(st.st_size);
}

void KResource::seekTo(uint64_t offset) {
  if (borrowed) {
    // Only the number moves here; the shared FILE is positioned when readSome runs. Clipping to
    // size keeps the subtraction there from wrapping.
    pos = offset > size ? size : offset;
  } else {
    std::fseek(file, long(offset), SEEK_SET);
  }
}

uint64_t KResource::readSome(void* buffer, uint64_t count) {
  if (borrowed) {
    uint64_t left = size - pos;
    if (count > left) count = left;
    if (count == 0) return 0;
    // The archive and its other entries use the same FILE, so its position has to be set again
    // before each read.
    if (std::fseek(file, long(base + pos), SEEK_SET) != 0) return 0;
    size_t n = std::fread(buffer, 1, size_t(count), file);
    pos += n;
    return n;
  }
  return std::fread(buffer, 1, size_t(count), file);
}

uint32_t KResource::read(void* buffer, uint32_t count) {
  if (!isOpen()) return K_RES_NOTOPEN;
  if (mode != K_RES_READ) return K_RES_WRONGMODE;
  if (count == 0 || !buffer) return K_RES_IOERROR;
  // A short read counts as failure, yet the bytes that did arrive are in the buffer and the
  // position has moved past them.
  return readSome(buffer, count) == count ? K_RES_OK : K_RES_IOERROR;
}

uint32_t KResource::seek(uint32_t whence, long offset) {
  if (mode != K_RES_READ) return K_RES_NOTOPEN;
  int64_t target;
  switch (whence) {
    case K_RES_BEGIN: target = offset; break;
    case K_RES_CURRENT: target = int64_t(position()) + offset; break;
    case K_RES_END: target = int64_t(length()) + offset; break;
    default: return K_RES_BADPARAM;
  }
  if (target < 0) target = 0;
  seekTo(uint64_t(target));
  return K_RES_OK;
}

uint32_t KResource::tell(int* positionOut) {
  if (mode != K_RES_READ) return K_RES_NOTOPEN;
  if (positionOut) *positionOut = int(position());
  return K_RES_OK;
}

void KResource::close() {
  // A borrowed FILE belongs to the archive; closing it here would break the archive and its other
  // entries.
  if (isOpen() && file && !borrowed) std::fclose(file);
  file = nullptr;
  borrowed = false;
  mode = K_RES_CLOSED;
  base = size = pos = 0;
}

uint32_t KResource::openResource(const char*, KResource*) { return K_RES_NOTOPEN; }

uint32_t KResource::open(KResource* archive, uint32_t entrySize) {
  if (isOpen() || !archive || !archive->isOpen()) return K_RES_NOTOPEN;
  if (!archive->file) return K_RES_IOERROR;
  file = archive->file;
  borrowed = true;
  mode = K_RES_READ;
  // The archive must already stand at the entry's data. Its own base is added because an archive
  // can itself be an entry of another one.
  base = archive->base + archive->position();
  size = entrySize;
  pos = 0;
  return K_RES_OK;
}

uint32_t KResource::addArchive(const char* path) {
  auto* archive = new KResourceArchive();
  uint32_t r = archive->open(path);
  if (r != K_RES_OK) {
    delete archive;
    return r;
  }
  _lArchives.addToTail(archive);
  return K_RES_OK;
}
