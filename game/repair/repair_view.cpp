#include "game/repair/repair_view.h"

#include "game/car/car.h"
#include "game/framework/hint_helper.h"
#include "game/framework/particle_helpers.h"
#include "game/framework/preloader.h"
#include "game/framework/scene_change.h"

namespace game {
namespace {

constexpr float kCarArrivalSeconds = 4.0f;
constexpr engine::Vec2 kPumpNozzle{0.97f, 0.75f};
// The hammer's handle end and the brush's: the head and the bristles are
// drawn up and to the left of the finger.
constexpr engine::Vec2 kHandleEnd{0.9f, 0.1f};
// The torch's flame, in its in-use picture's own coordinates.
constexpr engine::Vec2 kTorchTip{10.0f, 115.0f};

// Arrows pulse three times, turned 45 degrees.
constexpr float kArrowAngle = 45.0f;
constexpr int kArrowRepeats = 3;
// The polisher's hint: a hand rubbing twice along the car.
constexpr float kRubHintSeconds = 1.5f;
constexpr int kRubHintRepeats = 2;
constexpr engine::Vec2 kRubHintFrom{286.37f, 206.29f};
constexpr engine::Vec2 kRubHintTo{659.76f, 206.29f};

}  // namespace

bool RepairView::init() {
  if (!initPlayScreen({"Repair_tool%d.png", "Repair_tool%d_use.png", kCarArrivalSeconds,
                       engine::EaseType::ExponentialOut}))
    return false;
  prepareDamagedCar();
  buildMeter();
  toolUseSprite[kPump]->setAnchorPoint(kPumpNozzle);
  toolUseSprite[kBrush]->setAnchorPoint(kHandleEnd);
  toolUseSprite[kHammer]->setAnchorPoint(kHandleEnd);
  preloadAhead(this, ScreenId::CarChoice);
  return true;
}

// The car arrives washed and shiny, with its damage and flat tyres.
void RepairView::prepareDamagedCar() {
  car->carShine->setOpacity(255);
  car->carDirt->setOpacity(0);
  for (int i = 0; i < 2; ++i) {
    car->tireDirt[i]->setOpacity(0);
    car->tire[i]->setTexture("Repair_Tire_1.png");
  }
}

engine::Vec2 RepairView::inScreen(const engine::Node* carPart) const {
  return convertToNodeSpace(carPart->getParent()->convertToWorldSpace(carPart->getPosition()));
}

void RepairView::pointAt(const engine::Node* carPart, int slot) {
  hint->ShowArrow(0.0f, kArrowAngle, kArrowRepeats, inScreen(carPart), slot);
}

void RepairView::ShowToolPickHint(int tool) {
  if (toolDone[tool]) return;
  switch (tool) {
    case kPump:
      pointAt(car->tire[0], 0);
      pointAt(car->tire[1], 1);
      break;
    case kHammer:
      for (int dent : {4, 5})
        if (car->scratch[dent]->getScale() > 0.0f) pointAt(car->scratch[dent], dent);
      break;
    case kOilCan:
      pointAt(car->oilTrack, 0);
      break;
    case kBrush:
    case kTorch: {
      // The brush's scratches use slots 0 and 1, the torch's 2 and 3.
      const int first = tool == kBrush ? 0 : 2;
      for (int s = first; s < first + 2; ++s)
        if (car->scratch[s]->getOpacity() != 0) pointAt(car->scratch[s], s);
      break;
    }
    case kPolisher:
      hint->ShowHandTwoDirectional(0.0f, 0.0f, kRubHintRepeats, kRubHintSeconds, kRubHintFrom, kRubHintTo, 0);
      break;
    default:
      break;
  }
}

void RepairView::onToolPicked(int tool) {
  if (tool == kTorch) addParticle("FIreParticle.plist", toolUseSprite[kTorch], kTorchTip, 0);
}

void RepairView::moveTool(int tool) {
  if (tool == kPump)
    movePump();
  else
    PlayScreen::moveTool(tool);
}

void RepairView::applyToolRule(int tool) {
  switch (tool) {
    case kHammer:
      hammer();
      break;
    case kOilCan:
      oilCan();
      break;
    case kBrush:
      brush();
      break;
    case kTorch:
      torch();
      break;
    case kPolisher:
      polisher();
      break;
    default:
      break;
  }
}

void RepairView::releaseTool(int tool) {
  if (tool == kPump) {
    releasePump();
    return;
  }
  // The flame goes only with a torch put down by the child.
  if (tool == kTorch) toolUseSprite[kTorch]->removeAllChildren();
  PlayScreen::releaseTool(tool);
}

void RepairView::markToolDone(int tool, float delay) {
  if (toolDone[tool]) return;
  // A tool still in hand leaves it. One that already left (put down, after a
  // blow, a pour or its own completion) is on its way back: sending it again
  // would add a second flight to the first and throw it past the tray.
  if (toolPicked && currentTool == tool) {
    toolPicked = false;
    ToolBackToPos(delay);
  }
  toolDone[tool] = true;
}

void RepairView::handOver() {
  changeSceneMovingInFromLeft(ScreenId::CarChoice, kHandOverSeconds);
}

}  // namespace game
