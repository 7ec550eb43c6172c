// A row laid over four pixels a step: runs of four clear or four opaque
// texels, which skip the arithmetic, give what mixed runs give.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/row_blend.h"

namespace engine {
namespace {

uint32_t packed(Color4B c) {
  return uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24;
}

TEST(RowBlendTest, RunsOfClearAndOpaqueTexelsGiveWhatMixedRunsGive) {
  const uint32_t clear = packed({255, 0, 0, 0}), solid = packed({10, 20, 30, 255}),
                 half = packed({200, 100, 0, 128});
  const uint32_t ground = packed({100, 50, 200, 255});
  // Four clear, four opaque, four mixed, and one over.
  const std::vector<uint32_t> row = {clear, clear, clear, clear, solid, solid, solid,
                                     solid, solid, half,  clear, solid, half};
  struct Case {
    const char* name;
    SimpleBlend mode;
    Color4B tint;
    Color4B onSolid, onHalf;
  };
  const Case cases[] = {
      {"over", SimpleBlend::Blend, {255, 255, 255, 255}, {10, 20, 30, 255}, {149, 74, 99, 255}},
      {"tinted over", SimpleBlend::Blend, {255, 128, 0, 255}, {10, 10, 0, 255}, {149, 49, 99, 255}},
      {"faded over", SimpleBlend::Blend, {255, 255, 255, 128}, {54, 34, 114, 255}, {124, 62, 149, 255}},
      {"additive", SimpleBlend::Add, {255, 255, 255, 255}, {110, 70, 230, 255}, {200, 100, 200, 255}},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> pixels(row.size(), ground);
    rowBlenderFor(c.mode, isTint(c.tint))(pixels.data(), row.data(), int(row.size()), c.tint);
    for (size_t i = 0; i < row.size(); ++i) {
      const uint32_t expected = row[i] == clear   ? ground
                                : row[i] == solid ? packed(c.onSolid)
                                                  : packed(c.onHalf);
      EXPECT_EQ(pixels[i], expected) << c.name << ", texel " << i;
    }
  }
}

}  // namespace
}  // namespace engine
