// The desktop stand-in for the Java side, driven headless on the real game:
// rewarded videos watched, failed or granted at once; the banner and the
// scale-up it asks for; ad panels that block the game until closed; sharing
// into the pictures folder. Every request logs one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/ref_ptr.h"
#include "engine/platform/view.h"
#include "engine/scene/engine.h"

#include "game/car/car.h"
#include "game/menus/level_screen.h"
#include "game/menus/main_screen.h"
#include "game/wash/wash_view.h"
#include "host/desktop/desktop_services.h"
#include "host/standin/ad_overlay.h"
#include "host/standin/gated_backend.h"
#include "host/standin/grown_up_gate.h"
#include "host/standin/snapshot_sign.h"
#include "tests/game/launched_game.h"
#include "tests/game/screen_under_test.h"

namespace host::desktop {
namespace {

using host::standin::AdOverlay;
using host::standin::AdsMode;
using host::standin::GatedBackend;
using host::standin::GrownUpGate;
using host::standin::SnapshotSign;

using game::testing::runningScreen;
using game::testing::runScreen;

class DesktopServicesTest : public game::testing::LaunchedGameTest {
 protected:
  void TearDown() override {
    useBridge(nullptr);
    LaunchedGameTest::TearDown();
  }

  // The stand-in's overlay belongs to the engine it was made in: it goes first.
  void freshEngine() {
    useBridge(nullptr);
    LaunchedGameTest::freshEngine();
  }

  void useStandIn(AdsMode mode, std::string pictures = "") {
    auto standIn = std::make_unique<DesktopServices>(mode, std::move(pictures));
    services = standIn.get();
    useBridge(std::move(standIn));
    auto system = std::make_unique<SystemBackend>(engine());
    system->lines = collectLogLines();
    systemServices = &system->system;
    auto gatedBackend = std::make_unique<GatedBackend>(*system, *services);
    engine().plugIn(gatedBackend.get());
    gated.swap(gatedBackend);
    systemBackend.swap(system);
  }
  AdOverlay* overlay() const { return services->overlay(); }
  bool panelShowing() const { return overlay() && overlay()->isPanelShowing(); }
  void tapOn(const engine::Node* sprite) const {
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

  GrownUpGate* gate() const { return overlay() ? overlay()->gate() : nullptr; }
  engine::Vec2 keyCentre(int digit) const {
    const engine::Rect key = gate()->keyArea(digit);
    return {key.midX(), key.midY()};
  }
  void tapKey(int digit) { tap(keyCentre(digit)); }
  // Any key but the one asked for now.
  int wrongDigit() const { return (gate()->task().nextDigit() + 1) % 10; }
  // The gate a request puts up (at once, or after the sign a share shows), once it takes touches.
  void waitForTheGate() {
    for (int frame = 0; frame < 120 && !gate(); ++frame) step();
    ASSERT_NE(gate(), nullptr);
    stepSeconds(GrownUpGate::kTouchGuard);
    ASSERT_TRUE(gate()->isTakingTouches());
  }
  // What a grown-up does: reads the words and taps the three keys.
  void answerTheGate() {
    const std::vector<int> digits = gate()->task().digitsAsked();
    for (int digit : digits) tapKey(digit);
  }
  // Counts the touches that reach the running screen, over everything of the game's.
  int* touchesOfTheGame() {
    auto counter = std::make_shared<int>(0);
    engine::Node* probe = engine::Node::create(engine());
    engine().director().getRunningScene()->addChild(probe, 1000);
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [counter](engine::Touch*, engine::Event*) {
      ++*counter;
      return false;
    };
    engine().director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, probe);
    probeCount_ = counter;
    return counter.get();
  }
  std::shared_ptr<int> probeCount_;
  // The fixture's view and pictures, with the system's alert box and address opener.
  struct SystemBackend : engine::Backend {
    explicit SystemBackend(engine::Engine& engine)
        : shown(engine.director().getView()), pictures(engine.textures().decoder()) {}
    engine::View* view() override { return shown.get(); }
    engine::ImageDecoder* decoder() override { return pictures; }
    engine::PlatformServices* services() override { return &system; }
    engine::LogSink logSink() override { return lines; }
    engine::RefPtr<engine::View> shown;
    engine::ImageDecoder* pictures;
    engine::PlatformServices system;
    engine::LogSink lines;
  };
  std::unique_ptr<SystemBackend> systemBackend;
  std::unique_ptr<GatedBackend> gated;
  // The services the gated ones stand in front of.
  engine::PlatformServices* systemServices = nullptr;

