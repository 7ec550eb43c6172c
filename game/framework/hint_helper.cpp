/*
 * Makes the hint pointers once, hidden, and animates them on request. Each Show method picks a
 * sprite by slot, builds one stroke and gives it to play(), which wraps it in the delay,
 * placement, repeats and hiding. Nothing but the sprite itself records that a hint is running, so
 * a slot carries one hint at a time, and Hide and Reset work by stopping the sprite's actions.
 */
#include "game/framework/hint_helper.h"

#include <algorithm>

#include "engine/actions/after.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/node_actions.h"
#include "engine/scene/director.h"
#include "game/framework/screen_shape.h"
#include "game/framework/sprite_helpers.h"

namespace game {
namespace {

using engine::FiniteActionPtr;
using engine::Sprite;
using engine::Vec2;

void reset(Sprite* pointer) {
  pointer->stopAllActions();
  pointer->setVisible(false);
  pointer->setRotation(0.0f);
  pointer->setScale(1.0f);
}

void hide(Sprite* pointer, float delay) {
  if (delay == 0.0f) {
    // Hiding alone is not enough: a sequence left running would reach its Show and bring the
    // pointer back.
    pointer->stopAllActions();
    pointer->setVisible(false);
    return;
  }
  engine::after(pointer, delay, [pointer] {
    pointer->stopAllActions();
    pointer->setVisible(false);
  });
}

// Turns the pointer to angle, then: wait delay; place at start; show; repeat
// the stroke; hide. A pointer that is still animating is reset first; an
// idle one keeps its scale.
void play(Sprite* pointer, float angle, float delay, Vec2 start, FiniteActionPtr stroke, int repeats) {
  // Without the reset, two sequences would run on one pointer and fight over its place and
  // visibility. It also restores the scale, which a squeeze cut short would leave below 1.
  if (pointer->getNumberOfRunningActions() > 0) reset(pointer);
  // Comes after the reset, which turns the pointer back to 0.
  pointer->setRotation(angle);
  // Place comes after the delay, so the pointer does not move to its start until it is about to
  // show. A negative repeat count is raised to 0, since the unsigned cast would make it huge.
  pointer->runAction(engine::Sequence::create(
      {engine::DelayTime::create(delay), engine::Place::create(start), engine::Show::create(),
       engine::Repeat::create(std::move(stroke), uint32_t(std::max(0, repeats))), engine::Hide::create()}));
}

// Shrinks the width only, then restores it and pauses. One stroke lasts twice the seconds plus the
// pause: 0.15 + 0.15 + 0.1 = 0.4 s for the hand, 0.1 + 0.1 + 0.1 = 0.3 s for the arrow.
FiniteActionPtr squeeze(float seconds, float scaleX, float pause) {
  return engine::Sequence::create({engine::easeSineOut(engine::ScaleTo::create(seconds, scaleX, 1.0f)),
                                   engine::easeSineOut(engine::ScaleTo::create(seconds, 1.0f)),
                                   engine::DelayTime::create(pause)});
}

FiniteActionPtr glide(float seconds, Vec2 to) {
  return engine::easeSineOut(engine::MoveTo::create(seconds, to));
}

}  // namespace

bool HintHelper::init() {
  if (!ScreenLayer::init()) return false;
  setTouchRegister();
  const Vec2 centre = screenCentre();
  for (int i = 0; i < kSlotCount; ++i) {
    hand[i] = createSprite(false, this, "Hand.png", centre, 1.0f, 0);
    // The anchor is the fixed point of both the rotation and the squeeze, so the pointing edge
    // stays on the target while the rest of the picture moves.
    hand[i]->setAnchorPoint({0.0f, 0.5f});
    hand[i]->setVisible(false);
    hand[i]->setScale(1.0f);
    arrow[i] = createSprite(false, this, "Arrow.png", centre, 1.0f, 0);
    arrow[i]->setAnchorPoint({1.0f, 0.5f});
    arrow[i]->setVisible(false);
    arrow[i]->setScale(1.0f);
  }
  return true;
}

// Taking the array by reference keeps its length in the type, so the bounds check cannot disagree
// with the array passed. Callers must test for null.
Sprite* HintHelper::slotOf(Sprite* const (&pointers)[kSlotCount], int slot) {
  return slot >= 0 && slot < kSlotCount ? pointers[slot] : nullptr;
}

void HintHelper::ShowHand(float delay, float angle, int repeats, Vec2 position, int slot) {
  Sprite* pointer = slotOf(hand, slot);
  if (!pointer) return;
  play(pointer, angle, delay, position, squeeze(0.15f, 0.98f, 0.1f), repeats);
}

void HintHelper::ShowArrow(float delay, float angle, int repeats, Vec2 position, int slot) {
  Sprite* pointer = slotOf(arrow, slot);
  if (!pointer) return;
  play(pointer, angle, delay, position, squeeze(0.1f, 0.9f, 0.1f), repeats);
}

// The unseen return takes a fixed 0.1 s, not half the duration: with duration 1, a round is 0.5 +
// 0.1 + 0.1 = 0.7 s.
void HintHelper::ShowHandOneDirectional(float delay, float angle, int repeats, float duration, Vec2 from,
                                        Vec2 to, int slot) {
  Sprite* pointer = slotOf(hand, slot);
  if (!pointer) return;
  // Out to `to`, vanish, back to `from` unseen, reappear.
  play(pointer, angle, delay, from,
       engine::Sequence::create({glide(duration / 2, to), engine::DelayTime::create(0.1f),
                                 engine::Hide::create(), glide(0.1f, from), engine::Show::create()}),
       repeats);
}

void HintHelper::ShowHandTwoDirectional(float delay, float angle, int repeats, float duration, Vec2 from,
                                        Vec2 to, int slot) {
  Sprite* pointer = slotOf(hand, slot);
  if (!pointer) return;
  play(pointer, angle, delay, from,
       engine::Sequence::create(
           {glide(duration / 2, to), engine::DelayTime::create(0.1f), glide(duration / 2, from)}),
       repeats);
}

void HintHelper::HideHand(float delay, int slot) {
  if (Sprite* pointer = slotOf(hand, slot)) hide(pointer, delay);
}
void HintHelper::HideArrow(float delay, int slot) {
  if (Sprite* pointer = slotOf(arrow, slot)) hide(pointer, delay);
}
void HintHelper::ResetHand(int slot) {
  if (Sprite* pointer = slotOf(hand, slot)) reset(pointer);
}
void HintHelper::ResetArrow(int slot) {
  if (Sprite* pointer = slotOf(arrow, slot)) reset(pointer);
}

void HintHelper::onTouchEnded(engine::Touch* touch, engine::Event* event) {
  // Must run first, as it stores the touchLocation that the log line then writes.
  ScreenLayer::onTouchEnded(touch, event);
  logNumberedPosition();
}

}  // namespace game
