/*
 * Drives TouchInput with raw finger and key events and checks what listeners on scene layers
 * receive. An event passes from TouchInput through the director's event dispatcher to a
 * RecordingLayer, which appends a line to a journal shared by the test's layers, so one list shows
 * both who heard an event and in what order. Raw positions count y down from the top of the view,
 * while design positions count it up from the bottom. Children added later lie on top and are
 * asked first.
 */
#include <gtest/gtest.h>

#include "engine/input/touch_input.h"
#include "engine/scene/event_dispatcher.h"
#include "engine/scene/layer.h"
#include "engine_fixture.h"

namespace engine::testing {
namespace {

// A layer that records what its listener saw, and claims touches if asked.
class RecordingLayer : public Layer {
 public:
  using Layer::Layer;
  static RecordingLayer* create(Engine& engine, std::vector<std::string>* journal, std::string name,
                                bool claims) {
    auto* layer = createNode<RecordingLayer>(engine);
    layer->journal_ = journal;
    layer->name_ = std::move(name);
    layer->claims = claims;
    auto listener = EventListenerTouchOneByOne::create();
    layer->touches = listener;
    // The journal line comes before the hook, so it is kept even if the hook removes the layer.
    // claims is read after the hook, on each new touch, so a test can change it between touches. A
    // layer removed by its own hook is still read here, which relies on removed nodes living until
    // the end of the frame.
    listener->onTouchBegan = [layer](Touch* t, Event*) {
      layer->note("began", t);
      if (layer->onBegan) layer->onBegan();
      return layer->claims;
    };
    listener->onTouchMoved = [layer](Touch* t, Event*) { layer->note("moved", t); };
    listener->onTouchEnded = [layer](Touch* t, Event*) { layer->note("ended", t); };
    listener->onTouchCancelled = [layer](Touch* t, Event*) { layer->note("cancelled", t); };
    // Tied to the layer: its place in the scene decides the order of delivery, and removing it
    // from the scene drops the listener. The callbacks hold a bare layer pointer, so they must not
    // outlive it.
    engine.director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, layer);
    auto keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [layer](KeyCode key, Event*) {
      layer->journal_->push_back(layer->name_ + " key " + std::to_string(int(key)));
    };
    engine.director().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, layer);
    return layer;
  }
  std::function<void()> onBegan;
  bool claims = false;
  std::shared_ptr<EventListenerTouchOneByOne> touches;
  Vec2 lastLocation;

 private:
  void note(const char* what, Touch* t) {
    lastLocation = convertTouchToNodeSpace(t);
    journal_->push_back(name_ + " " + what + " " + std::to_string(t->getID()));
  }
  // Not owned; it points at the fixture's journal, which several layers write to.
  std::vector<std::string>* journal_ = nullptr;
  std::string name_;
};

class InputTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene = runScene();
  }
  // Belongs to the engine the fixture starts with, so a test that calls freshEngine() must not use
  // it afterwards.
  TouchInput& input = engine->input();
  Scene* scene = nullptr;
  std::vector<std::string> journal;
};

// top is asked first but declines, so its part ends with began. It does not swallow the touch
// either, so bottom is asked too, claims it and gets the rest. The final position is y = 768 - 30
// = 738.
TEST_F(InputTest, EveryLayerSeesTheTouchTopFirstAndOnlyClaimersFollowIt) {
  auto* bottom = RecordingLayer::create(*engine, &journal, "bottom", true);
  auto* top = RecordingLayer::create(*engine, &journal, "top", false);
  scene->addChild(bottom);
  scene->addChild(top);
  input.began(3, {10, 10});
  input.moved(3, {20, 20});
  input.ended(3, {30, 30});
  EXPECT_EQ(journal,
            (std::vector<std::string>{"top began 3", "bottom began 3", "bottom moved 3", "bottom ended 3"}));
  expectNear(bottom->lastLocation, {30, 738});
}

