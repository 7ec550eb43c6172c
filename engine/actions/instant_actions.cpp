/*
 * Applies a single change to the target, or calls a function, whenever update runs, whatever the
 * progress. Nothing here guards against a second call: Sequence and Spawn provide that by marking
 * a step finished after update(1.0). Reverses are never null, so a reversed composite keeps a step
 * in each place.
 */
#include "engine/actions/instant_actions.h"

#include "engine/actions/composite_actions.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"

namespace engine {

std::shared_ptr<Place> Place::create(Vec2 position) {
  return std::make_shared<Place>(position);
}
void Place::update(double) {
  target_->setPosition(position_);
}
// The earlier position is not recorded, so there is nothing to return to; a zero-length delay
// fills the place without shifting the steps around it.
FiniteActionPtr Place::reverse() const {
  log("Place has no reverse: doing nothing instead");
  return DelayTime::create(0);
}
FiniteActionPtr Place::cloneFinite() const {
  return create(position_);
}

std::shared_ptr<Show> Show::create() {
  return std::make_shared<Show>();
}
void Show::update(double) {
  target_->setVisible(true);
}
FiniteActionPtr Show::reverse() const {
  return Hide::create();
}
FiniteActionPtr Show::cloneFinite() const {
  return create();
}

std::shared_ptr<Hide> Hide::create() {
  return std::make_shared<Hide>();
}
void Hide::update(double) {
  target_->setVisible(false);
}
FiniteActionPtr Hide::reverse() const {
  return Show::create();
}
FiniteActionPtr Hide::cloneFinite() const {
  return create();
}

std::shared_ptr<CallFunc> CallFunc::create(std::function<void()> function) {
  return std::make_shared<CallFunc>(std::move(function));
}
void CallFunc::update(double) {
  // Calling an empty std::function would throw, so an empty one is skipped.
  if (function_) function_();
}
FiniteActionPtr CallFunc::cloneFinite() const {
  return create(function_);
}

std::shared_ptr<RemoveSelf> RemoveSelf::create() {
  return std::make_shared<RemoveSelf>();
}
void RemoveSelf::update(double) {
  target_->removeFromParentAndCleanup(true);
}
FiniteActionPtr RemoveSelf::reverse() const {
  log("RemoveSelf has no reverse: doing nothing instead");
  return DelayTime::create(0);
}
FiniteActionPtr RemoveSelf::cloneFinite() const {
  return create();
}

}  // namespace engine
