/*
 * Supplies the engine's clock, its file paths and its links to the desktop. The clock is a running
 * sum: each getMilliseconds adds the time since the last reading, so moving that reading forward
 * leaves time out. Most path functions return a pointer to a fixed buffer of their own, which
 * their next call overwrites, so a caller that keeps a result must copy it. The executable's
 * folder is recorded on first need, and relative names are joined to it.
 */
#include "engine/KMiscTools.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "engine/KInput.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Events.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"

bool KMiscTools::_inPackage = false;
char KMiscTools::currentAppPath[kPathBytes] = {0};
char KMiscTools::_resourcePath[kPathBytes] = {0};
char KMiscTools::currentFilePath[kPathBytes] = {0};
uint32_t KMiscTools::_millisecondCounter = 0;
uint64_t KMiscTools::_starterMSTimer = 0;
uint32_t KMiscTools::_delta = 0;

namespace {
char g_filePath[kPathBytes];
char g_currentPath[kPathBytes];
char g_locale[256];
char g_userFolder[kPathBytes];
char g_prefsFolder[kPathBytes];

// Text too long for the buffer is cut without notice, but it always ends in a zero.
void copyBounded(char* dst, size_t cap, const std::string& src) { std::snprintf(dst, cap, "%s", src.c_str()); }
}  // namespace

uint64_t KMiscTools::reading() { return plat::monotonicMilliseconds(); }

// Example: with the last reading at 5000 and the counter at 100, a reading of 5016 gives a delta
// of 16 and a counter of 116.
uint32_t KMiscTools::getMilliseconds() {
  uint64_t now = reading();
  if (now == _starterMSTimer) return _millisecondCounter;
  // The source is monotonic; a fake source that steps back adds nothing.
  _delta = now > _starterMSTimer ? uint32_t(now - _starterMSTimer) : 0;
  _starterMSTimer = now;
  _millisecondCounter += _delta;
  return _millisecondCounter;
}

void KMiscTools::initMilliseconds() {
  _starterMSTimer = reading();
  _millisecondCounter = 0;
}

void KMiscTools::recordPaths() {
  // On Linux the "bundle" is the executable's folder, and data lives right inside it.
  const std::string& folder = plat::executableFolder();
  copyBounded(currentAppPath, sizeof currentAppPath, folder);
  _resourcePath[0] = 0;
  copyBounded(currentFilePath, sizeof currentFilePath, folder);
}

void KMiscTools::initMiscTools() {
  _millisecondCounter = 0;
  initMilliseconds();
  if (currentFilePath[0] == 0) recordPaths();
}

// Time since the last reading is left out of the count: last read at 5000, frozen at 9000, read at
// 9010, the counter grows by 10.
void KMiscTools::freezeTimer() { _starterMSTimer = reading(); }

void KMiscTools::pauses(uint32_t ms, bool pumpEvents) {
  uint32_t start = getMilliseconds();
  for (;;) {
    // Unsigned subtraction keeps the difference right when the counter wraps. A negative result
    // means the counter was restarted during the wait, which then ends.
    int32_t elapsed = int32_t(getMilliseconds() - start);
    if (elapsed < 0 || elapsed >= int32_t(ms)) break;
    if (pumpEvents) kmProcessEvents();
    plat::sleepMilliseconds(1);
  }
}

// Sixty ticks a second. Multiplying first keeps the fraction: 50 ms gives 3, where dividing first
// would give 0.
uint32_t KMiscTools::getTheTicks() { return uint32_t(plat::monotonicMilliseconds() * 60 / 1000); }

void KMiscTools::setFileSource(bool inPackage) { _inPackage = inPackage; }

const char* KMiscTools::getCurrentPath() {
  if (currentFilePath[0] == 0) recordPaths();  // records the paths, never restarts the clock
  std::string path;
  if (_inPackage)
    path = _resourcePath[0] ? std::string(currentAppPath) + "/" + _resourcePath : std::string(currentAppPath);
  else path = currentFilePath;
  copyBounded(g_currentPath, sizeof g_currentPath, path);
  return g_currentPath;
}

