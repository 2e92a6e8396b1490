/*
 * Shows a message through the sink that is set, else in an SDL dialog when the environment names a
 * display, else on stderr. The sink is shared between threads under a mutex.
 */
#include "platform/MessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace plat {
namespace {
std::mutex g_mutex;
MessageSink g_sink;

bool haveDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && x[0]) || (w && w[0]);
}
}  // namespace

void messageToStderr(const std::string& main, const std::string& explanation) {
  std::fprintf(stderr, "Plonder' Soccer: %s%s%s\n", main.c_str(), explanation.empty() ? "" : ": ", explanation.c_str());
}

void messageToDialog(const std::string& main, const std::string& explanation) {
  std::string text = main;
  // The blank line separates two texts, so it is left out when main is empty.
  if (!explanation.empty()) text += (text.empty() ? "" : "\n\n") + explanation;
  // A dialog that cannot be shown still leaves the message on stderr.
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Plonder' Soccer", text.c_str(), nullptr) != 0)
    messageToStderr(main, explanation);
}

void showMessage(const std::string& main, const std::string& explanation) {
  MessageSink sink;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    // Copied so that it runs outside the lock: a sink may then call setMessageSink or showMessage
    // without deadlock.
    sink = g_sink;
  }
  if (sink) {
    sink(main, explanation);
  } else if (haveDisplay()) {
    messageToDialog(main, explanation);
  } else {
    messageToStderr(main, explanation);
  }
}

void setMessageSink(MessageSink sink) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_sink = std::move(sink);
}

}  // namespace plat
