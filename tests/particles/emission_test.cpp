// How many particles a system emits, for how long, and when it has finished.
#include <gtest/gtest.h>

#include "tests/particles/particle_fixture.h"

namespace engine::testing {
namespace {

using EmissionTest = ParticleTest;

// The most particles born in one frame over this many 1/60 s frames, for a
// system whose particles live life seconds.
int mostBornInOneFrame(const ParticleSystem* system, float life, int frames) {
  int most = 0;
  for (int frame = 0; frame < frames; ++frame) {
    system->engine().director().mainLoop(kFrame);
    int fresh = 0;
    for (const Particle& p : system->particles()) fresh += p.timeToLive > life - kFrame - 1e-4f;
    most = std::max(most, fresh);
  }
  return most;
}

TEST_F(EmissionTest, EmitsMaxParticlesOverLifeSpanPerSecondAndNeverOverfillsThePool) {
  ParticleConfig config = stillConfig(/*maxParticles=*/120, /*life=*/2.0f);
  ParticleSystem* system = addSystem(config);
  EXPECT_FLOAT_EQ(system->getEmissionRate(), 60.0f);
  run(0.5f);
  EXPECT_NEAR(system->getParticleCount(), 30, 1);
  run(0.5f);
  EXPECT_NEAR(system->getParticleCount(), 60, 1);
  run(3.0f);  // long past the pool's fill time: particles die as fast as they are born
  EXPECT_LE(system->getParticleCount(), 120);
  EXPECT_GE(system->getParticleCount(), 118);
}

TEST_F(EmissionTest, AFullPoolDoesNotBurstWhenItsParticlesDie) {
  // 100 a second into a pool of 5: full after three frames, then nothing can be
  // emitted until the first five die together at 0.5 s.
  ParticleSystem* system = addSystem(stillConfig(50, 0.5f));
  system->setTotalParticles(5);
  // 100/s at 60 frames/s: one or two a frame, never five at once.
  EXPECT_LE(mostBornInOneFrame(system, 0.5f, 90), 2);
}

// A long frame fills the pool at once; the time it had no room to spend is
// not kept, so when that generation dies together the pool refills at the
// usual rate instead of all at once.
TEST_F(EmissionTest, ALongFrameStoresUpNoBurstForWhenThePoolEmpties) {
  ParticleSystem* system = addSystem(stillConfig(50, 0.5f));
  system->setTotalParticles(5);
  step(1, Director::kLongestFrame);
  EXPECT_EQ(system->getParticleCount(), 5);
  EXPECT_LE(mostBornInOneFrame(system, 0.5f, 60), 2);
}

TEST_F(EmissionTest, ZeroLifeSpanEmitsNothingAndCostsNothing) {
  ParticleSystem* system = addSystem(stillConfig(50, 0.0f));
  EXPECT_EQ(system->getEmissionRate(), 0.0f);
  run(1.0f);
  EXPECT_EQ(system->getParticleCount(), 0);
  EXPECT_TRUE(system->isFinished());
}

TEST_F(EmissionTest, FiniteDurationStopsEmissionAndLivingParticlesFinishTheirLives) {
  ParticleConfig config = stillConfig(60, 1.0f);
  config.duration = 0.5f;
  ParticleSystem* system = addSystem(config);
  const size_t timersWhileRunning = director().getScheduler().timerCount();
  run(0.45f);
  EXPECT_TRUE(system->isActive());
  run(0.1f);
  EXPECT_FALSE(system->isActive());
  const int emitted = system->getParticleCount();
  EXPECT_NEAR(emitted, 30, 2);
  run(0.4f);  // no new particles, and none has died yet
  EXPECT_EQ(system->getParticleCount(), emitted);
  run(0.6f);
  EXPECT_EQ(system->getParticleCount(), 0);
  EXPECT_TRUE(system->isFinished());
  // Finished: still in the tree, but no longer ticked.
  EXPECT_EQ(system->getParent(), scene);
  EXPECT_EQ(director().getScheduler().timerCount(), timersWhileRunning - 1);
}

TEST_F(EmissionTest, EndlessDurationKeepsEmitting) {
  ParticleSystem* system = addSystem(stillConfig(60, 1.0f));
  EXPECT_EQ(system->getDuration(), ParticleConfig::kForever);
  run(10.0f);
  EXPECT_TRUE(system->isActive());
  EXPECT_NEAR(system->getParticleCount(), 60, 1);
}

TEST_F(EmissionTest, StopSystemLetsParticlesLiveOnAndResetStartsOver) {
  ParticleSystem* system = addSystem(stillConfig(60, 1.0f));
  run(0.5f);
  system->stopSystem();
  const int living = system->getParticleCount();
  run(0.2f);
  EXPECT_EQ(system->getParticleCount(), living);
  run(1.0f);
  EXPECT_TRUE(system->isFinished());
  system->resetSystem();
  EXPECT_TRUE(system->isActive());
  run(0.5f);
  EXPECT_NEAR(system->getParticleCount(), 30, 1);
}

TEST_F(EmissionTest, AutoRemoveTakesAFinishedSystemOutOfItsParent) {
  ParticleConfig config = stillConfig(60, 0.2f);
  config.duration = 0.1f;
  ParticleSystem* kept = addSystem(config);
  ParticleSystem* removed = addSystem(config);
  removed->setAutoRemoveOnFinish(true);
  run(1.0f);
  EXPECT_EQ(kept->getParent(), scene);
  ASSERT_EQ(scene->getChildrenCount(), 1u);
  EXPECT_EQ(scene->getChildren()[0], kept);
}

TEST_F(EmissionTest, TotalParticlesCanShrinkAndGrowAfterLoadingWithinTheLimit) {
  ParticleSystem* system = addSystem(stillConfig(120, 2.0f));
  run(1.0f);
  ASSERT_GT(system->getParticleCount(), 50);
  system->setTotalParticles(50);
  EXPECT_EQ(system->getParticleCount(), 50);
  run(1.0f);
  EXPECT_EQ(system->getParticleCount(), 50);
  EXPECT_FLOAT_EQ(system->getEmissionRate(), 60.0f);  // the rate stays as loaded
  system->setTotalParticles(1 << 30);
  EXPECT_EQ(system->getTotalParticles(), ParticleConfig::kMaxParticles);
  system->setTotalParticles(-3);
  EXPECT_EQ(system->getTotalParticles(), 0);
}

TEST_F(EmissionTest, SameSeedSameParticles) {
  ParticleConfig config = stillConfig(60, 1.0f);
  config.speed = {50, 40};
  config.angle = {0, 180};
  auto positions = [&](uint64_t seed) {
    ParticleSystem* system = addSystem(config);
    system->setRandomSeed(seed);
    run(0.5f);
    std::vector<Vec2> out;
    for (const Particle& p : system->particles()) out.push_back(p.position);
    system->removeFromParent();
    return out;
  };
  const std::vector<Vec2> first = positions(42);
  EXPECT_EQ(positions(42), first);
  EXPECT_NE(positions(43), first);
}

}  // namespace
}  // namespace engine::testing
