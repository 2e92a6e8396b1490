#pragma once
// A small deterministic generator (PCG32): the data tool never calls rand().
#include <cstdint>

namespace ag {

class Rng {
 public:
  explicit Rng(uint64_t seed, uint64_t stream = 54) : state_(0), inc_((stream << 1u) | 1u) {
    next();
    state_ += seed;
    next();
  }
  uint32_t next() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = uint32_t(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
  }
  // Uniform in [0, 1).
  float uniform() { return float(next() >> 8) * (1.0f / 16777216.0f); }
  float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }
  // Uniform integer in [0, n).
  uint32_t below(uint32_t n) { return n ? uint32_t((uint64_t(next()) * n) >> 32) : 0; }

 private:
  uint64_t state_, inc_;
};

}  // namespace ag
