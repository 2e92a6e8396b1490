#pragma once
// Where generators put what they make: plain files under the data folder, entries of the
// archive "data\soccer.dat", and contact sheets for a person to look at.
#include <map>
#include <mutex>
#include <string>

#include "core/Image.h"
#include "core/Writers.h"

namespace ag {

class Output {
 public:
  // `root` is the folder that holds data/ (the game's executable folder); `previewDir` is
  // empty when no contact sheets are wanted.
  Output(std::string root, std::string previewDir) : root_(std::move(root)), preview_(std::move(previewDir)) {}

  // A plain file, by its game name relative to the root ("data/sfx/menu/music.ogg").
  void writePlain(const std::string& name, const Bytes& data);
  // An archive entry ("data/gfx/ball.tga"); names are lower case, at most 100 bytes.
  void addToArchive(const std::string& name, const Bytes& data);
  // The same by the name the game asks for ("data\\gfx\\ball.tga", as layout/ gives it).
  void addGameFile(const char* gameName, const Bytes& data);
  bool previewing() const { return !preview_.empty(); }
  // A contact sheet "<previewDir>/<name>.png" (ignored when not previewing).
  void writePreview(const std::string& name, const Image& img);

  // Writes the archive with every entry, in name order. False on failure.
  bool writeArchive(const std::string& name);
  const std::string& root() const { return root_; }
  bool failed() const { return failed_; }
  void fail(const std::string& why);

 private:
  std::string root_, preview_;
  std::mutex mutex_;
  std::map<std::string, Bytes> archive_;
  bool failed_ = false;
};

// One generator of the data tool; each registers itself with a static `Generator` object.
struct Generator {
  using Fn = void (*)(Output&);
  Generator(const char* name, Fn fn);
  const char* name;
  Fn fn;
};

}  // namespace ag
