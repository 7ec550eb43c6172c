// A frame that would draw what is on the screen already is not drawn (and the
// host does not show it), yet the screen still holds that picture; anything
// that changes the picture draws again. Catch-up steps move the world without
// drawing.
#include "engine/actions/node_actions.h"
#include "engine/scene/render_texture.h"
#include "sdl_fixture.h"

namespace engine::testing {
namespace {

class UnchangedFramesTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    director().setSkipUnchangedFrames(true);
    sprite = Sprite::createWithTexture(*engine, flatTexture("red", {255, 0, 0, 255}, 16, 16));
    sprite->setPosition({64, 96});
    scene()->addChild(sprite);
  }
  // Draws one frame; whether it reached the device, and the picture on the screen after it.
  bool frameDrawn(Image* picture = nullptr) {
    const Image frame = drawFrame();
    if (picture) *picture = frame;
    return director().frameDrawn();
  }
  Sprite* sprite = nullptr;
};

TEST_F(UnchangedFramesTest, AStillScreenIsDrawnOnceAndKeepsItsPicture) {
  Image first, still;
  EXPECT_TRUE(frameDrawn(&first));
  EXPECT_FALSE(frameDrawn(&still));
  EXPECT_FALSE(frameDrawn());
  EXPECT_EQ(still.rgba, first.rgba);
  EXPECT_TRUE(colorNear(pixelAt(still, 64, 96), {255, 0, 0, 255}));

  director().setNeedsRedraw();
  EXPECT_TRUE(frameDrawn());
  EXPECT_FALSE(frameDrawn());

  director().setSkipUnchangedFrames(false);
  EXPECT_TRUE(frameDrawn());
  EXPECT_TRUE(frameDrawn());
}

TEST_F(UnchangedFramesTest, WhatChangesThePictureDrawsAgain) {
  struct Change {
    const char* what;
    std::function<void(Sprite*)> make;
  };
  const Change changes[] = {
      {"moved",
       [](Sprite* s) {
         s->setPosition({70, 96});
       }},
      {"faded", [](Sprite* s) { s->setOpacity(100); }},
      {"tinted",
       [](Sprite* s) {
         s->setColor({10, 200, 10});
       }},
      {"another picture",
       [this](Sprite* s) {
         s->setTexture(flatTexture("blue", {0, 0, 255, 255}, 16, 16));
       }},
      {"additive", [](Sprite* s) { s->setBlendFunc(blend::kAdditive); }},
      {"hidden", [](Sprite* s) { s->setVisible(false); }},
      {"a running action",
       [](Sprite* s) {
         s->runAction(MoveBy::create(1.0f, {30, 0}));
       }},
  };
  for (const Change& change : changes) {
    frameDrawn();
    ASSERT_FALSE(frameDrawn()) << change.what;
    change.make(sprite);
    EXPECT_TRUE(frameDrawn()) << change.what;
    sprite->stopAllActions();
    sprite->setVisible(true);
  }
}

TEST_F(UnchangedFramesTest, ARenderTargetDrawnIntoAgainDrawsTheFrameAgain) {
  RenderTexture* canvas = RenderTexture::create(*engine, 32, 32);
  ASSERT_NE(canvas, nullptr);
  canvas->retain();  // kept past the frame
  Sprite* shown = Sprite::createWithTexture(*engine, canvas->getTexture());
  shown->setPosition({160, 96});
  scene()->addChild(shown);
  ASSERT_TRUE(frameDrawn());
  ASSERT_FALSE(frameDrawn());
  canvas->begin({0, 255, 0, 255});
  canvas->end();
  Image picture;
  EXPECT_TRUE(frameDrawn(&picture));
  EXPECT_TRUE(colorNear(pixelAt(picture, 160, 96), {0, 255, 0, 255}));
  // Drawn into again in the very next frame, and shown smoothed to twice its
  // size: the new pixels show, not a copy smoothed from the old ones.
  shown->setScale(2.0f);
  ASSERT_TRUE(frameDrawn());
  canvas->begin({0, 0, 255, 255});
  canvas->end();
  EXPECT_TRUE(frameDrawn(&picture));
  EXPECT_TRUE(colorNear(pixelAt(picture, 160, 96), {0, 0, 255, 255}));
  shown->removeFromParent();
  director().mainLoop(kFrame);
  canvas->release();
}

TEST_F(UnchangedFramesTest, StepsWithoutDrawingMoveTheWorldOnly) {
  sprite->runAction(MoveBy::create(1.0f, {60, 0}));
  ASSERT_TRUE(frameDrawn());
  backend->beginFrame();
  for (int i = 0; i < 30; ++i) director().mainLoop(kFrame, false);
  EXPECT_FALSE(director().frameDrawn());
  EXPECT_NEAR(sprite->getPositionX(), 64 + 60 * 31 / 60.0f, 0.01f);
  Image picture;
  EXPECT_TRUE(frameDrawn(&picture));
  EXPECT_TRUE(colorNear(pixelAt(picture, 64 + 31, 96), {255, 0, 0, 255}));
}

}  // namespace
}  // namespace engine::testing
