/*
 * Follows each finger from its beginning to its end or cancel, keeping one Touch per id, and
 * passes every change to the receiver if there is one. End, cancel and a repeated begin all leave
 * through finish.
 */
#include "engine/input/touch_input.h"

namespace engine {

void TouchInput::began(int id, Vec2 viewPoint) {
  // A finger that is already down and begins again lost its end somewhere.
  if (touches_.count(id)) finish(id, viewPoint, true);
  auto& touch = touches_[id];
  touch = std::make_unique<Touch>(id, viewPoint, toDesign(viewPoint));
  deliver(TouchPhase::Began, touch.get());
}

void TouchInput::moved(int id, Vec2 viewPoint) {
  auto it = touches_.find(id);
  // Moves of a finger that is not down are dropped.
  if (it == touches_.end()) return;
  it->second->moveTo(viewPoint, toDesign(viewPoint));
  deliver(TouchPhase::Moved, it->second.get());
}

void TouchInput::ended(int id, Vec2 viewPoint) {
  finish(id, viewPoint, false);
}
void TouchInput::cancelled(int id, Vec2 viewPoint) {
  finish(id, viewPoint, true);
}

void TouchInput::finish(int id, Vec2 viewPoint, bool cancel) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  // Taken out of the map before delivery, so a receiver that calls back in finds the finger gone,
  // while the local pointer keeps the touch alive until delivery returns.
  std::unique_ptr<Touch> touch = std::move(it->second);
  touches_.erase(it);
  touch->moveTo(viewPoint, toDesign(viewPoint));
  deliver(cancel ? TouchPhase::Cancelled : TouchPhase::Ended, touch.get());
}

void TouchInput::cancelAll() {
  // Starts from the front each time, since finish erases the entry and would invalidate a running
  // iterator.
  while (!touches_.empty()) {
    auto it = touches_.begin();
    finish(it->first, it->second->getLocationInView(), true);
  }
}

void TouchInput::deliver(TouchPhase phase, Touch* touch) {
  if (receiver_) receiver_->receiveTouch(phase, touch);
}

void TouchInput::keyReleased(KeyCode key) {
  if (receiver_) receiver_->receiveKey(key, false);
}

void TouchInput::keyPressed(KeyCode key) {
  if (receiver_) receiver_->receiveKey(key, true);
}

}  // namespace engine
