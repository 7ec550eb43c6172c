#include "engine/render/picture_coverage.h"

#include <algorithm>

namespace engine {

PictureCoverage PictureCoverage::of(const PixelBuffer& picture) {
  PictureCoverage coverage;
  coverage.opaque = picture.width > 0 && picture.height > 0;
  coverage.rows.resize(size_t(std::max(picture.height, 0)));
  for (int y = 0; y < picture.height; ++y) {
    const uint32_t* row = picture.row(y);
    int from = 0, to = picture.width;
    while (from < to && row[from] < 0x01000000u) ++from;
    while (to > from && row[to - 1] < 0x01000000u) --to;
    coverage.rows[size_t(y)] = {from, to};
    if (from > 0 || to < picture.width) coverage.opaque = false;
    for (int x = from; x < to && coverage.opaque; ++x) coverage.opaque = row[x] >= 0xff000000u;
  }
  return coverage;
}

}  // namespace engine
