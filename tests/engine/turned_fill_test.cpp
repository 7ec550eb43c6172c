// A turned picture (any angle, mirrored or not) takes, at each pixel's
// centre, the texel its texture coordinates fall in: the fill's stepping
// along a row lands on the same texels as working each pixel out anew.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/polygon_fill.h"

namespace engine {
namespace {

TEST(TurnedFillTest, EachPixelTakesTheTexelItsCentreFallsIn) {
  constexpr int kSide = 96, kTexels = 13;
  PixelBuffer picture{kTexels, kTexels, PixelWords(size_t(kTexels) * kTexels, 0)};
  for (int i = 0; i < kTexels * kTexels; ++i) picture.pixels.data()[i] = 0xff000000u | uint32_t(i * 7919);
  struct Case {
    const char* name;
    double degrees;
    bool mirrored;
  };
  const Case cases[] = {{"a little", 7, false}, {"a third", 33, false}, {"a quarter", 90, false},
                        {"most", 151, false},   {"mirrored", 62, true}, {"backwards", -115, false}};
  for (const Case& c : cases) {
    const double a = c.degrees * M_PI / 180.0, half = 40.0;
    Vec2 corners[4];
    const double local[4][2] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    for (int i = 0; i < 4; ++i)
      corners[i] = {float(48 + local[i][0] * std::cos(a) - local[i][1] * std::sin(a)),
                    float(48 + local[i][0] * std::sin(a) + local[i][1] * std::cos(a))};
    const Vec2 uv[4] = {{c.mirrored ? 1.0f : 0.0f, 0},
                        {c.mirrored ? 0.0f : 1.0f, 0},
                        {c.mirrored ? 0.0f : 1.0f, 1},
                        {c.mirrored ? 1.0f : 0.0f, 1}};
    UvMap map{};
    ASSERT_TRUE(UvMap::through(corners, uv, map)) << c.name;
    PixelBuffer target{kSide, kSide, PixelWords(size_t(kSide) * kSide, 0)};
    fillConvexPolygon(target, {0, 0, kSide, kSide}, corners, 4, map, picture,
                      {{255, 255, 255, 255}, SimpleBlend::Blend, false});
    int checked = 0;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const double cx = x + 0.5, cy = y + 0.5;
        const double u = (map.u0 + map.ux * cx + map.uy * cy) * kTexels;
        const double v = (map.v0 + map.vx * cx + map.vy * cy) * kTexels;
        // Centres on or next to a texel's edge may go either way.
        const auto nearEdge = [](double t) { return std::fabs(t - std::round(t)) < 0.01; };
        if (u <= 0 || v <= 0 || u >= kTexels || v >= kTexels || nearEdge(u) || nearEdge(v)) continue;
        const uint32_t texel = picture.row(int(v))[int(u)];
        ASSERT_EQ(target.row(y)[x], texel) << c.name << " at " << x << ", " << y;
        ++checked;
      }
    EXPECT_GT(checked, 4000) << c.name;
  }
}

}  // namespace
}  // namespace engine
