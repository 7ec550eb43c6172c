// The repair screen: its build, the tray and its rules, the hints, the
// hammer, oil can, brush, torch and polisher, the swap, the finale and the
// ways out. The pump has its own file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/render/texture.h"
#include "engine/scene/label.h"
#include "engine/scene/transition.h"
#include "game/framework/hint_helper.h"
#include "game/framework/sprite_helpers.h"
#include "game/menus/level_screen.h"
#include "tests/game/repair_test_support.h"

namespace game::testing {
namespace {

using engine::Vec2;

bool isRepairRunning() {
  return runningScreen<RepairView>() != nullptr;
}

TEST_F(RepairTest, PlaysAWholeRepairForEveryCarInBothOrientationsAndHandsOverToTheCarChoice) {
  for (bool landscape : {true, false}) {
    for (int carNumber = 1; carNumber <= 5; ++carNumber) {
      SCOPED_TRACE(::testing::Message() << (landscape ? "landscape car " : "portrait car ") << carNumber);
      restartIn(landscape);
      openRepair(carNumber);
      playWholeRepair();
      ASSERT_TRUE(
          std::all_of(std::begin(repair->toolDone), std::end(repair->toolDone), [](bool d) { return d; }));
      EXPECT_EQ(repair->background->getOpacity(), 254);
      // The damage is gone: scratches rubbed away, dents flattened, tyres right.
      for (int s = 0; s < 4; ++s) EXPECT_EQ(car()->scratch[s]->getOpacity(), 0);
      for (int s = 4; s < 6; ++s) EXPECT_FLOAT_EQ(car()->scratch[s]->getScale(), 0.0f);
      for (const engine::Sprite* tyre : car()->tire)
        EXPECT_EQ(tyre->getTexture()->name(), "Repair_Tire_3.png");
      // The polisher's completion step ran within a frame of its last move:
      // 5.5 s later the car choice screen starts moving in, and is there 0.5 s on.
      const float handOver = secondsUntil([] { return !isRepairRunning(); }, 7.0f);
      EXPECT_NEAR(handOver, 5.5f, 2.0f / 60.0f);
      EXPECT_NE(dynamic_cast<engine::TransitionScene*>(engine().director().getRunningScene()), nullptr);
      stepSeconds(0.55f);
      EXPECT_NE(runningScreen<LevelScreen>(), nullptr);
      EXPECT_EQ(timesPlayed("nice.mp3"), 1);
    }
  }
}

TEST_F(RepairTest, EachCarArrivesWashedWithItsDamageAtItsHeight) {
  const struct {
    int car;
    float layerY;
  } cases[] = {{1, -150}, {2, -167}, {3, -160}, {4, -230}, {5, -140}, {9, -150}};
  for (bool landscape : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message() << (landscape ? "landscape car " : "portrait car ") << c.car);
      restartIn(landscape);
      openRepair(c.car, false);
      const float start = landscape ? -1536.0f : -1152.0f;
      EXPECT_FLOAT_EQ(car()->getPositionX(), start);
      EXPECT_FLOAT_EQ(car()->getPositionY(), c.layerY);
      EXPECT_EQ(car()->carShine->getOpacity(), 255);
      EXPECT_EQ(car()->carDirt->getOpacity(), 0);
      for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(car()->tireDirt[i]->getOpacity(), 0);
        EXPECT_EQ(car()->tire[i]->getTexture()->name(), "Repair_Tire_1.png");
        EXPECT_EQ(car()->tire[i]->getTag(), -1);
      }
      // An exponential ease-out: 2 s in, 1/32 of the way is left.
      stepSeconds(2.0f);
      EXPECT_NEAR(car()->getPositionX(), start / 32.0f, 0.5f);
      EXPECT_EQ(timesPlayed("car horn.mp3"), 0);
      stepSeconds(1.0f);
      EXPECT_EQ(timesPlayed("car horn.mp3"), 1);
      stepSeconds(1.0f);
      EXPECT_NEAR(car()->getPositionX(), 0.0f, 1e-3f);
      EXPECT_FLOAT_EQ(car()->getPositionY(), c.layerY);
    }
  }
}

