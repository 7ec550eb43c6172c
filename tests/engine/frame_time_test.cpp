// Frame times as a host may report them (not a number, infinite, negative, a
// stall of hours) and repeats far shorter than a frame: every frame returns
// having done a bounded amount of work.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/node_actions.h"
#include "engine_fixture.h"

namespace engine::testing {
namespace {

using FrameTimeTest = NodeOnStageTest;

TEST_F(FrameTimeTest, AFrameTimeThatIsNotUsableCountsAsNothingAndAHugeOneIsCapped) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const struct {
    const char* name;
    float hostDt;
    float counted;
  } cases[] = {
      {"not a number", kNaN, 0.0f},
      {"infinite", kInf, 0.0f},
      {"minus infinite", -kInf, 0.0f},
      {"negative", -0.5f, 0.0f},
      {"one frame", kFrame, kFrame},
      {"just the longest", Director::kLongestFrame, Director::kLongestFrame},
      {"an hour", 3600.0f, Director::kLongestFrame},
      {"the largest float", FLT_MAX, Director::kLongestFrame},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Node* mover = Node::create(*engine);
    scene->addChild(mover);
    mover->runAction(MoveBy::create(1.0f, {100, 0}));
    int ticks = 0;
    mover->schedule([&](float) { ++ticks; }, 0.1f, "tick");
    const double before = director().getGameTime();

    director().mainLoop(c.hostDt);

    EXPECT_NEAR(director().getGameTime() - before, c.counted, 1e-6);
    EXPECT_NEAR(mover->getPosition().x, 100.0f * c.counted, 1e-3f);
    EXPECT_EQ(ticks, int(std::floor(c.counted / 0.1f)));
    // Later frames go on from there as usual.
    step(60);
    EXPECT_NEAR(mover->getPosition().x, 100.0f, 1e-3f);
    mover->removeFromParent();
  }
}

TEST_F(FrameTimeTest, RepeatsAndTimersFarShorterThanAFrameRunABoundedNumberOfRoundsInIt) {
  int instantRounds = 0;
  node->runAction(Repeat::create(CallFunc::create([&] { ++instantRounds; }), 10'000'000u));
  int tinyRounds = 0;
  node->runAction(Repeat::create(
      Sequence::create({DelayTime::create(1e-7f), CallFunc::create([&] { ++tinyRounds; })}), 4'000'000'000u));
  int foreverRounds = 0;
  node->runAction(RepeatForever::create(
      Sequence::create({DelayTime::create(1e-7f), CallFunc::create([&] { ++foreverRounds; })})));
  int fires = 0;
  node->schedule([&](float) { ++fires; }, 1e-7f, "tiny");

  step(1, Director::kLongestFrame);

  EXPECT_EQ(instantRounds, kMostRoundsPerStep);
  EXPECT_EQ(tinyRounds, kMostRoundsPerStep);
  EXPECT_EQ(foreverRounds, kMostRoundsPerStep);
  EXPECT_LE(fires, 1000);
  // The instant repeat is over; the others go on, a bounded amount a frame.
  step(1);
  EXPECT_EQ(instantRounds, kMostRoundsPerStep);
  EXPECT_EQ(tinyRounds, 2 * kMostRoundsPerStep);
  EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
}

}  // namespace
}  // namespace engine::testing
