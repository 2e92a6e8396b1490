/*
 * Holds one text table in a heap buffer and answers each lookup by scanning it afresh, with no
 * parsed index. Either setIni replaces the buffer by way of freeText; getString then finds the
 * section header, the key after it and the rest of that line, which getValue turns into a number.
 * The buffer must end in a zero byte, because the scans are C string searches.
 */
#include "engine/KIniReader.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/KResource.h"
#include "platform/Files.h"

KIniReader::KIniReader() : text(nullptr), size(0) { name[0] = 0; }

KIniReader::~KIniReader() { freeText(); }

void KIniReader::freeText() {
  delete[] text;
  text = nullptr;
  size = 0;
}

bool KIniReader::setIni(const char* path) {
  std::snprintf(name, sizeof name, "%s", path ? path : "");
  freeText();
  if (!path) return false;
  KResource res;
  if (res.open(path, K_RES_READ) != K_RES_OK) return false;
  int length = 0;
  // The position at the end gives the size. An empty file fails here, though the overload taking
  // memory accepts length 0.
  if (res.seek(K_RES_END, 0) != K_RES_OK || res.tell(&length) != K_RES_OK || length <= 0 ||
      uint64_t(length) > plat::kMaxFileBytes)
    return false;
  char* buf = new (std::nothrow) char[size_t(length) + 1];
  if (!buf) return false;
  // A read that comes back short leaves the reader empty rather than holding stale bytes.
  if (res.seek(K_RES_BEGIN, 0) != K_RES_OK || res.read(buf, uint32_t(length)) != K_RES_OK) {
    delete[] buf;
    return false;
  }
  buf[length] = 0;
  text = buf;
  size = uint32_t(length);
  return true;
}

bool KIniReader::setIni(const char* src, uint32_t length) {
  freeText();
  char* buf = new (std::nothrow) char[size_t(length) + 1];
  if (!buf) return false;
  if (length && src) std::memcpy(buf, src, length);
  buf[length] = 0;
  text = buf;
  size = length;
  return true;
}

bool KIniReader::getString(const char* section, const char* key, char* out, uint32_t outSize) const {
  if (outSize < 2 || !out) return false;
  // Clearing first means that each failure below leaves an empty string in out.
  std::memset(out, 0, outSize);
  if (!text || !section || !key) return false;

  char pattern[260];
  std::snprintf(pattern, sizeof pattern, "[%.254s]", section);
  const char* header = std::strstr(text, pattern);
  if (!header) return false;

  std::snprintf(pattern, sizeof pattern, "%.254s=", key);
  const char* entry = std::strstr(header, pattern);
  if (!entry) return false;

  // A line break followed by '[' before the key means a later section holds it.
  for (const char* p = header; p < entry; ++p)
    if ((*p == '\r' || *p == '\n') && p[1] == '[') return false;

  const char* value = entry + std::strlen(pattern);
  size_t len = std::strcspn(value, "\r\n");
  // With outSize 4, a value of 3 or more characters yields its first 3 and a zero.
  if (len >= outSize - 1) {
    std::memcpy(out, value, outSize - 1);
    out[outSize - 1] = 0;
  } else {
    std::memcpy(out, value, len);
    out[len] = 0;
  }
  return true;
}

int KIniReader::getValue(const char* section, const char* key, int defaultValue) const {
  // No table gives 0; a loaded table without the key gives defaultValue.
  if (!text) return 0;
  char buf[256];
  if (!getString(section, key, buf, sizeof buf)) return defaultValue;
  return std::atoi(buf);
}
