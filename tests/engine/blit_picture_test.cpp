// A picture laid over with its coverage (each row cut to the texels that
// show, then widened over the clear ones beside it to whole steps) gives,
// pixel for pixel, what laying every one of its texels over gives: at the
// target's edges, under clips that cut the texels that show, and in rows
// too short or too full to widen.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/picture_coverage.h"
#include "engine/render/polygon_fill.h"

namespace engine {
namespace {

// Row y clear (with colour) for its first clearLeft + y % 3 texels and its
// last clearRight + y % 2; the texels between show, at many alphas.
PixelBuffer bordered(int width, int height, int clearLeft, int clearRight) {
  PixelBuffer p{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool clear = x < clearLeft + y % 3 || x >= width - clearRight - y % 2;
      const auto n = uint32_t(x * 37 + y * 101);
      p.pixels.push_back(clear ? 0x00ffffffu & (n * 2654435761u)
                               : (n * 40503u & 0x00ffffffu) | (n % 255 + 1) << 24);
    }
  return p;
}

PixelBuffer ground(int width, int height) {
  PixelBuffer p{width, height, {}};
  for (int i = 0; i < width * height; ++i) p.pixels.push_back(uint32_t(i) * 2246822519u | 0xff000000u);
  return p;
}

TEST(BlitPictureTest, RowsCutToWhatShowsGiveWhatEveryTexelGives) {
  struct Case {
    const char* name;
    int width, height, clearLeft, clearRight;
    int left, top;
    PixelRect clip;
  };
  const PixelRect all{0, 0, 48, 8};
  const Case cases[] = {
      {"inside, room to widen right", 21, 6, 3, 2, 5, 1, all},
      {"at the right edge: widened left", 21, 6, 9, 1, 27, 1, all},
      {"past the right edge", 21, 6, 4, 1, 36, 1, all},
      {"past the left edge", 21, 6, 1, 4, -7, 1, all},
      {"clip cuts the texels that show on the right", 30, 6, 2, 2, 4, 1, {0, 0, 22, 8}},
      {"clip cuts them on the left", 30, 6, 2, 2, 4, 1, {13, 2, 48, 6}},
      {"no room either side", 19, 6, 1, 0, 0, 1, all},
      {"narrower than a step", 5, 6, 1, 1, 40, 2, all},
      {"whole steps already", 18, 4, 1, 1, 3, 0, all},
  };
  const Color4B tints[] = {{255, 255, 255, 255}, {200, 120, 40, 90}};
  const SimpleBlend modes[] = {SimpleBlend::Blend, SimpleBlend::Add, SimpleBlend::Multiply};
  for (const Case& c : cases)
    for (SimpleBlend mode : modes)
      for (Color4B tint : tints) {
        const PixelBuffer picture = bordered(c.width, c.height, c.clearLeft, c.clearRight);
        const PictureCoverage coverage = PictureCoverage::of(picture);
        PixelBuffer everyTexel = ground(all.right, all.bottom), cut = everyTexel;
        const FillStyle style{tint, mode};
        blitPicture(everyTexel, c.clip, c.left, c.top, picture, style, nullptr);
        blitPicture(cut, c.clip, c.left, c.top, picture, style, &coverage);
        for (int y = 0; y < all.bottom; ++y)
          for (int x = 0; x < all.right; ++x)
            ASSERT_EQ(cut.row(y)[x], everyTexel.row(y)[x])
                << c.name << ", mode " << int(mode) << ", tint alpha " << int(tint.a) << ", pixel " << x
                << ", " << y;
      }
}

}  // namespace
}  // namespace engine
