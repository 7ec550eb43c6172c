/*
 * Builds the car as a stack of sprites for the model in whichCar, first at common default places,
 * then moved by applyCarLayout to the places of that model. The sprite fields are null until init
 * has succeeded; after that the play screens drive the car by changing them directly. whichCar is
 * read only during init, so a later change needs a new layer.
 */
#include "game/car/car.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/ease.h"
#include "engine/actions/node_actions.h"
#include "engine/base/log.h"
#include "game/car/car_layout.h"
#include "game/framework/game_state.h"
#include "game/framework/numbered_name.h"
#include "game/framework/sprite_helpers.h"

namespace game {
namespace {

constexpr engine::Vec2 kBodyHome{512.0f, 374.0f};
constexpr engine::Vec2 kPartsHome{512.0f, 384.0f};
constexpr float kListenerDelay = 0.5f;

}  // namespace

bool Car::init() {
  if (!ScreenLayer::init()) return false;
  setAnchorPoint({0.5f, 0.25f});

  // Creation order is stacking order, bottom first.
  auto add = [](engine::Node* parent, const std::string& picture, engine::Vec2 position) {
    return createSprite(false, parent, picture, position, 1.0f, 0);
  };
  // These defaults matter even though a layout follows: car 2 has no body row, so its body layers
  // stay at (512, 374) in landscape.
  const engine::Vec2 bodyHome = carPlace(kBodyHome);
  const engine::Vec2 partsHome = carPlace(kPartsHome);
  carBody = add(this, numberedName("Car_%d.png", whichCar), bodyHome);
  carShine = add(this, numberedName("Car_Shine_%d.png", whichCar), bodyHome);
  oilTrack = add(this, "Repair_Oil_Track.png", partsHome);
  oilSpot = add(this, numberedName("Repair_Oil_%d.png", whichCar), partsHome);
  oilSpot->setVisible(false);
  carDirt = add(this, numberedName("Car_%d_Dirt.png", whichCar), bodyHome);
  carWater = add(this, numberedName("Car_Water_%d.png", whichCar), bodyHome);
  waterDown = add(this, numberedName("Water_Down_%d.png", whichCar), bodyHome);
  for (int i = 0; i < kScratchCount; ++i)
    scratch[i] = add(this, numberedName("Repair_Scratch_%d.png", i + 1), kParked);
  for (int i = 0; i < 2; ++i) {
    tire[i] = add(this, "Tire.png", partsHome);
    // Children use the tyre's own coordinates, where half its size is the centre. Moving a tyre
    // therefore carries its dirt and water along.
    const engine::Size size = tire[i]->getContentSize();
    // The dirt sits 5 points above the tyre's centre and over the water.
    tireDirt[i] = add(tire[i], "Dirt.png", {size.width / 2, size.height / 2 + 5});
    // The water is added later at order 0 and would otherwise cover the dirt.
    tireDirt[i]->setLocalZOrder(2);
    tireWater[i] = add(tire[i], "Water_Tyre.png", {size.width / 2, size.height / 2});
    tireWater[i]->setOpacity(0);
  }
  // All 50 exist, invisible, whichever car is shown; the layout places 20 to 35 of them.
  for (engine::Sprite*& b : bubble) {
    b = add(this, "SopeBubble.png", kParked);
    b->setOpacity(0);
  }

  carWater->setOpacity(0);
  waterDown->setOpacity(0);
  carShine->setOpacity(0);

  for (int i = 0; i < kFoamCount; ++i) {
    foam[i] = add(this, "Wash_Tool_Use_4.png", kParked);
    if (i % 2 == 1) foam[i]->setScale(1.1f);
    foam[i]->setAnchorPoint({0.5f, 0.0f});
    foam[i]->setVisible(false);
  }

  // Must follow the creation of every sprite, as the layout writes to them without null checks.
  applyCarLayout(*this, whichCar);
  registerTouchAfter(kListenerDelay);
  return true;
}

void Car::Breath() {
  // One breath lasts 1.5 s and ends at scale 1, so the layer is expected to be unscaled. Each call
  // adds another endless action.
  auto inhale = engine::easeSineOut(engine::ScaleTo::create(1.0f, 0.99f, 1.01f));
  auto exhale = engine::easeSineOut(engine::ScaleTo::create(0.5f, 1.0f));
  runAction(engine::RepeatForever::create(engine::Sequence::create({inhale, exhale})));
}

void Car::onTouchEnded(engine::Touch* touch, engine::Event* event) {
  ScreenLayer::onTouchEnded(touch, event);
  engine::log("Bubble[%d]->setPosition(Vec2(%0.2f,%0.2f));", logCounter, touchLocation.x, touchLocation.y);
  ++logCounter;
}

}  // namespace game
