#pragma once
// Handing a file or a web address to the desktop. Never through a shell.
#include <string>

namespace plat {

// Opens a URL (or a file as a file:// URL) with the user's preferred application.
// Returns 0 on success, -1 on failure.
int openWithDesktop(const std::string& urlOrPath);

}  // namespace plat
