// A row laid over several pixels a step gives, pixel for pixel, what the
// one-pixel formula gives, and runs of clear or opaque texels, which skip
// the arithmetic, give what mixed runs give.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/row_blend.h"

namespace engine {
namespace {

// Red lies in the lowest byte and alpha in the highest, so {10, 20, 30, 255} becomes 0xff1e140a.
uint32_t packed(Color4B c) {
  return uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24;
}

TEST(RowBlendTest, RunsOfClearAndOpaqueTexelsGiveWhatMixedRunsGive) {
  // The clear texel is full red under its zero alpha, so a blend that forgets the alpha shows up
  // as red.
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
  // The expected colours are worked out by hand, rounding down at each division. For red of the
  // half texel, plain over gives 200 * 128 / 255 = 100 plus 100 * 127 / 255 = 49, which is 149.
  // Faded, its alpha drops to 128 * 128 / 255 = 64, and red becomes 50 + 74 = 124.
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

// One pixel of a blend, channel by channel, each product of two bytes
// divided by 255 rounded down.
uint32_t blendedByFormula(SimpleBlend mode, uint32_t texel, uint32_t ground, Color4B tint) {
  const uint32_t t[4] = {tint.r, tint.g, tint.b, tint.a};
  uint32_t s[4], d[4], out[4] = {};
  for (int c = 0; c < 4; ++c) {
    // The tint is applied and rounded down before anything else, its alpha included. Multiplying
    // all factors first and dividing once could give a result one higher.
    s[c] = ((texel >> (8 * c)) & 255) * t[c] / 255;
    d[c] = (ground >> (8 * c)) & 255;
  }
  const uint32_t a = s[3];
  for (int c = 0; c < 4; ++c) {
    if (mode == SimpleBlend::Replace) out[c] = s[c];
    // Alpha is taken as it is, not multiplied by itself. The two rounded parts are at most a and
    // 255 - a, so their sum stays within a byte and needs no limit.
    if (mode == SimpleBlend::Blend) out[c] = (c == 3 ? a : s[c] * a / 255) + d[c] * (255 - a) / 255;
    // Adding can pass 255, so colours stop there, while the ground's alpha stays unchanged.
    if (mode == SimpleBlend::Add) out[c] = c == 3 ? d[c] : std::min(255u, s[c] * a / 255 + d[c]);
  }
  return out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24;
}

TEST(RowBlendTest, EveryPixelOfEveryLengthIsTheOnePixelFormula) {
  // Texels of every sort, clear and opaque runs among them, over a ground of every sort.
  std::vector<uint32_t> texels, ground;
  // A fixed seed and wrapping unsigned arithmetic give the same texels on each run, so a failure
  // can be repeated.
  uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (int i = 0; i < 64; ++i) {
    const uint32_t colour = next() & 0x00ffffffu;
    // Texels 0 to 7 are clear, 8 to 15 opaque and 16 to 31 mixed, and the pattern then repeats.
    // The clear ones keep a random colour, which matters to Replace.
    const int run = i / 8 % 4;  // eight clear, eight opaque, then mixed alphas
    texels.push_back(colour | (run == 0 ? 0u : run == 1 ? 0xff000000u : next() & 0xff000000u));
    ground.push_back(next());
  }
  const SimpleBlend modes[] = {SimpleBlend::Blend, SimpleBlend::Add, SimpleBlend::Replace};
  const Color4B tints[] = {{255, 255, 255, 255}, {255, 128, 0, 255}, {90, 200, 255, 128}, {1, 254, 77, 0}};
  for (SimpleBlend mode : modes)
    for (Color4B tint : tints)
      for (int length : {1, 3, 4, 7, 8, 9, 15, 16, 17, 64}) {
        std::vector<uint32_t> pixels = ground;
        // Each row ends at pixel 64, so a length of 17 starts at 47. The 47 pixels before it must
        // keep the ground.
        const int from = 64 - length;  // rows that start anywhere in a step
        rowBlenderFor(mode, isTint(tint))(pixels.data() + from, texels.data() + from, length, tint);
        for (int i = 0; i < 64; ++i) {
          const uint32_t expected = i < from
                                        ? ground[size_t(i)]
                                        : blendedByFormula(mode, texels[size_t(i)], ground[size_t(i)], tint);
          ASSERT_EQ(pixels[size_t(i)], expected) << "mode " << int(mode) << ", tint " << int(tint.r) << " "
                                                 << int(tint.a) << ", length " << length << ", pixel " << i;
        }
      }
}

TEST(RowBlendTest, AWalkLaysOverTheTexelsItStepsOnAsARowOfThemWould) {
  // A picture of mixed alphas on its left, clear in the middle and opaque on its right.
  constexpr int kSide = 96;
  std::vector<uint32_t> picture, ground;
  uint32_t seed = 777;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (int i = 0; i < kSide * kSide; ++i) {
    // Columns 0 to 31 get mixed alphas, 32 to 63 are clear and 64 to 95 opaque.
    const int third = i % kSide * 3 / kSide;
    picture.push_back((next() & 0x00ffffffu) | (third == 0   ? next() & 0xff000000u
                                                : third == 1 ? 0u
                                                             : 0xff000000u));
  }
  for (int i = 0; i < 64; ++i) ground.push_back(next());
  // 64 steps from each start stay inside the picture; walks of every length
  // start, end or lie wholly in the clear middle.
  struct Walk {
    const char* name;
    double u, v, du, dv;
  };
  const Walk walks[] = {
      {"out of the clear", 48.6, 48.2, 0.7, 0}, {"into the clear", 70.3, 48.2, -0.4, 0},
      {"within the clear", 40.2, 48.2, 0.3, 0}, {"down", 70.5, 10.2, 0, 0.6},
      {"turned", 20.4, 70.1, 0.45, -0.52},      {"steep", 66.3, 10.4, -0.1, 0.7},
      {"across", 10.2, 30.1, 0.7, 0.5},         {"soon out of the clear", 58.1, 20.3, 0.5, 0.2}};
  const SimpleBlend modes[] = {SimpleBlend::Blend, SimpleBlend::Add, SimpleBlend::Replace,
                               SimpleBlend::Modulate, SimpleBlend::Multiply};
  const Color4B tints[] = {{255, 255, 255, 255}, {255, 128, 0, 255}, {90, 200, 255, 128}};
  for (const Walk& w : walks) {
    // Positions and steps are fixed point with 16 bits of fraction, cut off rather than rounded. A
    // start of 48.6 is 3185049 and a step of 0.7 is 45875, so step 22 is at 4194299, still in
    // column 63, although 48.6 + 22 * 0.7 is 64.
    const auto u = int64_t(w.u * 65536), v = int64_t(w.v * 65536);
    const auto du = int64_t(w.du * 65536), dv = int64_t(w.dv * 65536);
    // A negative step wraps round to a large unsigned number: -26214 becomes 4294941082. Adding
    // that in 32 bits wraps again and moves the position back by 26214.
    const TexelWalk walk{picture.data(), kSide, uint32_t(u), uint32_t(v), uint32_t(du), uint32_t(dv)};
    std::vector<uint32_t> walked;
    // The reference row is gathered in signed 64 bit arithmetic, where nothing wraps.
    for (int64_t i = 0; i < 64; ++i)
      walked.push_back(picture[size_t((v + i * dv) >> 16) * kSide + size_t((u + i * du) >> 16)]);
    for (SimpleBlend mode : modes)
      for (Color4B tint : tints)
        for (int length : {1, 3, 4, 7, 8, 9, 15, 16, 17, 23, 31, 64}) {
          // Both start from the whole ground and are compared whole, so a pixel written beyond the
          // length is found too.
          std::vector<uint32_t> pixels = ground, expected = ground;
          walkBlenderFor(mode, isTint(tint))(pixels.data(), walk, length, tint);
          rowBlenderFor(mode, isTint(tint))(expected.data(), walked.data(), length, tint);
          ASSERT_EQ(pixels, expected) << w.name << ", mode " << int(mode) << ", tint " << int(tint.r) << " "
                                      << int(tint.a) << ", length " << length;
        }
  }
}

TEST(RowBlendTest, AWalkReachesTexelsFarIntoTheWidestAndTallestPictures) {
  // Texel i holds i: the pixels laid say which texels the walk stepped on.
  constexpr int kLong = 32767, kShort = 3;
  struct Case {
    const char* name;
    int width;
    double u, v, du, dv;
  };
  // The first walk goes from column 32766 back to 554 over 63 steps, the second from row 0 down to
  // 32237. Both stay inside while the short side moves slowly through its three texels.
  const Case cases[] = {{"along the widest", kLong, 32766.5, 0.5, -511.3, 0.03},
                        {"down the tallest", kShort, 2.5, 0.5, -0.03, 511.7}};
  // The same numbers serve as a picture 32767 wide and 3 tall, then as one 3 wide and 32767 tall;
  // only the stride changes.
  std::vector<uint32_t> picture(size_t(kLong) * kShort);
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = uint32_t(i);
  for (const Case& c : cases) {
    const auto u = int64_t(c.u * 65536), v = int64_t(c.v * 65536);
    const auto du = int64_t(c.du * 65536), dv = int64_t(c.dv * 65536);
    const auto stride = uint32_t(c.width);
    const TexelWalk walk{picture.data(), stride, uint32_t(u), uint32_t(v), uint32_t(du), uint32_t(dv)};
    std::vector<uint32_t> pixels(64, 0);
    // Untinted Replace copies texels as they are. The numbers here stay below 2 to the power of
    // 24, so as colours they are all clear, and a blend by alpha would lay nothing.
    walkBlenderFor(SimpleBlend::Replace, false)(pixels.data(), walk, 64, {255, 255, 255, 255});
    for (int64_t i = 0; i < 64; ++i)
      ASSERT_EQ(pixels[size_t(i)], uint32_t(((v + i * dv) >> 16) * stride + ((u + i * du) >> 16)))
          << c.name << ", pixel " << i;
  }
}

}  // namespace
}  // namespace engine
