// The hammer and the oil can. Both leave the hand as soon as they reach their
// mark and finish their job by themselves: the hammer swings and strikes a
// dent, the can tips over the oil mark and pours.
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/node_actions.h"
#include "engine/base/log.h"
#include "game/car/car.h"
#include "game/framework/particle_helpers.h"
#include "game/framework/sounds.h"
#include "game/framework/sprite_helpers.h"
#include "game/repair/repair_view.h"

namespace game {
namespace {

// The hammer's head, from the finger, and half the size of the square it hits.
constexpr engine::Vec2 kHammerReach{-100.0f, 100.0f};
constexpr float kHammerHeadHalf = 25.0f;
constexpr int kDents[] = {4, 5};
// A dent's opacity counts its blows: 255 none, 254 one, 253 two (done).
constexpr uint8_t kDentDone = 253;
constexpr float kDentShrink = 0.5f;
// The hammer stands beside the dent, swings down and back, and strikes.
constexpr engine::Vec2 kSwingPlace{130.0f, -85.0f};
constexpr float kToDentSeconds = 0.2f;
constexpr float kSwingSeconds = 0.5f;
constexpr float kSwingDegrees = 65.0f;
constexpr float kHammerBackDelay = 1.5f;
constexpr float kStrikeBurstDelay = 1.0f;
constexpr float kCompletionDelay = 0.5f;

// Half the size of the square around the can that reaches the oil mark.
constexpr float kCanReachHalf = 100.0f;
// The can tips over the mark in 0.2 s, pours for 4.99 s, turns back in 0.5 s.
constexpr engine::Vec2 kTipPlace{-40.0f, 155.0f};
constexpr float kTipSeconds = 0.2f;
constexpr float kTipDegrees = 135.0f;
constexpr float kPourSeconds = 4.99f;
constexpr float kUprightSeconds = 0.5f;
// The spout of the tipped can, from the bottom right of its box.
constexpr engine::Vec2 kSpout{-35.0f, 5.0f};
constexpr engine::Vec2 kDripPlace{-17.0f, 20.0f};
constexpr float kDripSeconds = 5.0f;
constexpr float kOilSpotSeconds = 6.3f;
constexpr float kOilSoundDelay = 0.2f;
constexpr float kCanBackDelay = 6.3f;
constexpr float kPourBurstDelay = 0.2f;

}  // namespace

void RepairView::hammer() {
  const engine::Rect head = rectFromPoint(touchIn(car) + kHammerReach, kHammerHeadHalf, kHammerHeadHalf);
  for (int dent : kDents) {
    const engine::Sprite* mark = car->scratch[dent];
    if (mark->getOpacity() > kDentDone && head.intersectsRect(mark->getBoundingBox())) blow(dent);
  }
}

void RepairView::blow(int dent) {
  toolPicked = false;
  const engine::Vec2 target = inScreen(car->scratch[dent]);
  auto swing = engine::easeExponentialIn(engine::RotateBy::create(kSwingSeconds, kSwingDegrees));
  toolUseSprite[kHammer]->runAction(engine::Sequence::create({
      engine::MoveTo::create(kToDentSeconds, target + kSwingPlace),
      swing,
      swing->reverse(),
      engine::CallFunc::create([this, dent, target] { strike(dent, target); }),
  }));
  ToolBackToPos(kHammerBackDelay);
  engine::log("%f,%f", double(target.x), double(target.y));
}

void RepairView::strike(int dent, engine::Vec2 target) {
  engine::Sprite* mark = car->scratch[dent];
  mark->setOpacity(uint8_t(mark->getOpacity() - 1));
  mark->setScale(mark->getScaleX() - kDentShrink, mark->getScaleY() - kDentShrink);
  ShowToolParticle(kStrikeBurstDelay, target);
  playSoundAfterDelay(this, "hammer.mp3", 0.0f);
  if (car->scratch[kDents[0]]->getOpacity() == kDentDone &&
      car->scratch[kDents[1]]->getOpacity() == kDentDone)
    setToolCompleted(kHammer, kCompletionDelay);
}

void RepairView::oilCan() {
  const engine::Rect can = rectFromPoint(touchIn(car), kCanReachHalf, kCanReachHalf);
  if (can.intersectsRect(car->oilTrack->getBoundingBox())) pour();
}

void RepairView::pour() {
  toolPicked = false;
  car->oilSpot->setVisible(true);
  car->oilSpot->runAction(
      engine::Sequence::create({engine::DelayTime::create(kOilSpotSeconds), engine::Hide::create()}));
  playSoundAfterDelay(this, "oil.mp3", kOilSoundDelay);

  const engine::Vec2 mark = inScreen(car->oilTrack);
  engine::Sprite* drip = createSprite(false, this, "Repair_tool3_use1.png", mark + kDripPlace, 1.0f, 0);
  drip->runAction(
      engine::Sequence::create({engine::DelayTime::create(kDripSeconds), engine::RemoveSelf::create()}));

  engine::Sprite* can = toolUseSprite[kOilCan];
  can->runAction(engine::Sequence::create({
      engine::Spawn::create({
          engine::MoveTo::create(kTipSeconds, mark + kTipPlace),
          engine::easeExponentialIn(engine::RotateBy::create(kTipSeconds, kTipDegrees)),
      }),
      engine::CallFunc::create([this, can] {
        const engine::Rect box = can->getBoundingBox();
        addParticle("OilParticle.plist", this, engine::Vec2{box.maxX(), box.minY()} + kSpout, 0);
      }),
      engine::DelayTime::create(kPourSeconds),
      engine::easeExponentialIn(engine::RotateBy::create(kUprightSeconds, kTipDegrees))->reverse(),
      engine::CallFunc::create([this, mark] {
        ShowToolParticle(kPourBurstDelay, mark);
        setToolCompleted(kOilCan, kCompletionDelay);
      }),
  }));
  ToolBackToPos(kCanBackDelay);
}

}  // namespace game
