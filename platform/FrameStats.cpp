/*
 * Counts presented frames and prints the total with CPU and wall time, all behind an environment
 * switch read once.
 */
#include "platform/FrameStats.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace plat {
namespace {
volatile std::sig_atomic_t g_readingAsked = 0;
long g_frames = 0;

double milliseconds(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return double(ts.tv_sec) * 1000.0 + double(ts.tv_nsec) / 1e6;
}

bool startStats() {
  if (!std::getenv("PLONDER_FRAME_STATS")) return false;
  // The handler just sets a flag, since stdio must not be used inside one; the next countFrame
  // prints.
  std::signal(SIGUSR1, [](int) { g_readingAsked = 1; });
  return true;
}
}  // namespace

bool frameStatsOn() {
  static const bool on = startStats();
  return on;
}

void countFrame() {
  if (!frameStatsOn()) return;
  ++g_frames;
  if (g_readingAsked) {
    // Cleared before printing, so a signal during the print asks for another reading.
    g_readingAsked = 0;
    printFrameStats("reading");
  }
}

void printFrameStats(const char* when) {
  if (!frameStatsOn()) return;
  std::fprintf(stderr, "frame-stats: %s frames=%ld cpu_ms=%.1f wall_ms=%.1f\n", when, g_frames,
               milliseconds(CLOCK_PROCESS_CPUTIME_ID), milliseconds(CLOCK_MONOTONIC));
}

}  // namespace plat
