#pragma once
// Where the game lives and how names are found on a case-sensitive file system.
#include <string>

namespace plat {

// Folder that holds the running executable (no trailing slash). The game's resources folder.
const std::string& executableFolder();
const std::string& resourcesFolder();

// Finds an existing file for the path: the path itself, else each component below the
// resources folder matched without regard to case. Returns the path unchanged when nothing
// matches (so the caller's open fails normally). The install prefix is never case-folded.
std::string resolvePath(const std::string& path);

// True when a name taken from data may become one path component under the data folder:
// not empty, no '/', no '\', not "." or "..", no "..".
bool isSafeDataName(const std::string& name);

}  // namespace plat
