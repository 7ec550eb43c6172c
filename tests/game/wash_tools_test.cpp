// The six wash tools' rules through real touches, and whole washes of every
// car model in both orientations. Single tools are played in portrait, where
// all six are in the tray from the start.
#include <gtest/gtest.h>

#include "engine/particles/particle_system.h"
#include "engine/scene/director.h"
#include "game/framework/sprite_helpers.h"
#include "game/repair/repair_view.h"
#include "tests/game/wash_test_support.h"

namespace game::testing {
namespace {

// Measures the wash tools by counting touch moves and stepped frames, then reads opacities, flags,
// bursts and sounds from the live screen. The fixture opens car 1 and waits until it has driven
// in, so a test can pick a tool at once. Moves change the layers immediately, while done flags and
// the flight back to the tray need stepped frames, so checks stand on both sides of a step. The
// whole washes at the end choose their own window and car, and chain the play helpers so that each
// tool meets the layers as the earlier ones left them.
class WashToolTest : public WashTest {
 protected:
  // The window is set before the screen opens because the tray's layout and its swap depend on the
  // orientation.
  void SetUp() override {
    WashTest::SetUp();
    useWindow(768, 1024);
    openWash();
  }
};

// The shower and the polisher raise one layer by 1 per counted move and
// complete on the move after their threshold.
struct RaisingCase {
  const char* name;
  int tool;
  // A pointer to member, so a case can name its layer without a car; the test applies it to the
  // car on the screen.
  engine::Sprite* Car::*layer;
  engine::Vec2 reach;
  // Also the opacity the layer must have after these moves, since it starts at 0 and gains 1 per
  // move.
  int countedMoves;
};

// For the shower, 250 moves on the water layer give opacity 250 with the tool still in hand; move
// 251 takes the tool out of the hand and sets the layer to 255 in one go. The polisher does the
// same with 231 and 232.
TEST_F(WashToolTest, ShowerAndPolisherCompleteOnTheMoveAfterTheirThreshold) {
  const RaisingCase cases[] = {{"shower", WashView::kShower, &Car::carWater, kShowerReach, 250},
                               {"polisher", WashView::kPolisher, &Car::carShine, kAtFinger, 231}};
  for (const RaisingCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Sprite* layer = wash->car->*c.layer;
    // Counted afresh for each case, so that bursts left by the shower are not charged to the
    // polisher.
    const int burstsBefore = burstCount();
    pick(c.tool);
    const engine::Vec2 finger = fingerFor(layer, c.reach);
    // A move whose hit point misses the layer changes nothing.
    touchMove(emptySpot());
    EXPECT_EQ(layer->getOpacity(), 0);
    moves(finger, c.countedMoves);
    EXPECT_EQ(layer->getOpacity(), c.countedMoves);
    EXPECT_TRUE(wash->toolPicked);
    touchMove(finger);
    EXPECT_FALSE(wash->toolPicked);
    EXPECT_EQ(layer->getOpacity(), 255);
    // Leaving the hand and being done are separate: the flag is set only in the step that follows
    // the completing move.
    EXPECT_FALSE(wash->toolDone[c.tool]);
    step();
    EXPECT_TRUE(wash->toolDone[c.tool]);
    // The finger lifts after the tool has already left the hand; this must not add bursts or hold
    // up the way back.
    touchEnd(finger);
    EXPECT_EQ(burstCount(), 2 + burstsBefore);
    // The tray sprite is hidden while its tool is away, so its return to view marks the end of the
    // half-second flight. The two frames of tolerance cover the step already taken above.
    const float back = secondsUntil([&] { return wash->toolSprite[c.tool]->isVisible(); }, 1.0f);
    EXPECT_NEAR(back, 0.5f, 2.0f / 60);
    stepSeconds(0.1f);
  }
  EXPECT_EQ(wash->car->carDirt->getOpacity(), 0);
  EXPECT_FALSE(looping("spa_shower.mp3"));
  EXPECT_TRUE(logged("Tool Completed 0 "));
}

// Water and dirt move in opposite directions by the same amount: after 100 moves the water is at
// 100 and the dirt at 255 - 100 = 155.
TEST_F(WashToolTest, ShowerWashesTheDirtOffAsItWetsTheBody) {
  pick(WashView::kShower);
  EXPECT_TRUE(looping("spa_shower.mp3"));
  // Bound by reference on purpose: the same list is read again after the finger lifts, when it
  // must have become empty.
  const auto& spray = wash->toolUseSprite[WashView::kShower]->getChildren();
  ASSERT_EQ(spray.size(), 1u);
  EXPECT_EQ(spray[0]->getPosition(), engine::Vec2(-2, 770));
  moves(fingerFor(wash->car->carWater, kShowerReach), 100);
  EXPECT_EQ(wash->car->carWater->getOpacity(), 100);
  EXPECT_EQ(wash->car->carDirt->getOpacity(), 155);
  // Putting it down takes the spray away and stops the water.
  touchEnd(emptySpot());
  EXPECT_TRUE(spray.empty());
  step();
  EXPECT_FALSE(looping("spa_shower.mp3"));
}

// The flag is set by hand, which leaves the polisher pickable but without effect: ten moves on the
// shine layer would otherwise raise it to 10 and sound a rub.
TEST_F(WashToolTest, TheUseSpriteFollowsTheFingerAndAFinishedDragToolChangesNothing) {
  wash->toolDone[WashView::kPolisher] = true;
  pick(WashView::kPolisher);
  const engine::Vec2 finger = fingerFor(wash->car->carShine, kAtFinger);
  moves(finger, 10);
  EXPECT_EQ(design(wash, wash->toolUseSprite[WashView::kPolisher]->getPosition()).x, finger.x);
  EXPECT_EQ(wash->car->carShine->getOpacity(), 0);
  EXPECT_EQ(timesPlayed("rub1.mp3"), 0);
  touchEnd(finger);
  stepSeconds(0.55f);
  EXPECT_TRUE(wash->toolSprite[WashView::kPolisher]->isVisible());
  EXPECT_EQ(wash->toolUseSprite[WashView::kPolisher]->getPosition(), kParked);
}

// The finger that picked a tool up owns it: another finger's moves, lift or
// cancel neither move it, nor work with it, nor put it down.
TEST_F(WashToolTest, ASecondFingerNeitherMovesNorPutsDownTheToolInHand) {
  pick(WashView::kShower);
  const engine::Sprite* shower = wash->toolUseSprite[WashView::kShower];
  const engine::Vec2 finger = fingerFor(wash->car->carWater, kShowerReach);
  touchBegin(emptySpot(), 1);
  // The two fingers take turns, so a tool that listened to either would end at the empty spot or
  // count wrongly. Ten moves of the holding finger must give exactly opacity 10.
  for (int i = 0; i < 10; ++i) {
    touchMove(finger);
    touchMove(emptySpot() + engine::Vec2{float(i), 0.0f}, 1);
  }
  EXPECT_EQ(design(wash, shower->getPosition()), finger);
  EXPECT_EQ(wash->car->carWater->getOpacity(), 10);
  touchEnd(emptySpot(), 1);
  // A third finger covers the cancel, as the second one has already lifted.
  touchBegin(emptySpot(), 2);
  touchCancel(emptySpot(), 2);
  EXPECT_TRUE(wash->toolPicked);
  EXPECT_EQ(shower->getChildren().size(), 1u);
  step();
  EXPECT_TRUE(looping("spa_shower.mp3"));
  // One more counted move, 10 to 11, proves that the tool still works after the other fingers'
  // lift and cancel.
  touchMove(finger);
  EXPECT_EQ(wash->car->carWater->getOpacity(), 11);
  touchEnd(finger);
  EXPECT_FALSE(wash->toolPicked);
}

// The tool goes back when its own finger lifts, is cancelled, or begins
// again after a lost end; the same from another finger leaves it in hand.
TEST_F(WashToolTest, OnlyTheHoldingFingerPutsTheToolBackByLiftCancelOrLostEnd) {
  struct Case {
    const char* name;
    std::function<void(engine::Vec2, int)> finish;
  };
  const Case cases[] = {{"lifted", [this](engine::Vec2 p, int id) { touchEnd(p, id); }},
                        {"cancelled", [this](engine::Vec2 p, int id) { touchCancel(p, id); }},
                        {"begun again", [this](engine::Vec2 p, int id) { touchBegin(p, id); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pick(WashView::kDryer);
    touchBegin(emptySpot(), 1);
    c.finish(emptySpot(), 1);
    EXPECT_TRUE(wash->toolPicked);
    // The air stream is the use sprite's only child, so its count tells whether the dryer is still
    // running.
    EXPECT_EQ(wash->toolUseSprite[WashView::kDryer]->getChildren().size(), 1u);
    c.finish(emptySpot(), 0);
    EXPECT_FALSE(wash->toolPicked);
    EXPECT_TRUE(wash->toolUseSprite[WashView::kDryer]->getChildren().empty());
    // Lifts whatever is still down, such as both fingers after the begun-again case, so that the
    // next case starts with no touches.
    touchEnd(emptySpot(), 0);
    touchEnd(emptySpot(), 1);
    stepSeconds(0.55f);
    EXPECT_TRUE(wash->toolSprite[WashView::kDryer]->isVisible());
    EXPECT_EQ(wash->toolUseSprite[WashView::kDryer]->getPosition(), kParked);
  }
}

TEST_F(WashToolTest, RubbingSoundsAtMostOncePerInterval) {
  pick(WashView::kPolisher);
  const engine::Vec2 finger = fingerFor(wash->car->carShine, kAtFinger);
  // One move and one step per frame make one second of rubbing. The 60 moves stay well below the
  // polisher's threshold of 231, so the tool is in hand throughout.
  for (int frame = 0; frame < 60; ++frame) {
    touchMove(finger);
    step();
  }
  // One rub at the start and one each 0.63 s: 0, 0.63 within the second.
  EXPECT_EQ(timesPlayed("rub1.mp3"), 2);
}

// The bubble gains 10 per move: 23 moves give 230 and the 24th gives 240. The step to 255 comes
// with the following move, even one that misses the bubble.
TEST_F(WashToolTest, SoapRaisesABubbleByTenTo240AndANextMoveAnywhereFinishesIt) {
  pick(WashView::kSoap);
  const engine::Sprite* first = wash->car->bubble[0];
  const engine::Vec2 finger = fingerFor(first, kAtFinger);
  moves(finger, 23);
  EXPECT_EQ(first->getOpacity(), 230);
  touchMove(finger);
  EXPECT_EQ(first->getOpacity(), 240);
  touchMove(emptySpot());
  EXPECT_EQ(first->getOpacity(), 255);
  EXPECT_TRUE(logged("opacity 0"));
  // Not complete while another placed bubble is below 255.
  EXPECT_TRUE(wash->toolPicked);
  touchEnd(emptySpot());
  stepSeconds(0.6f);
  // The first bubble is already at 255, so the helper spends no moves on it. It leaves each of the
  // others at 240 for a later move to finish, and its closing move at the empty spot finishes the
  // last one.
  playSoap();
  for (int j = 0; j < wash->usedBubbleCount; ++j) EXPECT_EQ(wash->car->bubble[j]->getOpacity(), 255);
  EXPECT_TRUE(wash->toolDone[WashView::kSoap]);
  // The first bubble past the placed ones must stay untouched, and the soap must complete without
  // it.
  EXPECT_EQ(wash->car->bubble[wash->usedBubbleCount]->getOpacity(), 0);
}

// Ten soap moves leave the first bubble at 100, a value that shows whether the scrubber has begun
// to fade it.
TEST_F(WashToolTest, ScrubberCrossesTheScreenAndFadesTheBubblesEvenBeforeTheSoapIsDone) {
  pick(WashView::kSoap);
  moves(fingerFor(wash->car->bubble[0], kAtFinger), 10);
  touchEnd(emptySpot());
  stepSeconds(0.6f);
  EXPECT_EQ(wash->car->bubble[0]->getOpacity(), 100);

  pick(WashView::kScrubber);
  // An automatic tool runs from the pick itself and is never held, so the move below must not drag
  // it from its starting point.
  EXPECT_FALSE(wash->toolPicked);
  engine::Sprite* scrubber = wash->toolUseSprite[WashView::kScrubber];
  EXPECT_EQ(scrubber->getPosition(), engine::Vec2(1400.0f, 330.09f));
  touchMove({300, 300});
  EXPECT_EQ(scrubber->getPosition(), engine::Vec2(1400.0f, 330.09f));
  touchEnd({300, 300});
  // Taken before the run so that only the scrubber's own rubs are counted.
  const int rubsBefore = timesPlayed("rub1.mp3");
  stepSeconds(3.3f);
  EXPECT_EQ(timesPlayed("rub1.mp3"), rubsBefore + 3);
  EXPECT_EQ(wash->car->bubble[0]->getOpacity(), 100);
  EXPECT_FALSE(wash->toolDone[WashView::kScrubber]);
  const float done = secondsUntil([&] { return wash->toolDone[WashView::kScrubber]; }, 4.0f);
  // The 3.3 s already stepped are added back: the run lasts 6 s from the pick, so about 2.7 s
  // remain here.
  EXPECT_NEAR(3.3f + done, 6.0f, 2.0f / 60);
  EXPECT_EQ(wash->car->bubble[0]->getOpacity(), 0);
  EXPECT_FALSE(scrubber->isVisible());
  EXPECT_EQ(burstCount(), 2);
  // Done does not mean free: picks stay blocked for about another half second while the tool
  // returns.
  EXPECT_FALSE(wash->canPickTool());
  stepSeconds(0.55f);
  EXPECT_TRUE(wash->canPickTool());
  // The soap has to raise the bubbles again.
  EXPECT_FALSE(wash->toolDone[WashView::kSoap]);
}

// The wetting ends before the tool does: by 3 s the layers are full, the sprays hidden and the
// water silent, yet the done flag comes only at 4 s.
TEST_F(WashToolTest, RinseRunsTheSpraysAndWetsTheCarAndTyresByItself) {
  pick(WashView::kRinse);
  EXPECT_FALSE(wash->toolPicked);
  EXPECT_FALSE(wash->toolUseSprite[WashView::kRinse]->isVisible());
  EXPECT_TRUE(looping("spa_shower.mp3"));
  step();
  for (const engine::Sprite* spray : wash->car->foam) EXPECT_TRUE(spray->isVisible());
  stepSeconds(3.0f);
  Car* c = wash->car;
  EXPECT_EQ(c->waterDown->getOpacity(), 255);
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(c->tireWater[k]->getOpacity(), 255);
    EXPECT_EQ(c->tireDirt[k]->getOpacity(), 0);
  }
  for (const engine::Sprite* spray : c->foam) EXPECT_FALSE(spray->isVisible());
  EXPECT_FALSE(looping("spa_shower.mp3"));
  const float done = secondsUntil([&] { return wash->toolDone[WashView::kRinse]; }, 2.0f);
  // The 1/60 is the single step taken above to let the sprays appear.
  EXPECT_NEAR(3.0f + 1.0f / 60 + done, 4.0f, 2.0f / 60);
  // Unlike the drag tools and the scrubber, the rinse finishes without bursts.
  EXPECT_EQ(burstCount(), 0);
}

// The four cases share one dryer and must all fit into the 4 s before it is marked done, since a
// finished drag tool no longer changes any layer. At 37 frames each, the last begins after 111
// frames, or 1.85 s.
TEST_F(WashToolTest, DryerDriesEachLayerInItsStepsAndCompletesFourSecondsLater) {
  Car* c = wash->car;
  engine::Sprite* layers[] = {c->waterDown, c->carWater, c->tireWater[0], c->tireWater[1]};
  // Each layer alone is wet, so the move that dries it completes the dryer.
  const struct {
    engine::Sprite* layer;
    int moves;
  } cases[] = {{c->waterDown, 119}, {c->carWater, 48}, {c->tireWater[0], 48}, {c->tireWater[1], 48}};
  for (const auto& k : cases) {
    // Sets the other three to 0 as well, because the dryer completes only when none of the four is
    // wet.
    for (engine::Sprite* layer : layers) layer->setOpacity(layer == k.layer ? 255 : 0);
    const int burstsBefore = burstCount();
    pick(WashView::kDryer);
    EXPECT_TRUE(looping("TOOL_BLOWER.mp3"));
    const engine::Vec2 finger = fingerFor(k.layer, kDryerReach);
    // Stops one move short: the layer must still be a little wet, with 1 to 20 left, so that the
    // next move alone brings it to 0.
    moves(finger, k.moves - 1);
    EXPECT_GT(k.layer->getOpacity(), 0);
    EXPECT_LE(k.layer->getOpacity(), 20);
    EXPECT_TRUE(wash->toolPicked);
    touchMove(finger);
    EXPECT_EQ(k.layer->getOpacity(), 0);
    EXPECT_FALSE(wash->toolPicked);
    step();
    EXPECT_EQ(burstCount(), burstsBefore + 2);
    touchEnd(finger);
    stepSeconds(0.6f);
  }
  // The air streams stay on a dryer that finished in the hand, one per pick-up.
  EXPECT_EQ(wash->toolUseSprite[WashView::kDryer]->getChildrenCount(), 4u);
  EXPECT_EQ(wash->toolUseSprite[WashView::kDryer]->getChildren()[0]->getLocalZOrder(), -1);
  EXPECT_FALSE(looping("TOOL_BLOWER.mp3"));
  EXPECT_FALSE(wash->toolDone[WashView::kDryer]);
  // Marked done 4 s after the first completing move; each case took 37 frames.
  const float done = secondsUntil([&] { return wash->toolDone[WashView::kDryer]; }, 5.0f);
  // Four cases of 37 frames are 148 frames, about 2.47 s, so roughly 1.53 s should be left to
  // wait.
  EXPECT_NEAR(done + 4 * 37.0f / 60, 4.0f, 2.0f / 60);
}

// Nothing has wetted the car yet, so even a move that touches no layer completes the dryer.
TEST_F(WashToolTest, ADryerPickedFirstFindsNothingWetAndCompletesOnItsFirstMove) {
  pick(WashView::kDryer);
  touchMove(emptySpot());
  EXPECT_FALSE(wash->toolPicked);
  touchEnd(emptySpot());
  // Picked again before its completion step: a second burst, harmlessly.
  stepSeconds(0.6f);
  pick(WashView::kDryer);
  touchMove(emptySpot());
  step();
  EXPECT_EQ(burstCount(), 4);
  stepSeconds(4.1f);
  EXPECT_TRUE(wash->toolDone[WashView::kDryer]);
}

// Whole washes: every car model, both orientations, through real touches.
class WholeWashTest : public WashTest, public ::testing::WithParamInterface<std::tuple<int, bool>> {};

// The order matters: the shower, soap and scrubber bring in the second half of the landscape tray,
// and the rinse wets the layers that the dryer then has to dry. The polisher comes last and starts
// the finale.
TEST_P(WholeWashTest, PlaysEverySixToolsToTheRepairScreen) {
  const auto [carNumber, landscape] = GetParam();
  if (landscape)
    useWindow(1024, 768);
  else
    useWindow(768, 1024);
  openWash(carNumber);
  playShower();
  playSoap();
  playAutomatic(WashView::kScrubber, 6.6f);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(wash->toolDone[i]);
  // Only landscape swaps the tray: its first three tools end 600 higher and the fourth comes down
  // to its place. In portrait the first stay put and the fourth remains at height 1000.
  const float raised = landscape ? 600.0f : 0.0f;
  // Lets the swap finish, as tools cannot be picked while the tray moves.
  stepSeconds(1.1f);
  EXPECT_NEAR(wash->toolSprite[0]->getPositionY(), wash->toolPositions[0].y + raised, 1e-2f);
  EXPECT_NEAR(wash->toolSprite[3]->getPositionY(), landscape ? wash->toolPositions[3].y : 1000.0f, 1e-2f);

  playAutomatic(WashView::kRinse, 4.1f);
  playDryer();
  playPolisher();
  for (int i = 0; i < PlayScreen::kToolCount; ++i) EXPECT_TRUE(wash->toolDone[i]) << i;
  Car* c = wash->car;
  EXPECT_EQ(c->carDirt->getOpacity(), 0);
  EXPECT_EQ(c->carWater->getOpacity(), 0);
  EXPECT_EQ(c->carShine->getOpacity(), 255);
  EXPECT_TRUE(logged("Tool Completed 5 "));
  // The background starts at 255, and the last completion lowers it to 254, so this shows that the
  // finale has been started.
  EXPECT_EQ(wash->background->getOpacity(), 254);

  const float handOver = secondsUntil([this] { return engine().director().isInTransition(); }, 6.0f);
  EXPECT_NEAR(handOver, 5.5f, 3.0f / 60);
  // Outlasts the transition, so that the running scene is the new screen.
  stepSeconds(0.55f);
  EXPECT_NE(runningScreen<RepairView>(), nullptr);
  EXPECT_TRUE(audio().loopingEffects().empty());
}

// The range leaves out its upper end, so cars 1 to 5 in two orientations give ten tests.
INSTANTIATE_TEST_SUITE_P(EveryCarBothWays, WholeWashTest,
                         ::testing::Combine(::testing::Range(1, 6), ::testing::Bool()), [](const auto& info) {
                           // Test names must be unique and free of spaces and punctuation, hence
                           // forms such as Car3Landscape.
                           return "Car" + std::to_string(std::get<0>(info.param)) +
                                  (std::get<1>(info.param) ? "Landscape" : "Portrait");
                         });

}  // namespace
}  // namespace game::testing
