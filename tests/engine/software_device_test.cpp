// The engine's software device on small targets: which pixels a quad covers
// (pixel centres inside, edges shared by two quads drawn once), what each
// simple blend makes of a pixel, the tint, the clip, render targets and the
// clear that waits for the frame's first draw.
#include <gtest/gtest.h>

#include <optional>

#include "engine/render/render_queue.h"
#include "engine/render/software_render_device.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

Color4B pixel(const Image& image, int x, int y) {
  const uint8_t* p = image.pixel(x, y);
  return {p[0], p[1], p[2], p[3]};
}

class SoftwareDeviceTest : public ::testing::Test {
 protected:
  // An 8 x 8 target showing design units one to one (y up).
  SoftwareRenderDevice device{8, 8};

  // A picture of width x height texels, row by row from the top.
  static RefPtr<Texture> picture(RenderDevice& on, int width, int height,
                                 const std::vector<Color4B>& texels) {
    Image image;
    image.width = width;
    image.height = height;
    for (Color4B c : texels) image.rgba.insert(image.rgba.end(), {c.r, c.g, c.b, c.a});
    return Texture::create("picture", width, height, on.createTexture(image), &on);
  }
  RefPtr<Texture> flat(Color4B color) { return picture(device, 2, 2, {color, color, color, color}); }
  // An upright rectangle from (x0, y0) to (x1, y1) in design units, or turned a quarter when turned.
  static void add(RenderQueue& queue, const Texture* t, Rect r, Color4B tint = {},
                  BlendFunc blend = blend::kAlpha, bool turned = false) {
    Vertex q[4] = {{{r.minX(), r.maxY()}, 0, 0, tint},
                   {{r.minX(), r.minY()}, 0, 1, tint},
                   {{r.maxX(), r.minY()}, 1, 1, tint},
                   {{r.maxX(), r.maxY()}, 1, 0, tint}};
    if (turned) std::swap(q[0].u, q[2].u);  // uv no longer follows the corners upright: nearest texels
    queue.addQuad(t, blend, q);
  }
  Image frame(const RenderQueue& queue, Color4B background = {0, 0, 0, 255}) {
    device.beginFrame(background);
    device.drawQueue(queue, {8, 8});
    return *device.readPixels();
  }
  static int covered(const Image& image, Color4B color) {
    int n = 0;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) n += pixel(image, x, y) == color;
    return n;
  }
};

TEST_F(SoftwareDeviceTest, QuadsCoverThePixelsWhoseCentresAreInsideAndTwoThatMeetShareNone) {
  auto white = flat({255, 255, 255, 255});
  auto half = flat({255, 255, 255, 128});
  RenderQueue queue;
  // Two half-transparent quads meeting at x = 4.5: a pixel drawn twice would come out brighter.
  add(queue, half.get(), {1.5f, 1, 3, 6});
  add(queue, half.get(), {4.5f, 1, 3, 6});
  const Image image = frame(queue);
  EXPECT_EQ(covered(image, {128, 128, 128, 255}), 6 * 6);
  EXPECT_EQ(covered(image, {0, 0, 0, 255}), 64 - 36);
  EXPECT_EQ(pixel(image, 1, 2), (Color4B{128, 128, 128, 255})) << "the centre on the left edge is inside";
  EXPECT_EQ(pixel(image, 7, 2), (Color4B{0, 0, 0, 255})) << "the centre on the right edge is outside";

  // A diamond (a square turned 45 degrees) centred on a pixel corner: 12 pixel centres lie
  // inside, 12 exactly on its edges, and of those only the half on its left and top sides count.
  RenderQueue diamond;
  const Vertex d[4] = {{{4, 7}, 0, 0, {}}, {{1, 4}, 0, 1, {}}, {{4, 1}, 1, 1, {}}, {{7, 4}, 1, 0, {}}};
  diamond.addQuad(white.get(), blend::kAlpha, d);
  EXPECT_EQ(covered(frame(diamond), {255, 255, 255, 255}), 12 + 6);
}

