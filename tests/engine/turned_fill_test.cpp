// A turned picture (any angle, mirrored or not) takes, at each pixel's
// centre, the texel its texture coordinates fall in: the fill's stepping
// along a row lands on the same texels as working each pixel out anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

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

// The pixels a polygon covers, worked out edge by edge: those of each row
// between the leftmost and the rightmost crossing of its centre line.
std::vector<bool> coveredByEdges(const Vec2* points, int count, int side) {
  std::vector<bool> covered(size_t(side) * side, false);
  for (int y = 0; y < side; ++y) {
    const float cy = float(y) + 0.5f;
    float from = INFINITY, to = -INFINITY;
    for (int i = 0; i < count; ++i) {
      const Vec2 a = points[i], b = points[(i + 1) % count];
      if ((a.y <= cy) == (b.y <= cy)) continue;
      const float x = a.x + (cy - a.y) * (b.x - a.x) / (b.y - a.y);
      from = std::min(from, x);
      to = std::max(to, x);
    }
    for (int x = std::max(0, int(std::ceil(from - 0.5f))); x < std::min(side, int(std::ceil(to - 0.5f))); ++x)
      covered[size_t(y) * side + size_t(x)] = true;
  }
  return covered;
}

TEST(TurnedFillTest, ThePixelsCoveredAreThoseBetweenEachRowsOutermostEdgeCrossings) {
  constexpr int kSide = 40;
  const PixelBuffer picture{1, 1, PixelWords(1, 0xff0000ffu)};
  struct Case {
    const char* name;
    std::vector<Vec2> points;
  };
  const Case cases[] = {
      {"turned square", {{20, 2.3f}, {37.1f, 19.6f}, {19.8f, 36.9f}, {2.6f, 20.2f}}},
      {"upright, corners on centre lines", {{3.5f, 4.5f}, {30.5f, 4.5f}, {30.5f, 20.5f}, {3.5f, 20.5f}}},
      {"triangle", {{5.2f, 3.1f}, {35.7f, 12.4f}, {11.3f, 38.8f}}},
      {"triangle with a flat top", {{4, 6.5f}, {33, 6.5f}, {18.25f, 30}}},
      {"sliver", {{1.1f, 1.2f}, {38.9f, 37.7f}, {38.6f, 38.1f}, {0.8f, 1.7f}}},
      {"hanging off the edges", {{-10, 5}, {50, -3}, {44, 47}, {-6, 41}}},
      {"backwards turn", {{2.6f, 20.2f}, {19.8f, 36.9f}, {37.1f, 19.6f}, {20, 2.3f}}},
  };
  for (const Case& c : cases) {
    const auto count = int(c.points.size());
    PixelBuffer target{kSide, kSide, PixelWords(size_t(kSide) * kSide, 0)};
    const UvMap map{0.5f, 0, 0, 0.5f, 0, 0};
    fillConvexPolygon(target, {0, 0, kSide, kSide}, c.points.data(), count, map, picture,
                      {{255, 255, 255, 255}, SimpleBlend::Replace, false});
    const std::vector<bool> expected = coveredByEdges(c.points.data(), count, kSide);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x)
        ASSERT_EQ(target.row(y)[x] != 0, expected[size_t(y) * kSide + size_t(x)])
            << c.name << " at " << x << ", " << y;
  }
}

}  // namespace
}  // namespace engine
