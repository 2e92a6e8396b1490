/*
 * Collects archive entries in memory and writes the archive, plain files and previews to disk.
 * Errors are printed and remembered rather than thrown, so work carries on and writeArchive
 * reports any failure at the end. It comes last, as later entries miss the archive.
 */
#include "core/Output.h"

#include <cctype>
#include <cstdio>

#include "core/Tar.h"
#include "platform/Files.h"

namespace ag {

void Output::fail(const std::string& why) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::fprintf(stderr, "assetgen: %s\n", why.c_str());
  failed_ = true;
}

void Output::writePlain(const std::string& name, const Bytes& data) {
  std::string path = root_ + "/" + name;
  std::string folder = path.substr(0, path.find_last_of('/'));
  if (!plat::makeFolders(folder) || !plat::writeFileAtomic(path, data.data(), data.size()))
    fail("cannot write " + path);
}

void Output::addToArchive(const std::string& name, const Bytes& data) {
  // A tar header's name field holds 100 bytes.
  bool ok = !name.empty() && name.size() <= 100;
  for (char c : name)
    if (std::isupper(static_cast<unsigned char>(c)) || c == '\\') ok = false;
  // Comes before the lock because fail takes the same mutex, which is not recursive.
  if (!ok) return fail("bad archive name " + name);
  std::lock_guard<std::mutex> lock(mutex_);
  // A second entry with the same name replaces the first.
  archive_[name] = data;
}

void Output::addGameFile(const char* gameName, const Bytes& data) {
  std::string name(gameName);
  for (char& c : name) c = c == '\\' ? '/' : char(std::tolower(static_cast<unsigned char>(c)));
  addToArchive(name, data);
}

void Output::writePreview(const std::string& name, const Image& img) {
  if (preview_.empty()) return;
  Bytes png = encodePNG(img);
  std::string path = preview_ + "/" + name + ".png";
  if (!plat::makeFolders(preview_) || !plat::writeFileAtomic(path, png.data(), png.size()))
    fail("cannot write " + path);
}

bool Output::writeArchive(const std::string& name) {
  TarWriter tar;
  {
    // Released before writePlain, which may call fail and lock again.
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& [entry, data] : archive_)
      if (!tar.add(entry, data)) failed_ = true;
  }
  writePlain(name, tar.finish());
  return !failed_;
}

}  // namespace ag
