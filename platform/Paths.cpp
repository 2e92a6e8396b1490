/*
 * Finds the program's folder and resolves paths below it without regard to case. resolvePath first
 * tries the path as given, then walks its components with resolveFrom, which gets the candidates
 * for each from matchComponent and backtracks when one leads nowhere. Each lookup reads the
 * directories afresh; only the executable's folder is remembered.
 */
#include "platform/Paths.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <vector>

namespace plat {
namespace {

std::string findExecutableFolder() {
  std::vector<char> buf(PATH_MAX + 1);
  ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) {
    char* cwd = getcwd(buf.data(), buf.size());
    return cwd ? std::string(cwd) : std::string(".");
  }
  // readlink adds no terminating zero, so the length it returned sets the end.
  std::string exe(buf.data(), size_t(n));
  size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return exe.substr(0, slash);
}

bool exists(const std::string& p) {
  struct stat st {};
  return stat(p.c_str(), &st) == 0;
}

// The entries of `dir` whose names equal `name` without regard to case, the exact one first.
std::vector<std::string> matchComponent(const std::string& dir, const std::string& name) {
  std::vector<std::string> found;
  DIR* d = opendir(dir.empty() ? "/" : dir.c_str());
  if (!d) return found;
  while (dirent* e = readdir(d)) {
    if (strcasecmp(e->d_name, name.c_str()) != 0) continue;
    // Putting the exact name in front makes the search prefer it to names that differ in case.
    if (name == e->d_name) found.insert(found.begin(), e->d_name);
    else found.push_back(e->d_name);
  }
  closedir(d);
  return found;
}

// Depth-first over the components from `pos`, trying every case-insensitive match, so
// "data/x" and "Data/y" can both exist.
bool resolveFrom(const std::string& current, const std::string& path, size_t pos, std::string& out) {
  // The last component ends at path.size(), so the call after it gets size + 1; only then is the
  // whole path built and tested.
  if (pos > path.size()) {
    out = current;
    return exists(current);
  }
  size_t end = path.find('/', pos);
  if (end == std::string::npos) end = path.size();
  std::string comp = path.substr(pos, end - pos);
  // For "a//b" current becomes "a/", and the next component adds "/b", giving "a//b" again.
  if (comp.empty()) return resolveFrom(current + "/", path, end + 1, out);  // keep a doubled slash
  for (const std::string& name : matchComponent(current.empty() ? "/" : current, comp))
    if (resolveFrom(current + "/" + name, path, end + 1, out)) return true;
  return false;
}

}  // namespace

const std::string& executableFolder() {
  // Found at the first call and kept, so a later change of working directory does not alter it.
  static const std::string folder = findExecutableFolder();
  return folder;
}

const std::string& resourcesFolder() { return executableFolder(); }

std::string resolvePath(const std::string& path) {
  if (path.empty() || exists(path)) return path;
  const std::string& root = resourcesFolder();
  std::string prefix = root == "/" ? std::string("/") : root + "/";
  if (path.compare(0, prefix.size(), prefix) != 0) return path;

  std::string resolved;
  // resolveFrom puts a slash before each name, so a root of "/" is passed as an empty string to
  // avoid "//name".
  if (resolveFrom(root == "/" ? std::string() : root, path, prefix.size(), resolved)) return resolved;
  return path;
}

bool isSafeDataName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return false;
  // Refuses two dots anywhere, so "a..b" fails as well.
  if (name.find("..") != std::string::npos) return false;
  // A zero byte would end the name early in C calls, which would then see another name than the
  // one checked.
  return name.find('\0') == std::string::npos;
}

}  // namespace plat
