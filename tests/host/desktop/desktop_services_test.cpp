// The desktop stand-in for the Java side, driven headless on the real game:
// rewarded videos watched, failed or granted at once; the banner and the
// scale-up it asks for; ad panels that block the game until closed; sharing
// into the pictures folder. Every request logs one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/menus/level_screen.h"
#include "game/menus/main_screen.h"
#include "host/desktop/ad_overlay.h"
#include "host/desktop/desktop_services.h"
#include "tests/game/launched_game.h"
#include "tests/game/screen_under_test.h"

namespace desktop {
namespace {

using game::testing::runningScreen;
using game::testing::runScreen;

class DesktopServicesTest : public game::testing::LaunchedGameTest {
 protected:
  void TearDown() override {
    game::installBridge(nullptr);
    LaunchedGameTest::TearDown();
  }

  void useStandIn(AdsMode mode, std::string pictures = "") {
    auto standIn = std::make_unique<DesktopServices>(mode, std::move(pictures));
    services = standIn.get();
    game::installBridge(std::move(standIn));
  }
  AdOverlay* overlay() const { return services->overlay(); }
  bool panelShowing() const { return overlay() && overlay()->isPanelShowing(); }
  static void tapOn(const engine::Node* sprite) {
    tap(sprite->getParent()->convertToWorldSpace(sprite->getPosition()));
  }

  // The car choice screen of a fresh install, listening, with car 2 in the middle.
  game::LevelScreen* carChoiceAtCarTwo() {
    for (int i = 1; i < game::LevelScreen::kCarCount; ++i) store().setBoolForKey(game::carLockedKey(i), true);
    isIphone5 = true;
    game::LevelScreen* screen = runScreen<game::LevelScreen>();
    stepSeconds(2.1f);
    tapOn(screen->nextButton);
    stepSeconds(1.1f);
    EXPECT_EQ(screen->thumbIndex, 1);
    return screen;
  }
  bool carTwoLocked() { return store().getBoolForKey(game::carLockedKey(1)); }