TEST_F(SoftwareDeviceTest, EachBlendTintAndClipGivesItsPixel) {
  struct Case {
    const char* name;
    Color4B picture, tint;
    BlendFunc blend;
    Color4B expected;  // over a (100, 50, 200, 255) ground
  };
  const Case cases[] = {
      {"opaque over", {10, 20, 30, 255}, {255, 255, 255, 255}, blend::kAlpha, {10, 20, 30, 255}},
      {"half over", {200, 100, 0, 255}, {255, 255, 255, 128}, blend::kAlpha, {149, 74, 99, 255}},
      {"tinted", {200, 200, 200, 255}, {255, 128, 0, 255}, blend::kAlpha, {200, 100, 0, 255}},
      {"additive", {100, 100, 100, 255}, {255, 255, 255, 128}, blend::kAdditive, {150, 100, 250, 255}},
      {"additive past white",
       {100, 100, 100, 255},
       {255, 255, 255, 255},
       blend::kAdditive,
       {200, 150, 255, 255}},
      {"replace", {1, 2, 3, 4}, {255, 255, 255, 255}, {blend::kOne, blend::kZero}, {1, 2, 3, 4}},
      {"modulate", {255, 128, 0, 255}, {255, 255, 255, 255}, {774, blend::kZero}, {100, 25, 0, 255}},
      {"multiply",
       {255, 128, 0, 255},
       {255, 255, 255, 255},
       {774, blend::kOneMinusSrcAlpha},
       {100, 25, 0, 255}},
      {"invisible", {10, 20, 30, 255}, {255, 255, 255, 0}, blend::kAlpha, {100, 50, 200, 255}},
  };
  for (const Case& c : cases) {
    auto picture = flat(c.picture);
    RenderQueue queue;
    add(queue, picture.get(), {0, 0, 8, 8}, c.tint, c.blend);
    EXPECT_EQ(pixel(frame(queue, {100, 50, 200, 255}), 3, 3), c.expected) << c.name;
  }

  auto red = flat({255, 0, 0, 255});
  RenderQueue clipped;
  clipped.setClip(Rect{0, 0, 2, 8});
  add(clipped, red.get(), {0, 0, 8, 8}, {}, blend::kAlpha, true);
  EXPECT_EQ(covered(frame(clipped), {255, 0, 0, 255}), 2 * 8);
}

