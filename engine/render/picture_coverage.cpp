/*
 * Scans each picture row inward from both ends for texels whose alpha is not zero, and ANDs the
 * alphas of full-width rows to learn whether the whole picture is opaque.
 */
#include "engine/render/picture_coverage.h"

#include <algorithm>

namespace engine {

namespace {

// The first texel of [from, to) that is not clear, or to; four at a time
// while all four are clear.
int firstShowing(const uint32_t* row, int from, int to) {
  // Alpha is the word's top byte on a little-endian machine, so the OR of four words stays below
  // 0x01000000 only when all four alphas are 0.
  while (from + 4 <= to && (row[from] | row[from + 1] | row[from + 2] | row[from + 3]) < 0x01000000u)
    from += 4;
  while (from < to && row[from] < 0x01000000u) ++from;
  return from;
}

int endOfShowing(const uint32_t* row, int from, int to) {
  while (to - 4 >= from && (row[to - 1] | row[to - 2] | row[to - 3] | row[to - 4]) < 0x01000000u) to -= 4;
  while (to > from && row[to - 1] < 0x01000000u) --to;
  return to;
}

bool allOpaque(const uint32_t* row, int width) {
  uint32_t alphas = 0xff000000u;
  for (int x = 0; x < width; ++x) alphas &= row[x];
  return alphas >= 0xff000000u;
}

}  // namespace

PictureCoverage PictureCoverage::of(const PixelBuffer& picture) {
  PictureCoverage coverage;
  coverage.opaque = picture.width > 0 && picture.height > 0;
  coverage.rows.resize(size_t(std::max(picture.height, 0)));
  for (int y = 0; y < picture.height; ++y) {
    const uint32_t* row = picture.row(y);
    const int from = firstShowing(row, 0, picture.width);
    // The search stops at from, so a wholly clear row 8 texels wide gives {8, 8}, an empty span.
    const int to = endOfShowing(row, from, picture.width);
    coverage.rows[size_t(y)] = {from, to};
    coverage.opaque = coverage.opaque && from == 0 && to == picture.width && allOpaque(row, picture.width);
  }
  return coverage;
}

}  // namespace engine
