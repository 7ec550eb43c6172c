// The entry points the Java side calls: the reward unlock, the failure alert,
// the ad view's scaling of the running scene, and the ones that only log.
#include <cmath>
#include <limits>

#include "engine/platform/platform_services.h"
#include "engine/scene/scene.h"
#include "game/app/java_callbacks.h"
#include "game/framework/game_hosting.h"
#include "game/framework/scene_change.h"
#include "game/menus/main_screen.h"
#include "tests/game/launched_game.h"

namespace game::testing {
namespace {

// Looked up afresh on each call, because a scene change replaces the running scene and a pointer
// kept from before it would name the old one.
engine::Scene* runningScene() {
  return gameEngine().director().getRunningScene();
}

class JavaCallbacksTest : public LaunchedGameTest {
 protected:
  void SetUp() override {
    LaunchedGameTest::SetUp();
    launch();
    // A scene handed over becomes the running one only when a frame runs, so this step gives the
    // tests a scene to act on.
    step();
  }
};

TEST_F(JavaCallbacksTest, RewardUnlocksTheLastCarAskedForAndSurvivesARestart) {
  adreq_ItemID = 2;
  // The global holds a single position, so this overwrites the 2 and the reward clears the lock of
  // car 3 alone.
  adreq_ItemID = 3;  // a second locked car tapped before the reward came
  onRewardedVideoGranted();
  onRewardedVideoGranted();  // reported twice: nothing more changes

  // The checks below read what was saved, since the restart keeps only the store file.
  restart();
  EXPECT_FALSE(store().getBoolForKey(carLockedKey(3)));
  EXPECT_TRUE(store().getBoolForKey(carLockedKey(2)));
  EXPECT_TRUE(store().getBoolForKey(carLockedKey(1)));
  EXPECT_TRUE(store().getBoolForKey(carLockedKey(4)));
}

TEST_F(JavaCallbacksTest, RewardWithNoCarAskedForTouchesOnlyTheFreeCar) {
  onRewardedVideoGranted();
  EXPECT_FALSE(store().getBoolForKey(carLockedKey(0)));
  for (int position = 1; position <= 4; ++position)
    EXPECT_TRUE(store().getBoolForKey(carLockedKey(position)));
}

TEST_F(JavaCallbacksTest, RewardFailedShowsTheAlertAndKeepsTheLock) {
  adreq_ItemID = 2;
  onRewardedVideoFailed();
  const auto& alerts = engine().services().alertsShown();
  // Stops the test here if no alert came, as the lines below index the first entry.
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].title, "Alert");
  EXPECT_EQ(alerts[0].message, "Video not available, Please try after some time");
  EXPECT_TRUE(store().getBoolForKey(carLockedKey(2)));
  // The request outlives the failure, so a reward that came later would still unlock car 2.
  EXPECT_EQ(adreq_ItemID, 2);
}

TEST_F(JavaCallbacksTest, ScaleUpShrinksTheSceneAboutItsTopAndLaterScenesOpenAtTheRatio) {
  onAdViewScaleUp(0.9f);
  EXPECT_TRUE(logged("Hello World 90 0.900000!"));
  // The scaling takes 30 frames; after 15 it is half-way from 1 to 0.9, which is 0.95.
  step(15);
  EXPECT_NEAR(runningScene()->getScaleY(), 0.95f, 1e-4f);
  step(15);
  EXPECT_FLOAT_EQ(runningScene()->getScaleY(), 0.9f);
  EXPECT_FLOAT_EQ(runningScene()->getScaleX(), 1.0f);
  // The top edge stays; the bottom tenth of the window shows nothing of the scene.
  EXPECT_NEAR(runningScene()->convertToWorldSpace({0, 768}).y, 768.0f, 1e-3f);
  // With the top fixed at 768, y 0 lands at 768 - 0.9 * 768 = 76.8.
  EXPECT_NEAR(runningScene()->convertToWorldSpace({0, 0}).y, 76.8f, 1e-3f);
  reloadStore();
  EXPECT_FLOAT_EQ(store().getFloatForKey("adScaleRatio"), 0.9f);

  changeScene(Main_screen::createScene());
  step();
  // One frame after the change is too soon for a 30-frame scaling, so the new scene must have
  // opened at the stored ratio.
  EXPECT_FLOAT_EQ(runningScene()->getScaleY(), 0.9f);

  onAdViewScaleDown();
  step(30);
  EXPECT_FLOAT_EQ(runningScene()->getScaleY(), 1.0f);
  // Scaling down restores only the scene on show and leaves the stored ratio, so the next scene
  // opens at 0.9 again.
  EXPECT_FLOAT_EQ(store().getFloatForKey("adScaleRatio"), 0.9f);
  changeScene(Main_screen::createScene());
  step();
  EXPECT_FLOAT_EQ(runningScene()->getScaleY(), 0.9f);
}

