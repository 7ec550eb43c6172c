// The row blends that eight-pixel steps speed up (Blend, Add and tinted
// Replace) and the texel walks of those modes, in AVX2 for processors that
// have it: the very results of the four-pixel lanes and of one pixel at a
// time. Compiled for every x86
// processor (the AVX2 code is only called where the processor has it);
// elsewhere, and with POBBLEWICK_GENERIC_LANES, there are none.
#pragma once

#include "engine/render/row_blend.h"

namespace engine {

// Whether this processor and this build can run the eight-pixel blends.
bool eightPixelBlendsAvailable();
// The eight-pixel blender of a mode, or null where there is none (a mode
// without lanes, or no AVX2).
RowBlender eightPixelBlenderFor(SimpleBlend mode, bool tinted);
// The same for walks of nearest texels, picked eight at a time with gathers.
WalkBlender eightPixelWalkerFor(SimpleBlend mode, bool tinted);

}  // namespace engine
