/*
 * Checks how the director changes scenes and when it lets time pass. A replacement is only
 * requested by the call and takes effect during a later step, which is why the tests step before
 * looking at the result. Time moves only through step(), at 60 steps a second, so positions can be
 * worked out exactly from the number of steps.
 */
#include <gtest/gtest.h>

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/node_actions.h"
#include "engine/scene/event_dispatcher.h"
#include "engine/scene/transition.h"
#include "engine_fixture.h"

namespace engine::testing {
namespace {

// Counts its own destruction, so a test can see when a scene is released.
class CountedScene : public Scene {
 public:
  using Scene::Scene;
  // The destructor writes through the pointer unchecked, so scenes must be made here, and the
  // counter must outlive them.
  static CountedScene* create(Engine& engine, int* destroyed) {
    auto* s = createNode<CountedScene>(engine);
    s->destroyed_ = destroyed;
    return s;
  }
  ~CountedScene() override { ++*destroyed_; }

 private:
  int* destroyed_ = nullptr;
};

using DirectorTest = EngineTest;

TEST_F(DirectorTest, ReplacingTheSceneReleasesTheOldOneAfterTheChange) {
  int destroyed = 0;
  director().runWithScene(CountedScene::create(*engine, &destroyed));
  step();
  director().replaceScene(Scene::create(*engine));
  EXPECT_EQ(destroyed, 0);
  step();
  EXPECT_EQ(destroyed, 1);
}

TEST_F(DirectorTest, ReplacingTheSceneFromAnActionOfTheOldSceneIsSafe) {
  Scene* first = runScene();
  Node* node = Node::create(*engine);
  first->addChild(node);
  Scene* second = Scene::create(*engine);
  int after = 0;
  // The first callback asks for the change while the old scene's own sequence is running; the
  // second must still run, so after ends at 1.
  node->runAction(Sequence::create(
      {CallFunc::create([&] { director().replaceScene(second); }), CallFunc::create([&] { ++after; })}));
  step(3);
  EXPECT_EQ(director().getRunningScene(), second);
  EXPECT_EQ(after, 1);
}

TEST_F(DirectorTest, MoveInFromTheLeftSlidesTheNewSceneOverTheOldWithInputOff) {
  Scene* old = runScene();
  Scene* next = Scene::create(*engine);
  int oldTicks = 0;
  old->schedule([&](float) { ++oldTicks; }, 0.0f, "tick");
  director().replaceScene(TransitionMoveInL::create(*engine, 0.5f, next));
  step();
  EXPECT_TRUE(director().isInTransition());
  EXPECT_FALSE(director().getEventDispatcher().isEnabled());
  EXPECT_FLOAT_EQ(next->getPositionX(), -1024.0f);
  // 15 steps are 0.25 of the 0.5 seconds, so half of the 1024 is covered. The 16 further steps
  // below go just past the end.
  step(15);
  EXPECT_NEAR(next->getPositionX(), -512.0f, 1e-2);
  EXPECT_GT(oldTicks, 10);  // the old scene keeps running under the new one
  step(16);
  EXPECT_EQ(director().getRunningScene(), next);
  EXPECT_FLOAT_EQ(next->getPositionX(), 0.0f);
  EXPECT_TRUE(director().getEventDispatcher().isEnabled());
  EXPECT_TRUE(next->isRunning());
}

TEST_F(DirectorTest, StoppedAnimationNeitherTicksNorDraws) {
  Scene* scene = runScene();
  Node* node = Node::create(*engine);
  scene->addChild(node);
  node->runAction(MoveBy::create(1.0f, {60, 0}));
  director().stopAnimation();
  step(30);
  EXPECT_EQ(node->getPositionX(), 0);
  director().startAnimation();
  step(30);
  // 30 steps at 60 a second give 30; had the stopped steps been made up for, it would be 60.
  EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
}

}  // namespace
}  // namespace engine::testing