  DesktopServices* services = nullptr;
};

TEST_F(DesktopServicesTest, AWatchedVideoCountsDownWithTheGameBlockedThenUnlocksTheCar) {
  useStandIn(AdsMode::Simulate);
  game::LevelScreen* screen = carChoiceAtCarTwo();
  tapOn(screen->thumb[1]);
  waitForTheGate();
  answerTheGate();
  EXPECT_TRUE(logged("Services stand-in: grown-up gate passed"));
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
  EXPECT_TRUE(engine().services().alertsShown().empty());
}

// What leaves the game waits behind the gate: the three keys the words name,
// however slowly, open it; a wrong key, a touch beside the card or the back
// key close it at once with nothing opened. A finger that slides off its key,
// a touch between the keys and a second finger change nothing. The game sees
// none of the gate's touches.
TEST_F(DesktopServicesTest, TheGateOpensOnlyForTheKeysItNamesAndTheGameSeesNone) {
  struct Request {
    const char* name;
    AdsMode mode;
    std::function<void()> ask;
    std::function<bool()> opened;
  };
  const Request requests[] = {
      {"store page", AdsMode::None,
       [this] {
         game::Main_screen* screen = runScreen<game::Main_screen>();
         stepSeconds(2.1f);
         tapOn(screen->moreButton);
       },
       [this] { return !engine().services().urlsOpened().empty(); }},
      {"share", AdsMode::None,
       [this] {
         runScreen<game::Main_screen>();
         game::bridge().shareImage("ScreenShopng");
       },
       [this] { return logged("Services stand-in: no pictures folder, nothing shared"); }},
      {"rewarded video", AdsMode::Simulate, [this] { tapOn(carChoiceAtCarTwo()->thumb[1]); },
       [this] { return panelShowing(); }},
  };
  struct Answer {
    const char* name;
    std::function<void()> act;
    bool opens;
  };
  const Answer answers[] = {
      {"the three keys", [this] { answerTheGate(); }, true},
      {"the three keys, half a minute apart",
       [this] {
         const std::vector<int> digits = gate()->task().digitsAsked();
         for (int digit : digits) {
           stepSeconds(30);
           tapKey(digit);
         }
       },
       true},
      {"the first key right, then a wrong one",
       [this] {
         tapKey(gate()->task().nextDigit());
         tapKey(wrongDigit());
       },
       false},
      {"a wrong key held for ten seconds",
       [this] {
         touchBegin(keyCentre(wrongDigit()));
         stepSeconds(10);
         touchEnd(keyCentre(wrongDigit()));
       },
       false},
      {"a wrong key slid off, then the three keys",
       [this] {
         const engine::Vec2 from = keyCentre(wrongDigit());
         touchBegin(from);
         touchMove(from + engine::Vec2{0, GrownUpGate::kKeySide});
         touchEnd(from + engine::Vec2{0, GrownUpGate::kKeySide});
         answerTheGate();
       },
       true},
      {"a wrong key tapped by a second finger while the first is on the right key",
       [this] {
         const std::vector<int> digits = gate()->task().digitsAsked();
         touchBegin(keyCentre(digits[0]), 0);
         tap(keyCentre(wrongDigit()), 1);
         touchEnd(keyCentre(digits[0]), 0);
         tapKey(digits[1]);
         tapKey(digits[2]);
       },
       true},
      {"a tap on the card between the keys, then the three keys",
       [this] {
         const engine::Rect key = gate()->keyArea(0);
         tap({key.maxX() + 4, key.midY()});
         tap({gate()->cardArea().minX() + 4, gate()->cardArea().maxY() - 4});
         answerTheGate();
       },
       true},
      {"a tap beside the card",
       [this] {
         tap({gate()->cardArea().midX(), gate()->cardArea().minY() - 10});
       },
       false},
      {"back key", [this] { backKey(); }, false},
  };
  for (const Request& request : requests)
    for (const Answer& answer : answers) {
      SCOPED_TRACE(std::string(request.name) + ", " + answer.name);
      freshEngine();
      logLines.clear();
      useWindow(1024, 768);
      useStandIn(request.mode);
      request.ask();
      waitForTheGate();
      EXPECT_FALSE(request.opened());
      const int* gameTouches = touchesOfTheGame();
      answer.act();
      EXPECT_EQ(*gameTouches, 0);
      if (!answer.opens) {
        EXPECT_EQ(gate(), nullptr);  // back in the game at once
      }
      step();
      EXPECT_EQ(gate(), nullptr);
      EXPECT_EQ(request.opened(), answer.opens);
      EXPECT_TRUE(exitStatuses.empty());
    }
}

// A tap a child aimed at the game in the first half second of anything the
// stand-in puts up still reaches the game, and leaves it up; afterwards the
// stand-in takes it.
TEST_F(DesktopServicesTest, NothingTakesATapInItsFirstHalfSecond) {
  struct Shown {
    const char* name;
    AdsMode mode;
    std::function<void()> show;
    std::function<bool()> showing;
    engine::Vec2 tapAt;
  };
  const Shown shown[] = {
      {"grown-up gate",
       AdsMode::None,
       [this] { engine().services().openURL("https://example.org/"); },
       [this] { return gate() != nullptr; },
       {512, 324}},
      {"interstitial",
       AdsMode::Simulate,
       [] { game::bridge().showInterstitial(); },
       [this] { return panelShowing(); },
       {512, 384}},
      {"banner",
       AdsMode::Simulate,
       [] { game::bridge().showBanner(0); },
       [this] { return overlay() && overlay()->isBannerShowing(); },
       {300, 30}},
  };
  for (const Shown& c : shown) {
    SCOPED_TRACE(c.name);
    freshEngine();
    useWindow(1024, 768);
    useStandIn(c.mode);
    runScreen<game::Main_screen>();
    c.show();
    step();
    ASSERT_TRUE(c.showing());
    const int* gameTouches = touchesOfTheGame();
    stepSeconds(AdOverlay::kTouchGuard - 0.1f);
    tap(c.tapAt);
    EXPECT_EQ(*gameTouches, 1);
    EXPECT_TRUE(c.showing());
    stepSeconds(0.1f);
    tap(c.tapAt);
    EXPECT_EQ(*gameTouches, 1);
  }
}

TEST_F(DesktopServicesTest, AVideoClosedBeforeItsEndGrantsNothingAndRaisesNoAlert) {
  useStandIn(AdsMode::Simulate);
  game::LevelScreen* screen = carChoiceAtCarTwo();
  tapOn(screen->thumb[1]);
  waitForTheGate();
  answerTheGate();
  stepSeconds(AdOverlay::kTouchGuard);
  ASSERT_TRUE(overlay()->isCountingDown());
  tap(*overlay()->closeButtonCentre());
  EXPECT_FALSE(panelShowing());
  stepSeconds(float(DesktopServices::kVideoSeconds));
  EXPECT_TRUE(carTwoLocked());
  EXPECT_TRUE(engine().services().alertsShown().empty());
}

// The alert the game asks for is drawn over the game with the game's words as
// they are and one button, never in a window of the system's; until it is
// closed the game gets no touches.
TEST_F(DesktopServicesTest, AFailedVideoRaisesTheAlertOverTheGameAndTheBadgeStays) {
  useStandIn(AdsMode::Fail);
  game::LevelScreen* screen = carChoiceAtCarTwo();
  tapOn(screen->thumb[1]);
  waitForTheGate();
  answerTheGate();
  EXPECT_TRUE(panelShowing());
  stepSeconds(float(DesktopServices::kVideoSeconds) + 0.1f);
  ASSERT_TRUE(panelShowing());
  EXPECT_EQ(overlay()->panelTitle(), "Alert");
  EXPECT_EQ(overlay()->panelMessage(), "Video not available, Please try after some time");
  ASSERT_EQ(engine().services().alertsShown().size(), 1u);
  EXPECT_TRUE(systemServices->alertsShown().empty());
  const int* gameTouches = touchesOfTheGame();
  stepSeconds(AdOverlay::kTouchGuard);
  tapOn(screen->thumb[1]);
  EXPECT_EQ(*gameTouches, 0);
  tap(*overlay()->closeButtonCentre());
  EXPECT_FALSE(panelShowing());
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
  engine::Scene* scene = engine().director().getRunningScene();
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
  EXPECT_NEAR(engine().director().getRunningScene()->getScaleY(), 1.0f, 1e-4);
}

TEST_F(DesktopServicesTest, AdPanelsCloseFromTheirFirstSecondByABigButtonOrTheBackKey) {
  struct Case {
    const char* title;
    std::function<void()> ask;
    bool byBackKey;
  };
  const Case cases[] = {
      {"Interstitial ad", [] { game::bridge().showInterstitial(); }, false},
      {"Full-screen ad", [this] { stepSeconds(DesktopServices::kFullScreenAdAfter); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    freshEngine();
    useWindow(1024, 768);
    useStandIn(AdsMode::Simulate);
    launch();
    stepSeconds(0.1f);
    c.ask();
    step();
    ASSERT_TRUE(panelShowing());
    EXPECT_EQ(overlay()->panelTitle(), c.title);
    stepSeconds(AdOverlay::kTouchGuard - 0.2f);
    EXPECT_FALSE(overlay()->closeButtonCentre());
    backKey();
    EXPECT_TRUE(panelShowing());
    // Up from the first second, big enough for a small finger, away from the corners.
    stepSeconds(0.2f);
    ASSERT_TRUE(overlay()->closeButtonCentre());
    const engine::Rect button = *overlay()->closeButtonArea();
    EXPECT_GE(button.size.width, AdOverlay::kCloseTarget);
    EXPECT_GE(button.size.height, AdOverlay::kCloseTarget);
    EXPECT_GE(std::min(button.minX(), 1024 - button.maxX()), 200);
    EXPECT_GE(std::min(button.minY(), 768 - button.maxY()), 150);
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

// Each finger stays with what it began on: one holding the shower when a
// full-screen ad comes up keeps washing with it, and another finger on the
// panel, the one that closes it included, is the panel's and never the game's.
TEST_F(DesktopServicesTest, AFingerHoldingAToolWhenAnAdComesUpKeepsItAndTheAdsFingerStaysTheAds) {
  useStandIn(AdsMode::Simulate);
  game::WashView* wash = runScreen<game::WashView>();
  stepSeconds(3.1f);
  const engine::Sprite* water = wash->car->carWater;
  const engine::Rect box = water->getBoundingBox();
  // The shower works 200 points left of and 100 below the finger.
  const engine::Vec2 finger = wash->car->convertToWorldSpace({box.midX() + 200, box.midY() + 100});
  touchBegin(wash->convertToWorldSpace(wash->toolSprite[game::WashView::kShower]->getPosition()));
  ASSERT_TRUE(wash->toolPicked);
  game::bridge().showFullScreenAd();
  step();
  ASSERT_TRUE(panelShowing());
  stepSeconds(AdOverlay::kTouchGuard);
  const int* gameTouches = touchesOfTheGame();
  touchBegin({512, 600}, 1);
  touchMove(finger, 1);
  touchEnd(finger, 1);
  touchMove(finger);
  EXPECT_EQ(water->getOpacity(), 1);
  ASSERT_TRUE(overlay()->closeButtonCentre());
  touchBegin(*overlay()->closeButtonCentre(), 1);
  EXPECT_FALSE(panelShowing());
  touchMove(finger, 1);
  touchEnd(finger, 1);
  EXPECT_EQ(*gameTouches, 0);
  EXPECT_TRUE(wash->toolPicked);
  touchMove(finger);
  EXPECT_EQ(water->getOpacity(), 2);
  touchEnd(finger);
  EXPECT_FALSE(wash->toolPicked);
}

TEST_F(DesktopServicesTest, ShareCopiesThePictureUnderADatedNameAndLogsThePath) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("pobblewick-share-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path shot = dir / "ScreenShot.png";
  std::ofstream(shot) << "png";
  useStandIn(AdsMode::None, (dir / "Pictures").string());
  runScreen<game::Main_screen>();
  game::bridge().shareImage(shot.string());
  waitForTheGate();
  answerTheGate();
  std::vector<std::filesystem::path> copies;
  for (const auto& entry : std::filesystem::directory_iterator(dir / "Pictures"))
    copies.push_back(entry.path());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].filename().string().rfind("Pobblewick 20", 0), 0u) << copies[0];
  EXPECT_TRUE(logged("Services stand-in: share " + shot.string()));
  EXPECT_TRUE(logged("Services stand-in: picture saved as " + copies[0].string()));
  std::filesystem::remove_all(dir);
}

// Sharing shows at once that the picture was taken: a white flash, and the
// picture itself shrinking from the whole screen into the top right corner.
// Only then the gate comes up, and only past it does the picture leave.
TEST_F(DesktopServicesTest, ASharedPictureFlashesAndFliesIntoACornerBeforeTheGate) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("pobblewick-sign-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  engine::Image picture;
  picture.width = 1024;
  picture.height = 768;
  picture.rgba.assign(size_t(picture.width) * picture.height * 4, 200);
  const std::string shot = (dir / "ScreenShot.png").string();
  ASSERT_TRUE(engine::sdl::SdlImageCodec().writePNG(picture, shot));
  const std::filesystem::path pictures = dir / "Pictures";
  useStandIn(AdsMode::None, pictures.string());
  runScreen<game::Main_screen>();
  game::bridge().shareImage(shot);
  step();
  const SnapshotSign* sign = overlay()->snapshotSign();
  ASSERT_NE(sign, nullptr);
  EXPECT_GT(sign->flashOpacity(), 200);
  EXPECT_NEAR(sign->pictureArea().size.width, 1024, 1);
  EXPECT_EQ(gate(), nullptr);

  stepSeconds(SnapshotSign::kFlightStarts + SnapshotSign::kFlightSeconds + 0.05f);
  EXPECT_EQ(sign->flashOpacity(), 0);
  const engine::Rect corner = sign->pictureArea();
  EXPECT_NEAR(corner.size.width, 1024 * SnapshotSign::kCornerScale, 4);
  EXPECT_NEAR(corner.size.height, 768 * SnapshotSign::kCornerScale, 4);
  EXPECT_GT(corner.minX(), 1024 * 0.7f);
  EXPECT_GT(corner.minY(), 768 * 0.7f);
  EXPECT_LE(corner.maxX(), 1024);
  EXPECT_LE(corner.maxY(), 768);
  EXPECT_EQ(gate(), nullptr);

  waitForTheGate();
  EXPECT_EQ(overlay()->snapshotSign(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(pictures));
  answerTheGate();
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pictures), {}), 1);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace host::desktop
