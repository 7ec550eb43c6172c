// The car layer: construction order and starting state, the per-model layout
// in both orientations, breathing, and the touch log line.
#include <gtest/gtest.h>

#include <vector>

#include "game/car/car.h"
#include "game/car/car_layout.h"
#include "game/framework/sprite_helpers.h"
#include "game_fixture.h"
#include "screen_under_test.h"

namespace game::testing {
namespace {

using engine::Vec2;

// Compares the axes separately, in the parent's coordinates, so a failure shows which one is off.
// The 0.001 tolerance absorbs float rounding from sums such as a row position plus a shift.
void expectAt(const engine::Node* node, Vec2 expected, const char* what) {
  EXPECT_NEAR(node->getPositionX(), expected.x, 0.001f) << what;
  EXPECT_NEAR(node->getPositionY(), expected.y, 0.001f) << what;
}

// Each test picks a car by number, lets the layer build itself from the layout table and reads the
// public sprites back. The number travels through the global whichCar, not through a constructor
// argument.
class CarLayerTest : public GameTest {
 protected:
  // The window and whichCar must be set before runScreen, because the layer places its parts for
  // that shape and number as it is built. With landscape true the window is left as it is, so a
  // caller that has used portrait has to bring landscape back itself.
  Car* build(int car, bool landscape = true) {
    if (!landscape) useWindow(768, 1024);
    whichCar = car;
    Car* layer = runScreen<Car>();
    step();
    return layer;
  }
};

TEST_F(CarLayerTest, BuildsEveryLayerInStackingOrderWithItsStartingState) {
  Car* car = build(3);
  // The anchor sits a quarter of the way up, and breathing scales the layer about this point.
  EXPECT_EQ(car->getAnchorPoint(), Vec2(0.5f, 0.25f));

  // Compared as an ordered list of pointers, so a part that is added, left out or moved in the
  // order fails here. Tyre dirt and tyre water are absent because they are children of the tyres,
  // not of the car.
  std::vector<engine::Node*> expected = {car->carBody, car->carShine, car->oilTrack, car->oilSpot,
                                         car->carDirt, car->carWater, car->waterDown};
  for (auto* s : car->scratch) expected.push_back(s);
  expected.push_back(car->tire[0]);
  expected.push_back(car->tire[1]);
  for (auto* b : car->bubble) expected.push_back(b);
  for (auto* f : car->foam) expected.push_back(f);
  EXPECT_EQ(car->getChildren(), expected);

  // Scratch files count from 1 while the array counts from 0: scratch[0] is Repair_Scratch_1.png
  // and scratch[5] is Repair_Scratch_6.png.
  const struct {
    engine::Sprite* sprite;
    const char* picture;
  } pictures[] = {{car->carBody, "Car_3.png"},
                  {car->carShine, "Car_Shine_3.png"},
                  {car->oilTrack, "Repair_Oil_Track.png"},
                  {car->oilSpot, "Repair_Oil_3.png"},
                  {car->carDirt, "Car_3_Dirt.png"},
                  {car->carWater, "Car_Water_3.png"},
                  {car->waterDown, "Water_Down_3.png"},
                  {car->scratch[0], "Repair_Scratch_1.png"},
                  {car->scratch[5], "Repair_Scratch_6.png"},
                  {car->tire[1], "Tire.png"},
                  {car->tireDirt[1], "Dirt.png"},
                  {car->tireWater[0], "Water_Tyre.png"},
                  {car->bubble[49], "SopeBubble.png"},
                  {car->foam[2], "Wash_Tool_Use_4.png"}};
  for (const auto& p : pictures) EXPECT_EQ(p.sprite->getTexture()->name(), p.picture);

  // These parts start unseen through opacity 0, while the oil spot and the foam below start unseen
  // through the visible flag. Code that reveals a part has to change the property that hides it.
  for (engine::Sprite* faded :
       {car->carShine, car->carWater, car->waterDown, car->tireWater[0], car->tireWater[1]})
    EXPECT_EQ(faded->getOpacity(), 0);
  for (engine::Sprite* b : car->bubble) EXPECT_EQ(b->getOpacity(), 0);
  for (engine::Sprite* opaque : {car->carBody, car->carDirt, car->oilTrack, car->tire[0], car->tireDirt[0]}) {
    EXPECT_EQ(opaque->getOpacity(), 255);
    EXPECT_TRUE(opaque->isVisible());
  }
  EXPECT_FALSE(car->oilSpot->isVisible());

  // Positions here are inside the tyre's own box, so the overlays follow the tyre wherever the
  // layout puts it. Dirt at z 2 lies above water at z 0.
  for (int i = 0; i < 2; ++i) {
    const engine::Size tyre = car->tire[i]->getContentSize();
    EXPECT_EQ(car->tireDirt[i]->getParent(), car->tire[i]);
    EXPECT_EQ(car->tireWater[i]->getParent(), car->tire[i]);
    expectAt(car->tireDirt[i], {tyre.width / 2, tyre.height / 2 + 5}, "tyre dirt 5 above the centre");
    expectAt(car->tireWater[i], {tyre.width / 2, tyre.height / 2}, "tyre water on the centre");
    EXPECT_EQ(car->tireDirt[i]->getLocalZOrder(), 2);
    EXPECT_EQ(car->tireWater[i]->getLocalZOrder(), 0);
  }

  // The anchor at the bottom middle makes the placed point the foot of the spray. Odd indices are
  // a tenth larger: foam[0] is 1.0, foam[1] is 1.1.
  for (int i = 0; i < Car::kFoamCount; ++i) {
    EXPECT_FALSE(car->foam[i]->isVisible());
    EXPECT_EQ(car->foam[i]->getAnchorPoint(), Vec2(0.5f, 0.0f));
    EXPECT_FLOAT_EQ(car->foam[i]->getScaleX(), i % 2 ? 1.1f : 1.0f);
    EXPECT_FLOAT_EQ(car->foam[i]->getScaleY(), i % 2 ? 1.1f : 1.0f);
  }
}

// Values read straight off the layout table, for the cases worth naming.
TEST_F(CarLayerTest, NamedLayoutCases) {
  // The member pointer lets a row name the sprite it checks. Portrait values are the landscape
  // ones moved by (-128, +128): car 2 has its body at (512, 374), which becomes (384, 502).
  const struct {
    int car;
    bool landscape;
    engine::Sprite* Car::*field;
    Vec2 expected;
    const char* what;
  } cases[] = {
      {2, true, &Car::carBody, {512, 374}, "car 2 has no body row"},
      {2, true, &Car::carShine, {512, 374}, "car 2 shine stays too"},
      {2, false, &Car::carDirt, {384, 502}, "car 2 body layers in portrait"},
      {1, true, &Car::carBody, {512, 344}, "car 1 body"},
      {1, true, &Car::carShine, {512, 334}, "car 1 shine 10 lower"},
      {4, false, &Car::waterDown, {384, 612}, "car 4 body row in portrait"},
      {5, false, &Car::carShine, {384, 462}, "car 5 shine in portrait"},
  };
  for (const auto& c : cases) {
    Car* car = build(c.car, c.landscape);
    expectAt(car->*c.field, c.expected, c.what);
    // The car goes with the engine that ran it, so its position has to be read before this call.
    freshEngine();
  }
}

// Car 5 lists 20 bubbles, so index 19 is the last with a place. From 20 on they stay at kParked
// with opacity 0.
TEST_F(CarLayerTest, Car2TyresAndCar5BubblesAsListed) {
  Car* car = build(2);
  expectAt(car->tire[0], {305.34f, 276.14f}, "car 2 left tyre");
  expectAt(car->tire[1], {709.68f, 276.14f}, "car 2 right tyre");
  freshEngine();

  car = build(5);
  expectAt(car->bubble[19], {482.05f, 328.01f}, "car 5 last placed bubble");
  for (int i = 20; i < Car::kBubbleCount; ++i) {
    expectAt(car->bubble[i], kParked, "car 5 unplaced bubble");
    EXPECT_EQ(car->bubble[i]->getOpacity(), 0);
  }
}

// Every sprite of every row, in both orientations. In portrait the whole car
// moves with the screen centre, so its parts stay on its body.
TEST_F(CarLayerTest, EveryRowInBothOrientations) {
  // The screen centre goes from (512, 384) to (384, 512), a move of -128 in x and +128 in y.
  const Vec2 portraitShift{-128, 128};
  for (bool landscape : {true, false}) {
    for (int number = 1; number <= 5; ++number) {
      SCOPED_TRACE(::testing::Message() << "car " << number << (landscape ? " landscape" : " portrait"));
      // The dereference relies on numbers 1 to 5 having a row; for a number without one
      // carLayoutFor returns null, as a later test checks.
      const CarLayout& row = *carLayoutFor(number);
      const Vec2 shift = landscape ? Vec2{} : portraitShift;
      Car* car = build(number, landscape);
      // A row may have no body entry, as for car 2; the body layers and the shine then keep their
      // construction height of 374.
      const float bodyY = row.body ? row.body->bodyY : 374.0f;
      const float shineY = row.body ? row.body->shineY : 374.0f;
      for (engine::Sprite* layer : {car->carBody, car->carDirt, car->carWater, car->waterDown})
        expectAt(layer, Vec2{512, bodyY} + shift, "body layer");
      expectAt(car->carShine, Vec2{512, shineY} + shift, "shine");
      for (int i = 0; i < 2; ++i) expectAt(car->tire[i], row.tire[i] + shift, "tyre");
      expectAt(car->oilTrack, row.oilTrack + shift, "oil track");
      expectAt(car->oilSpot, row.oilSpot + shift, "oil spot");
      for (int i = 0; i < Car::kScratchCount; ++i)
        expectAt(car->scratch[i], row.scratch[i] + shift, "scratch");
      for (int i = 0; i < Car::kFoamCount; ++i) expectAt(car->foam[i], row.foam[i] + shift, "spray");
      for (int i = 0; i < Car::kBubbleCount; ++i) {
        // Bubbles beyond the row's list keep kParked without the portrait shift, since that spot
        // does not depend on the screen centre.
        const bool placed = size_t(i) < row.bubbles.size();
        expectAt(car->bubble[i], placed ? row.bubbles[i] + shift : kParked, "bubble");
      }
      // build only ever switches to portrait, so landscape is set again here for the next car.
      freshEngine();
      useWindow(1024, 768);
    }
  }
  // The loop above takes the bubble count from the row itself, so a row that lost entries would
  // still pass there. These fixed counts catch that.
  const size_t placedBubbles[] = {25, 23, 35, 35, 20};
  for (int number = 1; number <= 5; ++number)
    EXPECT_EQ(carLayoutFor(number)->bubbles.size(), placedBubbles[number - 1]);
}

// Without a row the layer must still build. The body and shine stay at 374, ten below the centre,
// tyres and oil spot stay on the centre, and scratches, spray and bubbles stay parked.
TEST_F(CarLayerTest, NumberWithoutRowLeavesConstructionPositions) {
  for (int number : {0, 6, -1}) {
    EXPECT_EQ(carLayoutFor(number), nullptr);
    Car* car = build(number);
    expectAt(car->carBody, {512, 374}, "body");
    expectAt(car->carShine, {512, 374}, "shine");
    expectAt(car->tire[0], {512, 384}, "tyre");
    expectAt(car->oilSpot, {512, 384}, "oil spot");
    expectAt(car->scratch[0], kParked, "scratch");
    expectAt(car->foam[3], kParked, "spray");
    expectAt(car->bubble[0], kParked, "bubble");
    freshEngine();
  }
}

TEST_F(CarLayerTest, BreathsAboutItsAnchor) {
  Car* car = build(1);
  car->Breath();
  // One breath takes 90 frames: 60 to reach 0.99 wide and 1.01 high, then 30 back to 1. The second
  // breath therefore peaks at frame 150 and ends at 180.
  const struct {
    int frame;
    float scaleX, scaleY;
  } timeline[] = {{60, 0.99f, 1.01f}, {90, 1.0f, 1.0f}, {150, 0.99f, 1.01f}, {180, 1.0f, 1.0f}};
  int at = 0;
  for (const auto& t : timeline) {
    // Table frames count from the call, so only the difference is stepped, for example 90 - 60 =
    // 30.
    step(t.frame - at);
    at = t.frame;
    EXPECT_NEAR(car->getScaleX(), t.scaleX, 1e-4f) << "frame " << t.frame;
    EXPECT_NEAR(car->getScaleY(), t.scaleY, 1e-4f) << "frame " << t.frame;
  }
}

TEST_F(CarLayerTest, LogsTouchEndsInItsOwnCoordinatesOnceListening) {
  Car* car = build(1);
  // Moving the layer tells its own coordinates from the screen's: a touch at y 200 has to be
  // logged as 200 + 150 = 350.
  car->setPosition(0, -150);
  logLines.clear();
  tap({300, 200});
  stepSeconds(0.25f);
  tap({300, 200});
  // front() is evaluated only when the expectation fails, and then the list has a line, so the
  // empty list of a passing run is not read.
  EXPECT_TRUE(logLines.empty()) << logLines.front();

  stepSeconds(0.3f);
  tap({300, 200});
  touchBegin({10.5f, 20.25f}, 1);
  // A cancelled touch is logged like an ended one and takes the next index.
  engine().input().cancelled(1, toView({10.5f, 20.25f}));
  EXPECT_EQ(logLines, (std::vector<std::string>{"Bubble[0]->setPosition(Vec2(300.00,350.00));",
                                                "Bubble[1]->setPosition(Vec2(10.50,170.25));"}));
}

}  // namespace
}  // namespace game::testing
