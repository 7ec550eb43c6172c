// A picture's coverage: per row the span from the first to the last texel
// that is not clear, and whether every texel is opaque.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/picture_coverage.h"

namespace engine {
namespace {

// One row a string: '.' clear (with colour), 'o' half transparent, '#' opaque.
PixelBuffer drawn(const std::vector<std::string>& rows) {
  PixelBuffer p{int(rows[0].size()), int(rows.size()), {}};
  for (const std::string& row : rows)
    for (char c : row) p.pixels.push_back(c == '.' ? 0x00ffffffu : c == 'o' ? 0x80102030u : 0xff102030u);
  return p;
}

TEST(PictureCoverageTest, RowsSpanTheirShowingTexelsAndOnlyAllOpaqueIsOpaque) {
  struct Case {
    std::vector<std::string> rows;
    std::vector<RowExtent> extents;
    bool opaque;
  };
  const Case cases[] = {
      {{"#########", "#########"}, {{0, 9}, {0, 9}}, true},
      {{"####o####"}, {{0, 9}}, false},
      {{"o########"}, {{0, 9}}, false},
      {{"......#..", ".........", "o.......#", ".#.#....."}, {{6, 7}, {9, 9}, {0, 9}, {1, 4}}, false},
      {{"..##", "####"}, {{2, 4}, {0, 4}}, false},
      {{"#"}, {{0, 1}}, true},
      {{".#.......", ".......#."}, {{1, 2}, {7, 8}}, false},
  };
  for (const Case& c : cases) {
    const PictureCoverage coverage = PictureCoverage::of(drawn(c.rows));
    const std::string name = c.rows[0] + "...";
    ASSERT_EQ(coverage.rows.size(), c.extents.size()) << name;
    for (size_t y = 0; y < c.extents.size(); ++y) {
      const bool none = c.extents[y].from >= c.extents[y].to;
      EXPECT_EQ(coverage.rows[y].from >= coverage.rows[y].to, none) << name << " row " << y;
      if (!none) {
        EXPECT_EQ(coverage.rows[y].from, c.extents[y].from) << name << " row " << y;
        EXPECT_EQ(coverage.rows[y].to, c.extents[y].to) << name << " row " << y;
      }
    }
    EXPECT_EQ(coverage.opaque, c.opaque) << name;
  }
}

}  // namespace
}  // namespace engine
