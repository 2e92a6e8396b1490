#pragma once
// Runs body(i) for i in [0, n) on all cores.
#include <functional>

namespace ag {
void parallelFor(int n, const std::function<void(int)>& body);
}
