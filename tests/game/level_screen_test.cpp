// The car choice screen: badges, the carousel and its busy timer, locked and
// free cars, the per-frame badge poll, home and back.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/particles/particle_system.h"
#include "game/app/java_callbacks.h"
#include "game/menus/level_screen.h"
#include "game/menus/main_screen.h"
#include "game/wash/wash_view.h"
#include "game_fixture.h"
#include "screen_under_test.h"

namespace game::testing {
namespace {

using engine::Vec2;

class LevelScreenTest : public GameTest {
 protected:
  // A fresh install's lock keys, the launch's layout flag, fresh recorders,
  // the screen shown.
  LevelScreen* open(bool landscape = true) {
    if (!landscape) useWindow(768, 1024);
    useBridge(nullptr);
    for (int i = 1; i < LevelScreen::kCarCount; ++i) store().setBoolForKey(carLockedKey(i), true);
    isIphone5 = true;
    screen = runScreen<LevelScreen>();
    step();
    return screen;
  }
  // Past the 2 s before the listeners come.
  void untilListening() { stepSeconds(2.0f); }

  // A tap on a sprite's centre, wherever the scaled layer puts it on screen.
  void tapOn(const engine::Node* sprite) {
    tap(sprite->getParent()->convertToWorldSpace(sprite->getPosition()));
  }
  void pressNext() { tapOn(screen->nextButton); }
  void pressPrev() { tapOn(screen->prevButton); }
  // Presses the right arrow, each time waiting out the busy second.
  void pressNextEverySecond(int presses) {
    for (int i = 0; i < presses; ++i) {
      pressNext();
      stepSeconds(1.05f);
    }
  }
  void tapCentreCar() { tap(screen->convertToWorldSpace(centreSlot())); }

  Vec2 centreSlot() const { return landscape() ? Vec2{512, 264} : Vec2{384, 392}; }
  bool landscape() const { return engine().director().getWinSize().width > 768; }

  long taps() const {
    const auto& effects = audio().effects;
    return std::count_if(effects.begin(), effects.end(),
                         [](const auto& e) { return e.file == "button_press.mp3"; });
  }
  long requests(const std::string& what) const {
    const auto& r = recordedBridge().requests;
    return std::count(r.begin(), r.end(), what);
  }
  void expectAt(const engine::Node* node, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(node->getPositionX(), expected.x, 0.01f) << what;
    EXPECT_NEAR(node->getPositionY(), expected.y, 0.01f) << what;
  }