  DesktopServices* services = nullptr;
};

TEST_F(DesktopServicesTest, AWatchedVideoCountsDownWithTheGameBlockedThenUnlocksTheCar) {
  useStandIn(AdsMode::Simulate);
  game::LevelScreen* screen = carChoiceAtCarTwo();
  tapOn(screen->thumb[1]);
  step();
  ASSERT_TRUE(panelShowing());
  EXPECT_EQ(overlay()->panelTitle(), "Rewarded video");
  EXPECT_TRUE(logged("Services stand-in: rewarded video (simulate)"));
  // Neither the arrows nor the back key reach the screen under the countdown.
  stepSeconds(1.1f);
  tapOn(screen->prevButton);
  backKey();
  stepSeconds(1.5f);
  EXPECT_EQ(screen->thumbIndex, 1);
  EXPECT_EQ(runningScreen<game::LevelScreen>(), screen);
  EXPECT_TRUE(carTwoLocked());
  EXPECT_TRUE(screen->videoBadge[1]->isVisible());

  stepSeconds(0.5f);
  EXPECT_FALSE(panelShowing());
  EXPECT_FALSE(carTwoLocked());
  EXPECT_FALSE(screen->videoBadge[1]->isVisible());
  EXPECT_TRUE(engine::PlatformServices::instance().alertsShown().empty());
}

TEST_F(DesktopServicesTest, AFailedVideoRaisesTheAlertAndTheBadgeStays) {
  useStandIn(AdsMode::Fail);
  game::LevelScreen* screen = carChoiceAtCarTwo();
  tapOn(screen->thumb[1]);
  step();
  EXPECT_TRUE(panelShowing());
  stepSeconds(float(DesktopServices::kVideoSeconds) + 0.1f);
  EXPECT_FALSE(panelShowing());
  ASSERT_EQ(engine::PlatformServices::instance().alertsShown().size(), 1u);
  EXPECT_EQ(engine::PlatformServices::instance().alertsShown()[0].message,
            "Video not available, Please try after some time");
  EXPECT_TRUE(carTwoLocked());
  EXPECT_TRUE(screen->videoBadge[1]->isVisible());
  EXPECT_TRUE(logged("Services stand-in: rewarded video failed"));
}

TEST_F(DesktopServicesTest, WithAdsOffTheVideoIsGrantedAtTheNextFrameAndNothingShows) {
  useStandIn(AdsMode::None);
  game::LevelScreen* screen = carChoiceAtCarTwo();
  tapOn(screen->thumb[1]);
  EXPECT_TRUE(carTwoLocked());  // never inside the request
  step(2);
  EXPECT_FALSE(carTwoLocked());
  EXPECT_FALSE(screen->videoBadge[1]->isVisible());
  EXPECT_EQ(overlay(), nullptr);
}

TEST_F(DesktopServicesTest, TheBannerTakesTheRoomTheScaleUpLeavesAndClosingItScalesBack) {
  useStandIn(AdsMode::Simulate);
  launch();
  stepSeconds(3.1f);  // the splash asks for the banner
  EXPECT_TRUE(logged("Services stand-in: banner at position 0"));
  stepSeconds(0.6f);
  ASSERT_TRUE(overlay() && overlay()->isBannerShowing());
  EXPECT_FLOAT_EQ(store().getFloatForKey(game::kKeyAdScaleRatio), DesktopServices::kBannerRatio);
  engine::Scene* scene = engine::Director::getInstance().getRunningScene();
  EXPECT_NEAR(scene->getScaleY(), DesktopServices::kBannerRatio, 1e-4);
  // The strip sits in the bottom tenth, under the scaled scene.
  const engine::Vec2 close = *overlay()->bannerCloseButtonCentre();
  EXPECT_LT(close.y, 768 * (1 - DesktopServices::kBannerRatio));

  tap(close);
  stepSeconds(0.6f);
  EXPECT_FALSE(overlay()->isBannerShowing());
  EXPECT_NEAR(scene->getScaleY(), 1.0f, 1e-4);
}

TEST_F(DesktopServicesTest, WithAdsOffTheBannerIsOnlyLogged) {
  useStandIn(AdsMode::None);
  launch();
  stepSeconds(3.7f);
  EXPECT_TRUE(logged("Services stand-in: banner at position 0"));
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_NEAR(engine::Director::getInstance().getRunningScene()->getScaleY(), 1.0f, 1e-4);
}

TEST_F(DesktopServicesTest, AdPanelsCloseOnlyAfterTheirDelayByTheButtonOrTheBackKey) {
  struct Case {
    const char* title;
    std::function<void()> ask;
    bool byBackKey;
  };
  const Case cases[] = {
      {"Interstitial ad", [] { game::bridge().showInterstitial(); }, false},
      {"Full-screen ad", [] { stepSeconds(DesktopServices::kFullScreenAdAfter); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    engine::Director::getInstance().purge();
    useWindow(1024, 768);
    useStandIn(AdsMode::Simulate);
    launch();
    stepSeconds(0.1f);
    c.ask();
    step();
    ASSERT_TRUE(panelShowing());
    EXPECT_EQ(overlay()->panelTitle(), c.title);
    stepSeconds(DesktopServices::kClosableAfter - 0.2f);
    EXPECT_FALSE(overlay()->closeButtonCentre());
    backKey();
    tap({512, 384});
    EXPECT_TRUE(panelShowing());
    stepSeconds(0.3f);
    ASSERT_TRUE(overlay()->closeButtonCentre());
    if (c.byBackKey)
      backKey();
    else
      tap(*overlay()->closeButtonCentre());
    EXPECT_FALSE(panelShowing());
    // The back key that closed the ad did not reach the game.
    EXPECT_TRUE(exitStatuses.empty());
  }
  EXPECT_TRUE(logged("Services stand-in: interstitial"));
  EXPECT_TRUE(logged("Services stand-in: full-screen ad preloaded"));
  EXPECT_TRUE(logged("Services stand-in: full-screen ad"));
}

TEST_F(DesktopServicesTest, ShareCopiesThePictureUnderADatedNameAndLogsThePath) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("pobblewick-share-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path shot = dir / "ScreenShot.png";
  std::ofstream(shot) << "png";
  useStandIn(AdsMode::None, (dir / "Pictures").string());
  game::bridge().shareImage(shot.string());
  std::vector<std::filesystem::path> copies;
  for (const auto& entry : std::filesystem::directory_iterator(dir / "Pictures"))
    copies.push_back(entry.path());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].filename().string().rfind("Pobblewick 20", 0), 0u) << copies[0];
  EXPECT_TRUE(logged("Services stand-in: share " + shot.string()));
  EXPECT_TRUE(logged("Services stand-in: picture saved as " + copies[0].string()));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace desktop
