// The tyre pump. Dragged onto a tyre it sits there and pumps a stroke every
// 0.1 s, with a gauge showing the tyre's stroke count (kept in the tyre
// sprite's tag) in white, green or red; past red the tyre pops. The pump is
// done when put down with both tyres in the green range.
//
// Its in-use sprite's opacity tells where it is: 255 free in the hand, 254
// sitting on a tyre (a difference nobody can see).
#include "game/repair/tyre_pump.h"

#include <cmath>
#include <string>

#include "engine/actions/composite_actions.h"
#include "engine/actions/ease.h"
#include "engine/actions/node_actions.h"
#include "engine/platform/audio_engine.h"
#include "engine/scene/director.h"
#include "engine/scene/engine.h"
#include "engine/scene/label.h"
#include "game/car/car.h"
#include "game/framework/sounds.h"
#include "game/framework/sprite_helpers.h"
#include "game/repair/repair_view.h"

namespace game {
namespace {

constexpr uint8_t kPumpFree = 255;
constexpr uint8_t kPumpOnTyre = 254;
constexpr const char* kFillAirKey = "fill air";
constexpr float kStrokeSeconds = 0.1f;
// Moving onto a tyre or back to the finger.
constexpr float kHopSeconds = 0.2f;
// How far the finger may wander from the tyre's centre, in x and in y, while
// the pump sits on it.
constexpr float kPumpHold = 60.0f;

constexpr engine::Vec2 kMeterIconPlace{86.7f, 118.44f};
// In portrait the gauge keeps its distance from the right edge, where it
// would otherwise stand off the screen.
constexpr engine::Vec2 kGaugePlace{837.47f, 453.89f};
constexpr engine::Vec2 kCountPlace{120.0f, 115.0f};
constexpr float kCountFontSize = 30.0f;
constexpr float kCountTilt = 2.0f;
constexpr float kMeterSeconds = 0.3f;

constexpr const char* kFlatTyre = "Repair_Tire_1.png";
constexpr const char* kFillingTyre = "Repair_Tire_2.png";
constexpr const char* kRightTyre = "Repair_Tire_3.png";

// The car jumps when a tyre pops.
constexpr float kJumpSeconds = 0.1f;
constexpr float kJumpHeight = 15.0f;

}  // namespace

TyreFill tyreFillFor(int strokes) {
  if (strokes <= 0) return TyreFill::Flat;
  if (strokes <= 30) return TyreFill::Soft;
  if (strokes <= 40) return TyreFill::Right;
  if (strokes <= 60) return TyreFill::Over;
  return TyreFill::Bursting;
}

void RepairView::buildMeter() {
  meterIcon = createSprite(false, this, "Repair_tool1.png", kMeterIconPlace, 0.0f, 0);
  const engine::Size win = engine().director().getWinSize();
  const float toRightEdge = win.width > win.height ? 0.0f : win.width - 1024.0f;
  meterGauge = createSprite(false, this, "Repair_tool1_use2.png",
                            kGaugePlace + engine::Vec2{toRightEdge, 0.0f}, 0.0f, 0);
  meterLabel =
      engine::Label::createWithSystemFont(engine(), "0000", "Arial Rounded MT Bold", kCountFontSize, {},
                                          engine::TextHAlignment::Left, engine::TextVAlignment::Top);
  meterLabel->setPosition(kCountPlace);
  meterLabel->setRotation(kCountTilt);
  meterGauge->addChild(meterLabel);
}

void RepairView::ShowAirFillMeter() {
  if (meterIcon->getNumberOfRunningActions() > 0) return;
  meterIcon->runAction(engine::ScaleTo::create(kMeterSeconds, 1.0f));
  meterGauge->runAction(engine::ScaleTo::create(kMeterSeconds, 1.0f));
}

void RepairView::HideAirFillMeter() {
  engine().audio().stopAllEffects();
  if (meterIcon->getNumberOfRunningActions() > 0) return;
  meterIcon->runAction(engine::ScaleTo::create(kMeterSeconds, 0.0f));
  meterGauge->runAction(engine::ScaleTo::create(kMeterSeconds, 0.0f));
}

void RepairView::movePump() {
  engine::Sprite* pump = toolUseSprite[kPump];
  // Still hopping onto a tyre or back to the finger.
  if (pump->getNumberOfRunningActions() > 0) return;
  const bool free = pump->getOpacity() == kPumpFree;
  if (free) pump->setPosition(touchLocation);
  if (toolDone[kPump]) return;
  if (free) {
    const engine::Vec2 touch = touchIn(car);
    for (int i = 0; i < 2; ++i) {
      if (car->tire[i]->getBoundingBox().containsPoint(touch)) {
        sitPumpOn(i);
        return;
      }
    }
    return;
  }
  const engine::Vec2 tyre = inScreen(car->tire[pumpTire]);
  if (std::abs(touchLocation.x - tyre.x) > kPumpHold || std::abs(touchLocation.y - tyre.y) > kPumpHold)
    liftPumpOff();
}

void RepairView::sitPumpOn(int tyre) {
  pumpTire = tyre;
  ShowAirFillMeter();
  playLoopingSound("spray.mp3");
  engine::Sprite* pump = toolUseSprite[kPump];
  pump->setOpacity(kPumpOnTyre);
  pump->runAction(engine::MoveTo::create(kHopSeconds, inScreen(car->tire[tyre])));
  schedule([this](float) { fillair(); }, kStrokeSeconds, kFillAirKey);
}

void RepairView::stopPumping() {
  unschedule(kFillAirKey);
  HideAirFillMeter();
  toolUseSprite[kPump]->setOpacity(kPumpFree);
}

void RepairView::liftPumpOff() {
  stopPumping();
  toolUseSprite[kPump]->runAction(engine::MoveTo::create(kHopSeconds, touchLocation));
}

void RepairView::fillair() {
  engine::Sprite* tyre = car->tire[pumpTire];
  const int strokes = tyre->getTag() + 1;
  tyre->setTag(strokes);
  meterLabel->setString(std::to_string(strokes));
  switch (tyreFillFor(strokes)) {
    case TyreFill::Flat:
      break;
    case TyreFill::Soft:
      meterLabel->setColor(engine::colors::kWhite);
      tyre->setTexture(kFillingTyre);
      break;
    case TyreFill::Right:
      meterLabel->setColor(engine::colors::kGreen);
      tyre->setTexture(kRightTyre);
      break;
    case TyreFill::Over:
      meterLabel->setColor(engine::colors::kRed);
      tyre->setTexture(kFillingTyre);
      break;
    case TyreFill::Bursting:
      popTyre();
      break;
  }
}

void RepairView::popTyre() {
  toolPicked = false;
  stopPumping();
  toolUseSprite[kPump]->setLocalZOrder(kInUseZ);
  ToolBackToPos(0.0f);
  playSoundAfterDelay(this, "balloon-pop_GJ9b1hEd.mp3", 0.0f);
  meterLabel->setColor(engine::colors::kWhite);
  engine::Sprite* tyre = car->tire[pumpTire];
  tyre->setTag(0);
  tyre->setTexture(kFlatTyre);
  auto jump = engine::easeBounceOut(engine::MoveBy::create(kJumpSeconds, {0.0f, kJumpHeight}));
  car->runAction(engine::Sequence::create({jump, jump->reverse()}));
}

void RepairView::releasePump() {
  stopPumping();
  PlayScreen::releaseTool(kPump);
  const bool bothRight = tyreFillFor(car->tire[0]->getTag()) == TyreFill::Right &&
                         tyreFillFor(car->tire[1]->getTag()) == TyreFill::Right;
  if (toolDone[kPump] || !bothRight) return;
  setToolCompleted(kPump, 0.0f);
  ShowToolParticle(0.0f, inScreen(car->tire[0]));
  ShowToolParticle(0.1f, inScreen(car->tire[1]));
}

}  // namespace game