// Pictures laid on one to one, five texels a row (two pixels at a time and
// one left over): clear borders are skipped only where a clear texel changes
// nothing, and an opaque picture is copied only while nothing makes it see-through.
TEST_F(SoftwareDeviceTest, ClearBordersAndOpaquePicturesGiveTheSamePixelsAsEveryOtherTexel) {
  const Color4B clear{255, 0, 0, 0}, solid{10, 20, 30, 255}, half{200, 100, 0, 128};
  const Color4B ground{100, 50, 200, 255};
  // Clear at both ends of the top row, a clear bottom row.
  auto bordered =
      picture(device, 5, 2, {clear, solid, half, solid, clear, clear, clear, clear, clear, clear});
  // Opaque but for one texel in the middle of its bottom row.
  auto mostlyOpaque =
      picture(device, 5, 2, {solid, solid, solid, solid, solid, solid, solid, half, solid, solid});
  auto opaque = picture(device, 5, 2, std::vector<Color4B>(10, solid));
  struct Case {
    const char* name;
    const Texture* picture;
    Color4B tint;
    BlendFunc blend;
    Color4B top[5], bottom[5];
  };
  const Color4B t = {10, 10, 0, 255};  // solid tinted by (255, 128, 0)
  const Color4B o = {110, 70, 230, 255}, h = {149, 74, 99, 255}, f = {54, 34, 114, 255};
  const Case cases[] = {
      {"over",
       bordered.get(),
       {},
       blend::kAlpha,
       {ground, solid, h, solid, ground},
       {ground, ground, ground, ground, ground}},
      {"tinted over",
       bordered.get(),
       {255, 128, 0, 255},
       blend::kAlpha,
       {ground, t, {149, 49, 99, 255}, t, ground},
       {ground, ground, ground, ground, ground}},
      {"additive",
       bordered.get(),
       {},
       blend::kAdditive,
       {ground, o, {200, 100, 200, 255}, o, ground},
       {ground, ground, ground, ground, ground}},
      {"replace keeps the clear texels",
       bordered.get(),
       {},
       {blend::kOne, blend::kZero},
       {clear, solid, half, solid, clear},
       {clear, clear, clear, clear, clear}},
      {"multiply",
       bordered.get(),
       {},
       {774, blend::kOneMinusSrcAlpha},
       {ground, {3, 3, 23, 255}, {127, 43, 99, 255}, {3, 3, 23, 255}, ground},
       {ground, ground, ground, ground, ground}},
      {"modulate",
       bordered.get(),
       {},
       {774, blend::kZero},
       {{100, 0, 0, 255}, {3, 3, 23, 255}, {78, 19, 0, 255}, {3, 3, 23, 255}, {100, 0, 0, 255}},
       {{100, 0, 0, 255}, {100, 0, 0, 255}, {100, 0, 0, 255}, {100, 0, 0, 255}, {100, 0, 0, 255}}},
      {"one see-through texel",
       mostlyOpaque.get(),
       {},
       blend::kAlpha,
       {solid, solid, solid, solid, solid},
       {solid, solid, h, solid, solid}},
      {"opaque",
       opaque.get(),
       {},
       blend::kAlpha,
       {solid, solid, solid, solid, solid},
       {solid, solid, solid, solid, solid}},
      {"opaque tinted", opaque.get(), {255, 128, 0, 255}, blend::kAlpha, {t, t, t, t, t}, {t, t, t, t, t}},
      {"opaque faded", opaque.get(), {255, 255, 255, 128}, blend::kAlpha, {f, f, f, f, f}, {f, f, f, f, f}},
  };
  for (const Case& c : cases) {
    RenderQueue queue;
    add(queue, c.picture, {1, 5, 5, 2}, c.tint, c.blend);  // pixels (1, 1) to (6, 3)
    const Image image = frame(queue, ground);
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(pixel(image, 1 + x, 1), c.top[x]) << c.name << ", top row, texel " << x;
      EXPECT_EQ(pixel(image, 1 + x, 2), c.bottom[x]) << c.name << ", bottom row, texel " << x;
    }
    EXPECT_EQ(pixel(image, 0, 1), ground) << c.name;
    EXPECT_EQ(pixel(image, 6, 2), ground) << c.name;
  }
}

// The frame's clear is left out only under a first picture that hides the
// whole screen; whatever shows through anything else is the clear colour,
// never the frame before.
TEST_F(SoftwareDeviceTest, TheClearShowsWhereTheFirstPictureDoesNotHideItAll) {
  const Color4B ground{100, 50, 200, 255}, solid{10, 20, 30, 255};
  auto opaque = flat(solid);
  auto seeThrough = picture(device, 2, 2, {solid, solid, solid, {10, 20, 30, 128}});
  struct Case {
    const char* name;
    const Texture* picture;
    Color4B tint;
    BlendFunc blend;
    std::optional<Rect> clip;
    Color4B topLeft, bottomRight;
  };
  const Case cases[] = {
      {"opaque over", opaque.get(), {}, blend::kAlpha, {}, solid, solid},
      {"faded",
       opaque.get(),
       {255, 255, 255, 128},
       blend::kAlpha,
       {},
       {54, 34, 114, 255},
       {54, 34, 114, 255}},
      {"one see-through texel", seeThrough.get(), {}, blend::kAlpha, {}, solid, {54, 34, 114, 255}},
      {"additive", opaque.get(), {}, blend::kAdditive, {}, {110, 70, 230, 255}, {110, 70, 230, 255}},
      {"clipped to the top", opaque.get(), {}, blend::kAlpha, Rect{0, 4, 8, 4}, solid, ground},
      {"clipped to the right", opaque.get(), {}, blend::kAlpha, Rect{4, 0, 4, 8}, ground, solid},
  };
  auto red = flat({255, 0, 0, 255});
  for (const Case& c : cases) {
    RenderQueue before;
    add(before, red.get(), {0, 0, 8, 8});
    frame(before);
    RenderQueue queue;
    if (c.clip) queue.setClip(*c.clip);
    add(queue, c.picture, {0, 0, 8, 8}, c.tint, c.blend);
    const Image image = frame(queue, ground);
    EXPECT_EQ(pixel(image, 0, 0), c.topLeft) << c.name;
    EXPECT_EQ(pixel(image, 7, 7), c.bottomRight) << c.name;
  }
}