TEST_F(JavaCallbacksTest, ANewScaleCallReplacesTheOneStillRunning) {
  onAdViewScaleUp(0.5f);
  step(15);
  const float halfway = runningScene()->getScaleY();
  EXPECT_NEAR(halfway, 0.75f, 1e-4f);

  onAdViewScaleDown();
  // Two scalings running together would both write the scale, so the old one has to be gone at
  // once.
  EXPECT_EQ(runningScene()->getNumberOfRunningActions(), 1u);
  // Starting from 0.75, half of the way back to 1 is 0.875.
  step(15);
  // From the momentary scale, half of the way back to 1.
  EXPECT_NEAR(runningScene()->getScaleY(), (halfway + 1.0f) / 2, 1e-4f);
  step(15);
  EXPECT_FLOAT_EQ(runningScene()->getScaleY(), 1.0f);
  EXPECT_EQ(runningScene()->getNumberOfRunningActions(), 0u);
}

TEST_F(JavaCallbacksTest, AScaleCallDuringASceneChangeReachesTheArrivingScene) {
  struct Case {
    const char* name;
    float startRatio;  // 1: no ad view before the change
    bool scaleUp;      // else a scale-down
    bool movingIn;     // the half-second move-in, else a plain change not yet run
    float endScale;
  };
  const Case cases[] = {
      {"scale-up while moving in", 1.0f, true, true, 0.8f},
      {"scale-down while moving in", 0.8f, false, true, 1.0f},
      {"scale-up before the change runs", 1.0f, true, false, 0.8f},
      {"scale-down before the change runs", 0.8f, false, false, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    step();
    if (c.startRatio < 1.0f) onAdViewScaleUp(c.startRatio);
    // Lets the first scaling finish, so that the call under test is the only one in progress.
    step(30);

    engine::Scene* next = Main_screen::createScene();
    if (c.movingIn) {
      changeSceneMovingInFromLeft(next, 0.5f);
      // Ten of the move-in's 30 frames, so the call below falls in the middle of the transition.
      step(10);
      ASSERT_TRUE(engine().director().isInTransition());
    } else {
      // No step follows, so the arriving scene is still waiting when the scale call comes.
      changeScene(next);
    }
    if (c.scaleUp)
      onAdViewScaleUp(0.8f);
    else
      onAdViewScaleDown();
    // Outlasts both the 20 frames left of the move-in and the 30 of the scaling.
    step(60);

    ASSERT_EQ(runningScene(), next);
    EXPECT_FLOAT_EQ(next->getScaleY(), c.endScale);
    // The same in all four cases: a scale-up stores 0.8 itself, and a scale-down keeps the 0.8
    // stored by the starting call.
    EXPECT_FLOAT_EQ(storedAdScaleRatio(), 0.8f);
  }
}

TEST_F(JavaCallbacksTest, RatiosThatWouldHideTheSceneAreRefused) {
  // NaN needs its own case because every ordered comparison with it is false, so a test for "too
  // small or too large" would let it through.
  for (float ratio :
       {0.0f, -0.5f, 1.5f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(ratio);
    onAdViewScaleUp(ratio);
    step(30);
    EXPECT_EQ(runningScene()->getScaleY(), 1.0f);
    EXPECT_EQ(store().getFloatForKey("adScaleRatio"), 1.0f);
  }
}

TEST_F(JavaCallbacksTest, ScaleCallsWithNoSceneDoNothing) {
  // The fresh engine is not launched, so no scene is running; the ratio is still stored for scenes
  // to come.
  freshEngine();
  onAdViewScaleUp(0.8f);
  onAdViewScaleDown();
  EXPECT_FLOAT_EQ(store().getFloatForKey("adScaleRatio"), 0.8f);
}

TEST_F(JavaCallbacksTest, TheOtherEntryPoints) {
  // Drops whatever the launch requested, so the counts below cover only this test's calls.
  recordedBridge().requests.clear();
  onFullScreenAdPreloaded();
  EXPECT_EQ(recordedBridge().requests, std::vector<std::string>{"full screen ad"});

  logLines.clear();
  onVideoServiceOneViewed();
  onVideoServiceTwoViewed();
  // Both entry points log the same text, ending in 1.
  EXPECT_EQ(logLines, (std::vector<std::string>{"VideoAdFinished1", "VideoAdFinished1"}));

  logLines.clear();
  onInterstitialPreloaded();
  onInterstitialRewardGranted();
  onFullScreenServiceVideoViewed();
  onVideoPlayerFinished();
  EXPECT_TRUE(logLines.empty());
  // The one request is still the full screen ad from above; the four silent calls added none.
  EXPECT_EQ(recordedBridge().requests.size(), 1u);
  for (int position = 1; position <= 4; ++position)
    EXPECT_TRUE(store().getBoolForKey(carLockedKey(position)));
}

}  // namespace
}  // namespace game::testing
