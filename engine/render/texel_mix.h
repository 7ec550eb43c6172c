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

// weight in 0..256; a byte times 256 still fits a 16-bit lane.
inline lanes::Bytes mix(lanes::Bytes a, lanes::Bytes b, uint16_t weight) {
  using lanes::Lanes;
  const Lanes keep = lanes::splat(uint16_t(256 - weight)), take = lanes::splat(weight);
  const Lanes low = (lanes::lowPair(a) * keep + lanes::lowPair(b) * take) >> 8;
  const Lanes high = (lanes::highPair(a) * keep + lanes::highPair(b) * take) >> 8;
  return lanes::narrowed(low, high);
}

}  // namespace engine
