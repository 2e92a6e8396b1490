#pragma once
// Finishing and writing the game's sounds: levels, a safety limiter and the Vorbis encoder.
#include <string>

#include "../core/Output.h"
#include "../core/Synth.h"

namespace ag {

// An effect: mono, scaled to `peakLevel` (linear, below 1), faded at its very end.
void writeEffect(Output& out, const std::string& name, synth::Signal s, float peakLevel);
// Music or a crowd bed: stereo; a loop is written as it is (its end runs into its start).
void writeMusic(Output& out, const std::string& name, synth::Stereo s, float peakLevel, bool loop);

}  // namespace ag
