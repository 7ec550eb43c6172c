/*
 * Callbacks count or record their runs while step() moves the engine on by whole frames, so each
 * expected time is a number of frames at 60 a second. A frame runs a node's actions first, then
 * per-frame updates, then timers, and a timer's clock moves only while its node is on stage.
 */
#include <gtest/gtest.h>

#include "engine/actions/instant_actions.h"
#include "engine_fixture.h"

namespace engine::testing {
namespace {

using SchedulerTest = NodeOnStageTest;

TEST_F(SchedulerTest, OneShotTimerFiresOnceInTheFrameThatCrossesItsDelay) {
  int fired = 0;
  uint64_t frame = 0;
  node->scheduleOnce([&](float) { ++fired, frame = director().getTotalFrames(); }, 0.5f, "once");
  const uint64_t start = director().getTotalFrames();
  step(120);
  EXPECT_EQ(fired, 1);
  // Half a second is 30 frames; the other 90 show that it does not fire again.
  EXPECT_EQ(frame - start, 30u);
  EXPECT_FALSE(node->isScheduled("once"));
}

TEST_F(SchedulerTest, RepeatingTimerRunsOnceMoreThanItsRepeatCount) {
  int fired = 0;
  node->schedule([&](float) { ++fired; }, 0.1f, 2, 0.0f, "repeat");
  step(60);
  // A tenth of a second is six frames, so the three runs are over by frame 18 of 60.
  EXPECT_EQ(fired, 3);
  int ticks = 0;
  node->schedule([&](float) { ++ticks; }, 0.1f, "forever");
  step(60);
  EXPECT_EQ(ticks, 10);
}

TEST_F(SchedulerTest, PerFrameHandlersRunBeforeTimersAndAfterActions) {
  std::vector<std::string> order;
  struct Updating : Node {
    using Node::Node;
    std::vector<std::string>* order = nullptr;
    void update(float) override { order->push_back("update"); }
  };
  auto* updating = createNode<Updating>(*engine);
  updating->order = &order;
  scene->addChild(updating);
  // The three are set up in the reverse of the order expected, so the order of the calls cannot
  // produce it.
  node->scheduleOnce([&](float) { order.push_back("timer"); }, 0.0f, "t");
  updating->scheduleUpdate();
  node->runAction(CallFunc::create([&] { order.push_back("action"); }));
  step();
  EXPECT_EQ(order, (std::vector<std::string>{"action", "update", "timer"}));
}

TEST_F(SchedulerTest, TimersWaitWhileTheirNodeIsOffStageAndDieWithCleanUp) {
  int fired = 0;
  Node* waiting = Node::create(*engine);
  waiting->retain();
  waiting->scheduleOnce([&](float) { ++fired; }, 0.2f, "t");
  step(30);
  EXPECT_EQ(fired, 0);
  scene->addChild(waiting);
  // The 0.2 seconds are twelve frames on stage. The 30 frames spent waiting count for nothing, so
  // eleven are too few and the next one fires.
  step(11);
  EXPECT_EQ(fired, 0);
  step(1);
  EXPECT_EQ(fired, 1);
  waiting->schedule([&](float) { ++fired; }, 0.1f, "again");
  waiting->removeFromParent();
  step(30);
  EXPECT_EQ(fired, 1);
  waiting->release();
}

TEST_F(SchedulerTest, SchedulingAKeyAgainReplacesItAndCallbacksMayUnscheduleThemselves) {
  int first = 0, second = 0;
  node->scheduleOnce([&](float) { ++first; }, 0.5f, "k");
  node->scheduleOnce([&](float) { ++second; }, 1.0f, "k");
  step(90);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  int ticks = 0;
  node->schedule(
      [&](float) {
        // An interval of zero fires on each frame, so ten frames would give ten ticks if the timer
        // did not remove itself during its third.
        if (++ticks == 3) node->unschedule("self");
      },
      0.0f, "self");
  step(10);
  EXPECT_EQ(ticks, 3);
}

TEST_F(SchedulerTest, QueuedCallsRunAtTheStartOfTheNextFrame) {
  int ran = 0;
  director().getScheduler().performInMainThread([&] { ++ran; });
  EXPECT_EQ(ran, 0);
  step();
  EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace engine::testing