// A tall picture partly off the screen is smoothed for the rows that show;
// moved, it looks as if it had been seen whole all along.
TEST_F(SoftwareDeviceTest, APictureMovingAcrossTheScreensEdgeLooksAsIfSeenWhole) {
  std::vector<Color4B> rows;
  for (int y = 0; y < 4; ++y)
    rows.insert(rows.end(), 2, Color4B{uint8_t(60 * y), 40, uint8_t(200 - 50 * y), 255});
  auto tall = picture(device, 2, 4, rows);
  const Rect belowTheScreen{1, -4, 4, 8}, aboveTheScreen{1, 4, 4, 8}, whole{1, 0, 4, 8};
  std::vector<Image> seen;
  for (Rect at : {belowTheScreen, aboveTheScreen, whole}) {
    RenderQueue queue;
    add(queue, tall.get(), at);
    seen.push_back(frame(queue));
    // The same frame on a device that has not drawn the picture before.
    SoftwareRenderDevice fresh(8, 8);
    auto same = picture(fresh, 2, 4, rows);
    RenderQueue again;
    add(again, same.get(), at);
    fresh.beginFrame({0, 0, 0, 255});
    fresh.drawQueue(again, {8, 8});
    EXPECT_EQ(seen.back().rgba, fresh.readPixels()->rgba) << "at y " << at.minY();
  }
  for (int y = 0; y < 4; ++y) {
    EXPECT_EQ(pixel(seen[0], 2, y + 4), pixel(seen[2], 2, y)) << "the upper half below, row " << y;
    EXPECT_EQ(pixel(seen[1], 2, y), pixel(seen[2], 2, y + 4)) << "the lower half above, row " << y;
  }
  EXPECT_NE(pixel(seen[2], 2, 0), pixel(seen[2], 2, 7)) << "the picture's rows differ";
}

// Rows longer than the runs texels are sampled in: every pixel of a wide
// upright quad mirrored left to right, and of one whose picture runs down
// the screen, takes the texel it lies on.
TEST_F(SoftwareDeviceTest, APictureTakenOverDrawsAsACopiedOneAndTooFewBytesAreRefused) {
  Image image;
  image.width = 3;
  image.height = 2;
  for (uint8_t i = 0; i < 6; ++i) image.rgba.insert(image.rgba.end(), {uint8_t(40 * i), 7, i, 255});
  image.rgba.push_back(9);  // a byte beyond the last pixel
  Image taken = image;
  auto copied = Texture::create("copied", 3, 2, device.createTexture(image), &device);
  auto takenOver = Texture::create("taken", 3, 2, device.createTextureTaking(std::move(taken)), &device);
  ASSERT_NE(takenOver->handle(), nullptr);
  RenderQueue a, b;
  add(a, copied.get(), {1, 1, 6, 4});
  add(b, takenOver.get(), {1, 1, 6, 4});
  EXPECT_EQ(frame(a).rgba, frame(b).rgba);
  for (Image bad : {Image{3, 2, std::vector<uint8_t>(23, 1)}, Image{0, 2, {}}, Image{-1, -1, {}}}) {
    EXPECT_EQ(device.createTexture(bad), nullptr) << bad.width << " x " << bad.height;
    EXPECT_EQ(device.createTextureTaking(std::move(bad)), nullptr);
  }
}

