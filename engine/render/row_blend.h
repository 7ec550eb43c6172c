// Lays a row of texels over a row of pixels, tinted, with one of the simple
// blends: the inner loop of every software fill. Blend, Add and Replace work
// on several pixels at once (portable vector lanes, 16 bits a channel) and
// give exactly what the one-pixel form gives, four or eight pixels a step.
#pragma once

#include <cstdint>

#include "engine/base/math.h"
#include "engine/render/simple_blend.h"

namespace engine {

// dst[i] = src[i] tinted and blended over dst[i], for i in [0, count).
using RowBlender = void (*)(uint32_t* dst, const uint32_t* src, int count, Color4B tint);

bool isTint(Color4B tint);  // anything but opaque white changes a texel

// Four pixels a step everywhere, or eight where the processor has AVX2: the
// widest it has is chosen at start. Tests and benchmarks may choose again;
// choosing eight where the processor cannot fails and changes nothing.
enum class RowKernels { FourPixels, EightPixels };
RowKernels rowKernels();
bool useRowKernels(RowKernels kernels);

// The blender of the kernels in use, or of the ones named.
RowBlender rowBlenderFor(SimpleBlend mode, bool tinted);
RowBlender rowBlenderFor(SimpleBlend mode, bool tinted, RowKernels kernels);

// Nearest texels along a straight line through a picture (a turned one), u
// and v in 16.16 fixed point: texel i of the walk is
//   texels[((v + i * dv) >> 16) * stride + ((u + i * du) >> 16)],
// the sums taken modulo 2^32. Every texel walked must lie inside the picture,
// which must be narrower and shorter than 32,768 texels.
struct TexelWalk {
  const uint32_t* texels;
  uint32_t stride;
  uint32_t u, v, du, dv;
};

// dst[i] = texel i of the walk tinted and blended over dst[i], for i in [0, count):
// the row blend of the walked texels, picked and laid over in one pass.
using WalkBlender = void (*)(uint32_t* dst, const TexelWalk& walk, int count, Color4B tint);
WalkBlender walkBlenderFor(SimpleBlend mode, bool tinted);
WalkBlender walkBlenderFor(SimpleBlend mode, bool tinted, RowKernels kernels);

}  // namespace engine
