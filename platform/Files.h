#pragma once
// The per-user folder and safe file writing.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace plat {

// $XDG_CONFIG_HOME/plonder-soccer, or ~/.config/plonder-soccer (no trailing slash).
// Not created by asking; writeUserFile creates it on the first write.
std::string userFolder();

// Creates a folder and its missing parents (mode 0755). True when it exists afterwards.
bool makeFolders(const std::string& path);

// Writes the bytes to a temporary file beside `path` and renames it over `path`, so a crash
// never leaves half a file. False (and nothing changed) on any failure.
bool writeFileAtomic(const std::string& path, const void* data, size_t size);

// Writes a file of the given name into the per-user folder, creating the folder first.
bool writeUserFile(const std::string& name, const void* data, size_t size);

// Path of a file in the per-user folder (the folder is not created).
std::string userFilePath(const std::string& name);

// Far above the game's largest file; a whole-file read of anything larger is refused.
constexpr size_t kMaxFileBytes = size_t(256) << 20;

// Opens a file for reading in binary, only when it is a regular file: it is opened without
// blocking (a FIFO never holds the caller) and checked on the opened descriptor, so a FIFO,
// a device or a folder is refused. Null when it cannot be opened or is no regular file.
std::FILE* openRegularFile(const std::string& path);

// The size of a regular file, for libraries that open files by name. False when the path
// does not open as a regular file.
bool regularFileSize(const std::string& path, uint64_t& size);

// Reads a whole regular file of at most maxBytes. False when it cannot be opened or read, or
// is larger (refused before reading).
bool readWholeFile(const std::string& path, std::vector<unsigned char>& out, size_t maxBytes = kMaxFileBytes);

bool fileExists(const std::string& path);

}  // namespace plat
