// The wash screen's build, tray, swap, finale and ways out.
#include <gtest/gtest.h>

#include "engine/scene/director.h"
#include "game/framework/hint_helper.h"
#include "game/framework/sprite_helpers.h"
#include "game/menus/level_screen.h"
#include "game/repair/repair_view.h"
#include "tests/game/wash_test_support.h"

namespace game::testing {
namespace {

// Checks what surrounds the tools, from the car's arrival to the hand-over to the next screen,
// mostly in landscape. The tests open the screen themselves, as some must look at it before the
// car has arrived. To reach the tray swap or the finale without playing a wash, several set the
// done flags by hand and then call setToolCompleted, which looks at those flags to decide what
// follows. Loops that open several screens renew the engine between passes so that sounds and
// touches do not carry over.
struct CarCase {
  int car;
  float layerY;
  int placedBubbles;
};

// Opens without settling to catch the car at its start, 1536 to the left. By 3.1 s it must have
// reached 0 at an unchanged height, with both tyres turned once and the horn sounded once.
TEST_F(WashTest, EachCarModelArrivesAtItsHeightWithItsBubblesCounted) {
  const CarCase cases[] = {{1, -150, 25}, {2, -167, 23}, {3, -160, 35},
                           {4, -230, 35}, {5, -140, 20}, {7, -150, 0}};
  for (const CarCase& c : cases) {
    SCOPED_TRACE(c.car);
    openWash(c.car, false);
    EXPECT_FLOAT_EQ(wash->car->getPositionX(), -1536.0f);
    EXPECT_FLOAT_EQ(wash->car->getPositionY(), c.layerY);
    EXPECT_EQ(wash->usedBubbleCount, c.placedBubbles);
    EXPECT_EQ(timesPlayed("car horn.mp3"), 0);
    stepSeconds(3.1f);
    EXPECT_NEAR(wash->car->getPositionX(), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(wash->car->getPositionY(), c.layerY);
    EXPECT_NEAR(wash->car->tire[0]->getRotation(), 360.0f, 1e-3f);
    EXPECT_NEAR(wash->car->tire[1]->getRotation(), 360.0f, 1e-3f);
    EXPECT_EQ(timesPlayed("car horn.mp3"), 1);
    // The sound list is cleared along with the engine, or the next case would find this car's horn
    // where it expects none.
    freshEngine();
    useWindow(1024, 768);
    audio().effects.clear();
  }
}

// The second three already have their own x and wait only in height, so the swap is a purely
// vertical move.
TEST_F(WashTest, BuildsTheTrayWithTheSecondThreeWaitingAtHeight1000) {
  openWash(1, false);
  const engine::Vec2 places[] = {{325.31f, 668.53f}, {523.98f, 679.51f}, {723.65f, 688.5f},
                                 {322.31f, 681.51f}, {534.96f, 674.52f}, {743.62f, 673.52f}};
  for (int i = 0; i < PlayScreen::kToolCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(wash->toolPositions[size_t(i)], places[i]);
    // For example, tool 4 belongs at (534.96, 674.52) but starts at (534.96, 1000).
    const engine::Vec2 expected = i < 3 ? places[i] : engine::Vec2{places[i].x, 1000.0f};
    EXPECT_EQ(wash->toolSprite[i]->getPosition(), expected);
    EXPECT_EQ(wash->toolUseSprite[i]->getPosition(), kParked);
    EXPECT_EQ(wash->toolUseSprite[i]->getLocalZOrder(), PlayScreen::kInUseZ);
  }
  EXPECT_EQ(wash->toolUseSprite[WashView::kShower]->getAnchorPoint(), engine::Vec2(0.45f, 0.87f));
  EXPECT_EQ(wash->toolUseSprite[WashView::kDryer]->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
  EXPECT_EQ(wash->trayPad[2]->getPosition(), engine::Vec2(743.62f, 676.52f));
  EXPECT_TRUE(wash->backButton->isFlippedX());
  EXPECT_FLOAT_EQ(wash->backButton->getScale(), 0.7f);
  EXPECT_EQ(wash->background->getPosition(), engine::Vec2(512, 384));
  // The starting value matters, because the finale later shows itself by lowering it to 254.
  EXPECT_EQ(wash->background->getOpacity(), 255);
}

// The factor 0.85 applies to x in landscape and to y in portrait, while the short side keeps its
// full scale.
TEST_F(WashTest, NarrowsTheScreenAlongTheLongSideOnAnIphone5Layout) {
  const struct { float w, h, sx, sy; } cases[] = {{1024, 768, 0.85f, 1.0f}, {768, 1024, 1.0f, 0.85f}};
  for (const auto& c : cases) {
    useWindow(c.w, c.h);
    // Set before the screen is opened, because its scale is read straight afterwards.
    isIphone5 = true;
    openWash();
    EXPECT_FLOAT_EQ(wash->getScaleX(), c.sx);
    EXPECT_FLOAT_EQ(wash->getScaleY(), c.sy);
    // Touches land in the narrowed layer's coordinates: the shower still
    // picks up under the finger.
    pick(WashView::kShower);
    EXPECT_TRUE(wash->toolPicked);
    touchEnd(trayPoint(WashView::kShower));
    freshEngine();
  }
}

// The first pick comes at 0.4 s and the second at 0.6 s, one on each side of the limit.
TEST_F(WashTest, IgnoresTouchesForHalfASecond) {
  openWash(1, false);
  stepSeconds(0.4f);
  pick(WashView::kShower);
  EXPECT_FALSE(wash->toolPicked);
  // Lifts the ignored finger so that the second pick is a new touch.
  touchEnd(emptySpot());
  stepSeconds(0.2f);
  pick(WashView::kShower);
  EXPECT_TRUE(wash->toolPicked);
  EXPECT_FALSE(wash->toolSprite[WashView::kShower]->isVisible());
  EXPECT_EQ(wash->toolUseSprite[WashView::kShower]->getLocalZOrder(), PlayScreen::kInHandZ);
  // One press for two attempts: the ignored touch made no sound either.
  EXPECT_EQ(timesPlayed("button_press.mp3"), 1);
}

// Calls the hint directly instead of picking, so the automatic tools are not set running. The hand
// appears about half a second after the call, hence the looks at 0.45 s and 0.55 s.
TEST_F(WashTest, TheRubbingHandShowsOnlyForDragToolsNotYetDone) {
  useWindow(768, 1024);
  openWash();
  const struct {
    int tool;
    bool done;
    bool hand;
  } cases[] = {{WashView::kShower, false, true},    {WashView::kSoap, false, true},
               {WashView::kScrubber, false, false}, {WashView::kRinse, false, false},
               {WashView::kDryer, true, false},     {WashView::kPolisher, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tool);
    // Hides the hand left by the previous case, which would otherwise fail the early look.
    wash->hint->ResetHand(0);
    wash->toolDone[c.tool] = c.done;
    wash->ShowToolPickHint(c.tool);
    stepSeconds(0.45f);
    EXPECT_FALSE(wash->hint->hand[0]->isVisible());
    stepSeconds(0.1f);
    EXPECT_EQ(wash->hint->hand[0]->isVisible(), c.hand);
  }
}

TEST_F(WashTest, AToolOnItsWayBackFliesToItsTrayAndBlocksEveryPickUntilItArrives) {
  openWash();
  pick(WashView::kSoap);
  touchMove({600, 300});
  touchEnd({600, 300});
  EXPECT_FALSE(wash->canPickTool());
  stepSeconds(0.3f);
  pick(WashView::kShower);
  EXPECT_FALSE(wash->toolPicked);
  touchEnd(emptySpot());
  const float arrival = secondsUntil([&] { return wash->toolSprite[WashView::kSoap]->isVisible(); }, 1.0f);
  EXPECT_NEAR(arrival, 0.2f, 2.0f / 60);
  EXPECT_EQ(wash->toolUseSprite[WashView::kSoap]->getPosition(), kParked);
  EXPECT_EQ(wash->toolUseSprite[WashView::kSoap]->getLocalZOrder(), PlayScreen::kInUseZ);
  // No extra step in between: the tray must be free in the same frame in which the tool arrives.
  pick(WashView::kShower);
  EXPECT_TRUE(wash->toolPicked);
}

// Tools 0 and 2 are done but tool 1 is not. The 1.5 s wait is longer than a swap takes, so one
// started by mistake would show in the positions.
TEST_F(WashTest, TheTrayKeepsItsPlaceWhileItsFirstThreeAreNotAllDone) {
  openWash();
  wash->toolDone[WashView::kShower] = true;
  wash->toolDone[WashView::kScrubber] = true;
  wash->setToolCompleted(WashView::kShower, 0);
  stepSeconds(1.5f);
  EXPECT_EQ(wash->toolSprite[0]->getPosition(), wash->toolPositions[0]);
  EXPECT_FLOAT_EQ(wash->toolSprite[3]->getPositionY(), 1000.0f);
  EXPECT_TRUE(logged("Tool Completed 0 "));
  // Setting a flag by hand writes no line; only the completion call does.
  EXPECT_FALSE(logged("Tool Completed 2 "));
}

// Really plays the first three tools, so the swap is started by the scrubber's own completion at
// about 6 s, with two frames allowed for it.
TEST_F(WashTest, SwapsTheTrayOnceAfterTheFirstThreeAndBlocksToolsWhileTheyMove) {
  openWash();
  playShower();
  playSoap();
  tap(trayPoint(WashView::kScrubber));
  stepSeconds(6.0f + 2.0f / 60);
  // The completion step of the third tool has started the swap.
  ASSERT_GT(wash->toolSprite[3]->getNumberOfRunningActions(), 0u);
  // Long enough for the scrubber's own half-second return to be over, so the refused pick below is
  // due to the moving tray.
  stepSeconds(0.6f);
  pick(WashView::kDryer);
  EXPECT_FALSE(wash->toolPicked);
  touchEnd(emptySpot());
  stepSeconds(0.5f);
  for (int i = 0; i < 3; ++i) {
    // By now 1.1 s have passed since the swap began, enough for both halves to reach their places.
    EXPECT_NEAR(wash->toolSprite[i]->getPositionY(), wash->toolPositions[size_t(i)].y + 600.0f, 1e-2f);
    EXPECT_NEAR(wash->toolSprite[i + 3]->getPositionY(), wash->toolPositions[size_t(i + 3)].y, 1e-2f);
  }
  const std::string lines[] = {"Tool Completed 0 ", "Tool Completed 1 ", "Tool Completed 2 "};
  for (const auto& line : lines) EXPECT_TRUE(logged(line));
  // A second completion of the scrubber changes nothing.
  wash->setToolCompleted(WashView::kScrubber, 0);
  stepSeconds(1.1f);
  EXPECT_NEAR(wash->toolSprite[0]->getPositionY(), wash->toolPositions[0].y + 600.0f, 1e-2f);
  pick(WashView::kDryer);
  EXPECT_TRUE(wash->toolPicked);
}

// The screen is 768 wide here, so the check compares sprite edges, not centres: left edges beyond
// the back button and right edges within 768.
TEST_F(WashTest, PortraitOffersAllSixFromTheStartAndNeverSwaps) {
  useWindow(768, 1024);
  openWash();
  EXPECT_EQ(wash->background->getPosition(), engine::Vec2(384, 512));
  // Every tool and pad wholly on the 768-point-wide screen, clear of the back button.
  const engine::Rect back = wash->backButton->getBoundingBox();
  // Tools and pads go into one list to pass the same bounds check.
  std::vector<const engine::Sprite*> tray(std::begin(wash->toolSprite), std::end(wash->toolSprite));
  tray.insert(tray.end(), std::begin(wash->trayPad), std::end(wash->trayPad));
  for (const engine::Sprite* sprite : tray) {
    const engine::Rect box = sprite->getBoundingBox();
    EXPECT_GE(box.minX(), back.maxX());
    EXPECT_LE(box.maxX(), 768.0f);
  }
  pick(WashView::kPolisher);
  EXPECT_TRUE(wash->toolPicked);
  touchEnd(emptySpot());
  stepSeconds(0.6f);
  // The same state that swaps the tray in landscape must leave it alone here.
  for (int tool : {0, 1, 2}) wash->toolDone[tool] = true;
  wash->setToolCompleted(WashView::kScrubber, 0);
  stepSeconds(1.5f);
  EXPECT_EQ(wash->toolSprite[0]->getPosition(), wash->toolPositions[0]);
  EXPECT_FLOAT_EQ(wash->toolSprite[3]->getPositionY(), 1000.0f);
}

// Completes the polisher twice, yet the closing sound must play once. Both times count from the
// first completion: the burst at 2 s and the hand-over at 5.5 s, so about 3.5 s lie between them.
TEST_F(WashTest, FinaleRunsOnceTwoSecondsAfterTheLastCompletionAndTheRepairScreenMovesIn) {
  openWash();
  for (bool& done : wash->toolDone) done = true;
  // The last tool is left open so that the completion call is what finishes the set.
  wash->toolDone[WashView::kPolisher] = false;
  wash->setToolCompleted(WashView::kPolisher, 0);
  step();
  EXPECT_EQ(wash->background->getOpacity(), 254);
  wash->setToolCompleted(WashView::kPolisher, 0);
  const float burst = secondsUntil([this] { return timesPlayed("nice.mp3") > 0; }, 3.0f);
  EXPECT_NEAR(burst, 2.0f, 2.0f / 60);
  EXPECT_EQ(timesPlayed("particles_sparkle_small.mp3"), 1);
  const float handOver = secondsUntil([this] { return engine().director().isInTransition(); }, 4.0f);
  EXPECT_NEAR(burst + handOver, 5.5f, 3.0f / 60);
  stepSeconds(0.55f);
  EXPECT_NE(runningScreen<RepairView>(), nullptr);
  EXPECT_EQ(timesPlayed("nice.mp3"), 1);
}

// Both ways out must replace the screen within one step and without a transition. They differ only
// in the press sound, which belongs to the button.
TEST_F(WashTest, TheBackButtonAndTheBackKeyLeaveForTheCarChoiceAtOnce) {
  for (bool useKey : {false, true}) {
    SCOPED_TRACE(useKey);
    openWash();
    if (useKey)
      backKey();
    else
      tap(design(wash, wash->backButton->getPosition()));
    step();
    EXPECT_NE(runningScreen<LevelScreen>(), nullptr);
    EXPECT_FALSE(engine().director().isInTransition());
    EXPECT_EQ(timesPlayed("button_press.mp3"), useKey ? 0 : 1);
    freshEngine();
    useWindow(1024, 768);
    audio().effects.clear();
  }
}

// The finger never lifts, so the sound has to be stopped by leaving the screen and not by putting
// the tool down.
TEST_F(WashTest, LeavingWithTheShowerInHandStopsItsLoopingSound) {
  openWash();
  pick(WashView::kShower);
  EXPECT_TRUE(looping("spa_shower.mp3"));
  backKey();
  step(2);
  EXPECT_FALSE(looping("spa_shower.mp3"));
}

// Covers a touch on an empty place and one that holds a tool. The index rises from 0 to 1 with the
// second touch, and positions are written with two decimals.
TEST_F(WashTest, WritesTheTouchEndLineForEveryTouch) {
  openWash();
  tap({10, 20});
  pick(WashView::kShower);
  touchEnd({300.5f, 400.25f});
  // Each line twice: the screen's own, and the hint overlay's over it.
  EXPECT_EQ(timesLogged("pos[0]=Vec2(10.00,20.00);"), 2);
  EXPECT_EQ(timesLogged("pos[1]=Vec2(300.50,400.25);"), 2);
}

}  // namespace
}  // namespace game::testing
