// Two texels mixed by a weight out of 256, each channel a + (b - a) * weight / 256
// rounded down: one pixel in a 32-bit word (two channels a multiply), or
// four at a time in vector lanes with the same result.
#pragma once

#include <cstdint>

#include "engine/render/pixel_lanes.h"

namespace engine {

inline uint32_t mix(uint32_t a, uint32_t b, uint32_t weight) {
  const uint32_t rb = ((a & 0x00ff00ffu) * (256 - weight) + (b & 0x00ff00ffu) * weight) >> 8;
  const uint32_t ga = (((a >> 8) & 0x00ff00ffu) * (256 - weight) + ((b >> 8) & 0x00ff00ffu) * weight) >> 8;
  return (rb & 0x00ff00ffu) | ((ga & 0x00ff00ffu) << 8);
}

// Two pixels each mixed by its own weight (in all four of its lanes, 0..256);
// a byte times 256 still fits a 16-bit lane.
inline lanes::Lanes mix(lanes::Lanes a, lanes::Lanes b, lanes::Lanes weights) {
  return (a * (256 - weights) + b * weights) >> 8;
}

// Four pixels and a weight for two pixels each.
inline lanes::Bytes mix(lanes::Bytes a, lanes::Bytes b, lanes::Lanes lowWeights, lanes::Lanes highWeights) {
  return lanes::narrowed(mix(lanes::lowPair(a), lanes::lowPair(b), lowWeights),
                         mix(lanes::highPair(a), lanes::highPair(b), highWeights));
}

}  // namespace engine
