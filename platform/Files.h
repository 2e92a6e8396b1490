#pragma once
// The per-user folder and safe file writing.
#include <cstddef>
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

// Reads a whole file (at most maxBytes). False when it cannot be opened or read.
bool readWholeFile(const std::string& path, std::vector<unsigned char>& out,
                   size_t maxBytes = size_t(1) << 30);

bool fileExists(const std::string& path);

}  // namespace plat
