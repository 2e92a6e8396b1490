#pragma once
// The monotonic clock behind the game's millisecond counter, with a replaceable source for tests.
#include <cstdint>

namespace plat {

// Milliseconds from CLOCK_MONOTONIC (or the installed test source), in 64 bits.
uint64_t monotonicMilliseconds();

// Microseconds from the same source (the fake source's milliseconds times 1000).
uint64_t monotonicMicroseconds();

// A test source returns milliseconds; nullptr restores the real clock.
using ClockSource = uint64_t (*)();
void setClockSource(ClockSource source);

// Sleeps for about the given milliseconds (real time, whatever the source).
void sleepMilliseconds(uint32_t ms);

// Sleeps until the real clock's millisecond count goes up by one (at most a millisecond).
void sleepUntilNextMillisecond();

}  // namespace plat
