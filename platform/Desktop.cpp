#include "platform/Desktop.h"

#include <SDL.h>

namespace plat {

int openWithDesktop(const std::string& urlOrPath) {
  if (urlOrPath.empty()) return -1;
  std::string url = urlOrPath;
  if (url[0] == '/') url = "file://" + url;
  return SDL_OpenURL(url.c_str()) == 0 ? 0 : -1;
}

}  // namespace plat
