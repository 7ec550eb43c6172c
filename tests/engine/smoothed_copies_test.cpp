// The software device's drawn-size copies of upright pictures: when they are
// made on the drawing thread, kept or given back, made ahead for a picture
// made again, and shared among threads, always with the pixels one thread
// would make on the frame.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/banded_smoothing.h"
#include "engine/render/render_queue.h"
#include "engine/render/software_render_device.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// A screen big enough that a whole-screen copy is shared among threads.
constexpr int kWidth = 523, kHeight = 387;
static_assert(size_t(kWidth) * kHeight >= BandedSmoothing::kLeastPixelsToShare);

// A picture of width x height whose texels all differ from their neighbours,
// so that a row or column taken from the wrong place shows; seed tells two
// pictures apart.
Image patterned(int width, int height, int seed = 0) {
  Image image;
  image.width = width;
  image.height = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.rgba.insert(image.rgba.end(), {uint8_t(x * 7 + y * 3 + seed), uint8_t(x * 5 ^ y * 11),
                                           uint8_t(y * 13 + seed * 29), uint8_t(128 + (x + y) % 128)});
  return image;
}

struct Drawing {
  explicit Drawing(int helpers) : device(kWidth, kHeight, helpers) {}
  SoftwareRenderDevice device;

  RefPtr<Texture> picture(const Image& image) {
    return Texture::create("picture", image.width, image.height, device.createTexture(image), &device);
  }
  // A frame showing each picture smoothed onto the whole screen, mirrored
  // left to right (its corners the other way round) if asked.
  PixelWords frame(const std::vector<const Texture*>& pictures, bool mirrored = false) {
    RenderQueue queue;
    const float w = kWidth, h = kHeight;
    const float left = mirrored ? w : 0, right = mirrored ? 0 : w;
    for (const Texture* t : pictures) {
      const Vertex q[4] = {
          {{left, h}, 0, 0, {}}, {{left, 0}, 0, 1, {}}, {{right, 0}, 1, 1, {}}, {{right, h}, 1, 0, {}}};
      queue.addQuad(t, blend::kAlpha, q);
    }
    device.beginFrame({0, 0, 0, 255});
    device.drawQueue(queue, {w, h});
    return device.screen().pixels;
  }
};

TEST(SmoothedCopiesTest, BandsOfABigCopyGiveThePixelsOfOneThread) {
  // Heights that split evenly and unevenly into bands, and more rows than the picture has.
  for (const auto& [w, h] : {std::pair{700, 500}, std::pair{611, 387}, std::pair{640, 100}}) {
    Drawing alone(0), shared(3);
    const Image image = patterned(w, h);
    auto one = alone.picture(image), other = shared.picture(image);
    EXPECT_TRUE(alone.frame({one.get()}) == shared.frame({other.get()})) << w << " x " << h;
  }
}

TEST(SmoothedCopiesTest, ACopyOutlivesAFrameWithoutItsPictureWithinTheBudget) {
  Drawing drawing(0);
  auto first = drawing.picture(patterned(600, 400, 1));
  auto second = drawing.picture(patterned(600, 400, 2));
  const PixelWords shown = drawing.frame({first.get()});
  drawing.frame({second.get()});
  EXPECT_TRUE(drawing.frame({first.get()}) == shown);
  EXPECT_EQ(drawing.device.copiesMadeOnDraw(), 2) << "the first picture shown again is smoothed anew";

  // Copies not drawn lately are given back, the least lately drawn first, once
  // they hold more than the budget.
  const size_t copyBytes = size_t(kWidth) * kHeight * 4;
  const int overBudget = int(SoftwareRenderDevice::kIdleCopyBytes / copyBytes) + 2;
  std::vector<RefPtr<Texture>> more;
  for (int i = 0; i < overBudget; ++i) {
    more.push_back(drawing.picture(patterned(600, 400, 3 + i)));
    drawing.frame({more.back().get()});
  }
  const long made = drawing.device.copiesMadeOnDraw();
  drawing.frame({more[size_t(overBudget) - 2].get()});
  EXPECT_EQ(drawing.device.copiesMadeOnDraw(), made) << "one of the most lately drawn is kept";
  EXPECT_TRUE(drawing.frame({first.get()}) == shown);
  EXPECT_EQ(drawing.device.copiesMadeOnDraw(), made + 1) << "the least lately drawn was given back";
}

