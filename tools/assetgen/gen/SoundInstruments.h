#pragma once
// The band behind the game's music: drums and percussion, basses, keys, leads, pads and brass.
// Each call renders one note (mono) from its start to the end of its release.
#include <cstdint>

#include "core/Synth.h"

namespace ag {
namespace inst {

using synth::Signal;

Signal kick();
Signal snare(uint64_t seed);
Signal clap(uint64_t seed);
Signal hat(bool open, uint64_t seed);
Signal crash(uint64_t seed);
Signal shaker(uint64_t seed);
Signal conga(double hz, uint64_t seed);
Signal timpani(double hz);

Signal bass(double hz, double seconds, float brightness);
Signal pluck(double hz, double seconds);
Signal lead(double hz, double seconds);
Signal pad(double hz, double seconds);
Signal marimba(double hz);
Signal epiano(double hz, double seconds);
Signal brass(double hz, double seconds, float brightness);
Signal bell(double hz);

}  // namespace inst
}  // namespace ag
