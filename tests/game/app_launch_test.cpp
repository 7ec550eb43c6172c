// Launch, the stored settings it writes, and the trips to the background.
#include "engine/platform/view.h"
#include "engine/scene/scene.h"
#include "game/app/native_setup.h"
#include "game/menus/splash_scene.h"
#include "tests/game/launched_game.h"
#include "tests/game/screen_under_test.h"

namespace game::testing {
namespace {

TEST_F(LaunchedGameTest, FreshInstallStoresDefaultsAndRunsTheSplashAtFullSize) {
  launch();

  EXPECT_EQ(whichCar, 1);
  EXPECT_EQ(sound, 1);
  EXPECT_TRUE(isIphone5);
  EXPECT_EQ(adreq_ItemID, 0);

  // What a new process reads back from the file, not just what is in memory.
  reloadStore();
  EXPECT_TRUE(store().getBoolForKey("isfirstrun"));
  EXPECT_FALSE(store().hasKey("iscar0Locked"));
  for (int position = 1; position <= 4; ++position)
    EXPECT_TRUE(store().getBoolForKey(carLockedKey(position)));
  EXPECT_TRUE(store().hasKey("isRequestedHint"));
  EXPECT_FALSE(store().getBoolForKey("isRequestedHint"));
  EXPECT_FLOAT_EQ(store().getFloatForKey("adScaleRatio"), 1.0f);

  auto& director = engine().director();
  EXPECT_FALSE(director.isDisplayStats());
  EXPECT_EQ(director.getAnimationInterval(), 0.016666668f);
  EXPECT_EQ(recordedBridge().requests.front(), "setup");

  // The splash is run directly: it keeps scale 1 even with a smaller stored ratio.
  ASSERT_NE(runningScreen<SplashScene>(), nullptr);
  EXPECT_EQ(director.getRunningScene()->getScaleY(), 1.0f);
  EXPECT_EQ(director.getRunningScene()->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));

