// Fills a convex polygon of a target with a picture: every pixel whose centre
// lies inside takes the picture's nearest texel (or the four nearest, weighed)
// at the texture coordinates an affine map gives for that centre, tinted by a colour and laid over the
// target with one of the simple blends.
#pragma once

#include <climits>

#include "engine/base/math.h"
#include "engine/render/picture_coverage.h"
#include "engine/render/pixel_buffer.h"
#include "engine/render/simple_blend.h"
#include "engine/render/texel_hull.h"

namespace engine {

// Texture coordinates (0..1 across the picture) of a target pixel position:
// u = u0 + ux * x + uy * y, and the same for v.
struct UvMap {
  float u0, ux, uy;
  float v0, vx, vy;
  // The map that gives each of the three points its coordinates; false when
  // the points lie on one line.
  static bool through(const Vec2 p[3], const Vec2 uv[3], UvMap& map);
};

struct FillStyle {
  Color4B tint;
  SimpleBlend blend = SimpleBlend::Blend;
  bool smooth = false;  // the four nearest texels weighed, rather than the nearest one
};

// Lays the picture on one to one with its top left texel on pixel (left, top);
// with its coverage, only the texels that can show are touched.
void blitPicture(PixelBuffer& target, const PixelRect& clip, int left, int top, const PixelBuffer& picture,
                 FillStyle style, const PictureCoverage* coverage = nullptr);

// Every pixel, written or not.
inline constexpr PixelRect kAllPixels{INT_MIN, INT_MIN, INT_MAX, INT_MAX};

// points: the polygon's corners in target pixels, in order (either turn), at
// most 4. Only the pixels within are written, each as the fill in the clip
// alone gives it (a row's texels are stepped from the clip's edge). With the
// picture's hull, nearest texels laid over with a blend that skips clear
// ones are not even walked outside it: the pixels are the same.
void fillConvexPolygon(PixelBuffer& target, const PixelRect& clip, const Vec2* points, int count,
                       const UvMap& uv, const PixelBuffer& picture, FillStyle style,
                       const PixelRect& within = kAllPixels, const TexelHull* hull = nullptr);

}  // namespace engine
