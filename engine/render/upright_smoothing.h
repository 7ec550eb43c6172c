// An upright picture (texture u across the target only, v down only)
// smoothed onto the whole of a target, a row of texels at a time: each
// source row is mixed across once into the target's width, and each target
// row is two such rows mixed down, four pixels a step. The same pixels as
// filling the target's rectangle with smoothing and Replace, for a fraction
// of the cost when the software device makes a picture's drawn-size copy.
#pragma once

#include "engine/render/pixel_buffer.h"
#include "engine/render/polygon_fill.h"

namespace engine {

// The target holds the rows from firstRow on of the smoothed picture (the
// map's row 0 is its first). False, and the target untouched, when the map
// is not upright.
// The same for the target's rows [fromY, toY) only: threads can share a
// target, a band of rows each.
bool smoothUprightRowsOnto(PixelBuffer& target, const UvMap& uv, const PixelBuffer& picture, int firstRow,
                           int fromY, int toY);
inline bool smoothUprightOnto(PixelBuffer& target, const UvMap& uv, const PixelBuffer& picture,
                              int firstRow = 0) {
  return smoothUprightRowsOnto(target, uv, picture, firstRow, 0, target.height);
}

// Whether smoothing the picture onto a target of width x height would give
// the picture's own texels, each pixel on its texel's centre: it is drawn
// one to one, and can be laid over as it is.
bool smoothsToItself(const UvMap& uv, const PixelBuffer& picture, int width, int height);

}  // namespace engine
