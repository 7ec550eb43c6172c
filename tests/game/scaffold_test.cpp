// The screen scaffold on a screen of its own: numbered log lines, cancel as
// end, the held touch switch, and the stored scale of a scene change.
#include "engine/scene/event_dispatcher.h"
#include "engine/scene/scene.h"
#include "game/framework/scene_change.h"
#include "game/framework/screen_layer.h"
#include "tests/game/game_fixture.h"

namespace game::testing {
namespace {

// Logs a numbered line for every touch that ends, like the main screen.
class LoggingLayer : public ScreenLayer, public ScreenFactory<LoggingLayer> {
 public:
  using ScreenLayer::ScreenLayer;
  using ScreenFactory<LoggingLayer>::create;
  bool init() override {
    setTouchRegister();
    return true;
  }
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override {
    // The base handler runs first; nothing in this class sets touchLocation, which the tests below
    // read after a tap.
    ScreenLayer::onTouchEnded(touch, event);
    logNumberedPosition();
  }
};

// Runs a fresh scene and returns its layer, found as the scene's first child. The cast is
// unchecked, so createScene must put the LoggingLayer first.
LoggingLayer* runLoggingScene() {
  engine::Scene* scene = LoggingLayer::createScene();
  scene->engine().director().runWithScene(scene);
  return static_cast<LoggingLayer*>(scene->getChildren().front());
}

TEST_F(GameTest, NumberedLinesCountFromZeroPerLayerAndCancelCountsAsEnd) {
  runLoggingScene();
  tap({10.5f, 20.25f});
  touchBegin({30, 40});
  // Cancels the touch begun just above. The layer overrides only onTouchEnded, so the pos[1] line
  // shows that a cancel arrives there too.
  engine().input().cancelled(0, toView({30, 40}));
  EXPECT_EQ(logLines, (std::vector<std::string>{"pos[0]=Vec2(10.50,20.25);", "pos[1]=Vec2(30.00,40.00);"}));

  changeScene(LoggingLayer::createScene());
  step();
  // Drops the first layer's two lines, so the next expectation sees only the new layer, whose
  // count starts again at 0.
  logLines.clear();
  tap({1, 2});
  EXPECT_EQ(logLines, std::vector<std::string>{"pos[0]=Vec2(1.00,2.00);"});
}

TEST_F(GameTest, TouchLocationIsInTheLayersOwnCoordinates) {
  LoggingLayer* layer = runLoggingScene();
  // A touch 100 points right of the centre on screen is 100 / 0.5 = 200 points right of it inside
  // the layer; y is not scaled and stays 300.
  layer->setScaleX(0.5f);  // about the centre, x = 512
  tap({512 + 100, 300});
  EXPECT_EQ(layer->touchLocation, engine::Vec2(512 + 200, 300));
}

TEST_F(GameTest, HoldTouchOffDropsInputUntilTheDelayAndLatestHoldWins) {
  LoggingLayer* layer = runLoggingScene();
  auto& dispatcher = engine().director().getEventDispatcher();
  layer->HoldTouchOFF(1.0f);
  step(30);
  // Restarts the wait half a second in, at 60 frames a second. The first hold would have ended 30
  // frames from here, yet input is still off after 59 and returns on the 60th.
  layer->HoldTouchOFF(1.0f);
  tap({1, 1});
  EXPECT_TRUE(logLines.empty());
  step(59);
  EXPECT_FALSE(dispatcher.isEnabled());
  step();
  EXPECT_TRUE(dispatcher.isEnabled());
  tap({1, 1});
  EXPECT_EQ(logLines.size(), 1u);
}

TEST_F(GameTest, AScreenLeftWhileHoldingTouchOffDoesNotLeaveTheNextOneDeaf) {
  LoggingLayer* layer = runLoggingScene();
  layer->HoldTouchOFF(5.0f);
  // The dispatcher belongs to the director and outlives the screen, so the 5 s hold must not carry
  // over to the next scene.
  changeScene(LoggingLayer::createScene());
  step();
  EXPECT_TRUE(engine().director().getEventDispatcher().isEnabled());
  tap({3, 4});
  EXPECT_EQ(logLines, std::vector<std::string>{"pos[0]=Vec2(3.00,4.00);"});
}

TEST_F(GameTest, SceneChangeGivesTheStoredRatioAboutTheTop) {
  struct Case {
    bool stored;
    float ratio;
    float expected;
  };
  // Nothing stored, or something that would hide the scene, opens it at full size.
  for (const Case c : {Case{true, 1.0f, 1.0f}, Case{true, 0.9f, 0.9f}, Case{false, 0.0f, 1.0f},
                       Case{true, 0.0f, 1.0f}, Case{true, -2.0f, 1.0f}}) {
    SCOPED_TRACE(::testing::Message() << c.ratio);
    // The store keeps its value between cases, so the unstored case has to delete the 0.9 left by
    // the one before it.
    if (c.stored)
      store().setFloatForKey("adScaleRatio", c.ratio);
    else
      store().deleteValueForKey("adScaleRatio");
    engine::Scene* next = LoggingLayer::createScene();
    changeScene(next);
    step();
    ASSERT_EQ(engine().director().getRunningScene(), next);
    EXPECT_EQ(next->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(next->getScaleY(), c.expected);
    // The top edge stays put: at 0.9 about the centre, y = 768 would land at 384 + 384 * 0.9 =
    // 729.6 instead.
    EXPECT_NEAR(next->convertToWorldSpace({512, 768}).y, 768.0f, 1e-3f);
  }
}

TEST_F(GameTest, TouchesReachEveryLayerOfTheScene) {
  LoggingLayer* bottom = runLoggingScene();
  auto* top = LoggingLayer::create(engine());
  // The second layer lies above the first at order 1, yet one tap sets both locations and logs one
  // line from each.
  bottom->getScene()->addChild(top, 1);
  tap({50, 60});
  EXPECT_EQ(bottom->touchLocation, engine::Vec2(50, 60));
  EXPECT_EQ(top->touchLocation, engine::Vec2(50, 60));
  EXPECT_EQ(logLines.size(), 2u);
}

}  // namespace
}  // namespace game::testing
