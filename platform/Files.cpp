/*
 * Finds the per-user folder, writes files into it by way of a temporary file, and reads regular
 * files under a size limit. writeUserFile chains userFolder, makeFolders and writeFileAtomic. The
 * size and read functions both go through openRegularFile and then query the open descriptor, so
 * what they measure is the file they opened, even if the path is replaced meanwhile.
 */
#include "platform/Files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace plat {

std::string userFolder() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  std::string base;
  // A relative or empty value is passed over in favour of HOME, then the password entry, then
  // /tmp.
  if (xdg && xdg[0] == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
      passwd* pw = getpwuid(getuid());
      home = pw ? pw->pw_dir : "/tmp";
    }
    base = std::string(home) + "/.config";
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base + "/plonder-soccer";
}

std::string userFilePath(const std::string& name) { return userFolder() + "/" + name; }

bool makeFolders(const std::string& path) {
  if (path.empty()) return false;
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  size_t slash = path.find_last_of('/');
  // Parents come first: for /a/b/c the recursion settles /a, then /a/b, before mkdir sees the
  // whole path. The test slash > 0 ends it at the root.
  if (slash != std::string::npos && slash > 0 && !makeFolders(path.substr(0, slash))) return false;
  if (mkdir(path.c_str(), 0755) == 0) return true;
  // Another process may have made the path since the stat above; that counts as success if it is a
  // folder.
  return errno == EEXIST && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool writeFileAtomic(const std::string& path, const void* data, size_t size) {
  // The process id keeps different processes off each other's temporary file. Staying in the
  // target's folder lets rename replace the file in one step.
  std::string tmp = path + ".tmp-" + std::to_string(getpid());
  int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const char* p = static_cast<const char*>(data);
  size_t left = size;
  bool ok = true;
  while (left > 0) {
    // write may accept fewer bytes than asked, so p and left advance by what it took.
    ssize_t n = write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    p += n;
    left -= size_t(n);
  }
  // The data has to reach the disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  if (ok && fsync(fd) != 0) ok = false;
  if (close(fd) != 0) ok = false;
  if (ok && rename(tmp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) unlink(tmp.c_str());
  return ok;
}

bool writeUserFile(const std::string& name, const void* data, size_t size) {
  std::string folder = userFolder();
  if (!makeFolders(folder)) return false;
  return writeFileAtomic(folder + "/" + name, data, size);
}

std::FILE* openRegularFile(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return nullptr;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return nullptr;
  }
  // Reads of a regular file never block anyway; the flag is dropped for the stdio stream.
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  std::FILE* f = fdopen(fd, "rb");
  if (!f) close(fd);
  return f;
}

bool regularFileSize(const std::string& path, uint64_t& size) {
  size = 0;
  std::FILE* f = openRegularFile(path);
  if (!f) return false;
  struct stat st {};
  const bool known = fstat(fileno(f), &st) == 0 && st.st_size >= 0;
  std::fclose(f);
  if (known) size = uint64_t(st.st_size);
  return known;
}

bool readWholeFile(const std::string& path, std::vector<unsigned char>& out, size_t maxBytes) {
  out.clear();
  std::FILE* f = openRegularFile(path);
  if (!f) return false;
  struct stat st {};
  if (fstat(fileno(f), &st) != 0 || st.st_size < 0 || uint64_t(st.st_size) > uint64_t(maxBytes)) {
    std::fclose(f);
    return false;
  }
  bool ok = true;
  try {
    out.reserve(size_t(st.st_size));
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  unsigned char buf[65536];
  while (ok) {
    size_t n = std::fread(buf, 1, sizeof buf, f);
    if (n > 0) {
      // The file may grow while it is read.
      if (out.size() + n > maxBytes) {
        ok = false;
        break;
      }
      out.insert(out.end(), buf, buf + n);
    }
    // A short read means the end or an error, and only ferror tells them apart.
    if (n < sizeof buf) {
      if (std::ferror(f)) ok = false;
      break;
    }
  }
  std::fclose(f);
  if (!ok) {
    out.clear();
    out.shrink_to_fit();
  }
  return ok;
}

// Also true for a folder or a device, which openRegularFile refuses.
bool fileExists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

}  // namespace plat
