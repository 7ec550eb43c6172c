/*
 * Routes engine input to a layer's virtual handlers, so a subclass's overrides are reached through
 * the listeners set up here. The default touch handlers keep touchLocation current, and
 * logNumberedPosition() reads it. The input switch belongs to the dispatcher all layers share, so
 * HoldTouchOFF() and onExit() use one timer key to see that a hold is ended.
 */
#include "game/framework/screen_layer.h"

#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/engine.h"
#include "engine/scene/event_dispatcher.h"

namespace game {
namespace {
constexpr const char* kRegisterKey = "register touch";
constexpr const char* kEnableKey = "enable touch";
}  // namespace

engine::Vec2 ScreenLayer::locationOf(const engine::Touch* touch) const {
  return convertToNodeSpace(engine().director().viewToDesign(touch->getLocationInView()));
}

void ScreenLayer::storeTouchLocation(const engine::Touch* touch) {
  touchLocation = locationOf(touch);
}

bool ScreenLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
  storeTouchLocation(touch);
  // A one-by-one listener gets the moves and the end of a touch only if it claims the touch here.
  return true;
}

void ScreenLayer::logNumberedPosition(engine::Vec2 at) {
  // With the counter at 3, the point (10, 20.5) gives "pos[3]=Vec2(10.00,20.50);".
  engine::log("pos[%d]=Vec2(%0.2f,%0.2f);", logCounter, double(at.x), double(at.y));
  ++logCounter;
}

void ScreenLayer::onTouchMoved(engine::Touch* touch, engine::Event*) {
  storeTouchLocation(touch);
}
void ScreenLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
  storeTouchLocation(touch);
}

// Every touch-ended handler stores the location first.
void ScreenLayer::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
  onTouchEnded(touch, event);
}

void ScreenLayer::onKeyReleased(engine::KeyCode, engine::Event*) {}

// Makes new listeners each time, so a second call on the same layer would run its handlers twice
// for each event.
void ScreenLayer::setTouchRegister() {
  auto& dispatcher = engine().director().getEventDispatcher();
  auto touches = engine::EventListenerTouchOneByOne::create();
  touches->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
  touches->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
  touches->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
  touches->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };
  dispatcher.addEventListenerWithSceneGraphPriority(touches, this);

  auto keys = engine::EventListenerKeyboard::create();
  keys->onKeyReleased = [this](engine::KeyCode k, engine::Event* e) { onKeyReleased(k, e); };
  dispatcher.addEventListenerWithSceneGraphPriority(keys, this);
}

void ScreenLayer::registerTouchAfter(float delay) {
  scheduleOnce([this](float) { setTouchRegister(); }, delay, kRegisterKey);
}

void ScreenLayer::EnableTouch() {
  engine().director().getEventDispatcher().setEnabled(true);
}
void ScreenLayer::DisableTouch() {
  engine().director().getEventDispatcher().setEnabled(false);
}

void ScreenLayer::HoldTouchOFF(float delay) {
  DisableTouch();
  // The latest call decides: a hold of 1 s followed 0.5 s later by one of 2 s ends 2.5 s after the
  // first.
  unschedule(kEnableKey);
  scheduleOnce([this](float) { EnableTouch(); }, delay, kEnableKey);
}

void ScreenLayer::onExit() {
  // A pending timer is the sign that this layer holds input off. A plain DisableTouch() leaves no
  // timer, so it is not undone here.
  if (isScheduled(kEnableKey)) {
    unschedule(kEnableKey);
    EnableTouch();
  }
  engine::Layer::onExit();
}

}  // namespace game