  LevelScreen* screen = nullptr;
};

TEST_F(LevelScreenTest, FreshInstallShowsBadgesOnCars2To5AndDimsTheLeftArrow) {
  for (bool landscape : {true, false}) {
    SCOPED_TRACE(landscape ? "landscape" : "portrait");
    open(landscape);
    EXPECT_FALSE(screen->videoBadge[0]->isVisible());
    for (int i = 1; i < LevelScreen::kCarCount; ++i) EXPECT_TRUE(screen->videoBadge[i]->isVisible()) << i;
    for (int i = 0; i < LevelScreen::kCarCount; ++i) {
      const engine::Sprite* badge = screen->videoBadge[i];
      EXPECT_EQ(badge->getParent(), screen->thumb[i]);
      EXPECT_EQ(badge->getScale(), 3.0f);
      const engine::Size thumb = screen->thumb[i]->getContentSize();
      expectAt(badge, {thumb.width / 2, thumb.height / 2}, "badge on the thumbnail's centre");
      EXPECT_TRUE(screen->thumb[i]->isFlippedX());
    }
    EXPECT_EQ(screen->prevButton->getOpacity(), 150);
    EXPECT_TRUE(screen->prevButton->isFlippedX());
    EXPECT_EQ(screen->nextButton->getOpacity(), 255);
    EXPECT_EQ(screen->thumbIndex, 0);

    stepSeconds(1.0f);
    expectAt(screen->thumb[0], centreSlot(), "car 1 slid to the centre");
    expectAt(screen->thumb[1], landscape ? Vec2{1740.8f, 264} : Vec2{1305.6f, 392}, "car 2 parked");
    if (landscape) {
      EXPECT_FLOAT_EQ(screen->getScaleX(), 0.8f);
      EXPECT_FLOAT_EQ(screen->getScaleY(), 1.0f);
    } else {
      EXPECT_FLOAT_EQ(screen->getScaleX(), 1.0f);
      EXPECT_FLOAT_EQ(screen->getScaleY(), 0.8f);
    }
    // Both arrows and the home button lie inside the window.
    const engine::Size win = engine().director().getWinSize();
    for (const engine::Sprite* button : {screen->nextButton, screen->prevButton, screen->homeButton}) {
      const Vec2 onScreen = screen->convertToWorldSpace(button->getPosition());
      EXPECT_TRUE(onScreen.x > 0 && onScreen.x < win.width && onScreen.y > 0 && onScreen.y < win.height);
    }
    freshEngine();
    useWindow(1024, 768);
  }
}

// Each press a little over 1 s after the last; after each one, where the car
// that left has gone once its slide is over.
TEST_F(LevelScreenTest, ArrowsWalkTheWholeRowAndBack) {
  struct Press {
    bool next;
    int index;     // thumbIndex afterwards
    int outgoing;  // car position that left the centre, -1 for none
    Vec2 exit[2];  // landscape, portrait
  };
  const Press presses[] = {
      {true, 1, 0, {{-712, 264}, {-584, 392}}},
      {true, 2, 1, {{-512, 264}, {-384, 392}}},
      {true, 3, 2, {{-512, 264}, {-384, 392}}},
      {true, 4, 3, {{-512, 264}, {-384, 392}}},
      {true, 4, -1, {}},
      {false, 3, 4, {{1536, 264}, {1152, 392}}},
      {false, 2, 3, {{1740.8f, 264}, {1305.6f, 392}}},
      {false, 1, 2, {{1536, 264}, {1152, 392}}},
      {false, 0, 1, {{1536, 264}, {1152, 392}}},
      {false, 0, -1, {}},
  };
  for (bool landscape : {true, false}) {
    SCOPED_TRACE(landscape ? "landscape" : "portrait");
    open(landscape);
    untilListening();
    for (const Press& p : presses) {
      const std::string what = std::string(p.next ? "next" : "prev") + " to " + std::to_string(p.index);
      const long tapsBefore = taps();
      p.next ? pressNext() : pressPrev();
      EXPECT_EQ(taps() - tapsBefore, p.outgoing < 0 ? 0 : 1) << what << ": a sound only when a car moves";
      EXPECT_EQ(screen->thumbIndex, p.index) << what;
      stepSeconds(1.55f);
      expectAt(screen->thumb[p.index], centreSlot(), what + ": incoming car in the centre");
      if (p.outgoing >= 0)
        expectAt(screen->thumb[p.outgoing], p.exit[landscape ? 0 : 1], what + ": exit point");
      EXPECT_EQ(screen->nextButton->getOpacity(), p.index == 4 ? 150 : 255) << what;
      EXPECT_EQ(screen->prevButton->getOpacity(), p.index == 0 ? 150 : 255) << what;
    }
    EXPECT_TRUE(recordedBridge().requests.empty());
    freshEngine();
    useWindow(1024, 768);
  }
}

// A press, then a second tap before the busy second is over.
TEST_F(LevelScreenTest, TapsWithinASecondOfAnAcceptedPressAreIgnored) {
  const struct {
    const char* second;
    float after;
    bool accepted;
  } cases[] = {
      {"next", 0.5f, false}, {"next", 0.98f, false}, {"next", 1.02f, true},
      {"home", 0.5f, false}, {"car", 0.5f, false},   {"car", 1.02f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.second) + " after " + std::to_string(c.after));
    open();
    untilListening();
    // At the first car a press on the dimmed left arrow only starts the timer.
    pressPrev();
    EXPECT_EQ(screen->nextButton->getOpacity(), 255);
    EXPECT_EQ(taps(), 0);
    stepSeconds(c.after);
    const std::string second = c.second;
    if (second == "next") pressNext();
    if (second == "home") tapOn(screen->homeButton);
    if (second == "car") tapCentreCar();
    EXPECT_EQ(taps(), c.accepted ? 1 : 0);
    EXPECT_EQ(screen->thumbIndex, second == "next" && c.accepted ? 1 : 0);
    EXPECT_EQ(requests("interstitial"), second == "car" && c.accepted ? 1 : 0);
    step(2);
    EXPECT_NE(runningScreen<LevelScreen>(), nullptr);
    freshEngine();
  }
}

TEST_F(LevelScreenTest, LockedCarAsksForAVideoOnEveryTapAndARewardDropsItsBadgeNextFrame) {
  open();
  untilListening();
  pressNextEverySecond(2);
  tapCentreCar();
  tapCentreCar();
  EXPECT_EQ(adreq_ItemID, 2);
  EXPECT_EQ(requests("rewarded video"), 2);
  EXPECT_EQ(taps(), 4);
  pressPrev();
  stepSeconds(1.55f);
  tapCentreCar();
  EXPECT_EQ(adreq_ItemID, 1) << "the last car tapped";
  EXPECT_EQ(requests("rewarded video"), 3);
  EXPECT_EQ(requests("interstitial"), 0);
  step(30);
  EXPECT_TRUE(screen->videoBadge[1]->isVisible()) << "the badge stays until the key is cleared";

  onRewardedVideoGranted();
  EXPECT_TRUE(screen->videoBadge[1]->isVisible());
  step();
  EXPECT_FALSE(screen->videoBadge[1]->isVisible()) << "dropped on the next frame";
  EXPECT_TRUE(screen->videoBadge[2]->isVisible());

  tapCentreCar();
  EXPECT_EQ(requests("interstitial"), 1) << "now a free car";
  EXPECT_EQ(whichCar, 2);
}

TEST_F(LevelScreenTest, FreeCarOpensTheWashScreenTwoSecondsLater) {
  whichCar = 4;
  open();
  untilListening();
  tapCentreCar();
  EXPECT_EQ(taps(), 1);
  EXPECT_EQ(requests("interstitial"), 1);
  EXPECT_EQ(requests("rewarded video"), 0);
  EXPECT_EQ(whichCar, 1);
  const auto& children = screen->getChildren();
  auto burst = std::find_if(children.begin(), children.end(),
                            [](engine::Node* n) { return dynamic_cast<engine::ParticleSystem*>(n); });
  ASSERT_NE(burst, children.end());
  EXPECT_EQ((*burst)->getLocalZOrder(), 50);
  expectAt(*burst, centreSlot(), "burst on the thumbnail");

  // From now on taps and the back key are ignored.
  tapCentreCar();
  pressNext();
  backKey();
  EXPECT_EQ(taps(), 1);
  EXPECT_EQ(screen->thumbIndex, 0);
  step(118);
  ASSERT_NE(runningScreen<LevelScreen>(), nullptr) << "not before 2 s";
  step(3);
  EXPECT_NE(runningScreen<WashView>(), nullptr);
}

TEST_F(LevelScreenTest, HomeAndBackKeyShowTheMainScreenOnlyAfterTwoSeconds) {
  const struct {
    bool home;
    float wait;
    bool leaves;
  } cases[] = {{true, 1.9f, false}, {true, 2.0f, true}, {false, 1.9f, false}, {false, 2.0f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.home ? "home" : "back") + " after " + std::to_string(c.wait));
    open();
    stepSeconds(c.wait);
    c.home ? tapOn(screen->homeButton) : backKey();
    EXPECT_EQ(taps(), c.home && c.leaves ? 1 : 0);
    step(2);
    EXPECT_EQ(runningScreen<Main_screen>() != nullptr, c.leaves);
    freshEngine();
  }
}

