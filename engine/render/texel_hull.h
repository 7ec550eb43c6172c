// The eight-sided outline, in texel units, around every texel of a picture
// that is not fully transparent: the least and most of u, v, u + v and
// u - v over those texels' whole squares. A turned picture's pixels whose
// texel lies outside it show nothing under the blends that skip clear
// texels, so a fill leaves them out (a round particle's corners, a sprite's
// clear margins).
#pragma once

#include "engine/render/picture_coverage.h"

namespace engine {

struct TexelHull {
  bool empty = true;  // no texel shows
  float minU = 0, maxU = 0, minV = 0, maxV = 0;
  float minSum = 0, maxSum = 0;    // of u + v
  float minDiff = 0, maxDiff = 0;  // of u - v
  static TexelHull of(const PictureCoverage& coverage);
};

}  // namespace engine
