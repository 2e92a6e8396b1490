#pragma once
// Finishing and writing the game's sounds: levels, a safety limiter and the Vorbis encoder.
#include <functional>
#include <string>
#include <vector>

#include "core/Output.h"
#include "core/Synth.h"

namespace ag {

// An effect: mono, scaled to `peakLevel` (linear, below 1), faded at its very end.
void writeEffect(Output& out, const std::string& name, synth::Signal s, float peakLevel);
// Music or a crowd bed: stereo; a loop is written as it is (its end runs into its start).
void writeMusic(Output& out, const std::string& name, synth::Stereo s, float peakLevel, bool loop);

// One effect to make: its file name, the synthesis and its peak level.
struct EffectJob {
  std::string name;
  std::function<synth::Signal()> make;
  float level;
};
// Makes and writes the effects on all cores; `longest`, when given, runs first beside them.
void writeEffects(Output& out, const std::vector<EffectJob>& jobs, const std::function<void()>& longest = nullptr);

}  // namespace ag
