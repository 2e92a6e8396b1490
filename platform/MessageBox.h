#pragma once
// Alerts the player must see. They go through a replaceable sink: an SDL message box in the
// game when a display exists, stderr otherwise, a recorder in tests. Nothing may block CI.
#include <functional>
#include <string>

namespace plat {

// `main` is the bold main text, `explanation` the smaller text below it (either may be empty).
using MessageSink = std::function<void(const std::string& main, const std::string& explanation)>;

void showMessage(const std::string& main, const std::string& explanation);

// Replaces the sink; an empty function restores the default.
void setMessageSink(MessageSink sink);

// The default sink's two behaviours, for callers that want one explicitly.
void messageToStderr(const std::string& main, const std::string& explanation);
void messageToDialog(const std::string& main, const std::string& explanation);

}  // namespace plat
