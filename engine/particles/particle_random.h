// The particle systems' random numbers: a small generator with a seed, so a test
// (or a replay) that seeds it sees the same particles every time.
#pragma once

#include <cstdint>

namespace engine {

class ParticleRandom {
 public:
  explicit ParticleRandom(uint64_t seed = 1) { this->seed(seed); }

  void seed(uint64_t seed) { state_ = seed; }

  // SplitMix64: every seed, zero included, gives a full-quality sequence.
  uint64_t next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }

  // Uniform in [-1, 1).
  float symmetric() { return float(double(next() >> 11) * 0x1.0p-52 - 1.0); }

 private:
  uint64_t state_ = 0;
};

}  // namespace engine
