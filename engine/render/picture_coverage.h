// Which texels of a picture can show through a blend: per row, the span
// from its first to its last texel that is not fully transparent, and
// whether every texel is opaque. Found once when a picture is made, so a
// fill can skip a particle's clear border and copy an opaque picture.
#pragma once

#include <vector>

#include "engine/render/pixel_buffer.h"

namespace engine {

struct RowExtent {
  int from = 0, to = 0;  // texels [from, to); none when from >= to
};

struct PictureCoverage {
  bool opaque = false;
  std::vector<RowExtent> rows;  // one a row of the picture
  static PictureCoverage of(const PixelBuffer& picture);
};

}  // namespace engine
