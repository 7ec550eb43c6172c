// The smoothing's texel mixes eight pixels a step in AVX2 for processors
// that have it, with the very results of texel_mix.h. Each does the longest
// run of whole steps of eight and returns how many pixels that was (0 where
// the processor has no AVX2, or on another processor family); the rest are
// the caller's.
#pragma once

#include <cstdint>

#include "engine/render/pixel_lanes.h"

namespace engine {

// out[x] = mix(texels[left[x]], texels[right[x]]) by each column's weight,
// given two columns a lane vector as pairWeights.
int mixAcrossEight(const uint32_t* texels, const int* left, const int* right, const lanes::Lanes* pairWeights,
                   uint32_t* out, int width);
// out[x] = mix(top[x], bottom[x], weight).
int mixDownEight(const uint32_t* top, const uint32_t* bottom, uint32_t weight, uint32_t* out, int width);

}  // namespace engine
