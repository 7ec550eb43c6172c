// An upright picture smoothed onto a whole target a row of texels at a time
// gives the very pixels of filling the target's rectangle with smoothing,
// scaled up or down, mirrored, or a part of the picture; a turned map is
// left to the fill. A picture drawn one to one is known to smooth to itself.
#include <gtest/gtest.h>

#include "engine/render/polygon_fill.h"
#include "engine/render/upright_smoothing.h"

namespace engine {
namespace {

PixelBuffer ofSize(int width, int height) {
  return {width, height, PixelWords(size_t(width) * size_t(height), 0)};
}

// Texels that differ in every channel from their neighbours.
PixelBuffer pattern(int width, int height) {
  PixelBuffer p = ofSize(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint32_t i = uint32_t(y * width + x);
      p.row(y)[x] =
          (i * 97u % 256) | (i * 53u % 256) << 8 | (i * 181u % 256) << 16 | (255 - i * 29u % 200) << 24;
    }
  return p;
}

TEST(UprightSmoothingTest, GivesThePixelsOfTheSmoothedFill) {
  struct Case {
    const char* name;
    int pictureWidth, pictureHeight, width, height;
    Vec2 uv0, uv1;  // texture coordinates at the target's top left and bottom right
  };
  const Case cases[] = {
      {"scaled up", 3, 2, 7, 5, {0, 0}, {1, 1}},
      {"scaled down", 9, 11, 4, 3, {0, 0}, {1, 1}},
      {"one to one", 6, 4, 6, 4, {0, 0}, {1, 1}},
      {"one to one, half a texel along", 6, 4, 6, 4, {0.5f / 6, 0}, {1 + 0.5f / 6, 1}},
      {"one to one, mirrored", 6, 4, 6, 4, {1, 0}, {0, 1}},
      {"mirrored both ways", 5, 4, 13, 9, {1, 1}, {0, 0}},
      {"part of the picture", 8, 8, 10, 6, {0.25f, 0.5f}, {0.75f, 0.875f}},
      {"one row", 4, 1, 9, 3, {0, 0}, {1, 1}},
  };
  for (const Case& c : cases) {
    const PixelBuffer picture = pattern(c.pictureWidth, c.pictureHeight);
    const float w = float(c.width), h = float(c.height);
    const Vec2 corners[4] = {{0, 0}, {0, h}, {w, h}, {w, 0}};
    const Vec2 uv[4] = {c.uv0, {c.uv0.x, c.uv1.y}, c.uv1, {c.uv1.x, c.uv0.y}};
    UvMap map{};
    ASSERT_TRUE(UvMap::through(corners, uv, map)) << c.name;
    PixelBuffer filled = ofSize(c.width, c.height), smoothed = ofSize(c.width, c.height);
    fillConvexPolygon(filled, {0, 0, c.width, c.height}, corners, 4, map, picture,
                      {{255, 255, 255, 255}, SimpleBlend::Replace, true});
    ASSERT_TRUE(smoothUprightOnto(smoothed, map, picture)) << c.name;
    EXPECT_EQ(smoothed.pixels, filled.pixels) << c.name;
    // Drawn as it is exactly when the smoothing gives the picture back.
    EXPECT_EQ(smoothsToItself(map, picture, c.width, c.height), smoothed.pixels == picture.pixels) << c.name;
  }
  // Some of the rows only: those of the whole, from the first asked for.
  {
    const PixelBuffer picture = pattern(3, 4);
    const Vec2 corners[3] = {{0, 0}, {5, 0}, {0, 9}};
    const Vec2 uv[3] = {{0, 0}, {1, 0}, {0, 1}};
    UvMap map{};
    ASSERT_TRUE(UvMap::through(corners, uv, map));
    PixelBuffer whole = ofSize(5, 9), part = ofSize(5, 3);
    ASSERT_TRUE(smoothUprightOnto(whole, map, picture));
    ASSERT_TRUE(smoothUprightOnto(part, map, picture, 4));
    EXPECT_EQ(part.pixels, std::vector<uint32_t>(whole.row(4), whole.row(7)));
  }
  // Halfway between a black and a white texel, down and across.
  PixelBuffer two{2, 1, {0xff000000u, 0xffffffffu}};
  PixelBuffer out = ofSize(4, 1);
  const Vec2 corners[3] = {{0, 0}, {4, 0}, {0, 1}};
  const Vec2 uv[3] = {{0, 0}, {1, 0}, {0, 1}};
  UvMap map{};
  ASSERT_TRUE(UvMap::through(corners, uv, map));
  ASSERT_TRUE(smoothUprightOnto(out, map, two));
  EXPECT_EQ(out.pixels, (std::vector<uint32_t>{0xff000000u, 0xff3f3f3fu, 0xffbfbfbfu, 0xffffffffu}));

  const UvMap turned{0, 0, 1, 0, 1, 0};  // u down the target, v across
  PixelBuffer untouched = ofSize(2, 2);
  EXPECT_FALSE(smoothUprightOnto(untouched, turned, two));
  EXPECT_EQ(untouched.pixels, std::vector<uint32_t>(4, 0));
}

}  // namespace
}  // namespace engine
