/*
 * Gives tests temporary folders, recorded messages, whole-file reads and a wait with a time limit.
 * A TempDir owns its folder until it is destroyed, and an empty path_ marks one that could not be
 * made.
 */
#include "TestSupport.h"

#include <ftw.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/Files.h"
#include "platform/Paths.h"

namespace testsupport {

TempDir::TempDir(const std::string& parent) {
  std::string base = parent;
  if (base.empty()) {
    const char* t = std::getenv("TMPDIR");
    base = (t && t[0]) ? t : "/tmp";
  }
  std::string templ = base + "/plonder-test-XXXXXX";
  // mkdtemp writes the final name over the X's, so it needs a writable buffer ending in a zero
  // byte.
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back(0);
  if (mkdtemp(buf.data())) path_ = buf.data();
}

TempDir::~TempDir() {
  if (path_.empty()) return;
  // FTW_DEPTH visits a folder's contents before the folder, since remove only deletes empty ones;
  // FTW_PHYS keeps the walk from following symbolic links out of it.
  nftw(
      path_.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return std::remove(p); }, 16,
      FTW_DEPTH | FTW_PHYS);
}

std::string TempDir::write(const std::string& name, const std::string& bytes) const {
  return write(name, std::vector<unsigned char>(bytes.begin(), bytes.end()));
}

std::string TempDir::write(const std::string& name, const std::vector<unsigned char>& bytes) const {
  std::string p = file(name);
  plat::makeFolders(p.substr(0, p.find_last_of('/')));
  std::ofstream f(p, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return p;
}

// The caller must delete the result, which also removes the folder.
TempDir* newResourceDir() { return new TempDir(plat::resourcesFolder()); }

MessageRecorder::MessageRecorder() {
  plat::setMessageSink([this](const std::string& m, const std::string& e) { messages.emplace_back(m, e); });
}

// Goes back to stderr, not to the sink that was set before.
MessageRecorder::~MessageRecorder() { plat::setMessageSink(plat::messageToStderr); }

std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

std::string shotPath(const std::string& name) {
  const char* dir = std::getenv("PLONDER_TEST_SHOTS");
  if (!dir || !*dir || !plat::makeFolders(dir)) return "";
  return std::string(dir) + "/" + name;
}

bool pollUntil(const std::function<bool()>& done, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // Asks before looking at the clock, so done is called at least once even with zero seconds.
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace testsupport
