#pragma once
// A ustar archive writer: what GNU tar lists and the engine's archive reader reads.
#include <string>

#include "core/Writers.h"

namespace ag {

class TarWriter {
 public:
  // Adds a regular file. Names are at most 100 bytes, relative, with '/' separators;
  // false (and nothing added) otherwise.
  bool add(const std::string& name, const Bytes& data);
  // The archive so far, ended with two zero blocks.
  Bytes finish() const;

  // One header block as the writer makes it (tests build damaged archives from it).
  static Bytes header(const std::string& name, uint64_t size, char type = '0');

 private:
  Bytes body_;
};

}  // namespace ag
