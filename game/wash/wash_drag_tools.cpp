// The four wash tools dragged over the car. Each counted move (a move whose
// hit point lies on the tool's target) changes the opacity of car layers by
// a step; the opacities are the progress, and a tool completes at its
// threshold.
#include "engine/base/log.h"
#include "game/car/car.h"
#include "game/framework/particle_helpers.h"
#include "game/framework/screen_shape.h"
#include "game/wash/wash_view.h"

namespace game {
namespace {

// Where each tool works, from the finger, in the car layer's coordinates.
constexpr engine::Vec2 kShowerReach{-200.0f, -100.0f};
constexpr engine::Vec2 kDryerReach{-100.0f, 75.0f};
// The spray and the air stream, in the in-use pictures' own coordinates.
constexpr engine::Vec2 kShowerNozzle{-2.0f, 770.0f};
constexpr engine::Vec2 kDryerNozzle{40.0f, 155.0f};

constexpr uint8_t kShowerFull = 250;
constexpr uint8_t kSoapRubbed = 230;
constexpr uint8_t kSoapStep = 10;
constexpr uint8_t kDryLimit = 20;
constexpr uint8_t kDryStepRunning = 2;
constexpr uint8_t kDryStep = 5;
constexpr uint8_t kPolishFull = 230;
constexpr float kDryerCompletionDelay = 4.0f;
constexpr float kRubInterval = 0.63f;

// Lowers a layer by step; at kDryLimit or below it drops to 0.
void dry(engine::Sprite* layer, uint8_t step) {
  const uint8_t o = layer->getOpacity();
  layer->setOpacity(o <= kDryLimit ? 0 : uint8_t(o - step));
}

}  // namespace

void WashView::startShowerSpray() {
  addParticle("Shower.plist", toolUseSprite[kShower], kShowerNozzle, 0);
  playLoopingSound("spa_shower.mp3");
}

void WashView::startDryerAir() {
  addParticle("Blower.plist", toolUseSprite[kDryer], kDryerNozzle, -1);
  playLoopingSound("TOOL_BLOWER.mp3");
}

void WashView::rub() {
  playThrottledSound(background, "rub1.mp3", kRubInterval);
}

void WashView::shower() {
  if (!car->carWater->getBoundingBox().containsPoint(touchIn(car) + kShowerReach)) return;
  const uint8_t wet = car->carWater->getOpacity();
  if (wet < kShowerFull) {
    car->carWater->setOpacity(uint8_t(wet + 1));
    const uint8_t dirt = car->carDirt->getOpacity();
    car->carDirt->setOpacity(dirt > 0 ? uint8_t(dirt - 1) : 0);
  } else if (wet != 255) {
    toolPicked = false;
    ToolBackToPos(0.0f);
    car->carWater->setOpacity(255);
    car->carDirt->setOpacity(0);
    ShowToolParticle(0.0f, kBurstPlace);
    setToolCompleted(kShower, 0.0f);
  }
}

void WashView::soap() {
  const engine::Vec2 p = touchIn(car);
  bool allFoamed = true;
  for (int j = 0; j < usedBubbleCount; ++j) {
    engine::Sprite* b = car->bubble[j];
    const uint8_t o = b->getOpacity();
    if (o <= kSoapRubbed && b->getBoundingBox().containsPoint(p)) {
      rub();
      b->setOpacity(uint8_t(o + kSoapStep));
    } else if (o > kSoapRubbed && o != 255) {
      b->setOpacity(255);
      engine::log("opacity %d", j);
    }
    if (b->getOpacity() != 255) allFoamed = false;
  }
  if (!allFoamed || toolDone[kSoap]) return;
  toolPicked = false;
  ShowToolParticle(0.0f, kBurstPlace);
  setToolCompleted(kSoap, 0.0f);
  ToolBackToPos(0.0f);
}

void WashView::dryer() {
  const engine::Vec2 h = touchIn(car) + kDryerReach;
  if (car->waterDown->getBoundingBox().containsPoint(h)) dry(car->waterDown, kDryStepRunning);
  if (car->carWater->getBoundingBox().containsPoint(h)) dry(car->carWater, kDryStep);
  for (int k = 0; k < 2; ++k) {
    if (car->tireWater[k]->getBoundingBox().containsPoint(touchIn(car->tire[k]) + kDryerReach))
      dry(car->tireWater[k], kDryStep);
  }
  const bool dried = car->waterDown->getOpacity() == 0 && car->carWater->getOpacity() == 0 &&
                     car->tireWater[0]->getOpacity() == 0 && car->tireWater[1]->getOpacity() == 0;
  if (toolDone[kDryer] || !dried) return;
  toolPicked = false;
  ShowToolParticle(0.0f, screenCentre());
  setToolCompleted(kDryer, kDryerCompletionDelay);
  ToolBackToPos(0.0f);
}

void WashView::polisher() {
  if (!car->carShine->getBoundingBox().containsPoint(touchIn(car))) return;
  const uint8_t shine = car->carShine->getOpacity();
  if (shine <= kPolishFull) {
    rub();
    car->carShine->setOpacity(uint8_t(shine + 1));
  } else if (shine != 255) {
    car->carShine->setOpacity(255);
    ToolBackToPos(0.0f);
    toolPicked = false;
    ShowToolParticle(0.0f, screenCentre());
    setToolCompleted(kPolisher, 0.0f);
  }
}

}  // namespace game
