/*
 * Both counters take their time from one atomic source pointer when it is set and from
 * CLOCK_MONOTONIC otherwise; the sleeps go by real time alone.
 */
#include "platform/Clock.h"

#include <atomic>
#include <ctime>

namespace plat {
namespace {
std::atomic<ClockSource> g_source{nullptr};

uint64_t realMicroseconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return uint64_t(ts.tv_sec) * 1000000u + uint64_t(ts.tv_nsec) / 1000u;
}
}  // namespace

uint64_t monotonicMilliseconds() {
  if (ClockSource s = g_source.load()) return s();
  return realMicroseconds() / 1000u;
}

uint64_t monotonicMicroseconds() {
  if (ClockSource s = g_source.load()) return s() * 1000u;
  return realMicroseconds();
}

void setClockSource(ClockSource source) { g_source.store(source); }

void sleepMilliseconds(uint32_t ms) {
  timespec ts{};
  ts.tv_sec = ms / 1000;
  ts.tv_nsec = long(ms % 1000) * 1000000L;
  // An interrupted nanosleep writes the remainder into ts, so the loop sleeps only what is left.
  while (nanosleep(&ts, &ts) != 0) {
  }
}

void sleepUntilNextMillisecond() {
  // At 12345678 µs this is 678, leaving 322 µs to sleep.
  const uint64_t intoMillisecond = realMicroseconds() % 1000u;
  timespec ts{};
  ts.tv_nsec = long(1000u - intoMillisecond) * 1000L;
  while (nanosleep(&ts, &ts) != 0) {
  }
}

}  // namespace plat
