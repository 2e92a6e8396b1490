#pragma once
// Frame figures for the benchmark, on only when the environment sets PLONDER_FRAME_STATS: the
// number of frames presented and the process's CPU time (every thread, the rasteriser's too),
// printed to stderr at exit and whenever SIGUSR1 asks for a reading.
namespace plat {

bool frameStatsOn();
// Counts one presented frame; prints a reading when SIGUSR1 came since the last one.
void countFrame();
// Prints the figures so far, labelled `when`.
void printFrameStats(const char* when);

}  // namespace plat
