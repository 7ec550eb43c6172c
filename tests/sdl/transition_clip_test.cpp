// While a scene moves in from the left it shows only what lies in its own
// design area: a sprite it parks across its right edge shows only up to that
// edge, never over the leaving scene.
#include <cmath>

#include "engine/scene/layer.h"
#include "engine/scene/transition.h"
#include "sdl_fixture.h"

namespace engine::testing {
namespace {

constexpr Color4B kLeaving{200, 40, 40, 255};
constexpr Color4B kArriving{40, 80, 220, 255};
constexpr Color4B kParked{40, 200, 60, 255};

using TransitionClipTest = HeadlessTest;

Scene* sceneOfColour(Engine& engine, Color4B colour) {
  Scene* scene = Scene::create(engine);
  LayerColor* ground = LayerColor::create(engine, colour);
  ground->setContentSize(engine.director().getWinSize());
  scene->addChild(ground);
  return scene;
}

// A sprite half the screen high, centred at x of its scene, on top of everything.
void park(Scene* scene, Texture* texture, float x) {
  Sprite* sprite = Sprite::createWithTexture(scene->engine(), texture);
  sprite->setScale(12.0f);
  sprite->setPosition(x, 96);
  scene->addChild(sprite, 10);
}

TEST_F(TransitionClipTest, EachSceneIsDrawnOnlyInsideItsMovedDesignArea) {
  // Held here: the first scene change gives back cached pictures nothing holds.
  const RefPtr<Texture> parked = flatTexture("parked", kParked);  // 96 x 96 once scaled
  Scene* leaving = sceneOfColour(*engine, kLeaving);
  director().replaceScene(leaving);
  drawFrame();

  Scene* arriving = sceneOfColour(*engine, kArriving);
  park(arriving, parked.get(), 256 + 20);  // 228..324: mostly right of its own area
  director().replaceScene(TransitionMoveInL::create(*engine, 1.0f, arriving));
  drawFrame();  // the transition starts
  for (int frames : {15, 15, 15}) {
    Image frame;
    for (int i = 0; i < frames; ++i) frame = drawFrame();
    const int edge = int(std::lround(256 + arriving->getPositionX()));
    SCOPED_TRACE("arriving scene's right edge at " + std::to_string(edge));
    ASSERT_GT(edge, 8);
    ASSERT_LT(edge, 248);
    for (int x = 0; x < 256; x += 2) {
      if (std::abs(x - edge) <= 1) continue;
      if (std::abs(x - (edge - 28)) <= 1) continue;
      const Color4B expected = x < edge - 28 ? kArriving : x < edge ? kParked : kLeaving;
      EXPECT_TRUE(colorNear(pixelAt(frame, x, 96), expected)) << "x " << x;
    }
  }
  // Once it has arrived, the scene draws unclipped again.
  for (int i = 0; i < 30; ++i) drawFrame();
  ASSERT_EQ(director().getRunningScene(), arriving);
  arriving->setPositionX(-100);
  const Image after = drawFrame();
  EXPECT_TRUE(colorNear(pixelAt(after, 180, 96), kParked));
}

}  // namespace
}  // namespace engine::testing