TEST_F(SoftwareDeviceTest, WideRowsTakeEveryTexelInTurn) {
  constexpr int kWide = 160;
  SoftwareRenderDevice wide(kWide, 1);
  std::vector<Color4B> ramp;
  for (int i = 0; i < kWide; ++i) ramp.push_back({uint8_t(i), 0, 0, 255});
  auto across = picture(wide, kWide, 1, ramp);
  auto down = picture(wide, 1, kWide, ramp);
  const float w = kWide;
  RenderQueue mirrored, turned;
  const Vertex m[4] = {{{0, 1}, 1, 0, {}}, {{0, 0}, 1, 1, {}}, {{w, 0}, 0, 1, {}}, {{w, 1}, 0, 0, {}}};
  const Vertex q[4] = {{{0, 1}, 0, 0, {}}, {{0, 0}, 1, 0, {}}, {{w, 0}, 1, 1, {}}, {{w, 1}, 0, 1, {}}};
  mirrored.addQuad(across.get(), blend::kAlpha, m);
  turned.addQuad(down.get(), blend::kAlpha, q);
  for (const RenderQueue* queue : {&mirrored, &turned}) {
    wide.beginFrame({0, 0, 0, 255});
    wide.drawQueue(*queue, {w, 1});
    const Image image = *wide.readPixels();
    const bool isMirrored = queue == &mirrored;
    for (int x = 0; x < kWide; ++x)
      ASSERT_EQ(pixel(image, x, 0).r, isMirrored ? kWide - 1 - x : x)
          << (isMirrored ? "mirrored" : "turned") << " at " << x;
  }
}

TEST_F(SoftwareDeviceTest, RenderTargetsKeepTheirOwnPixelsAndTheScreenClearsOnlyWhenDrawnOnto) {
  auto green = flat({0, 255, 0, 255});
  void* target = device.createRenderTarget(4, 2);
  ASSERT_NE(target, nullptr);
  device.beginFrame({9, 9, 9, 255});
  device.setRenderTarget(target);
  device.clear({0, 0, 0, 0});
  RenderQueue queue;
  add(queue, green.get(), {0, 0, 2, 2});
  device.drawQueue(queue, {4, 2});
  const Image off = *device.readPixels();
  EXPECT_EQ(off.width, 4);
  EXPECT_EQ(pixel(off, 0, 0), (Color4B{0, 255, 0, 255}));
  EXPECT_EQ(pixel(off, 3, 1), (Color4B{0, 0, 0, 0}));
  device.setRenderTarget(nullptr);
  EXPECT_EQ(pixel(*device.readPixels(), 0, 0), (Color4B{0, 0, 0, 255}))
      << "the clear waits for the screen's draw";
  device.drawQueue(RenderQueue{}, {8, 8});
  EXPECT_EQ(pixel(*device.readPixels(), 0, 0), (Color4B{9, 9, 9, 255}));
  device.destroyTexture(target);
  EXPECT_EQ(device.createRenderTarget(0, 3), nullptr);

  void* odd = device.createRenderTarget(3, 1);  // fewer pixels than a four-pixel store
  device.setRenderTarget(odd);
  device.clear({1, 2, 3, 4});
  EXPECT_EQ(pixel(*device.readPixels(), 2, 0), (Color4B{1, 2, 3, 4}));
  device.setRenderTarget(nullptr);
  device.destroyTexture(odd);
}

TEST_F(SoftwareDeviceTest, APictureDrawnIntoAgainIsDrawnTurnedWithAllItShowsNow) {
  // An 8 x 8 render target showing only its middle, drawn turned (a diamond), then filled whole
  // and drawn turned again: the outline of what it showed before must not cut the new pixels.
  void* handle = device.createRenderTarget(8, 8);
  ASSERT_NE(handle, nullptr);
  RefPtr<Texture> target = Texture::create("target", 8, 8, handle, &device);
  auto green = flat({0, 255, 0, 255});
  const auto drawInto = [&](Rect r) {
    device.setRenderTarget(handle);
    device.clear({0, 0, 0, 0});
    RenderQueue queue;
    add(queue, green.get(), r);
    device.drawQueue(queue, {8, 8});
    device.setRenderTarget(nullptr);
    target->pixelsChanged();
  };
  RenderQueue diamond;
  const Vertex d[4] = {{{4, 8}, 0, 0, {}}, {{0, 4}, 0, 1, {}}, {{4, 0}, 1, 1, {}}, {{8, 4}, 1, 0, {}}};
  diamond.addQuad(target.get(), blend::kAlpha, d);
  drawInto({3, 3, 2, 2});
  const int middle = covered(frame(diamond), {0, 255, 0, 255});
  drawInto({0, 0, 8, 8});
  const int whole = covered(frame(diamond), {0, 255, 0, 255});
  EXPECT_EQ(middle, 2);
  EXPECT_EQ(whole, 32) << "every pixel of the diamond shows the filled target";
}

}  // namespace
}  // namespace engine