// Each position is converted when it is made: a view that changes while the
// finger is down (the window is resized) moves only the positions after it.
TEST_F(InputTest, ATouchKeepsTheDesignPositionsItWasMadeWith) {
  auto* layer = RecordingLayer::create(*engine, &journal, "layer", true);
  scene->addChild(layer);
  Touch* held = nullptr;
  auto grab = EventListenerTouchOneByOne::create();
  grab->onTouchBegan = [&](Touch* t, Event*) {
    held = t;
    // Declining leaves the claim to the layer; the touch object is still read through held, but
    // just while the finger is down.
    return false;
  };
  director().getEventDispatcher().addEventListenerWithSceneGraphPriority(grab, layer);
  input.began(1, {100, 100});
  ASSERT_NE(held, nullptr);
  // The view now has two pixels per design point. The same raw point (100, 100) was (100, 768 -
  // 100) = (100, 668) before and is (50, 768 - 50) = (50, 718) from here on, so the delta is (-50,
  // 50) although the finger stayed put.
  useView({2048, 1536}, {1024, 768});
  expectNear(held->getLocation(), {100, 668});
  input.moved(1, {100, 100});
  expectNear(held->getStartLocation(), {100, 668});
  expectNear(held->getPreviousLocation(), {100, 668});
  expectNear(held->getLocation(), {50, 718});
  expectNear(held->getDelta(), {-50, 50});
  EXPECT_EQ(held->getLocationInView(), Vec2(100, 100));
  input.ended(1, {100, 100});
}

TEST_F(InputTest, SeveralFingersAreSeparateTouches) {
  scene->addChild(RecordingLayer::create(*engine, &journal, "layer", true));
  input.began(1, {0, 0});
  input.began(2, {5, 5});
  input.ended(1, {0, 0});
  input.moved(2, {6, 6});
  // Finger 1 has already ended, so the cancel reaches finger 2 alone.
  input.cancelAll();
  EXPECT_EQ(journal, (std::vector<std::string>{"layer began 1", "layer began 2", "layer ended 1",
                                               "layer moved 2", "layer cancelled 2"}));
}