TEST_F(RepairTest, BuildsTheTrayTheMeterAndTheInUseToolsInTheirStackingOrder) {
  openRepair(1, false);
  const Vec2 places[] = {{325.31f, 668.53f}, {523.98f, 679.51f}, {723.65f, 688.5f},
                         {322.31f, 681.51f}, {534.96f, 674.52f}, {743.62f, 673.52f}};
  const Vec2 anchors[] = {{0.97f, 0.75f}, {0.9f, 0.1f}, {0.5f, 0.5f},
                          {0.9f, 0.1f},   {0.5f, 0.5f}, {0.5f, 0.5f}};
  for (int i = 0; i < PlayScreen::kToolCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(repair->toolSprite[i]->getPosition(), (i < 3 ? places[i] : Vec2{places[i].x, 1000.0f}));
    EXPECT_EQ(repair->toolSprite[i]->getTexture()->name(), "Repair_tool" + std::to_string(i + 1) + ".png");
    EXPECT_EQ(repair->toolUseSprite[i]->getTexture()->name(),
              "Repair_tool" + std::to_string(i + 1) + "_use.png");
    EXPECT_EQ(repair->toolUseSprite[i]->getAnchorPoint(), anchors[i]);
    EXPECT_EQ(repair->toolUseSprite[i]->getPosition(), kParked);
  }
  EXPECT_EQ(repair->meterIcon->getTexture()->name(), "Repair_tool1.png");
  EXPECT_EQ(repair->meterGauge->getTexture()->name(), "Repair_tool1_use2.png");
  EXPECT_EQ(repair->meterIcon->getPosition(), Vec2(86.7f, 118.44f));
  EXPECT_EQ(repair->meterGauge->getPosition(), Vec2(837.47f, 453.89f));
  EXPECT_FLOAT_EQ(repair->meterIcon->getScale(), 0.0f);
  EXPECT_FLOAT_EQ(repair->meterGauge->getScale(), 0.0f);
  const engine::Label* label = repair->meterLabel;
  EXPECT_EQ(label->getParent(), repair->meterGauge);
  EXPECT_EQ(label->getString(), "0000");
  EXPECT_EQ(label->getSystemFontName(), "Arial Rounded MT Bold");
  EXPECT_FLOAT_EQ(label->getSystemFontSize(), 30.0f);
  EXPECT_EQ(label->getPosition(), Vec2(120.0f, 115.0f));
  EXPECT_FLOAT_EQ(label->getRotation(), 2.0f);

  // Bottom to top among z-order 0: background, car, pads, tray tools (the
  // in-use ones are lifted to 20), then the meter.
  std::vector<const engine::Node*> zeroes;
  for (const engine::Node* child : repair->getChildren())
    if (child->getLocalZOrder() == 0) zeroes.push_back(child);
  std::vector<const engine::Node*> expected = {repair->background, repair->car};
  for (const engine::Node* pad : repair->trayPad) expected.push_back(pad);
  for (const engine::Node* tool : repair->toolSprite) expected.push_back(tool);
  expected.push_back(repair->meterIcon);
  expected.push_back(repair->meterGauge);
  EXPECT_EQ(zeroes, expected);
}

TEST_F(RepairTest, PickingAToolPointsArrowsAtWhatStillNeedsIt) {
  openRepair();
  // Damage some targets first: a dent flattened, a scratch rubbed away.
  car()->scratch[5]->setScale(0.0f);
  car()->scratch[2]->setOpacity(0);
  const struct {
    int tool;
    std::vector<std::pair<int, const engine::Node*>> arrows;
  } cases[] = {
      {RepairView::kPump, {{0, car()->tire[0]}, {1, car()->tire[1]}}},
      {RepairView::kHammer, {{4, car()->scratch[4]}}},
      {RepairView::kOilCan, {{0, car()->oilTrack}}},
      {RepairView::kBrush, {{0, car()->scratch[0]}, {1, car()->scratch[1]}}},
      {RepairView::kTorch, {{3, car()->scratch[3]}}},
      {RepairView::kPolisher, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tool);
    for (int slot = 0; slot < HintHelper::kSlotCount; ++slot) repair->hint->ResetArrow(slot);
    repair->ShowToolPickHint(c.tool);
    step();
    int shown = 0;
    for (const engine::Sprite* arrow : repair->hint->arrow) shown += arrow->isVisible();
    EXPECT_EQ(shown, int(c.arrows.size()));
    for (const auto& [slot, target] : c.arrows) {
      EXPECT_TRUE(repair->hint->arrow[slot]->isVisible()) << slot;
      EXPECT_EQ(repair->hint->arrow[slot]->getPosition(), inScreen(target)) << slot;
      EXPECT_FLOAT_EQ(repair->hint->arrow[slot]->getRotation(), 45.0f) << slot;
    }
  }
  // The polisher's hand rubs along the car from the left.
  EXPECT_TRUE(repair->hint->hand[0]->isVisible());
  // A completed tool gets no hint.
  for (int slot = 0; slot < HintHelper::kSlotCount; ++slot) repair->hint->ResetArrow(slot);
  repair->toolDone[RepairView::kOilCan] = true;
  repair->ShowToolPickHint(RepairView::kOilCan);
  step();
  EXPECT_FALSE(repair->hint->arrow[0]->isVisible());
}

