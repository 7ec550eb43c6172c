// Quads wholly outside the target are not sent: the queue's own rule, the
// frame's design area, and a render texture's own smaller area.
#include "engine/render/render_queue.h"
#include "tests/engine/engine_fixture.h"

namespace engine::testing {
namespace {

using CullingTest = EngineTest;

struct QuadCase {
  const char* name;
  Vec2 position;
  float rotation;
  bool kept;
};

// A 100 x 100 sprite centred at position, against a 1024 x 768 area.
TEST_F(CullingTest, AQuadIsDroppedOnlyWhenItsBoxMissesTheArea) {
  const QuadCase cases[] = {
      {"inside", {512, 384}, 0, true},
      {"overlapping the left edge", {-40, 384}, 0, true},
      {"overlapping the top right corner", {1060, 800}, 0, true},
      {"parked far away", {100000, 100000}, 0, false},
      {"above the screen", {512, 900}, 0, false},
      {"left of the screen, touching its edge", {-50, 384}, 0, false},
      {"below the screen", {512, -51}, 0, false},
      {"turned so a corner reaches in", {-60, 384}, 45, true},
  };
  for (const QuadCase& c : cases) {
    SCOPED_TRACE(c.name);
    Sprite* sprite = spriteOfSize(100, 100);
    sprite->setPosition(c.position);
    sprite->setRotation(c.rotation);
    RenderQueue queue;
    queue.setVisibleArea({0, 0, 1024, 768});
    sprite->visit(queue, Mat3::identity());
    EXPECT_EQ(queue.quadCount(), c.kept ? 1u : 0u);
    EXPECT_EQ(queue.culledQuadCount(), c.kept ? 0u : 1u);
    queue.clear();
    EXPECT_EQ(queue.culledQuadCount(), 0u);
  }
}

TEST_F(CullingTest, WithoutAnAreaNothingIsDropped) {
  Sprite* sprite = spriteOfSize(100, 100);
  sprite->setPosition(100000, 100000);
  RenderQueue queue;
  sprite->visit(queue, Mat3::identity());
  EXPECT_EQ(queue.quadCount(), 1u);
}

TEST_F(CullingTest, TheFrameSendsOnlyWhatFallsInTheDesignArea) {
  useView({512, 1024}, {768, 1024});
  Scene* scene = runScene();
  Sprite* onScreen = spriteOfSize(10, 10);
  onScreen->setPosition(700, 1000);  // inside only in portrait
  Sprite* parked = spriteOfSize(10, 10);
  parked->setPosition(100000, 100000);
  scene->addChild(onScreen);
  scene->addChild(parked);
  step();
  EXPECT_EQ(director().getRenderQueue().quadCount(), 1u);
  EXPECT_EQ(director().getRenderQueue().culledQuadCount(), 1u);
}

}  // namespace
}  // namespace engine::testing
