#include "engine/input/touch_input.h"

#include "engine/input/event_dispatcher.h"
#include "engine/scene/director.h"

namespace engine {
namespace {
void deliver(TouchPhase phase, Touch* touch) {
  Director& director = Director::getInstance();
  director.getEventDispatcher().dispatchTouch(phase, touch, director.getRunningScene());
}
}  // namespace

TouchInput& TouchInput::instance() {
  static TouchInput input;
  return input;
}

void TouchInput::began(int id, Vec2 viewPoint) {
  // A finger that is already down and begins again lost its end somewhere.
  if (touches_.count(id)) finish(id, viewPoint, true);
  auto& touch = touches_[id];
  touch = std::make_unique<Touch>(id, viewPoint);
  deliver(TouchPhase::Began, touch.get());
}

void TouchInput::moved(int id, Vec2 viewPoint) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  it->second->moveTo(viewPoint);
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
  std::unique_ptr<Touch> touch = std::move(it->second);
  touches_.erase(it);
  touch->moveTo(viewPoint);
  deliver(cancel ? TouchPhase::Cancelled : TouchPhase::Ended, touch.get());
}

void TouchInput::cancelAll() {
  while (!touches_.empty()) {
    auto it = touches_.begin();
    finish(it->first, it->second->getLocationInView(), true);
  }
}

void TouchInput::keyReleased(KeyCode key) {
  Director& director = Director::getInstance();
  director.getEventDispatcher().dispatchKey(key, false, director.getRunningScene());
}

void TouchInput::keyPressed(KeyCode key) {
  Director& director = Director::getInstance();
  director.getEventDispatcher().dispatchKey(key, true, director.getRunningScene());
}

}  // namespace engine
