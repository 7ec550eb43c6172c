/*
 * Builds the outline in one pass over the coverage's rows, started by the first row that shows
 * anything and widened by each later one.
 */
#include "engine/render/texel_hull.h"

#include <algorithm>

namespace engine {

TexelHull TexelHull::of(const PictureCoverage& coverage) {
  TexelHull hull;
  for (size_t row = 0; row < coverage.rows.size(); ++row) {
    const RowExtent shows = coverage.rows[row];
    if (shows.from >= shows.to) continue;
    // The row's showing texels' squares: u in [from, to], v in [top, top + 1].
    const auto from = float(shows.from), to = float(shows.to), top = float(row), bottom = top + 1.0f;
    if (hull.empty) {
      hull = {false, from, to, top, bottom, from + top, to + bottom, from - bottom, to - top};
      continue;
    }
    hull.minU = std::min(hull.minU, from);
    hull.maxU = std::max(hull.maxU, to);
    // Rows come top to bottom, so the latest showing row is the lowest, and minV stands from the
    // first.
    hull.maxV = bottom;
    hull.minSum = std::min(hull.minSum, from + top);
    hull.maxSum = std::max(hull.maxSum, to + bottom);
    // Row 2 showing [3, 5) gives 3 - 3 = 0 here and 5 - 2 = 3 below.
    hull.minDiff = std::min(hull.minDiff, from - bottom);
    hull.maxDiff = std::max(hull.maxDiff, to - top);
  }
  return hull;
}

}  // namespace engine
