// Drawing on the software renderer: a reference picture of transformed
// sprites, the exact fit of the design area, vertex colours and blending,
// batching into draw calls, and the placeholder for a missing picture.
#include <cstdlib>

#include "engine/platform/file_utils.h"
#include "engine/scene/layer.h"
#include "engine/sdl/sdl_image_codec.h"
#include "sdl_fixture.h"

namespace engine::testing {
namespace {

const std::string kReference = std::string(POBBLEWICK_SDL_REFERENCE_DIR) + "/transformed_sprites.png";

class RenderTest : public HeadlessTest {
 protected:
  // Red, yellow, green and blue quarters, with a white dot at the top left.
  Texture* quarters() {
    return madeTexture("quarters", 32, 32, [](int x, int y) -> Color4B {
      if (x < 4 && y < 4) return {255, 255, 255, 255};
      if (y < 16) return x < 16 ? Color4B{220, 40, 40, 255} : Color4B{240, 220, 40, 255};
      return x < 16 ? Color4B{40, 180, 60, 255} : Color4B{40, 80, 220, 255};
    });
  }
  // An arrow pointing right, fading from white at its tail: flips show.
  Texture* arrow() {
    return madeTexture("arrow", 32, 16, [](int x, int y) -> Color4B {
      const int dy = std::abs(y - 8);
      const bool inside = x < 20 ? dy <= 3 : dy <= (31 - x) * 8 / 12;
      const auto shade = uint8_t(255 - x * 5);
      return inside ? Color4B{255, shade, uint8_t(shade / 2), 255} : Color4B{0, 0, 0, 0};
    });
  }

