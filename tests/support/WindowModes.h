#pragma once
// The window tests' parameters: the game's two sizes (by width), each windowed and full screen,
// and their names in the test list ("640Windowed", "800FullScreen").
#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace testsupport {

using WindowMode = std::tuple<int, bool>;  // width, full screen

inline auto everyWindowMode() { return testing::Combine(testing::Values(640, 800), testing::Values(false, true)); }

inline std::string windowModeName(const testing::TestParamInfo<WindowMode>& info) {
  return std::to_string(std::get<0>(info.param)) + (std::get<1>(info.param) ? "FullScreen" : "Windowed");
}

}  // namespace testsupport
