/*
 * Spreads a counted loop over one thread per core: workers draw indices from a shared atomic
 * counter, so each index runs once, in no fixed order, and the call returns after all have joined.
 */
#include "core/Parallel.h"

#include <atomic>
#include <thread>
#include <vector>

namespace ag {

void parallelFor(int n, const std::function<void(int)>& body) {
  int workers = int(std::thread::hardware_concurrency());
  if (workers < 1) workers = 1;
  if (workers > n) workers = n;
  if (workers <= 1) {
    for (int i = 0; i < n; ++i) body(i);
    return;
  }
  std::atomic<int> next{0};
  std::vector<std::thread> pool;
  for (int t = 0; t < workers; ++t)
    pool.emplace_back([&] {
      for (int i; (i = next.fetch_add(1)) < n;) body(i);
    });
  for (auto& th : pool) th.join();
}

}  // namespace ag