  Sprite* add(Node* parent, Texture* texture, Vec2 position) {
    Sprite* sprite = Sprite::createWithTexture(*engine, texture);
    sprite->setPosition(position);
    parent->addChild(sprite);
    return sprite;
  }
};

// Rotated, non-uniformly scaled, faded, tinted, flipped, nested, turned in
// three dimensions, additive and behind a parent, on a coloured ground.
TEST_F(RenderTest, TransformedSpritesMatchTheReferencePicture) {
  scene()->addChild(LayerColor::create(*engine, {30, 50, 80, 255}));
  add(scene(), quarters(), {40, 150})->setRotation(30);
  Sprite* wide = add(scene(), arrow(), {130, 160});
  wide->setScale(2.0f, 1.0f);
  wide->setFlippedX(true);
  Sprite* plain = add(scene(), arrow(), {130, 130});
  plain->setScale(2.0f, 1.0f);
  add(plain, quarters(), {16, 8})->setLocalZOrder(-1);  // behind its parent's picture
  Sprite* faded = add(scene(), quarters(), {40, 60});
  faded->setScale(1.5f);
  faded->setOpacity(110);
  Sprite* tinted = add(scene(), quarters(), {40, 20});
  tinted->setColor({120, 255, 120});
  tinted->setFlippedY(true);

  Node* group = Node::create(*engine);
  group->setPosition(150, 60);
  group->setRotation(-25);
  group->setScale(1.3f);
  scene()->addChild(group);
  add(group, arrow(), {0, 0});
  Sprite* child = add(group, quarters(), {36, 0});
  child->setRotation(45);
  child->setScale(0.6f, 1.2f);

  add(scene(), quarters(), {220, 150})->setRotation3D({0, 50, 0});
  Sprite* glow = add(scene(), quarters(), {225, 50});
  glow->setBlendFunc(blend::kAdditive);
  glow->setScale(1.5f);

  const Image frame = drawFrame();
  sdl::SdlImageCodec codec;
  if (std::getenv("POBBLEWICK_UPDATE_REFERENCE")) {
    ASSERT_TRUE(codec.writePNG(frame, kReference));
    GTEST_SKIP() << "wrote " << kReference;
  }
  const std::optional<Image> reference = codec.decodeFile(FileUtils(), kReference);
  ASSERT_TRUE(reference) << "no reference picture " << kReference;
  ASSERT_EQ(reference->width, frame.width);
  ASSERT_EQ(reference->height, frame.height);
  // Renderers round edges differently: a few pixels may differ, none by much on average.
  long total = 0;
  int farOff = 0;
  for (size_t i = 0; i < frame.rgba.size(); i += 4) {
    int worst = 0;
    for (size_t c = 0; c < 4; ++c) {
      const int d = std::abs(int(frame.rgba[i + c]) - int(reference->rgba[i + c]));
      total += d;
      worst = std::max(worst, d);
    }
    farOff += worst > 40;
  }
  const double pixels = double(frame.width) * frame.height;
  EXPECT_LT(double(total) / (pixels * 4), 1.0);
  EXPECT_LT(farOff, int(pixels * 0.005)) << "pixels far off the reference";
}

// Design 1024 x 768 onto 200 x 100 pixels: each axis is stretched on its own,
// and design y grows upwards.
TEST_F(RenderTest, DesignAreaIsStretchedExactlyOntoTheTarget) {
  start({200, 100}, {1024, 768});
  LayerColor* left = LayerColor::create(*engine, {255, 0, 0, 255});
  left->setContentSize({512, 768});
  scene()->addChild(left);
  LayerColor* topRight = LayerColor::create(*engine, {0, 0, 255, 255});
  topRight->setContentSize({256, 192});
  topRight->setPosition(768, 576);
  scene()->addChild(topRight);

  const Image frame = drawFrame();
  ASSERT_EQ(frame.width, 200);
  ASSERT_EQ(frame.height, 100);
  EXPECT_TRUE(colorNear(pixelAt(frame, 2, 50), {255, 0, 0, 255}));
  EXPECT_TRUE(colorNear(pixelAt(frame, 97, 97), {255, 0, 0, 255}));
  EXPECT_TRUE(colorNear(pixelAt(frame, 103, 50), {0, 0, 0, 255}));
  EXPECT_TRUE(colorNear(pixelAt(frame, 152, 2), {0, 0, 255, 255}));
  EXPECT_TRUE(colorNear(pixelAt(frame, 197, 22), {0, 0, 255, 255}));
  EXPECT_TRUE(colorNear(pixelAt(frame, 147, 2), {0, 0, 0, 255}));
  EXPECT_TRUE(colorNear(pixelAt(frame, 175, 28), {0, 0, 0, 255}));
}

// Tint and opacity reach the picture through the vertex colours; the blend
// function decides how it lands on what is below.
TEST_F(RenderTest, ColourOpacityAndBlendLandAsExpected) {
  struct Case {
    const char* what;
    Color3B tint;
    uint8_t opacity;
    BlendFunc blend;
    Color4B expected;  // over a (100, 100, 100) ground
  };
  const Case cases[] = {
      {"opaque tint", {255, 0, 0}, 255, blend::kAlpha, {255, 0, 0, 255}},
      {"half opacity", {255, 255, 255}, 128, blend::kAlpha, {178, 178, 178, 255}},
      {"tint and opacity", {0, 0, 255}, 128, blend::kAlpha, {50, 50, 178, 255}},
      {"additive", {128, 0, 0}, 255, blend::kAdditive, {228, 100, 100, 255}},
      {"additive at half opacity", {255, 0, 0}, 128, blend::kAdditive, {228, 100, 100, 255}},
  };
  Texture* white = flatTexture("white", {255, 255, 255, 255});
  LayerColor* ground = LayerColor::create(*engine, {100, 100, 100, 255});
  scene()->addChild(ground);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sprite* sprite = Sprite::createWithTexture(*engine, white);
    sprite->setScale(8);
    sprite->setPosition(128, 96);
    sprite->setColor(c.tint);
    sprite->setOpacity(c.opacity);
    sprite->setBlendFunc(c.blend);
    scene()->addChild(sprite);
    EXPECT_TRUE(colorNear(pixelAt(drawFrame(), 128, 96), c.expected));
    sprite->removeFromParent();
  }
}

// One draw call per run of quads with the same texture and blend function,
// or one per quad with batching off.
TEST_F(RenderTest, DrawCallsFollowTheRunsOfTextureAndBlend) {
  Texture* a = flatTexture("a", {255, 0, 0, 255});
  Texture* b = flatTexture("b", {0, 255, 0, 255});
  struct Quad {
    Texture* texture;
    BlendFunc blend;
  };
  const Quad quads[] = {{a, blend::kAlpha}, {a, blend::kAlpha}, {a, blend::kAlpha},    {b, blend::kAlpha},
                        {b, blend::kAlpha}, {a, blend::kAlpha}, {a, blend::kAdditive}, {a, blend::kAdditive}};
  for (size_t i = 0; i < std::size(quads); ++i) {
    Sprite* sprite = Sprite::createWithTexture(*engine, quads[i].texture);
    sprite->setPosition(float(20 + 25 * i), 50);
    sprite->setBlendFunc(quads[i].blend);
    scene()->addChild(sprite);
  }
  const Image frame = drawFrame();
  EXPECT_EQ(device().drawCallsThisFrame(), 4);
  EXPECT_EQ(director().getRenderQueue().commands().size(), 4u);
  EXPECT_TRUE(colorNear(pixelAt(frame, 20, 192 - 50), {255, 0, 0, 255}));
  EXPECT_TRUE(colorNear(pixelAt(frame, 95, 192 - 50), {0, 255, 0, 255}));

  director().renderQueue().setBatching(false);
  drawFrame();
  EXPECT_EQ(device().drawCallsThisFrame(), int(std::size(quads)));
  EXPECT_EQ(director().getLastDrawCalls(), int(std::size(quads)));
}

TEST_F(RenderTest, MissingPictureDrawsThePlaceholderWithOneLogLine) {
  Sprite* sprite = Sprite::create(*engine, "no_such_picture.png");
  sprite->setPosition(128, 96);
  scene()->addChild(sprite);
  Sprite::create(*engine, "no_such_picture.png");
  EXPECT_TRUE(sprite->getTexture()->isPlaceholder());
  EXPECT_EQ(sprite->getContentSize(), Size(64, 64));
  EXPECT_EQ(logLinesContaining("no_such_picture.png"), 1u);
  // Magenta and white checks of 16 pixels.
  const Image frame = drawFrame();
  EXPECT_TRUE(colorNear(pixelAt(frame, 128 - 24, 96 - 24), {255, 0, 255, 255}));
  EXPECT_TRUE(colorNear(pixelAt(frame, 128 - 8, 96 - 24), {255, 255, 255, 255}));
}

TEST_F(RenderTest, PicturesFromFilesAreDecodedToTheirSize) {
  engine->files().setSearchPaths({POBBLEWICK_ASSET_DIR});
  Sprite* tyre = Sprite::create(*engine, "Tire.png");
  EXPECT_FALSE(tyre->getTexture()->isPlaceholder());
  EXPECT_GT(tyre->getContentSize().width, 0);
  EXPECT_EQ(logLinesContaining("Tire.png"), 0u);
  engine->files().setSearchPaths({});
}

}  // namespace
}  // namespace engine::testing