// A press while the incoming car is still sliding in (its move takes 1.5 s,
// the busy timer 1 s): every car still ends exactly where its step sends it.
TEST_F(LevelScreenTest, APressDuringALateSlideStillEndsAtTheExitPoints) {
  open();
  untilListening();
  pressNextEverySecond(3);  // car 4 comes in over 0.5 s + 1 s
  pressPrev();              // car 4 turns back before it has arrived
  stepSeconds(1.55f);
  expectAt(screen->thumb[3], {1740.8f, 264}, "car 4 back at the parking point");
  expectAt(screen->thumb[2], {512, 264}, "car 3 in the centre");
  stepSeconds(0.5f);
  pressNextEverySecond(1);
  pressNext();  // leaves car 4 mid-way in again, to the left
  stepSeconds(1.55f);
  expectAt(screen->thumb[3], {-512, 264}, "car 4 at its left exit point");
  expectAt(screen->thumb[4], {512, 264}, "car 5 in the centre");
}

TEST_F(LevelScreenTest, LogsEveryTouchEndInItsOwnCoordinates) {
  open();
  untilListening();
  logLines.clear();
  tap({512 + 40, 40});  // below the car, away from every button
  EXPECT_EQ(logLines, std::vector<std::string>{"562.000000, 40.000000"});
}

// In portrait the home button stands half-way down the wall; a cord hangs it
// from the bunting above. The cord's picture stands behind the button, ends
// inside the button's top and reaches up into the top of the screen; in
// landscape, with the button in the corner, there is none.
TEST_F(LevelScreenTest, PortraitHangsTheHomeButtonFromTheBunting) {
  for (bool landscape : {true, false}) {
    SCOPED_TRACE(landscape ? "landscape" : "portrait");
    open(landscape);
    expectAt(screen->homeButton, {60, 680}, "home button");
    const auto hangers = spritesShowing(screen, "LS_home_hanger.png");
    if (landscape) {
      EXPECT_TRUE(hangers.empty());
      continue;
    }
    ASSERT_EQ(hangers.size(), 1u);
    const engine::Rect cord = hangers[0]->getBoundingBox();
    const engine::Rect home = screen->homeButton->getBoundingBox();
    EXPECT_LT(hangers[0]->getLocalZOrder(), screen->homeButton->getLocalZOrder());
    EXPECT_GT(cord.minY(), home.minY());
    EXPECT_LT(cord.minY(), home.maxY());
    EXPECT_GT(cord.maxY(), home.maxY() + 100);
    EXPECT_GE(cord.minX(), home.minX());
    EXPECT_LE(cord.maxX(), home.maxX());
    // The layer (0.8 along y about y 512) shows up to y 512 + 512 / 0.8.
    EXPECT_LE(cord.maxY(), 512 + 512 / 0.8f);
  }
}

}  // namespace
}  // namespace game::testing
