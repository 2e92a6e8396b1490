#include "engine/KResourceArchive.h"

#include <cstring>

namespace {
const uint64_t kBlock = 512;

// An octal field of exactly `len` bytes: leading blanks, digits, then only NUL or blanks.
// False when the field holds no digit or anything else.
bool parseOctal(const unsigned char* field, size_t len, uint64_t& value) {
  size_t i = 0;
  while (i < len && field[i] == ' ') ++i;
  value = 0;
  size_t digits = 0;
  for (; i < len && field[i] >= '0' && field[i] <= '7'; ++i, ++digits) value = value * 8 + (field[i] - '0');
  for (; i < len; ++i)
    if (field[i] != 0 && field[i] != ' ') return false;
  return digits > 0;
}

bool allZero(const unsigned char* h) {
  for (uint64_t i = 0; i < kBlock; ++i)
    if (h[i]) return false;
  return true;
}

// The header checksum as tar writes it (unsigned), or as some old tars did (signed).
bool checksumOk(const unsigned char* h) {
  uint64_t stored;
  if (!parseOctal(h + 148, 8, stored)) return false;
  uint64_t usum = 0;
  int64_t ssum = 0;
  for (uint64_t i = 0; i < kBlock; ++i) {
    unsigned char c = (i >= 148 && i < 156) ? ' ' : h[i];
    usum += c;
    ssum += static_cast<signed char>(c);
  }
  return stored == usum || int64_t(stored) == ssum;
}
}  // namespace

uint32_t KResourceArchive::open(const char* path) {
  uint32_t r = KResource::open(path, K_RES_READ);
  if (r != K_RES_OK) return r;
  buildIndex();
  return K_RES_OK;
}

void KResourceArchive::buildIndex() {
  _entries.clear();
  const uint64_t total = length();
  uint64_t at = 0;
  unsigned char h[kBlock];
  // Every header costs a block, so the walk ends after at most total / 512 steps.
  while (at + kBlock <= total) {
    seekTo(at);
    if (readSome(h, kBlock) != kBlock) break;
    if (allZero(h) || !checksumOk(h)) break;
    uint64_t entrySize;
    if (!parseOctal(h + 124, 12, entrySize)) break;
    const uint64_t data = at + kBlock;
    if (entrySize > total - data) break;  // runs past the end of the archive
    const char type = char(h[156]);
    if ((type == 0 || type == '0') && entrySize <= 0xFFFFFFFFu) {
      size_t n = 0;
      while (n < 100 && h[n]) ++n;
      _entries.emplace(std::string(reinterpret_cast<const char*>(h), n), Entry{data, entrySize});
    }
    at = data + ((entrySize + kBlock - 1) & ~(kBlock - 1));
  }
}

uint32_t KResourceArchive::openResource(const char* name, KResource* target) {
  if (!isOpen()) return K_RES_NOTOPEN;
  if (!file) return K_RES_IOERROR;
  if (!name || !target) return K_RES_NOTFOUND;
  std::string key(name);
  if (key.size() > 100) return K_RES_NOTFOUND;
  for (char& c : key)
    if (c == '\\') c = '/';
  auto it = _entries.find(key);
  if (it == _entries.end()) return K_RES_NOTFOUND;
  seekTo(it->second.offset);
  return target->open(this, uint32_t(it->second.size));
}
