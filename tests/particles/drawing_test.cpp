// What a system hands to the render queue.
#include <gtest/gtest.h>

#include "tests/particles/particle_fixture.h"

namespace engine::testing {
namespace {

using DrawingTest = ParticleTest;

// Each system emits 600 / 1 s = 600 particles a second, so about 300 quads are alive after 0.5 s
// and all must share one command. Commands come in the order the systems were added, each with its
// own system's blend.
TEST_F(DrawingTest, AllParticlesOfASystemAreOneDrawCommand) {
  ParticleConfig config = stillConfig(600, 1.0f);
  config.blend = blend::kAdditive;
  ParticleSystem* first = addSystem(config);
  ParticleSystem* second = addSystem(stillConfig(600, 1.0f));
  run(0.5f);
  const RenderQueue& queue = director().getRenderQueue();
  ASSERT_EQ(queue.commands().size(), 2u);
  EXPECT_EQ(int(queue.commands()[0].quadCount), first->getParticleCount());
  EXPECT_EQ(queue.commands()[0].blend, blend::kAdditive);
  EXPECT_EQ(int(queue.commands()[1].quadCount), second->getParticleCount());
  EXPECT_EQ(queue.commands()[1].blend, blend::kAlpha);
  EXPECT_GT(first->getParticleCount(), 250);
}

// Start and finish colour and spin are equal, so a particle's age does not change them and exact
// numbers can be compared.
TEST_F(DrawingTest, QuadsCarryColourOpacityTintSizeAndSpin) {
  ParticleConfig config = stillConfig(600, 10.0f);
  config.startColor = config.finishColor = {{1, 0}, {0.5f, 0}, {0, 0}, {1, 0}};
  config.startSize = {20, 0};
  config.startSpin = config.finishSpin = {90, 0};
  ParticleSystem* system = addSystem(config, {100, 100});
  system->setOpacity(128);
  system->setColor({255, 0, 255});
  system->setScale(2);
  // 600 particles over 10 s would give about 6 in 0.1 s; a pool of one leaves a single quad.
  system->setTotalParticles(1);
  run(0.1f);
  const RenderQueue& queue = director().getRenderQueue();
  ASSERT_EQ(queue.quadCount(), 1u);
  const Vertex* v = queue.vertices().data();
  EXPECT_EQ(v[0].color, (Color4B{255, 0, 0, 128}));  // green tinted away, half opacity
  // 20 points doubled by the node's scale, turned a quarter clockwise: the
  // picture's top left corner is now at the top right.
  expectNear(v[0].position, {120, 120});
  // Corners run top left, bottom left, bottom right of the unturned picture: the clockwise turn
  // takes offset (-20, -20) to (-20, 20).
  expectNear(v[1].position, {80, 120});
  expectNear(v[2].position, {80, 80});
  EXPECT_EQ(v[0].u, 0.0f);
  EXPECT_EQ(v[0].v, 0.0f);
}

// The first system's last particles are born by about 0.1 s and dead by about 0.3 s, so the second
// run leaves no command.
TEST_F(DrawingTest, AFinishedOrHiddenSystemDrawsNothing) {
  ParticleConfig config = stillConfig(60, 0.2f);
  config.duration = 0.1f;
  addSystem(config);
  ParticleSystem* hidden = addSystem(stillConfig(60, 1.0f));
  hidden->setVisible(false);
  run(0.05f);
  EXPECT_EQ(director().getRenderQueue().commands().size(), 1u);
  run(1.0f);
  EXPECT_TRUE(director().getRenderQueue().commands().empty());
}

}  // namespace
}  // namespace engine::testing
