#pragma once
#include <string>
#include <unordered_map>

#include "engine/KResource.h"

// A tar archive whose regular-file entries can be opened as streams. The archive is indexed
// once when it is opened; a damaged archive keeps the entries that come before the damage.
class KResourceArchive : public KResource {
 public:
  KResourceArchive() = default;
  ~KResourceArchive() override = default;

  using KResource::open;
  uint32_t open(const char* path);
  uint32_t openResource(const char* name, KResource* target) override;

  struct Entry {
    uint64_t offset;  // data offset inside the archive stream
    uint64_t size;
  };
  size_t entryCount() const { return _entries.size(); }

 private:
  void buildIndex();
  std::unordered_map<std::string, Entry> _entries;
};