TEST_F(RepairTest, TheHammerStrikesEachDentTwiceAndCompletesAfterFourBlows) {
  openRepair();
  engine::Sprite* dent = car()->scratch[4];
  const Vec2 finger = fingerFor(dent, kHammerReach);
  pick(RepairView::kHammer);
  touchMove(finger);
  // The hammer leaves the hand and flies beside the dent to swing.
  EXPECT_FALSE(repair->toolPicked);
  const Vec2 target = inScreen(dent);
  char line[64];
  std::snprintf(line, sizeof line, "%f,%f", double(target.x), double(target.y));
  EXPECT_TRUE(logged(line));
  touchMove(fingerFor(car()->scratch[5], kHammerReach));
  EXPECT_EQ(car()->scratch[5]->getOpacity(), 255);
  touchEnd(finger);
  stepSeconds(1.15f);
  EXPECT_EQ(dent->getOpacity(), 255);
  EXPECT_EQ(repair->toolUseSprite[RepairView::kHammer]->getPosition(), target + Vec2(130.0f, -85.0f));
  stepSeconds(0.1f);
  EXPECT_EQ(dent->getOpacity(), 254);
  EXPECT_FLOAT_EQ(dent->getScale(), 0.5f);
  step();
  EXPECT_EQ(timesPlayed("hammer.mp3"), 1);
  // The tray sprite shows again 2 s after the blow began.
  stepSeconds(0.73f);
  EXPECT_TRUE(repair->toolSprite[RepairView::kHammer]->isVisible());

  // The second blow flattens the dent; a third finds it done and the hammer
  // passes over it, staying in the hand.
  pick(RepairView::kHammer);
  touchMove(finger);
  touchEnd(finger);
  stepSeconds(2.0f);
  EXPECT_EQ(dent->getOpacity(), 253);
  EXPECT_FLOAT_EQ(dent->getScale(), 0.0f);
  pick(RepairView::kHammer);
  touchMove(finger);
  EXPECT_TRUE(repair->toolPicked);
  touchEnd(finger);
  stepSeconds(0.6f);
  EXPECT_EQ(dent->getOpacity(), 253);
  EXPECT_FALSE(repair->toolDone[RepairView::kHammer]);

  // The other dent still takes its two blows; the fourth completes the
  // hammer 0.5 s after its strike.
  for (int blow = 0; blow < 2; ++blow) {
    pick(RepairView::kHammer);
    touchMove(fingerFor(car()->scratch[5], kHammerReach));
    touchEnd(emptySpot());
    stepSeconds(blow == 0 ? 2.0f : 1.65f);
  }
  EXPECT_EQ(car()->scratch[5]->getOpacity(), 253);
  EXPECT_FALSE(repair->toolDone[RepairView::kHammer]);
  stepSeconds(0.1f);
  EXPECT_TRUE(repair->toolDone[RepairView::kHammer]);
  EXPECT_EQ(timesPlayed("hammer.mp3"), 4);
}

TEST_F(RepairTest, TheOilCanTipsOverTheMarkPoursAndCompletes) {
  openRepair();
  const Vec2 mark = inScreen(car()->oilTrack);
  pick(RepairView::kOilCan);
  touchMove(fingerFor(car()->oilTrack, kAtFinger));
  EXPECT_FALSE(repair->toolPicked);
  EXPECT_TRUE(car()->oilSpot->isVisible());
  const size_t children = repair->getChildrenCount();
  const engine::Sprite* can = repair->toolUseSprite[RepairView::kOilCan];
  stepSeconds(0.25f);
  EXPECT_EQ(can->getPosition(), mark + Vec2(-40.0f, 155.0f));
  EXPECT_NEAR(can->getRotation(), 135.0f, 1e-3f);
  EXPECT_EQ(timesPlayed("oil.mp3"), 1);
  // The drip picture and the flow from the spout.
  EXPECT_EQ(repair->getChildrenCount(), children + 1);
  stepSeconds(4.8f);
  EXPECT_EQ(repair->getChildrenCount(), children);
  stepSeconds(1.1f);
  EXPECT_NEAR(can->getRotation(), 0.0f, 1e-3f);
  EXPECT_FALSE(repair->toolDone[RepairView::kOilCan]);
  stepSeconds(0.1f);
  EXPECT_TRUE(repair->toolDone[RepairView::kOilCan]);
  EXPECT_TRUE(car()->oilSpot->isVisible());
  stepSeconds(0.15f);
  EXPECT_FALSE(car()->oilSpot->isVisible());
  EXPECT_FALSE(repair->toolSprite[RepairView::kOilCan]->isVisible());
  stepSeconds(0.5f);
  EXPECT_TRUE(repair->toolSprite[RepairView::kOilCan]->isVisible());
  EXPECT_EQ(can->getPosition(), kParked);
}