  // Preloaded only: the splash is silent.
  EXPECT_EQ(audio().preloadedMusic, std::vector<std::string>{"BG_sound.mp3"});
  EXPECT_FALSE(audio().musicPlaying);
}

TEST_F(LaunchedGameTest, GlContextAttributes) {
  launch();
  const engine::GLContextAttrs attrs = engine().getGLContextAttrs();
  EXPECT_EQ(attrs.red, 8);
  EXPECT_EQ(attrs.green, 8);
  EXPECT_EQ(attrs.blue, 8);
  EXPECT_EQ(attrs.alpha, 8);
  EXPECT_EQ(attrs.depth, 24);
  EXPECT_EQ(attrs.stencil, 8);
}

TEST_F(LaunchedGameTest, LaterLaunchKeepsUnlocksAndResetsPerLaunchKeys) {
  launch();
  store().setBoolForKey(carLockedKey(2), false);
  store().setBoolForKey("isRequestedHint", true);
  store().setFloatForKey("adScaleRatio", 0.8f);
  store().flush();
  sound = 0;

  restart();

  EXPECT_FALSE(store().getBoolForKey(carLockedKey(2)));
  EXPECT_TRUE(store().getBoolForKey(carLockedKey(1)));
  EXPECT_TRUE(store().getBoolForKey(carLockedKey(3)));
  EXPECT_FALSE(store().getBoolForKey("isRequestedHint"));
  EXPECT_FLOAT_EQ(store().getFloatForKey("adScaleRatio"), 1.0f);
  // The music switch is not stored: a new process starts with music.
  EXPECT_EQ(sound, 1);
  reloadStore();
  EXPECT_FLOAT_EQ(store().getFloatForKey("adScaleRatio"), 1.0f);
  EXPECT_FALSE(store().getBoolForKey(carLockedKey(2)));
}

// A store that lost its first-run record (recovered from damage) still holds
// the unlock: the first-run defaults lock only the cars that have no record.
TEST_F(LaunchedGameTest, FirstRunDefaultsNeverLockACarAgain) {
  store().setBoolForKey(carLockedKey(2), false);
  store().setBoolForKey(carLockedKey(3), true);
  ASSERT_TRUE(store().flush());
  reloadStore();

  launch();
  reloadStore();

  EXPECT_TRUE(store().getBoolForKey("isfirstrun"));
  EXPECT_FALSE(store().getBoolForKey(carLockedKey(2), true));
  for (int position : {1, 3, 4}) EXPECT_TRUE(store().getBoolForKey(carLockedKey(position))) << position;
}

// Another copy of the game holds the data folder while this one starts as a
// first run and so writes every car locked; the other copy unlocks cars 2 to
// 5 and closes. This one's next flush merges, and no unlock is undone.
TEST_F(LaunchedGameTest, EveryCarsUnlockFromAnotherCopyOutlivesThisCopysFirstRunLocks) {
  auto other = std::make_unique<engine::KeyValueStore>(engine().files().writablePath() +
                                                       engine::KeyValueStore::kFileName);
  launch();
  for (int position = 1; position <= 4; ++position) other->setBoolForKey(carLockedKey(position), false);
  ASSERT_TRUE(other->flush());
  other.reset();
  ASSERT_TRUE(store().flush());
  reloadStore();
  for (int position = 1; position <= 4; ++position)
    EXPECT_FALSE(store().getBoolForKey(carLockedKey(position), true)) << "car " << position + 1;
}

TEST_F(LaunchedGameTest, DesignResolutionFollowsTheWindowShape) {
  struct Case {
    float width, height;
    engine::Size design;
  };
  const Case cases[] = {
      {1024, 768, {1024, 768}}, {1920, 1080, {1024, 768}}, {768, 1024, {768, 1024}},
      {720, 1280, {768, 1024}}, {800, 800, {768, 1024}},   {801, 800, {1024, 768}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    restart(c.width, c.height);
    auto& director = engine().director();
    EXPECT_EQ(director.getWinSize(), c.design);
    EXPECT_EQ(director.getView()->getResolutionPolicy(), engine::ResolutionPolicy::ExactFit);
    // Exact fit: the window's corners are the design area's corners.
    EXPECT_EQ(director.viewToDesign({c.width, 0}), engine::Vec2(c.design.width, c.design.height));
  }
}

TEST_F(LaunchedGameTest, MakesItsOwnViewWhenTheHostHasNone) {
  engine().director().setView(nullptr);
  launch();
  const engine::View* view = engine().director().getView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->getViewName(), "Pobblewick");
  EXPECT_EQ(view->getDesignResolutionSize(), engine::Size(1024, 768));
}

TEST_F(LaunchedGameTest, BackgroundSilencesAndForegroundRestoresByTheMusicSwitch) {
  struct Case {
    int sound;
    float musicAfter;
  };
  for (const Case c : {Case{1, 1.0f}, Case{0, 0.0f}}) {
    SCOPED_TRACE(::testing::Message() << "sound " << c.sound);
    restart();
    sound = c.sound;
    audio().setBackgroundMusicVolume(c.sound ? 1.0f : 0.0f);

    app.applicationDidEnterBackground();
    EXPECT_EQ(audio().musicVolume, 0.0f);
    EXPECT_EQ(audio().effectsVolume, 0.0f);
    // Silenced, not stopped: the music is still there to come back.
    const uint64_t frames = engine().director().getTotalFrames();
    step(30);
    EXPECT_EQ(engine().director().getTotalFrames(), frames);

    app.applicationWillEnterForeground();
    EXPECT_EQ(audio().musicVolume, c.musicAfter);
    EXPECT_EQ(audio().effectsVolume, 1.0f);
    step();
    EXPECT_EQ(engine().director().getTotalFrames(), frames + 1);
  }
}

TEST_F(LaunchedGameTest, BackgroundDoesNotStopTheMusic) {
  launch();
  stepSeconds(3.0f);
  ASSERT_TRUE(audio().musicPlaying);
  app.applicationDidEnterBackground();
  EXPECT_TRUE(audio().musicPlaying);
}

TEST_F(GameTest, NativeSetupLogsUnderMainAndMakesOneApplication) {
  std::vector<std::pair<engine::LogPriority, std::string>> tagged;
  engine::setLogSink([&](engine::LogPriority priority, const std::string& tag, const std::string&) {
    tagged.push_back({priority, tag});
  });
  GameApplication& first = nativeSetup(nullptr);
  GameApplication& second = nativeSetup(nullptr);
  engine().useApplication(&second);  // as a host hands the application it set up to its engine
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(engine().application(), &first);
  ASSERT_EQ(tagged.size(), 2u);
  EXPECT_EQ(tagged[0].first, engine::LogPriority::Debug);
  EXPECT_EQ(tagged[0].second, "main");
}

}  // namespace
}  // namespace game::testing
