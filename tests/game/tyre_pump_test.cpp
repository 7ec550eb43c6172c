// The tyre pump: sitting on a tyre, a stroke every 0.1 s with the gauge's
// count and colour and the tyre's picture, the pop, coming off, the gauge's
// 0.3 s rule and completion on release with both tyres in the green range.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "engine/render/texture.h"
#include "engine/scene/label.h"
#include "game/framework/sprite_helpers.h"
#include "tests/game/repair_test_support.h"

namespace game::testing {
namespace {

using engine::Color3B;
namespace colors = engine::colors;

class TyrePumpTest : public RepairTest {
 protected:
  void SetUp() override {
    RepairTest::SetUp();
    openRepair();
  }
  engine::Vec2 onTyre(int tyre) const { return fingerFor(car()->tire[tyre], kAtFinger); }
  // Picks the pump up and sets it on the tyre.
  void sitOn(int tyre) {
    pick(RepairView::kPump);
    touchMove(onTyre(tyre));
  }
  // From one tyre to the other without lifting the finger.
  void slideTo(int tyre) {
    touchMove(onTyre(tyre));
    stepSeconds(0.25f);
    touchMove(onTyre(tyre));
  }
  const engine::Sprite* pump() const { return repair->toolUseSprite[RepairView::kPump]; }
  std::string picture(int tyre) const { return car()->tire[tyre]->getTexture()->name(); }
  std::string gaugeText() const { return repair->meterLabel->getString(); }
  Color3B gaugeColour() const { return repair->meterLabel->getColor(); }
};

TEST_F(TyrePumpTest, TheGaugeIsWhollyOnTheScreenAndKeepsItsDistanceFromTheRightEdge) {
  for (bool landscape : {true, false}) {
    SCOPED_TRACE(landscape ? "landscape" : "portrait");
    restartIn(landscape);
    openRepair();
    sitOn(0);
    stepSeconds(0.3f);
    const float width = landscape ? 1024.0f : 768.0f;
    const engine::Rect gauge = repair->meterGauge->getBoundingBox();
    EXPECT_GE(gauge.minX(), 0.0f);
    EXPECT_LE(gauge.maxX(), width);
    EXPECT_FLOAT_EQ(width - repair->meterGauge->getPositionX(), 1024.0f - 837.47f);
    EXPECT_FLOAT_EQ(repair->meterGauge->getPositionY(), 453.89f);
    touchEnd(onTyre(0));
  }
}

TEST_F(TyrePumpTest, SitsOnTheTyreWithTheMeterAndTheLoopingSound) {
  sitOn(1);
  EXPECT_EQ(repair->pumpTire, 1);
  EXPECT_EQ(pump()->getOpacity(), 254);
  EXPECT_TRUE(looping("spray.mp3"));
  stepSeconds(0.3f);
  EXPECT_EQ(pump()->getPosition(), inScreen(car()->tire[1]));
  EXPECT_FLOAT_EQ(repair->meterIcon->getScale(), 1.0f);
  EXPECT_FLOAT_EQ(repair->meterGauge->getScale(), 1.0f);
  // The finger may wander 60 points in x and y; the pump stays on the tyre.
  const engine::Vec2 centre = designPoint(repair, inScreen(car()->tire[1]));
  touchMove(centre + engine::Vec2{60.0f, -60.0f});
  EXPECT_EQ(pump()->getPosition(), inScreen(car()->tire[1]));
  EXPECT_EQ(pump()->getOpacity(), 254);
  // A point further and it comes off: no more strokes, meter and sound go.
  touchMove(centre + engine::Vec2{61.0f, 0.0f});
  EXPECT_EQ(pump()->getOpacity(), 255);
  EXPECT_FALSE(looping("spray.mp3"));
  const int strokes = car()->tire[1]->getTag();
  stepSeconds(0.5f);
  EXPECT_EQ(car()->tire[1]->getTag(), strokes);
  EXPECT_FLOAT_EQ(repair->meterIcon->getScale(), 0.0f);
  EXPECT_EQ(pump()->getPosition(), (centre + engine::Vec2{61.0f, 0.0f}));
}

// The pump on a tyre belongs to the finger that set it there: another
// finger wandering off or lifting neither takes it off nor puts it down; its
// own finger's cancel puts it back.
TEST_F(TyrePumpTest, ASecondFingerLeavesThePumpOnItsTyreUntilTheHoldingFingerIsCancelled) {
  sitOn(0);
  touchBegin(emptySpot(), 1);
  for (int stroke = 0; stroke < 5; ++stroke) {
    step(kStrokeFrames);
    touchMove(onTyre(0));
    touchMove(emptySpot(), 1);
  }
  touchEnd(emptySpot(), 1);
  EXPECT_TRUE(repair->toolPicked);
  EXPECT_EQ(pump()->getOpacity(), 254);
  EXPECT_TRUE(looping("spray.mp3"));
  step(kStrokeFrames);
  EXPECT_EQ(car()->tire[0]->getTag(), 5);
  touchCancel(onTyre(0));
  EXPECT_FALSE(repair->toolPicked);
  EXPECT_FALSE(looping("spray.mp3"));
  stepSeconds(0.55f);
  EXPECT_TRUE(repair->toolSprite[RepairView::kPump]->isVisible());
  EXPECT_EQ(car()->tire[0]->getTag(), 5);
}

struct Stroke {
  int number;  // strokes since the pump sat down
  int count;   // the tyre's count after it
  const char* gauge;
  const char* picture;
  Color3B colour;
};

// A fresh tyre starts at -1: its first stroke brings it to 0 and changes
// neither the picture nor the gauge's colour (red before the test's first
// stroke), green comes on the 32nd stroke, the pop on the 62nd.
constexpr Stroke kFreshTyre[] = {
    {1, 0, "0", "Repair_Tire_1.png", colors::kRed},      {2, 1, "1", "Repair_Tire_2.png", colors::kWhite},
    {31, 30, "30", "Repair_Tire_2.png", colors::kWhite}, {32, 31, "31", "Repair_Tire_3.png", colors::kGreen},
    {41, 40, "40", "Repair_Tire_3.png", colors::kGreen}, {42, 41, "41", "Repair_Tire_2.png", colors::kRed},
    {61, 60, "60", "Repair_Tire_2.png", colors::kRed},   {62, 0, "61", "Repair_Tire_1.png", colors::kWhite},
};
// After a pop the count restarts at 0, so green comes one stroke sooner.
constexpr Stroke kAfterPop[] = {
    {1, 1, "1", "Repair_Tire_2.png", colors::kWhite},
    {30, 30, "30", "Repair_Tire_2.png", colors::kWhite},
    {31, 31, "31", "Repair_Tire_3.png", colors::kGreen},
};

TEST_F(TyrePumpTest, StrokesFillTheTyreColourTheGaugeAndPopPastRed) {
  repair->meterLabel->setColor(colors::kRed);
  auto pumpThrough = [this](std::span<const Stroke> strokes) {
    int made = 0;
    for (const Stroke& s : strokes) {
      SCOPED_TRACE(s.number);
      step((s.number - made) * kStrokeFrames);
      made = s.number;
      EXPECT_EQ(car()->tire[0]->getTag(), s.count);
      EXPECT_EQ(gaugeText(), s.gauge);
      EXPECT_EQ(picture(0), s.picture);
      EXPECT_EQ(gaugeColour(), s.colour);
    }
  };
  sitOn(0);
  pumpThrough(kFreshTyre);
  // The pop: the pump falls out of the hand, the car jumps and lands.
  EXPECT_FALSE(repair->toolPicked);
  EXPECT_EQ(pump()->getLocalZOrder(), PlayScreen::kInUseZ);
  EXPECT_FALSE(looping("spray.mp3"));
  const float carY = car()->getPositionY();
  step();
  EXPECT_EQ(timesPlayed("balloon-pop_GJ9b1hEd.mp3"), 1);
  EXPECT_GT(car()->getPositionY(), carY);
  stepSeconds(0.3f);
  EXPECT_NEAR(car()->getPositionY(), carY, 1e-3f);
  // The rest of that touch moves nothing, and its end does nothing.
  touchMove(onTyre(1));
  EXPECT_EQ(car()->tire[1]->getTag(), -1);
  touchEnd(onTyre(1));
  stepSeconds(0.6f);
  EXPECT_TRUE(repair->toolSprite[RepairView::kPump]->isVisible());
  EXPECT_EQ(pump()->getPosition(), kParked);

  sitOn(0);
  pumpThrough(kAfterPop);
}

TEST_F(TyrePumpTest, CompletesOnlyWhenPutDownWithBothTyresGreen) {
  // Each case pumps the tyres to these counts, one pick-up per tyre, and
  // puts the pump down.
  const struct {
    int first, second;
    bool completes;
  } cases[] = {{35, -1, false}, {35, 20, false}, {35, 45, false}, {31, 40, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.first << "/" << c.second);
    restartIn(true);
    openRepair();
    sitOn(0);
    pumpTo(0, c.first);
    touchEnd(onTyre(0));
    stepSeconds(0.6f);
    if (c.second >= 0) {
      sitOn(1);
      pumpTo(1, c.second);
      touchEnd(onTyre(1));
    }
    stepSeconds(0.6f);
    EXPECT_EQ(repair->toolDone[RepairView::kPump], c.completes);
    // The counts stay for the next pick-up.
    EXPECT_EQ(car()->tire[0]->getTag(), c.first);
    EXPECT_EQ(car()->tire[1]->getTag(), c.second);
  }
}

TEST_F(TyrePumpTest, PumpingBothTyresWithoutLiftingTheFingerCompletesWithABurstOnEach) {
  sitOn(0);
  pumpTo(0, 33);
  slideTo(1);
  EXPECT_EQ(repair->pumpTire, 1);
  pumpTo(1, 33);
  EXPECT_EQ(car()->tire[0]->getTag(), 33);
  touchEnd(onTyre(1));
  step();
  EXPECT_TRUE(repair->toolDone[RepairView::kPump]);
  EXPECT_EQ(burstCount(), 2);
  step(6);
  EXPECT_EQ(burstCount(), 4);
  for (int i = 0; i < 2; ++i) {
    // The two systems of each burst sit on the tyre's centre.
    int onTyre = 0;
    for (const engine::Node* child : repair->getChildren())
      if (child->getLocalZOrder() == PlayScreen::kBurstZ && child->getPosition() == inScreen(car()->tire[i]))
        ++onTyre;
    EXPECT_EQ(onTyre, 2) << i;
  }
  EXPECT_TRUE(logged("Tool Completed 0 "));
  // A completed pump follows the finger but no longer sits on tyres.
  stepSeconds(0.6f);
  sitOn(0);
  EXPECT_EQ(pump()->getOpacity(), 255);
  EXPECT_EQ(pump()->getPosition(), repair->convertToNodeSpace(onTyre(0)));
  stepSeconds(0.5f);
  EXPECT_EQ(car()->tire[0]->getTag(), 33);
}

TEST_F(TyrePumpTest, TheMeterIgnoresShowAndHideWhileItIsStillMoving) {
  // Off again 0.25 s after sitting down: the hide is skipped (the meter
  // stays), the sound stops.
  sitOn(0);
  stepSeconds(0.25f);
  touchMove(emptySpot());
  EXPECT_FALSE(looping("spray.mp3"));
  stepSeconds(0.5f);
  EXPECT_FLOAT_EQ(repair->meterGauge->getScale(), 1.0f);
  // On again, off once the meter has settled (the hide starts), and on again
  // 0.25 s into the hide: the show is skipped and the tyre is pumped with
  // the meter hidden.
  touchMove(onTyre(0));
  stepSeconds(0.35f);
  touchMove(emptySpot());
  stepSeconds(0.25f);
  touchMove(onTyre(0));
  EXPECT_TRUE(looping("spray.mp3"));
  const int before = car()->tire[0]->getTag();
  stepSeconds(0.6f);
  EXPECT_FLOAT_EQ(repair->meterIcon->getScale(), 0.0f);
  EXPECT_FLOAT_EQ(repair->meterGauge->getScale(), 0.0f);
  EXPECT_GT(car()->tire[0]->getTag(), before);
}

}  // namespace
}  // namespace game::testing