TEST_F(RepairTest, TheBrushAndTheTorchRubTheirScratchesAwayByTensWithOneBurstEach) {
  const struct {
    int tool;
    int first;
    Vec2 reach;
    const char* sound;
    float soundInterval;
  } cases[] = {{RepairView::kBrush, 0, kBrushReach, "brush.mp3", 1.23f},
               {RepairView::kTorch, 2, kTorchReach, "welder.mp3", 2.3f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sound);
    restartIn(false);  // portrait: the second tray is in reach at once
    openRepair();
    engine::Sprite* scratch = car()->scratch[c.first];
    const Vec2 finger = fingerFor(scratch, c.reach);
    pick(c.tool);
    engine::Sprite* inUse = repair->toolUseSprite[c.tool];
    EXPECT_EQ(inUse->getChildrenCount(), c.tool == RepairView::kTorch ? 1u : 0u);
    // Moves whose hit point misses the scratch change nothing.
    touchMove(emptySpot());
    EXPECT_EQ(scratch->getOpacity(), 255);
    // 255, 245, ..., 15 in 24 moves, gone on the 25th with one burst.
    moves(finger, 24);
    step();
    EXPECT_EQ(scratch->getOpacity(), 15);
    EXPECT_EQ(timesPlayed(c.sound), 1);
    EXPECT_EQ(burstCount(), 0);
    touchMove(finger);
    EXPECT_EQ(scratch->getOpacity(), 0);
    step();
    EXPECT_EQ(burstCount(), 2);
    // At 0 it stays, with no second burst.
    moves(finger, 5);
    step();
    EXPECT_EQ(burstCount(), 2);
    EXPECT_EQ(scratch->getOpacity(), 0);
    // The sound comes again only once its interval is over.
    stepSeconds(c.soundInterval - 0.1f);
    touchMove(finger);
    EXPECT_EQ(timesPlayed(c.sound), 1);
    stepSeconds(0.15f);
    touchMove(finger);
    step();
    EXPECT_EQ(timesPlayed(c.sound), 2);
    EXPECT_TRUE(logged("abcd"));
    // The other scratch completes the tool 0.5 s later, out of the hand.
    const Vec2 other = fingerFor(car()->scratch[c.first + 1], c.reach);
    while (car()->scratch[c.first + 1]->getOpacity() > 0) touchMove(other);
    stepSeconds(0.45f);
    touchMove(other);
    EXPECT_TRUE(repair->toolPicked);
    stepSeconds(0.1f);
    EXPECT_TRUE(repair->toolDone[c.tool]);
    EXPECT_FALSE(repair->toolPicked);
    // A torch that completes in the hand keeps its flame back to the tray.
    EXPECT_EQ(inUse->getChildrenCount(), c.tool == RepairView::kTorch ? 1u : 0u);
    touchEnd(other);
    stepSeconds(1.1f);
    EXPECT_EQ(inUse->getPosition(), kParked);
  }
}

TEST_F(RepairTest, TheTorchSilencesEverySoundAsAScratchBurnsAwayAndDropsItsFlameWhenPutDown) {
  useWindow(768, 1024);
  openRepair();
  pick(RepairView::kTorch);
  touchEnd(trayPoint(RepairView::kTorch));
  EXPECT_EQ(repair->toolUseSprite[RepairView::kTorch]->getChildrenCount(), 0u);
  stepSeconds(0.6f);
  pick(RepairView::kTorch);
  const Vec2 finger = fingerFor(car()->scratch[2], kTorchReach);
  moves(finger, 24);
  audio().playEffect("spray.mp3", true, 1.0f, 0.0f, 1.0f);
  touchMove(finger);
  EXPECT_TRUE(audio().loopingEffects().empty());
}

