// A turned picture (any angle, mirrored or not) takes, at each pixel's
// centre, the texel its texture coordinates fall in: the fill's stepping
// along a row lands on the same texels as working each pixel out anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/render/polygon_fill.h"

namespace engine {
namespace {

// Draws a turned square for each case, then works out each pixel's texel from the same map in
// doubles, so stepping that drifts along a row shows up where it lands on a neighbouring texel.
TEST(TurnedFillTest, EachPixelTakesTheTexelItsCentreFallsIn) {
  constexpr int kSide = 96, kTexels = 13;
  PixelBuffer picture{kTexels, kTexels, PixelWords(size_t(kTexels) * kTexels, 0)};
  // The largest value, 168 * 7919 = 1330392, fits in the low 24 bits, so all 169 texels are opaque
  // and no two are alike: a wrong texel cannot pass for the right one.
  for (int i = 0; i < kTexels * kTexels; ++i) picture.pixels.data()[i] = 0xff000000u | uint32_t(i * 7919);
  struct Case {
    const char* name;
    double degrees;
    bool mirrored;
  };
  const Case cases[] = {{"a little", 7, false}, {"a third", 33, false}, {"a quarter", 90, false},
                        {"most", 151, false},   {"mirrored", 62, true}, {"backwards", -115, false}};
  for (const Case& c : cases) {
    // The square is 80 pixels wide for 13 texels, about 6.15 pixels to a texel. At 33 degrees its
    // corners reach about 55 pixels from the centre of a target that ends at 48, so clipping is
    // exercised too.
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
    // Opaque texels blended with a white tint arrive unchanged, which lets the check below compare
    // them with the target word for word.
    fillConvexPolygon(target, {0, 0, kSide, kSide}, corners, 4, map, picture,
                      {{255, 255, 255, 255}, SimpleBlend::Blend, false});
    int checked = 0;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const double cx = x + 0.5, cy = y + 0.5;
        // Scaled to texels. In the quarter turn, pixel (48, 48) has its centre at (48.5, 48.5),
        // which gives u of about 6.58 and v of about 6.42, so it must show texel (6, 6).
        const double u = (map.u0 + map.ux * cx + map.uy * cy) * kTexels;
        const double v = (map.v0 + map.vx * cx + map.vy * cy) * kTexels;
        // Centres on or next to a texel's edge may go either way.
        const auto nearEdge = [](double t) { return std::fabs(t - std::round(t)) < 0.01; };
        // Skips centres outside the picture and those within 0.01 of a texel's edge, where float
        // and double rounding may disagree. What is left is positive, so the int casts below round
        // down.
        if (u <= 0 || v <= 0 || u >= kTexels || v >= kTexels || nearEdge(u) || nearEdge(v)) continue;
        const uint32_t texel = picture.row(int(v))[int(u)];
        ASSERT_EQ(target.row(y)[x], texel) << c.name << " at " << x << ", " << y;
        ++checked;
      }
    // Without a minimum, a map that sent the centres outside the picture would skip them all and
    // pass.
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
      // An end exactly on the centre line counts as above it. With corners at y 4.5 and 20.5, row
      // 4 is crossed and row 20 is not, so shapes sharing an edge do not both claim a row. Level
      // edges are skipped here, which also keeps the division below from dividing by zero.
      if ((a.y <= cy) == (b.y <= cy)) continue;
      const float x = a.x + (cy - a.y) * (b.x - a.x) / (b.y - a.y);
      from = std::min(from, x);
      to = std::max(to, x);
    }
    // A centre on the left crossing is in, one on the right crossing is out: from 3.5 to 30.5
    // gives columns 3 to 29.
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
    // With no change along x or y, each pixel reads the middle of the single opaque texel. A
    // non-zero pixel in the target therefore means covered, whatever the texture mapping does.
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

// A square of side 2 * half centred on (cx, cy), turned by degrees (mirrored: its texture flipped).
struct TurnedSquare {
  Vec2 corners[4];
  UvMap map{};
  TurnedSquare(double degrees, bool mirrored, double cx, double cy, double half) {
    const double a = degrees * M_PI / 180.0;
    const double local[4][2] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    for (int i = 0; i < 4; ++i)
      corners[i] = {float(cx + local[i][0] * std::cos(a) - local[i][1] * std::sin(a)),
                    float(cy + local[i][0] * std::sin(a) + local[i][1] * std::cos(a))};
    const Vec2 uv[4] = {{mirrored ? 1.0f : 0.0f, 0},
                        {mirrored ? 0.0f : 1.0f, 0},
                        {mirrored ? 0.0f : 1.0f, 1},
                        {mirrored ? 1.0f : 0.0f, 1}};
    UvMap::through(corners, uv, map);
  }
};

TEST(TurnedFillTest, TheHullOfAPicturesShowingTexelsChangesNoPixel) {
  // A disc and a plus sign (clear corners the hull's sides cut across) of mixed alphas on clear texels.
  constexpr int kTexels = 40, kSide = 80;
  const auto disc = [](int x, int y) { return std::hypot(x - 19.5, y - 21.5) < 15; };
  const auto plus = [](int x, int y) {
    return (x >= 14 && x < 26 && y >= 3) || (y >= 15 && y < 24 && x >= 5);
  };
  // The unary plus turns each captureless lambda into a plain function pointer, so both fit the
  // one array type.
  const std::pair<const char*, bool (*)(int, int)> shapes[] = {{"disc", +disc}, {"plus", +plus}};
  const double angles[] = {7, 33, 90, 151, -115};
  const SimpleBlend blends[] = {SimpleBlend::Blend, SimpleBlend::Add, SimpleBlend::Replace};
  const Color4B tints[] = {{255, 255, 255, 255}, {90, 200, 255, 128}};
  for (const auto& [name, shows] : shapes) {
    PixelBuffer picture{kTexels, kTexels, PixelWords(size_t(kTexels) * kTexels, 0)};
    for (int y = 0; y < kTexels; ++y)
      for (int x = 0; x < kTexels; ++x)
        if (shows(x, y)) picture.row(y)[x] = (uint32_t(x * 37 + y * 11) << 24 | 0x00ffffffu) & 0xff7fd0ffu;
    const TexelHull hull = TexelHull::of(PictureCoverage::of(picture));
    for (double degrees : angles)
      for (bool mirrored : {false, true})
        for (SimpleBlend blend : blends)
          for (Color4B tint : tints)
            for (const PixelRect within : {kAllPixels, PixelRect{31, 12, 57, 70}}) {
              // At 90 degrees the square spans 7.3 to 73.3 across and lies inside the target; at
              // 33 degrees it reaches about 45.6 from its centre and hangs over the edges. The
              // fractional centre keeps its sides off the pixel grid.
              const TurnedSquare square(degrees, mirrored, 40.3, 39.6, 33.0);
              // The background is not zero, so writing a clear texel would show. For the two fills
              // to match, a pixel the hull leaves out must keep this colour in the fill without a
              // hull too, even with Replace.
              PixelBuffer whole{kSide, kSide, PixelWords(size_t(kSide) * kSide, 0xff204060u)};
              PixelBuffer hulled = whole;
              const FillStyle style{tint, blend, false};
              fillConvexPolygon(whole, {0, 0, kSide, kSide}, square.corners, 4, square.map, picture, style,
                                within);
              fillConvexPolygon(hulled, {0, 0, kSide, kSide}, square.corners, 4, square.map, picture, style,
                                within, &hull);
              ASSERT_TRUE(whole.pixels == hulled.pixels)
                  << name << ", " << degrees << " degrees" << (mirrored ? ", mirrored" : "") << ", blend "
                  << int(blend) << ", tint alpha " << int(tint.a) << ", within " << within.left;
            }
    // The fill does consult it: a hull cut short leaves pixels out.
    TexelHull cut = hull;
    // Both shapes begin at texel column 5, so the cut hull spans u from 5 to 7 and shuts out
    // showing texels further right. If the fill ignored its hull, the two targets would be equal
    // and the check below would fail.
    cut.maxU = cut.minU + 2;
    const TurnedSquare square(33, false, 40.3, 39.6, 33.0);
    PixelBuffer whole{kSide, kSide, PixelWords(size_t(kSide) * kSide, 0xff204060u)};
    PixelBuffer hulled = whole;
    const FillStyle style{{255, 255, 255, 255}, SimpleBlend::Blend, false};
    fillConvexPolygon(whole, {0, 0, kSide, kSide}, square.corners, 4, square.map, picture, style);
    fillConvexPolygon(hulled, {0, 0, kSide, kSide}, square.corners, 4, square.map, picture, style, kAllPixels,
                      &cut);
    EXPECT_FALSE(whole.pixels == hulled.pixels) << name;
  }
}

TEST(TurnedFillTest, AHullBoundsTheWholeSquaresOfTheTexelsThatShow) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> showing;  // texels (x, y) that are not clear
    TexelHull hull;
  };
  // The hull fields are empty, then the least and greatest u, v, u + v and u - v. Texel (3, 5)
  // fills the square from (3, 5) to (4, 6): its sum runs from 8 to 10, and its difference from 3 -
  // 6 = -3 to 4 - 5 = -1.
  const Case cases[] = {
      {"none", {}, {}},
      {"one texel", {{3, 5}}, {false, 3, 4, 5, 6, 8, 10, -3, -1}},
      {"a diagonal", {{1, 1}, {2, 2}, {3, 3}}, {false, 1, 4, 1, 4, 2, 8, -1, 1}},
      {"two rows apart", {{6, 0}, {0, 4}}, {false, 0, 7, 0, 5, 4, 8, -5, 7}},
  };
  for (const Case& c : cases) {
    // Clear texels are white here and showing ones black with alpha 1, so the hull must go by
    // alpha alone, and the faintest alpha counts.
    PixelBuffer picture{8, 8, PixelWords(64, 0x00ffffffu)};
    for (const auto& [x, y] : c.showing) picture.row(y)[x] = 0x01000000u;
    const TexelHull hull = TexelHull::of(PictureCoverage::of(picture));
    EXPECT_EQ(hull.empty, c.hull.empty) << c.name;
    // An empty hull's bounds are not compared; a disagreement about emptiness has already been
    // recorded above.
    if (hull.empty || c.hull.empty) continue;
    EXPECT_EQ(std::vector<float>({hull.minU, hull.maxU, hull.minV, hull.maxV, hull.minSum, hull.maxSum,
                                  hull.minDiff, hull.maxDiff}),
              std::vector<float>({c.hull.minU, c.hull.maxU, c.hull.minV, c.hull.maxV, c.hull.minSum,
                                  c.hull.maxSum, c.hull.minDiff, c.hull.maxDiff}))
        << c.name;
  }
}

}  // namespace
}  // namespace engine
