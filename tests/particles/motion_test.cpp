// How particles move (gravity and radius modes), change size and colour, and
// where they stay when the emitter or its parent moves.
#include <gtest/gtest.h>

#include "tests/particles/particle_fixture.h"

namespace engine::testing {
namespace {

class MotionTest : public ParticleTest {
 protected:
  // One particle at a time, followed through its life.
  ParticleSystem* single(ParticleConfig config) {
    config.maxParticles = int(60 * config.life.base);  // 60 a second: the first appears within two frames
    ParticleSystem* system = addSystem(config, {0, 0});
    system->setTotalParticles(1);
    return system;
  }
};

float ageOf(const ParticleSystem* system) {
  return system->config().life.base - system->particles()[0].timeToLive;
}

TEST_F(MotionTest, GravityModeStartsAlongTheAngleCounterClockwiseFromPlusX) {
  struct Case {
    float angle;
    Vec2 direction;
  } cases[] = {{0, {1, 0}}, {90, {0, 1}}, {180, {-1, 0}}, {270, {0, -1}}, {45, {0.7071f, 0.7071f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    ParticleConfig config = stillConfig(60, 10.0f);
    config.angle = {c.angle, 0};
    config.speed = {100, 0};
    ParticleSystem* system = single(config);
    run(0.5f);
    ASSERT_EQ(system->getParticleCount(), 1);
    expectNear(system->particles()[0].position, c.direction * (100 * ageOf(system)), 0.01f);
    system->removeFromParent();
  }
}

TEST_F(MotionTest, GravityPullsTheParticleAlongAParabola) {
  ParticleConfig config = stillConfig(60, 10.0f);
  config.angle = {90, 0};
  config.speed = {100, 0};
  config.gravity = {30, -200};
  ParticleSystem* system = single(config);
  run(1.0f);
  const float t = ageOf(system);
  // Velocity first, then position: the exact sum is off by half a frame's worth.
  const Vec2 expected{0.5f * 30 * t * t, 100 * t - 0.5f * 200 * t * t};
  expectNear(system->particles()[0].position, expected, 200 * t * kFrame);
}

TEST_F(MotionTest, RadialAccelerationPushesAwayAndTangentialTurnsCounterClockwise) {
  ParticleConfig config = stillConfig(60, 10.0f);
  config.angle = {0, 0};
  config.speed = {10, 0};
  config.radialAccel = {100, 0};
  ParticleSystem* pushed = single(config);
  config.radialAccel = {0, 0};
  config.tangentialAccel = {100, 0};
  ParticleSystem* turned = single(config);
  run(1.0f);
  const float t = ageOf(pushed);
  const Vec2 p = pushed->particles()[0].position;
  EXPECT_NEAR(p.y, 0, 1e-3);
  EXPECT_NEAR(p.x, 10 * t + 50 * t * t, 100 * t * kFrame);
  const Vec2 q = turned->particles()[0].position;
  EXPECT_GT(q.y, 10);  // bent towards +y: a quarter turn counter-clockwise from the way out
  EXPECT_LT(q.length(), p.length());
}

TEST_F(MotionTest, RadiusModeTurnsAtRotatePerSecondWhileTheRadiusMovesToTheEnd) {
  ParticleConfig config = stillConfig(60, 2.0f);
  config.mode = EmitterMode::Radius;
  config.angle = {0, 0};
  config.startRadius = {100, 0};
  config.endRadius = {20, 0};
  config.rotatePerSecond = {90, 0};
  ParticleSystem* system = single(config);
  run(1.0f);
  const float t = ageOf(system);
  const float radius = 100 - 40 * t;
  const float angle = degreesToRadians(90 * t);
  expectNear(system->particles()[0].position, {radius * std::cos(angle), radius * std::sin(angle)}, 0.05f);
}

TEST_F(MotionTest, SizesAndColoursMoveFromStartToFinishOverTheLife) {
  ParticleConfig config = stillConfig(60, 2.0f);
  config.startSize = {40, 0};
  config.finishSize = {0, 0};
  config.startColor = {{1, 0}, {0, 0}, {0, 0}, {1, 0}};
  config.finishColor = {{0, 0}, {0, 0}, {1, 0}, {0, 0}};
  ParticleSystem* shrinking = single(config);
  config.finishSize = {ParticleConfig::kSizeSameAsStart, 0};
  ParticleSystem* same = single(config);
  run(1.0f);
  const float t = ageOf(shrinking) / 2.0f;
  const Particle& p = shrinking->particles()[0];
  EXPECT_NEAR(p.size, 40 * (1 - t), 0.01f);
  EXPECT_NEAR(p.color.r, 1 - t, 1e-3);
  EXPECT_NEAR(p.color.b, t, 1e-3);
  EXPECT_NEAR(p.color.a, 1 - t, 1e-3);
  EXPECT_FLOAT_EQ(same->particles()[0].size, 40);
}

// Particles born still at the emitter, then the parent and the emitter move.
TEST_F(MotionTest, PositionTypesUnderAMovingParentAndAMovingEmitter) {
  struct Case {
    PositionType type;
    Vec2 afterParentMove;   // how far the drawn particles move when the parent moves by (100, 0)
    Vec2 afterEmitterMove;  // and then when the emitter moves by (0, 50) inside the parent
  } cases[] = {
      {PositionType::Free, {0, 0}, {0, 0}},
      {PositionType::Relative, {100, 0}, {0, 0}},
      {PositionType::Grouped, {100, 0}, {0, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    Node* parent = Node::create(*engine);
    parent->setPosition(200, 100);
    scene->addChild(parent);
    ParticleSystem* system = addSystem(stillConfig(600, 10.0f), {50, 50}, parent);
    system->setPositionType(c.type);
    run(0.25f);
    director().drawScene();
    const std::vector<Vec2> before = drawnCentres(director());
    ASSERT_GE(before.size(), 10u);
    expectNear(before[0], {250, 150});

    parent->setPosition(300, 100);
    director().drawScene();
    std::vector<Vec2> now = drawnCentres(director());
    ASSERT_EQ(now.size(), before.size());
    for (size_t i = 0; i < now.size(); ++i) expectNear(now[i], before[i] + c.afterParentMove);

    system->setPosition(50, 100);
    director().drawScene();
    now = drawnCentres(director());
    for (size_t i = 0; i < now.size(); ++i)
      expectNear(now[i], before[i] + c.afterParentMove + c.afterEmitterMove);
    expectNear(system->particleWorldPosition(system->particles()[0]), now[0]);
    parent->removeFromParent();
  }
}

TEST_F(MotionTest, FreeParticlesBornAlongAMovingEmitterStayWhereTheyWereBorn) {
  ParticleSystem* system = addSystem(stillConfig(600, 10.0f), {0, 0});
  for (int frame = 0; frame < 30; ++frame) {
    system->setPosition(float(frame) * 10, 0);
    step();
  }
  // Each particle was born at a different place; drawn, they form a trail.
  director().drawScene();
  const std::vector<Vec2> centres = drawnCentres(director());
  ASSERT_GE(centres.size(), 20u);
  float minX = 1e9f, maxX = -1e9f;
  for (Vec2 c : centres) minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
  EXPECT_GT(maxX - minX, 200);
  EXPECT_LE(maxX, 290.0f + 1e-3f);
}

}  // namespace
}  // namespace engine::testing
