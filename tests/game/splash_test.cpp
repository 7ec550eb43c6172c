// The splash: 3 s of one picture, silent, deaf to input, then music, banner
// and the main screen.
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/menus/main_screen.h"
#include "game/menus/splash_scene.h"
#include "tests/game/launched_game.h"
#include "tests/game/screen_under_test.h"

namespace game::testing {
namespace {

TEST_F(LaunchedGameTest, SplashHandsOverAfterThreeSecondsWithMusicAndBanner) {
  launch();
  store().setFloatForKey("adScaleRatio", 0.9f);  // the ad view asked meanwhile
  // Taps and the back key are ignored throughout.
  step(60);
  tap({512, 384});
  backKey();
  step(119);
  ASSERT_NE(runningScreen<SplashScene>(), nullptr);
  EXPECT_FALSE(audio().musicPlaying);
  EXPECT_EQ(recordedBridge().requests, std::vector<std::string>{"setup"});
  EXPECT_TRUE(exitStatuses.empty());

  step();  // the frame that crosses 3 s
  EXPECT_NE(runningScreen<Main_screen>(), nullptr);
  EXPECT_EQ(audio().music, "BG_sound.mp3");
  EXPECT_TRUE(audio().musicLoops);
  EXPECT_EQ(recordedBridge().requests, (std::vector<std::string>{"setup", "banner 0"}));
  // The main screen comes through the scene change, with the stored ratio.
  EXPECT_FLOAT_EQ(engine().director().getRunningScene()->getScaleY(), 0.9f);
}

TEST_F(LaunchedGameTest, SplashPictureKeepsTheLandscapeCentreInBothShapes) {
  for (engine::Size window : {engine::Size{1024, 768}, engine::Size{768, 1024}}) {
    restart(window.width, window.height);
    SplashScene* splash = runningScreen<SplashScene>();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->splashSprite->getPosition(), engine::Vec2(512, 384));
    EXPECT_EQ(splash->splashSprite->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(splash->getScaleX(), 0.85f);
    EXPECT_EQ(splash->getScaleY(), 1.0f);
    // Portrait lays a piece of plain sky over the edge that would cut a cloud.
    const auto pieces = spritesShowing(splash, "default_portrait");
    EXPECT_EQ(pieces.size(), window.width > window.height ? 0u : 1u);
    expectLaidOnBackground(pieces, splash->splashSprite);
  }
}

}  // namespace
}  // namespace game::testing
