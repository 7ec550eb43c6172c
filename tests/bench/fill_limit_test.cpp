// The fill limit's yardstick must really blend: every channel of every pixel
// as straight alpha over the screen, rounded to nearest, whichever path
// (four or eight pixels a step, or one at a time for the rest) drew it.
#include <gtest/gtest.h>

#include <cmath>

#include "bench/fill_limit.h"

namespace {

uint32_t channel(uint32_t pixel, int i) {
  return (pixel >> (8 * i)) & 0xffu;
}

void expectBlended(const bench::ScreenAndPicture& pair, const std::vector<uint32_t>& before, size_t pixels) {
  for (size_t i = 0; i < pixels; ++i) {
    const uint32_t s = pair.picture[i], d = before[i], a = s >> 24;
    for (int c = 0; c < 4; ++c) {
      const uint32_t source = c == 3 ? 255 : channel(s, c);
      const auto expected = uint32_t(std::lround((source * a + channel(d, c) * (255 - a)) / 255.0));
      ASSERT_EQ(channel(pair.screen[i], c), expected) << "pixel " << i << " channel " << c;
    }
  }
  EXPECT_EQ(pair.screen[pixels], uint32_t(pixels * 40503u) | 0xff000000u) << "a pixel past the count changed";
}

TEST(FillLimit, BlendsEveryChannelOfEveryPixel) {
  for (bool eightAStep : {false, true}) {
    SCOPED_TRACE(eightAStep ? "AVX2" : "SSE2");
    bench::ScreenAndPicture pair = bench::screenAndPicture();
    // An odd count leaves pixels for the one-at-a-time path after the vector steps.
    const size_t pixels = 4099;
    std::vector<uint32_t> before(pair.screen.begin(), pair.screen.begin() + pixels);
    if (!eightAStep)
      bench::blendPictureOnto(pair.screen.data(), pair.picture.data(), pixels);
    else if (!bench::blendPictureOntoAvx2(pair.screen.data(), pair.picture.data(), pixels))
      continue;  // no AVX2 here
    expectBlended(pair, before, pixels);
  }
}

}  // namespace
