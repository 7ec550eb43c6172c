// Pixels in memory for the engine's software device: a picture, a render
// target or the screen. Each pixel is one 32-bit word holding R, G, B, A in
// that byte order in memory (the layout of an RGBA image row).
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/base/math.h"

namespace engine {

struct PixelBuffer {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  uint32_t* row(int y) { return pixels.data() + size_t(y) * size_t(width); }
  const uint32_t* row(int y) const { return pixels.data() + size_t(y) * size_t(width); }
};

// A rectangle of whole pixels, right and bottom edges excluded.
struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return right <= left || bottom <= top; }
};

// A design rectangle (y up) in target pixels (y down) at sx, sy pixels a
// design unit, edges rounded to the nearest pixel so two that meet leave no gap.
inline PixelRect pixelsOf(const Rect& r, float designHeight, float sx, float sy) {
  return {int(std::lround(r.minX() * sx)), int(std::lround((designHeight - r.maxY()) * sy)),
          int(std::lround(r.maxX() * sx)), int(std::lround((designHeight - r.minY()) * sy))};
}

}  // namespace engine
