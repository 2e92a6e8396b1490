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
  std::string exe(buf.data(), size_t(n));
  size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return exe.substr(0, slash);
}

bool exists(const std::string& p) {
  struct stat st{};
  return stat(p.c_str(), &st) == 0;
}

// Finds the entry of `dir` whose name equals `name` without regard to case.
bool matchComponent(const std::string& dir, const std::string& name, std::string& found) {
  DIR* d = opendir(dir.empty() ? "/" : dir.c_str());
  if (!d) return false;
  bool ok = false;
  while (dirent* e = readdir(d)) {
    if (strcasecmp(e->d_name, name.c_str()) == 0) {
      found = e->d_name;
      ok = true;
      if (found == name) break;  // an exact match wins over a case-folded one
    }
  }
  closedir(d);
  return ok;
}

}  // namespace

const std::string& executableFolder() {
  static const std::string folder = findExecutableFolder();
  return folder;
}

const std::string& resourcesFolder() { return executableFolder(); }

std::string resolvePath(const std::string& path) {
  if (path.empty() || exists(path)) return path;
  const std::string& root = resourcesFolder();
  std::string prefix = root == "/" ? std::string("/") : root + "/";
  if (path.compare(0, prefix.size(), prefix) != 0) return path;

  std::string current = root == "/" ? std::string() : root;
  size_t pos = prefix.size();
  while (pos <= path.size()) {
    size_t end = path.find('/', pos);
    if (end == std::string::npos) end = path.size();
    std::string comp = path.substr(pos, end - pos);
    pos = end + 1;
    if (comp.empty()) {  // doubled slash: keep it as it is
      current += "/";
      continue;
    }
    std::string next = current + "/" + comp;
    if (!exists(next)) {
      std::string found;
      if (!matchComponent(current.empty() ? "/" : current, comp, found)) return path;
      next = current + "/" + found;
    }
    current = next;
  }
  return current;
}

bool isSafeDataName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return false;
  if (name.find("..") != std::string::npos) return false;
  return name.find('\0') == std::string::npos;
}

}  // namespace plat
