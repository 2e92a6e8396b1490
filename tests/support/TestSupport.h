#pragma once
// Small helpers shared by the tests.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/MessageBox.h"

namespace testsupport {

// A folder made for one test and removed with everything in it afterwards.
class TempDir {
 public:
  // Under `parent` (default: the system's temporary folder).
  explicit TempDir(const std::string& parent = "");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // Writes a file (making its folders); returns its path.
  std::string write(const std::string& name, const std::string& bytes) const;
  std::string write(const std::string& name, const std::vector<unsigned char>& bytes) const;

 private:
  std::string path_;
};

// A folder inside the executable's folder (the game's resources folder).
TempDir* newResourceDir();

// Records messages instead of showing them, while it lives.
class MessageRecorder {
 public:
  MessageRecorder();
  ~MessageRecorder();
  std::vector<std::pair<std::string, std::string>> messages;
};

std::string readFile(const std::string& path);

// Where a window test writes the frame it checks, for a person to look at: "<folder>/<name>"
// when PLONDER_TEST_SHOTS names a folder (made if missing), else empty (no shot is wanted).
std::string shotPath(const std::string& name);

// Asks `done` every few milliseconds until it answers true, for up to `seconds`, and returns its
// last answer: the wait ends when what is awaited has happened, and the bound is there only to
// end one that never does, generous enough for a busy machine.
bool pollUntil(const std::function<bool()>& done, double seconds = 30);

}  // namespace testsupport
