#pragma once
#include <cstdint>

#include "engine/KMiscTools.h"

// Reads a whole "[section]" / "name=value" text table and answers lookups. Keys and section
// headers are found as substrings, with their case; values run to the end of their line.
class KIniReader {
 public:
  KIniReader();
  ~KIniReader();
  KIniReader(const KIniReader&) = delete;
  KIniReader& operator=(const KIniReader&) = delete;

  bool setIni(const char* path);
  bool setIni(const char* text, uint32_t length);
  bool getString(const char* section, const char* key, char* out, uint32_t outSize) const;
  int getValue(const char* section, const char* key, int defaultValue) const;

 private:
  void freeText();

  char name[kPathBytes];
  char* text;
  uint32_t size;
};
