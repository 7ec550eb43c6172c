// The notification node: drawn over every scene, kept through scene changes,
// its actions running, and its listeners asked before the scene's (a
// swallowing one keeps touches and keys from the game).
#include <gtest/gtest.h>

#include "engine/actions/node_actions.h"
#include "engine/input/touch_input.h"
#include "engine/scene/event_dispatcher.h"
#include "engine/scene/layer.h"
#include "engine_fixture.h"
#include "test_backend.h"

namespace engine::testing {
namespace {

// Each test reads one shared journal, which the listeners fill in the order they are asked. The
// order of its lines is therefore the order of dispatch, and a missing line means an event was
// kept from that listener.
class NotificationNodeTest : public EngineTest {
 protected:
  // A node with a touch and a key listener that write into the journal.
  Node* listeningNode(const std::string& name, bool swallow) {
    Node* node = Node::create(*engine);
    auto touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(swallow);
    // The name is captured by value because the handlers run long after this call has returned,
    // when the caller's string is gone.
    touches->onTouchBegan = [this, name](Touch*, Event*) {
      journal.push_back(name + " began");
      // Returning true claims the finger, which is what lets the ended handler hear of its
      // release.
      return true;
    };
    touches->onTouchEnded = [this, name](Touch*, Event*) { journal.push_back(name + " ended"); };
    auto keys = EventListenerKeyboard::create();
    keys->setSwallowKeys(swallow);
    keys->onKeyReleased = [this, name](KeyCode, Event*) { journal.push_back(name + " key"); };
    auto& dispatcher = director().getEventDispatcher();
    dispatcher.addEventListenerWithSceneGraphPriority(touches, node);
    dispatcher.addEventListenerWithSceneGraphPriority(keys, node);
    return node;
  }

  void tapAndBack() {
    engine->input().began(0, {10, 10});
    engine->input().ended(0, {10, 10});
    engine->input().keyReleased(KeyCode::Back);
  }

  std::vector<std::string> journal;
};

TEST_F(NotificationNodeTest, IsDrawnOverEverySceneAndOutlivesSceneChanges) {
  runScene()->addChild(spriteOfSize(10, 10));
  // The two sizes tell the quads apart: 10 wide is the scene's sprite, 20 wide the overlay. The
  // first round draws both, the second has an empty scene and draws the overlay alone.
  Sprite* overlay = spriteOfSize(20, 20);
  // The test's own reference keeps the overlay alive once the director lets go of it, so that
  // isRunning() can still be asked afterwards.
  overlay->retain();
  director().setNotificationNode(overlay);
  EXPECT_TRUE(overlay->isRunning());
  for (int change = 0; change < 2; ++change) {
    step();
    const RenderQueue& queue = director().getRenderQueue();
    ASSERT_EQ(queue.quadCount(), change == 0 ? 2u : 1u);
    // The last quad drawn is the overlay's 20 x 20 picture.
    const auto& v = queue.vertices();
    EXPECT_FLOAT_EQ(v.back().position.x - v[v.size() - 4].position.x, 20.0f);
    runScene();  // an empty scene
  }
  director().setNotificationNode(nullptr);
  EXPECT_FALSE(overlay->isRunning());
  overlay->release();
}

TEST_F(NotificationNodeTest, RunsItsActions) {
  runScene();
  Node* overlay = Node::create(*engine);
  director().setNotificationNode(overlay);
  overlay->runAction(MoveTo::create(0.5f, {100, 0}));
  // Half a second is 30 frames at 60 a second, and one more leaves room for the action to finish.
  step(31);
  expectNear(overlay->getPosition(), {100, 0});
}

TEST_F(NotificationNodeTest, ItsListenersAreAskedFirstAndASwallowingOneStopsTheScene) {
  for (const bool swallow : {false, true}) {
    SCOPED_TRACE(swallow ? "swallowing" : "not swallowing");
    journal.clear();
    // The scene's listener is registered before the overlay's, so registering first cannot be what
    // puts the overlay first in the journal. The second round replaces both nodes of the first.
    runScene()->addChild(listeningNode("scene", false));
    director().setNotificationNode(listeningNode("overlay", swallow));
    tapAndBack();
    const std::vector<std::string> expected =
        swallow ? std::vector<std::string>{"overlay began", "overlay ended", "overlay key"}
                : std::vector<std::string>{"overlay began", "scene began", "overlay ended",
                                           "scene ended",   "overlay key", "scene key"};
    EXPECT_EQ(journal, expected);
  }
}

TEST_F(NotificationNodeTest, AKeyListenerThatStopsSwallowingInItsHandlerStillSwallowsThatKey) {
  runScene()->addChild(listeningNode("scene", false));
  Node* overlay = Node::create(*engine);
  auto keys = EventListenerKeyboard::create();
  keys->setSwallowKeys(true);
  // The listener stops swallowing while it is handling the first key. That key must still be kept
  // from the scene, and only the second one reaches it, after the overlay's own handler.
  keys->onKeyReleased = [&](KeyCode, Event*) {
    journal.push_back("overlay closes");
    keys->setSwallowKeys(false);
  };
  director().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, overlay);
  director().setNotificationNode(overlay);
  engine->input().keyReleased(KeyCode::Back);
  engine->input().keyReleased(KeyCode::Back);
  EXPECT_EQ(journal, (std::vector<std::string>{"overlay closes", "overlay closes", "scene key"}));
}

TEST_F(NotificationNodeTest, PluggingTheBackendOutTakesItAway) {
  TestBackend parts;
  engine->plugIn(&parts);
  useView({1024, 768}, {1024, 768});
  runScene();
  Node* overlay = Node::create(*engine);
  overlay->retain();
  director().setNotificationNode(overlay);
  // Unplugging must both clear the director's node and stop it running. The overlay is retained
  // above, so it can be examined after that.
  engine->plugIn(nullptr);
  EXPECT_EQ(director().getNotificationNode(), nullptr);
  EXPECT_FALSE(overlay->isRunning());
  overlay->release();
  useView({1024, 768}, {1024, 768});
}

}  // namespace
}  // namespace engine::testing