TEST(SmoothedCopiesTest, AStillPictureOutsideTheAreasRedrawnKeepsItsCopy) {
  Drawing drawing(0);
  // The still picture on the left, one after another on the right: each
  // frame redraws the right only, and the left's copy is still in use.
  auto still = drawing.picture(patterned(300, 400, 1));
  auto queueWith = [&](const Texture* right) {
    RenderQueue queue;
    const float h = kHeight;
    const Vertex left[4] = {
        {{0, h}, 0, 0, {}}, {{0, 0}, 0, 1, {}}, {{200, 0}, 1, 1, {}}, {{200, h}, 1, 0, {}}};
    queue.addQuad(still.get(), blend::kAlpha, left);
    const Vertex q[4] = {
        {{300, h}, 0, 0, {}}, {{300, 0}, 0, 1, {}}, {{kWidth, 0}, 1, 1, {}}, {{kWidth, h}, 1, 0, {}}};
    queue.addQuad(right, blend::kAlpha, q);
    return queue;
  };
  const size_t copyBytes = size_t(kWidth - 300) * kHeight * 4;
  // Idle copies well over the budget: more than the one least lately drawn go.
  const int overBudget = int(SoftwareRenderDevice::kIdleCopyBytes / copyBytes) + 4;
  std::vector<RefPtr<Texture>> more;
  for (int i = 0; i < overBudget; ++i) {
    more.push_back(drawing.picture(patterned(300, 400, 3 + i)));
    drawing.device.beginFrame({0, 0, 0, 255});
    drawing.device.drawQueue(queueWith(more.back().get()), {kWidth, kHeight});
  }
  const long made = drawing.device.copiesMadeOnDraw();
  ASSERT_EQ(made, overBudget + 1);
  // Drawn whole again: the still picture's copy is there to draw.
  drawing.device.clear({0, 0, 0, 255});
  drawing.device.beginFrame({0, 0, 0, 255});
  drawing.device.drawQueue(queueWith(more.back().get()), {kWidth, kHeight});
  EXPECT_EQ(drawing.device.copiesMadeOnDraw(), made) << "the still picture was smoothed anew";
}

TEST(SmoothedCopiesTest, APictureMadeAgainOrOfTheSameSizeFindsItsBigCopyMadeAhead) {
  Drawing drawing(1);
  const Image image = patterned(640, 480, 5);
  auto background = drawing.picture(image);
  const PixelWords shown = drawing.frame({background.get()});
  ASSERT_EQ(drawing.device.copiesMadeOnDraw(), 1);
  // Given back (its copy with it), then brought back as a screen before its own would.
  background = nullptr;
  drawing.frame({});
  background = drawing.picture(image);
  EXPECT_TRUE(drawing.frame({background.get()}) == shown);
  EXPECT_EQ(drawing.device.copiesMadeOnDraw(), 1) << "the copy was made again on the drawing thread";

  // One never seen before of the same size gets the same copy ahead, of its own pixels.
  auto sameSize = drawing.picture(patterned(640, 480, 6));
  Drawing alone(0);
  auto asAlone = alone.picture(patterned(640, 480, 6));
  EXPECT_TRUE(drawing.frame({sameSize.get()}) == alone.frame({asAlone.get()}));
  EXPECT_EQ(drawing.device.copiesMadeOnDraw(), 1);
  // One of another size is smoothed on the frame as before.
  auto other = drawing.picture(patterned(600, 500, 7));
  drawing.frame({other.get()});
  EXPECT_EQ(drawing.device.copiesMadeOnDraw(), 2);
  // Given back while its copy is still being made: nothing reads the freed picture (ASan).
  other = nullptr;
  drawing.frame({});
  other = drawing.picture(patterned(600, 500, 7));
  other = nullptr;
}

TEST(SmoothedCopiesTest, ALayerMadeBeforeAnyCopyOfItsSizeFindsItsCopyMadeAheadWhenFirstShown) {
  // A car and its shine, both made before the car is first drawn; the shine
  // shows over the car some frames later.
  Drawing drawing(1), alone(0);
  auto car = drawing.picture(patterned(640, 480, 9)), shine = drawing.picture(patterned(640, 480, 10));
  auto carAlone = alone.picture(patterned(640, 480, 9)), shineAlone = alone.picture(patterned(640, 480, 10));
  drawing.frame({car.get()});
  ASSERT_EQ(drawing.device.copiesMadeOnDraw(), 1);
  EXPECT_TRUE(drawing.frame({car.get(), shine.get()}) == alone.frame({carAlone.get(), shineAlone.get()}));
  EXPECT_EQ(drawing.device.copiesMadeOnDraw(), 1)
      << "the shine was smoothed on the frame that first showed it";
}

TEST(SmoothedCopiesTest, APictureGivenBackWhileItsCopiesAreMadeAheadOutlivesThem) {
  // Given back on the drawing thread without waiting, and the device gone
  // straight after, while the ahead thread is still making the copies:
  // nothing reads the freed picture (ASan).
  const Image image = patterned(640, 480, 8);
  for (int i = 0; i < 10; ++i) {
    Drawing drawing(1);
    auto picture = drawing.picture(image);
    drawing.frame({picture.get()});
    picture = nullptr;
    picture = drawing.picture(image);
    picture = nullptr;
  }
}

TEST(SmoothedCopiesTest, APictureTheOtherWayRoundIsNotShownWithTheCopyOfTheFirstWay) {
  // Kept from an earlier frame, or made ahead for a picture made again that
  // looks the same: neither copy may stand for the picture mirrored.
  const Image image = patterned(600, 400, 3);
  for (const bool madeAgain : {false, true}) {
    SCOPED_TRACE(madeAgain ? "made ahead" : "kept");
    Drawing fresh(0), drawing(1);
    auto once = fresh.picture(image);
    const PixelWords mirrored = fresh.frame({once.get()}, true);
    auto first = drawing.picture(image);
    drawing.frame({first.get()});
    if (madeAgain) {
      first = nullptr;
      first = drawing.picture(image);
    }
    EXPECT_TRUE(drawing.frame({first.get()}, true) == mirrored);
  }
}

}  // namespace
}  // namespace engine
