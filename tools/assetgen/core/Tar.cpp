/*
 * Builds a ustar archive in memory. An accepted entry appends a 512-byte header, the file's bytes
 * and zero padding to one growing buffer, so entries keep the order they were added in. Finishing
 * pads a copy of that buffer, so more entries can still be added afterwards.
 */
#include "core/Tar.h"

#include <cstdio>
#include <cstring>

namespace ag {
namespace {
void octal(uint8_t* field, size_t len, uint64_t value) {
  // len - 1 digits and a NUL, as ustar writes them.
  std::snprintf(reinterpret_cast<char*>(field), len, "%0*llo", int(len - 1), static_cast<unsigned long long>(value));
}
}  // namespace

Bytes TarWriter::header(const std::string& name, uint64_t size, char type) {
  Bytes h(512, 0);
  std::memcpy(h.data(), name.data(), name.size() < 100 ? name.size() : 100);
  octal(&h[100], 8, 0644);
  octal(&h[108], 8, 0);
  octal(&h[116], 8, 0);
  octal(&h[124], 12, size);
  octal(&h[136], 12, 1767225600);  // a fixed time, so the same build makes the same bytes
  h[156] = uint8_t(type);
  std::memcpy(&h[257], "ustar", 6);  // magic with its NUL
  h[263] = '0';
  h[264] = '0';
  std::memcpy(&h[265], "root", 4);
  std::memcpy(&h[297], "root", 4);
  // The checksum counts its own field as eight spaces, so they must be in place before the sum is
  // taken.
  std::memset(&h[148], ' ', 8);
  unsigned sum = 0;
  for (uint8_t c : h) sum += c;
  std::snprintf(reinterpret_cast<char*>(&h[148]), 8, "%06o", sum);
  h[155] = ' ';
  return h;
}

bool TarWriter::add(const std::string& name, const Bytes& data) {
  if (name.empty() || name.size() > 100 || name[0] == '/' || name.find('\\') != std::string::npos) return false;
  Bytes h = header(name, data.size());
  body_.insert(body_.end(), h.begin(), h.end());
  body_.insert(body_.end(), data.begin(), data.end());
  // Rounds up to whole blocks: a 512-byte header plus 700 data bytes is 1212, which grows to 1536.
  body_.resize((body_.size() + 511) / 512 * 512, 0);
  return true;
}

Bytes TarWriter::finish() const {
  Bytes out = body_;
  out.resize(out.size() + 1024, 0);
  return out;
}

}  // namespace ag