const char* KMiscTools::makeFilePath(const char* name) {
  if (!name) name = "";
  // One leading backslash is dropped, so \data\a.txt is taken as relative to the folder, while a
  // leading slash marks a full path.
  if (name[0] == '\\') ++name;
  // Both file sources name the same resources folder here: the executable's.
  std::string path = name[0] == '/' ? std::string(name) : std::string(getCurrentPath()) + "/" + name;
  copyBounded(g_filePath, sizeof g_filePath, path);
  for (char* p = g_filePath; *p; ++p)
    if (*p == '\\') *p = '/';
  return g_filePath;
}

void KMiscTools::cleanPath(char* path) {
  if (!path) return;
  for (; *path; ++path)
    if (*path == '\\' || *path == ':') *path = '/';
}

// Null when HOME is unset or empty, so callers must check.
const char* KMiscTools::getUserFolder() {
  const char* home = std::getenv("HOME");
  if (!home || !home[0]) return nullptr;
  copyBounded(g_userFolder, sizeof g_userFolder, home);
  return g_userFolder;
}

const char* KMiscTools::getPreferencesFolder() {
  copyBounded(g_prefsFolder, sizeof g_prefsFolder, plat::userFolder());
  return g_prefsFolder;
}

// Gives 0 on success, -1 for a missing path and otherwise errno, so a folder that already exists
// yields EEXIST.
int KMiscTools::createDirectory(const char* path) {
  if (!path || !path[0]) return -1;
  return mkdir(path, 0755) == 0 ? 0 : errno;
}

void KMiscTools::enumerateFolder(const char* path, bool (*callback)(const char* name, bool isFolder)) {
  if (!path || !callback) return;
  std::string folder(path);
  if (folder.size() >= kPathBytes) folder.resize(kPathBytes - 1);
  // A trailing "*.*" wildcard is dropped, leaving the folder and its final slash.
  if (folder.size() >= 3 && folder[folder.size() - 3] == '*') folder.resize(folder.size() - 3);
  DIR* d = opendir(folder.empty() ? "." : folder.c_str());
  if (!d) return;
  while (dirent* e = readdir(d)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    std::string full = folder + e->d_name;
    struct stat st {};
    bool isFolder = stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    if (!callback(e->d_name, isFolder)) break;
  }
  closedir(d);
}

void KMiscTools::messageBox(const char* explanation, const char* message) {
  // Each text is cut to 255 characters, as the alert shows no more.
  std::string main = message ? std::string(message).substr(0, 255) : std::string();
  std::string expl = explanation ? std::string(explanation).substr(0, 255) : std::string();
  plat::showMessage(main, expl);
}

int KMiscTools::launchFile(const char* path, bool) {
  if (!path) return -50;
  const char* paths[1] = {path};
  return FinderLaunch(1, paths);
}

// Stops at the first failure; files before it have already been handed to the desktop.
int KMiscTools::FinderLaunch(int count, const char* const* paths) {
  if (count <= 0 || !paths) return -50;
  for (int i = 0; i < count; ++i) {
    if (!paths[i]) return -50;
    int r = plat::openWithDesktop(paths[i]);
    if (r != 0) return r;
  }
  return 0;
}

void KMiscTools::launchURL(const char* url, bool) {
  if (!url) return;
  plat::openWithDesktop(std::string(url).substr(0, 255));
}

// The first variable with text wins. The encoding and modifier are cut off: de_DE.UTF-8 gives
// de_DE.
const char* KMiscTools::getLocale() {
  const char* v = nullptr;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    v = std::getenv(name);
    if (v && v[0]) break;
  }
  std::string id = (v && v[0]) ? v : "C";
  size_t cut = id.find_first_of(".@");
  if (cut != std::string::npos) id.resize(cut);
  copyBounded(g_locale, sizeof g_locale, id);
  return g_locale;
}

int KMiscTools::getYear() {
  std::time_t t = std::time(nullptr);
  std::tm tmv{};
  localtime_r(&t, &tmv);
  return int(int16_t(tmv.tm_year + 1900));
}

// The platform's own clock, untouched by initMilliseconds and freezeTimer, so its values must not
// be compared with getMilliseconds.
uint32_t kggetMilliseconds() { return uint32_t(plat::monotonicMilliseconds()); }

int kmProcessEvents() {
  // Must come before the pump, so that the latches close the last round before new presses arrive.
  KInput::eventsTaken();
  return plat::pumpOneEvent();
}
