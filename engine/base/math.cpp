/*
 * The longer matrix operations: the inverse, built from cofactors, and the upright box around a
 * transformed rectangle.
 */
#include "engine/base/math.h"

#include <algorithm>

namespace engine {

Mat3 Mat3::inverse() const {
  const auto& a = m;
  // Products are taken in double, because subtracting nearly equal floats would lose digits.
  const double c00 = double(a[1][1]) * a[2][2] - double(a[1][2]) * a[2][1];
  const double c01 = double(a[1][2]) * a[2][0] - double(a[1][0]) * a[2][2];
  const double c02 = double(a[1][0]) * a[2][1] - double(a[1][1]) * a[2][0];
  const double det = a[0][0] * c00 + a[0][1] * c01 + a[0][2] * c02;
  Mat3 r;
  if (std::fabs(det) < 1e-20) {
    // With the other entries left from the identity, every point maps to (1e9, 1e9).
    r.m[0][0] = r.m[1][1] = 0.0f;
    r.m[0][2] = r.m[1][2] = 1e9f;
    return r;
  }
  // The cofactors are stored transposed and divided by the determinant: for scale(2, 4) it is 8,
  // giving 4/8 = 0.5 and 2/8 = 0.25 on the diagonal.
  const double inv = 1.0 / det;
  r.m[0][0] = float(c00 * inv);
  r.m[0][1] = float((double(a[0][2]) * a[2][1] - double(a[0][1]) * a[2][2]) * inv);
  r.m[0][2] = float((double(a[0][1]) * a[1][2] - double(a[0][2]) * a[1][1]) * inv);
  r.m[1][0] = float(c01 * inv);
  r.m[1][1] = float((double(a[0][0]) * a[2][2] - double(a[0][2]) * a[2][0]) * inv);
  r.m[1][2] = float((double(a[0][2]) * a[1][0] - double(a[0][0]) * a[1][2]) * inv);
  r.m[2][0] = float(c02 * inv);
  r.m[2][1] = float((double(a[0][1]) * a[2][0] - double(a[0][0]) * a[2][1]) * inv);
  r.m[2][2] = float((double(a[0][0]) * a[1][1] - double(a[0][1]) * a[1][0]) * inv);
  return r;
}

Rect Mat3::boxAround(Size size) const {
  // Any corner can become an extreme: a 2 by 1 size turned 90 degrees clockwise gives about (0,
  // -2) with size 1 by 2.
  const Vec2 corners[4] = {apply({0, 0}), apply({size.width, 0}), apply({size.width, size.height}),
                           apply({0, size.height})};
  float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (const Vec2& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
