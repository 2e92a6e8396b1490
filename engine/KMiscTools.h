#pragma once
#include <cstddef>
#include <cstdint>

// Room for the longest path Linux allows, with its terminating NUL: every path buffer of the
// engine has it.
constexpr size_t kPathBytes = 4096;

// The game clock, data-file paths, alerts, byte order and a few desktop services, as one
// static service. Text results live in one shared buffer per operation, overwritten by the
// next call of that operation; callers never free them.
class KMiscTools {
 public:
  KMiscTools() {}
  ~KMiscTools() {}

  // Game clock (milliseconds since the last restart; moves only when read).
  static uint32_t getMilliseconds();
  static void initMilliseconds();
  static void initMiscTools();
  static void freezeTimer();
  static void pauses(uint32_t ms, bool pumpEvents);
  static uint32_t getTheTicks();

  // Paths.
  static void setFileSource(bool inPackage);
  static const char* makeFilePath(const char* name);
  static const char* getCurrentPath();
  static void cleanPath(char* path);
  static const char* getUserFolder();
  static const char* getPreferencesFolder();
  static int createDirectory(const char* path);
  static void enumerateFolder(const char* path, bool (*callback)(const char* name, bool isFolder));

  // Alerts, desktop and system.
  static void messageBox(const char* explanation, const char* message);
  static int launchFile(const char* path, bool flag);
  static int FinderLaunch(int count, const char* const* paths);
  static void launchURL(const char* url, bool flag);
  static const char* getLocale();
  static int getYear();

  // Byte order: the engine's files are little-endian, like the host.
  static int16_t flipShort(int16_t v) { return v; }
  static uint16_t flipUnsignedShort(uint16_t v) { return v; }
  static int32_t flipLong(int32_t v) { return v; }
  static uint32_t flipUnsignedLong(uint32_t v) { return v; }
  static float flipFloat(float v) { return v; }
  static double flipDouble(double v) { return v; }

  static bool _inPackage;
  static char currentAppPath[kPathBytes];
  static char _resourcePath[kPathBytes];
  static char currentFilePath[kPathBytes];
  static uint32_t _millisecondCounter;
  static uint64_t _starterMSTimer;  // the previous reading of the monotonic clock
  static uint32_t _delta;

 private:
  static void recordPaths();
  static uint64_t reading();
};

// A bare reading of the platform clock in milliseconds; the game clock is not touched.
uint32_t kggetMilliseconds();

// Takes at most one pending platform event and dispatches it; negative when none was pending.
int kmProcessEvents();
