/*
 * Runs actions on nodes frame by frame and checks what they have done after a known number of
 * frames. step() advances one frame or a given count, sixty to the second unless a frame length is
 * passed, so step(30) is halfway through a one-second action. Exact comparisons mark values an
 * action must land on; tolerances allow for rounding on the way.
 */
#include <gtest/gtest.h>

#include "engine/actions/after.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/node_actions.h"
#include "engine_fixture.h"

namespace engine::testing {
namespace {

using ActionsTest = NodeOnStageTest;

TEST_F(ActionsTest, SequenceOfDelayAndCallbackFiresInTheFrameThatCrossesTheDelay) {
  for (bool helper : {false, true}) {
    for (float dt : {kFrame, 0.15f, 0.25f}) {
      int firedAtFrame = -1;
      int fired = 0;
      int frame = 0;
      auto call = [&] {
        firedAtFrame = frame;
        ++fired;
      };
      if (helper)
        after(node, 2.0f, call);
      else
        node->runAction(Sequence::create({DelayTime::create(2.0f), CallFunc::create(call)}));
      // The first frame whose end reaches 2 s: 14 for 0.15 s frames (13.33 rounded up), 8 for 0.25
      // s. Taking off 1e-6 keeps a quotient a hair above a whole number from costing an extra
      // frame.
      const int crossing = int(std::ceil(2.0 / double(dt) - 1e-6));
      // The callback reads frame by reference, so it records the frame it fired in. Two frames
      // past the crossing would show a late or a second firing.
      for (frame = 1; frame <= crossing + 2; ++frame) step(1, dt);
      EXPECT_EQ(firedAtFrame, crossing) << "dt " << dt << (helper ? " after()" : "");
      EXPECT_EQ(fired, 1);
    }
  }
}

TEST_F(ActionsTest, ZeroDurationAppliesAtTheFirstStep) {
  node->runAction(MoveTo::create(0.0f, {50, 60}));
  // runAction() alone changes nothing, even with no duration; the move is applied, and the action
  // dropped, by the first step.
  EXPECT_EQ(node->getPosition(), Vec2(0, 0));
  step();
  EXPECT_EQ(node->getPosition(), Vec2(50, 60));
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, MoveBysRunningTogetherAndADirectSetAddUp) {
  node->runAction(MoveBy::create(1.0f, {100, 0}));
  node->runAction(MoveBy::create(1.0f, {0, 50}));
  step(30);
  // The moves have brought the node to (50, 25), and this makes it (50, 35). The remaining (50,
  // 25) then ends at (100, 60), which holds only if each move adds its change to the current
  // position instead of recomputing it from its start.
  node->setPositionY(node->getPositionY() + 10);  // as a screen sets the car's height while it drives in
  step(40);
  expectNear(node->getPosition(), {100, 60});
}

TEST_F(ActionsTest, MoveToLandsExactlyOnItsTarget) {
  node->setPosition(13.7f, -4.1f);
  node->runAction(MoveTo::create(0.5f, {512.3f, 384.9f}));
  step(29);
  EXPECT_NE(node->getPosition(), Vec2(512.3f, 384.9f));
  step(1);
  // Equality, not nearness: the last frame must give the target itself, without rounding left over
  // from the way there.
  EXPECT_EQ(node->getPosition(), Vec2(512.3f, 384.9f));
}

TEST_F(ActionsTest, RotateToTurnsTheShortWayRound) {
  // From 350 to 10 is a turn of +20, so halfway is 360 and the end 370, not 10. From 0 to 270 is a
  // turn of -90, halfway at -45.
  struct Case {
    float from, to, halfway;
  } cases[] = {{350, 10, 360}, {10, 350, 0}, {0, 270, -45}, {-170, 170, -180}};
  for (const auto& c : cases) {
    node->setRotation(c.from);
    node->runAction(RotateTo::create(1.0f, c.to));
    step(30);
    EXPECT_NEAR(node->getRotation(), c.halfway, 1e-3) << c.from << " -> " << c.to;
    step(30);
    // The end may be a full turn away from the target, so only the remainder counts: 370 - 10 +
    // 720 is 1080, three whole turns. Adding 720 keeps the value positive for fmod.
    EXPECT_NEAR(std::fmod(node->getRotation() - c.to + 720.0f, 360.0f), 0.0f, 1e-3);
  }
}

TEST_F(ActionsTest, ThreeAxisRotateToTurnsEachAxisTheShortWay) {
  node->setRotation3D({0, 350, 0});
  node->runAction(RotateTo::create(1.0f, Vec3{90, 10, 0}));
  step(30);
  EXPECT_NEAR(node->getRotation3D().x, 45, 1e-3);
  // The y axis goes from 350 up through 360 towards 370 while x goes plainly from 0 to 90: the
  // short way is chosen for each axis by itself.
  EXPECT_NEAR(node->getRotation3D().y, 360, 1e-3);
}

TEST_F(ActionsTest, EasesShapeProgressAndNest) {
  node->runAction(easeSineOut(MoveBy::create(1.0f, {100, 0})));
  Node* other = Node::create(*engine);
  scene->addChild(other);
  other->runAction(easeSineOut(easeExponentialIn(MoveBy::create(1.0f, {100, 0}))));
  step(15);
  const double p = 15.0 / 60.0;
  EXPECT_NEAR(node->getPositionX(), 100 * std::sin(p * M_PI / 2), 1e-3);
  // The outer ease shapes the time first and the inner one shapes its result: a quarter of the
  // time becomes sin(pi / 8), about 0.383, and that goes into the exponential curve.
  EXPECT_NEAR(other->getPositionX(), 100 * easeCurve(EaseType::ExponentialIn, std::sin(p * M_PI / 2)), 1e-3);
}

TEST_F(ActionsTest, TheReverseOfAnEasedActionRetracesItsPath) {
  auto forward = easeExponentialIn(MoveBy::create(1.0f, {100, 0}));
  auto backward = forward->reverse();
  std::vector<float> there;
  node->runAction(forward);
  for (int i = 0; i < 60; ++i) {
    step();
    there.push_back(node->getPositionX());
  }
  node->runAction(backward);
  for (int i = 1; i < 60; ++i) {
    step();
    // there[k] is the place after k + 1 frames, so i frames back from the end is there[59 - i].
    // The last frame is checked apart, since the starting place was not recorded.
    EXPECT_NEAR(node->getPositionX(), there[size_t(59 - i)], 1e-3) << "frame " << i;
  }
  step();
  EXPECT_NEAR(node->getPositionX(), 0.0f, 1e-3);
}

TEST_F(ActionsTest, ReversesOfChangesAndSequences) {
  node->runAction(Sequence::create({RotateBy::create(0.5f, 90), MoveBy::create(0.5f, {10, 0})}));
  step(60);
  auto back = Sequence::create({RotateBy::create(0.5f, 90), MoveBy::create(0.5f, {10, 0})})->reverse();
  node->runAction(back);
  step(30);
  EXPECT_NEAR(node->getPositionX(), 0, 1e-3);  // the move is undone first
  EXPECT_NEAR(node->getRotation(), 90, 1e-3);
  step(30);
  EXPECT_NEAR(node->getRotation(), 0, 1e-3);
  // A "to" action has no reverse: it waits as long instead of failing.
  EXPECT_NEAR(ScaleTo::create(0.3f, 2)->reverse()->getDuration(), 0.3, 1e-6);
}

TEST_F(ActionsTest, SpawnLastsAsLongAsItsLongestStep) {
  auto spawn = Spawn::create({FadeOut::create(0.5f), ScaleTo::create(1.0f, 2.0f)});
  EXPECT_DOUBLE_EQ(spawn->getDuration(), 1.0);
  node->runAction(spawn);
  // Half a second ends the fade but leaves the scale halfway from 1 to 2; the faded opacity must
  // hold while the longer step runs on.
  step(30);
  EXPECT_EQ(node->getOpacity(), 0);
  EXPECT_NEAR(node->getScale(), 1.5f, 1e-3);
  step(30);
  EXPECT_FLOAT_EQ(node->getScale(), 2.0f);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RepeatRunsItsActionTheGivenNumberOfTimes) {
  int calls = 0;
  node->runAction(
      Repeat::create(Sequence::create({DelayTime::create(0.25f), CallFunc::create([&] { ++calls; })}), 3));
  // Three rounds take 0.75 s; the quarter second left over is long enough to show a fourth call.
  step(60);
  EXPECT_EQ(calls, 3);
  // An unsigned 32-bit count: the largest one is a very long repeat, not a negative one.
  auto longest = Repeat::create(DelayTime::create(1.0f), 4294967295u);
  EXPECT_DOUBLE_EQ(longest->getDuration(), 4294967295.0);
}

TEST_F(ActionsTest, RepeatForeverCarriesLeftOverTimeIntoTheNextRound) {
  int calls = 0;
  node->runAction(
      RepeatForever::create(Sequence::create({DelayTime::create(0.3f), CallFunc::create([&] { ++calls; })})));
  step(10, 0.1f);  // 1.0 s: rounds end at 0.3, 0.6, 0.9
  EXPECT_EQ(calls, 3);
  step(1000);
  // About 17.7 s in all make some 58 rounds of 0.3 s, so the bound leaves some slack.
  EXPECT_GT(calls, 50);
}

TEST_F(ActionsTest, FadesAndScalesGoFromTheValueAtStart) {
  node->setOpacity(100);
  node->setScale(2.0f, 4.0f);
  node->runAction(FadeTo::create(1.0f, 200));
  node->runAction(ScaleTo::create(1.0f, 1.0f, 1.0f));
  step(30);
  EXPECT_EQ(node->getOpacity(), 150);
  EXPECT_NEAR(node->getScaleX(), 1.5f, 1e-4);
  EXPECT_NEAR(node->getScaleY(), 2.5f, 1e-4);
  // Started while FadeTo still has half a second to go, so both end in the same frame, one at 200
  // and the other at 255. The one started later must have the last word.
  node->runAction(FadeIn::create(0.5f));
  step(30);
  EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(ActionsTest, InstantActionsRunWhenReached) {
  node->runAction(Sequence::create({Hide::create(), DelayTime::create(0.5f), Place::create({5, 6}),
                                    Show::create(), DelayTime::create(0.5f), RemoveSelf::create()}));
  step();
  EXPECT_FALSE(node->isVisible());
  // Frame 31 is past the first delay, and the instant actions behind it, Place and Show, must run
  // without waiting for frames of their own.
  step(30);
  EXPECT_TRUE(node->isVisible());
  EXPECT_EQ(node->getPosition(), Vec2(5, 6));
  step(30);  // removed, and released at the end of that frame
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionsTest, FrameAnimationShowsEachPictureForItsDelay) {
  Sprite* sprite = spriteOfSize(10, 10);
  scene->addChild(sprite);
  Texture* a = spriteOfSize(20, 20)->getTexture();
  Texture* b = spriteOfSize(30, 30)->getTexture();
  // Two rounds of a and b at half a second each: b from 0.5 s, a again from 1 s, b from 1.5 s.
  // After the end at 2 s the last picture stays.
  sprite->runAction(Animate::create({{a, b}, 0.5f, 2, false}));
  step(1);
  EXPECT_EQ(sprite->getTexture(), a);
  step(30);
  EXPECT_EQ(sprite->getTexture(), b);
  // The sprite was made 10 x 10; its size follows the picture shown.
  EXPECT_EQ(sprite->getContentSize(), Size(30, 30));
  step(30);
  EXPECT_EQ(sprite->getTexture(), a);
  step(60);
  EXPECT_EQ(sprite->getTexture(), b);
  EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, ActionsWaitUntilTheirNodeIsOnStageAndStopWithCleanUp) {
  Node* offStage = Node::create(*engine);
  offStage->retain();  // kept across frames without a parent
  offStage->runAction(MoveBy::create(1.0f, {60, 0}));
  step(30);
  EXPECT_EQ(offStage->getPosition(), Vec2(0, 0));
  scene->addChild(offStage);
  // The half second spent off stage must not count: only these 30 frames move the node, by half of
  // its 60.
  step(30);
  EXPECT_NEAR(offStage->getPositionX(), 30, 1e-3);
  offStage->removeFromParent();
  EXPECT_EQ(director().getActionManager().numberOfRunningActionsInTarget(offStage), 0u);
  // Let go only now, so that the pointer was still good for the count after the node left its
  // parent.
  offStage->release();
}

TEST_F(ActionsTest, StopAllActionsStopsOnlyThatNodesActions) {
  Node* child = Node::create(*engine);
  node->addChild(child);
  node->runAction(MoveBy::create(1.0f, {10, 0}));
  child->runAction(MoveBy::create(1.0f, {10, 0}));
  node->stopAllActions();
  step(60);
  EXPECT_EQ(node->getPositionX(), 0);
  EXPECT_NEAR(child->getPositionX(), 10, 1e-4);
}

TEST_F(ActionsTest, TaggedActionsCanBeFoundAndStopped) {
  Action* a = node->runAction(DelayTime::create(5.0f));
  a->setTag(7);
  EXPECT_EQ(node->getActionByTag(7), a);
  node->stopActionByTag(7);
  // Gone at once, with no step in between.
  EXPECT_EQ(node->getActionByTag(7), nullptr);
}

TEST_F(ActionsTest, ACallbackMayStopItsOwnNodesActionsAndStartNewOnes) {
  int later = 0;
  node->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] {
                                      node->stopAllActions();
                                      node->runAction(CallFunc::create([&] { ++later; }));
                                    }),
                                    CallFunc::create([&] { later += 100; })}));
  step(10);
  // 1 means that the rest of the stopped sequence never ran (it would add 100) and that the action
  // started after the stop was not swept away with it (that would leave 0).
  EXPECT_EQ(later, 1);
}

}  // namespace
}  // namespace engine::testing
