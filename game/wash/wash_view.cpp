#include "game/wash/wash_view.h"

#include "engine/actions/after.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/node_actions.h"
#include "engine/platform/audio_engine.h"
#include "engine/scene/director.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "game/car/car.h"
#include "game/framework/game_state.h"
#include "game/framework/hint_helper.h"
#include "game/framework/preloader.h"
#include "game/framework/scene_change.h"
#include "game/framework/sprite_helpers.h"

namespace game {
namespace {

constexpr float kCarArrivalSeconds = 3.0f;
// One full turn of the tyres during the drive in: 30 turns of 12 degrees.
constexpr float kTyreStepDegrees = 12.0f;
constexpr float kTyreStepSeconds = 0.1f;
constexpr uint32_t kTyreSteps = 30;
constexpr engine::Vec2 kShowerAnchor{0.45f, 0.87f};

// The rubbing hand shown for a drag tool.
constexpr float kHintDelay = 0.5f;
constexpr float kHintAngle = 45.0f;
constexpr int kHintRepeats = 2;
constexpr float kHintSeconds = 1.5f;
constexpr engine::Vec2 kHintFrom{278.39f, 203.3f};
constexpr engine::Vec2 kHintTo{658.76f, 208.29f};
constexpr int kHintSlot = 0;

}  // namespace

bool WashView::init() {
  if (!initPlayScreen(
          {"Wash_tool%d.png", "Wash_Tool_Use_%d.png", kCarArrivalSeconds, engine::EaseType::SineOut}))
    return false;
  for (engine::Sprite* tyre : car->tire)
    tyre->runAction(
        engine::Repeat::create(engine::RotateBy::create(kTyreStepSeconds, kTyreStepDegrees), kTyreSteps));
  toolUseSprite[kShower]->setAnchorPoint(kShowerAnchor);
  countPlacedBubbles();
  preloadAhead(this, ScreenId::Repair, whichCar);
  // Back goes to the car choice (the repair screen's next screen too).
  preloadWithinReach(this, ScreenId::CarChoice);
  return true;
}

void WashView::countPlacedBubbles() {
  usedBubbleCount = 0;
  for (const engine::Sprite* b : car->bubble) {
    if (b->getPositionX() == kParked.x) break;
    ++usedBubbleCount;
  }
}

void WashView::ShowToolPickHint(int tool) {
  if (toolDone[tool] || tool == kScrubber || tool == kRinse) return;
  hint->ShowHandTwoDirectional(kHintDelay, kHintAngle, kHintRepeats, kHintSeconds, kHintFrom, kHintTo,
                               kHintSlot);
}

void WashView::ToolBackToPos(float delay) {
  if (currentTool == kShower || currentTool == kRinse || currentTool == kDryer) {
    engine::after(this, delay, [this] { engine().audio().stopAllEffects(); });
  }
  PlayScreen::ToolBackToPos(delay);
}

void WashView::onToolPicked(int tool) {
  switch (tool) {
    case kShower:
      startShowerSpray();
      break;
    case kScrubber:
      runScrubber();
      break;
    case kRinse:
      runRinse();
      break;
    case kDryer:
      startDryerAir();
      break;
    default:
      break;
  }
}

void WashView::applyToolRule(int tool) {
  switch (tool) {
    case kShower:
      shower();
      break;
    case kSoap:
      soap();
      break;
    case kDryer:
      dryer();
      break;
    case kPolisher:
      polisher();
      break;
    default:
      break;
  }
}

void WashView::releaseTool(int tool) {
  // The spray and the air stream go with a tool put down by the child.
  if (tool == kShower || tool == kDryer) toolUseSprite[tool]->removeAllChildren();
  PlayScreen::releaseTool(tool);
}

void WashView::handOver() {
  // The ad view may have shrunk this scene; the repair screen gets the
  // stored scale through the scene change.
  if (engine::Scene* running = engine().director().getRunningScene()) running->setScaleY(1.0f);
  changeSceneMovingInFromLeft(ScreenId::Repair, kHandOverSeconds);
}

}  // namespace game