TEST_F(RepairTest, ThePolisherCountsItsStrokesOverTheBodyAndFliesBackOnceWhenDone) {
  openRepair();
  repair->toolDone[0] = repair->toolDone[1] = repair->toolDone[2] = true;
  repair->setToolCompleted(0, 0.0f);
  stepSeconds(1.1f);
  pick(RepairView::kPolisher);
  engine::Sprite* polisher = repair->toolUseSprite[RepairView::kPolisher];
  const Vec2 finger = fingerFor(car()->carWater, kAtFinger);
  moves(emptySpot(), 10);
  EXPECT_EQ(polisher->getTag(), -1);
  moves(finger, 200);
  // The count survives putting the polisher down and picking it up again.
  touchEnd(finger);
  stepSeconds(0.6f);
  pick(RepairView::kPolisher);
  moves(finger, 51);
  EXPECT_EQ(polisher->getTag(), 250);
  EXPECT_TRUE(repair->toolPicked);
  step();
  EXPECT_FALSE(repair->toolDone[RepairView::kPolisher]);
  // The 252nd move completes it; it flies straight to the tray and no further.
  const Vec2 from = repair->convertToNodeSpace(finger);
  const Vec2 tray = repair->toolSprite[RepairView::kPolisher]->getPosition();
  touchMove(finger);
  EXPECT_EQ(polisher->getTag(), 260);
  EXPECT_FALSE(repair->toolPicked);
  float highest = from.y;
  for (int frame = 0; frame < 40 && polisher->getPosition() != kParked; ++frame) {
    step();
    if (polisher->getPosition() != kParked) highest = std::max(highest, polisher->getPositionY());
  }
  EXPECT_TRUE(repair->toolDone[RepairView::kPolisher]);
  EXPECT_LE(highest, tray.y + 0.01f);
  EXPECT_GT(highest, tray.y - 5.0f);
  // The completion step sent nothing back a second time.
  stepSeconds(0.2f);
  EXPECT_EQ(polisher->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(repair->toolSprite[RepairView::kPolisher]->getNumberOfRunningActions(), 0u);
}

TEST_F(RepairTest, TheSecondTrayComesInOnceTheFirstIsDoneInLandscapeAndIsInReachAtOnceInPortrait) {
  for (bool landscape : {true, false}) {
    SCOPED_TRACE(landscape ? "landscape" : "portrait");
    restartIn(landscape);
    openRepair();
    // In landscape the second tray waits above the screen, out of reach.
    const float screenHeight = engine().director().getWinSize().height;
    EXPECT_EQ(trayPoint(RepairView::kBrush).y > screenHeight, landscape);
    if (!landscape) {
      pick(RepairView::kBrush);
      EXPECT_TRUE(repair->toolPicked);
      touchEnd(trayPoint(RepairView::kBrush));
      stepSeconds(0.6f);
    }
    // While one tool is in hand no other can be picked.
    pick(RepairView::kPump);
    touchBegin(trayPoint(RepairView::kHammer), 1);
    EXPECT_EQ(repair->currentTool, RepairView::kPump);
    touchEnd(trayPoint(RepairView::kHammer), 1);
    touchEnd(trayPoint(RepairView::kPump));
    stepSeconds(0.6f);

    playPump();
    playHammer();
    playOilCan();
    EXPECT_EQ(repair->toolSprite[3]->getNumberOfRunningActions(), landscape ? 1u : 0u);
    // A moving tray cannot be picked.
    pick(RepairView::kBrush);
    EXPECT_EQ(repair->toolPicked, !landscape);
    touchEnd(emptySpot());
    stepSeconds(1.0f);
    for (int i = 0; i < 6; ++i) {
      const Vec2 place = repair->toolPositions[size_t(i)];
      const Vec2 expected =
          !landscape ? (i < 3 ? place : Vec2{place.x, 1000.0f}) : (i < 3 ? place + Vec2{0, 600} : place);
      EXPECT_NEAR(repair->toolSprite[i]->getPositionX(), expected.x, 1e-3f) << i;
      EXPECT_NEAR(repair->toolSprite[i]->getPositionY(), expected.y, 1e-3f) << i;
    }
    pick(RepairView::kBrush);
    EXPECT_TRUE(repair->toolPicked);
    touchEnd(emptySpot());
  }
}

TEST_F(RepairTest, TheBackButtonAndTheBackKeyLeaveAtOnceAndEveryTouchEndIsLogged) {
  openRepair();
  touchBegin({70.0f, 698.0f});
  touchEnd({70.0f, 698.0f});
  // The screen's own line, and the hint overlay's over it.
  EXPECT_EQ(timesLogged("pos[0]=Vec2(70.00,698.00);"), 2);
  EXPECT_EQ(timesPlayed("button_press.mp3"), 1);
  step();
  EXPECT_NE(runningScreen<LevelScreen>(), nullptr);

  restartIn(true);
  openRepair();
  backKey();
  step();
  EXPECT_NE(runningScreen<LevelScreen>(), nullptr);
}

}  // namespace
}  // namespace game::testing