// A listener's claim ends with its touch, whether or not the end reached it:
// once the finger begins again and a swallowing listener above claims it,
// the listener below hears nothing of the new touch.
TEST_F(InputTest, ATouchClaimedAgainAboveNoLongerReachesTheListenerBelow) {
  struct Case {
    const char* how;
    bool endDropped;
    std::vector<std::string> bottomHeard;
  };
  const Case cases[] = {
      {"end delivered", false, {"bottom began 0", "bottom ended 0"}},
      {"end dropped while input was off", true, {"bottom began 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    journal.clear();
    // Takes the previous case's layers off the scene together with their listeners, which would
    // otherwise write to the journal again.
    scene->removeAllChildren();
    auto* bottom = RecordingLayer::create(*engine, &journal, "bottom", true);
    auto* top = RecordingLayer::create(*engine, &journal, "top", false);
    top->touches->setSwallowTouches(true);
    scene->addChild(bottom);
    scene->addChild(top);
    // top declines this first touch, so bottom becomes its holder.
    input.began(0, {1, 1});
    // With the dispatcher off, TouchInput still takes the end but bottom does not hear it, so
    // bottom's claim has to be cleared by other means.
    director().getEventDispatcher().setEnabled(!c.endDropped);
    input.ended(0, {1, 1});
    director().getEventDispatcher().setEnabled(true);
    // top now claims and swallows, so bottom should not even be asked about the second touch. A
    // claim left over from the first would show up as a stray moved or ended line.
    top->claims = true;
    input.began(0, {2, 2});
    input.moved(0, {3, 3});
    input.ended(0, {4, 4});
    std::vector<std::string> bottomHeard;
    for (const auto& line : journal)
      if (line.rfind("bottom", 0) == 0) bottomHeard.push_back(line);
    EXPECT_EQ(bottomHeard, c.bottomHeard);
    EXPECT_EQ(journal.back(), "top ended 0");
  }
}

// A finger whose end was lost (a system gesture took it) and that begins
// again is cancelled first, so whoever held it lets go before the new touch.
TEST_F(InputTest, AFingerBegunTwiceIsCancelledBeforeItBeginsAgain) {
  scene->addChild(RecordingLayer::create(*engine, &journal, "layer", true));
  input.began(1, {10, 10});
  input.moved(1, {20, 20});
  // No end came for finger 1, so this call has to produce two lines, the cancel of the old touch
  // and then the new began.
  input.began(1, {50, 50});
  input.ended(1, {60, 60});
  EXPECT_EQ(journal, (std::vector<std::string>{"layer began 1", "layer moved 1", "layer cancelled 1",
                                               "layer began 1", "layer ended 1"}));
  EXPECT_EQ(input.fingersDown(), 0u);
}

TEST_F(InputTest, TheGlobalSwitchDropsEventsWhileOff) {
  scene->addChild(RecordingLayer::create(*engine, &journal, "layer", true));
  director().getEventDispatcher().setEnabled(false);
  input.began(0, {1, 1});
  input.ended(0, {1, 1});
  input.keyReleased(KeyCode::Back);
  EXPECT_TRUE(journal.empty());
  director().getEventDispatcher().setEnabled(true);
  // The single line expected below also shows that events dropped while the switch was off are not
  // kept and delivered later.
  input.keyReleased(KeyCode::Back);
  EXPECT_EQ(journal, (std::vector<std::string>{"layer key 6"}));
}

TEST_F(InputTest, ListenersOfNodesOffStageOrRemovedHearNothing) {
  auto* layer = RecordingLayer::create(*engine, &journal, "layer", true);
  // Our own reference keeps the layer alive while it is outside the scene; release() at the end
  // gives it back.
  layer->retain();
  input.began(0, {1, 1});  // not in the scene yet
  scene->addChild(layer);
  layer->removeFromParent();  // clean-up drops its listeners
  // Uses a new finger: finger 0 was not ended, so beginning it again would first cancel it and
  // blur the check.
  input.began(1, {1, 1});
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(director().getEventDispatcher().listenerCount(), 0u);
  layer->release();
}

TEST_F(InputTest, RemovingAListenerOrNodeDuringDeliveryIsSafe) {
  auto* top = RecordingLayer::create(*engine, &journal, "top", true);
  auto* bottom = RecordingLayer::create(*engine, &journal, "bottom", true);
  scene->addChild(bottom);
  scene->addChild(top);
  // Both layers go while the dispatcher is still delivering this touch. bottom is next in line and
  // must be skipped, and top, though it claims the touch, must not hear its end.
  top->onBegan = [&] {
    bottom->removeFromParent();
    top->removeFromParent();
  };
  input.began(0, {1, 1});
  input.ended(0, {1, 1});
  step();
  EXPECT_EQ(journal, (std::vector<std::string>{"top began 0"}));
}

TEST_F(InputTest, ReplacingTheSceneInsideAHandlerTakesEffectAtTheFrameBoundary) {
  auto* layer = RecordingLayer::create(*engine, &journal, "old", true);
  scene->addChild(layer);
  Scene* next = Scene::create(*engine);
  layer->onBegan = [&] {
    director().replaceScene(next);
    EXPECT_EQ(director().getRunningScene(), scene);  // the rest of the handler still sees the old scene
  };
  input.began(0, {1, 1});
  // The swap is still pending, so the old layer gets its end; step() then runs the frame that
  // brings in the next scene.
  input.ended(0, {1, 1});
  step();
  EXPECT_EQ(director().getRunningScene(), next);
  EXPECT_EQ(journal, (std::vector<std::string>{"old began 0", "old ended 0"}));
}

}  // namespace
}  // namespace engine::testing
