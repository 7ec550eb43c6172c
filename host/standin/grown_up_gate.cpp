#include "host/standin/grown_up_gate.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/label.h"
#include "engine/scene/layer.h"
#include "host/standin/standin_drawing.h"

namespace host::standin {
namespace {

using engine::Size;
using engine::Vec2;

constexpr engine::Color4B kBarColour{60, 90, 170, 255};
constexpr engine::Color4B kFillColour{90, 190, 110, 255};

}  // namespace

bool GrownUpGate::init() {
  const Size design = engine::Director::getInstance().getWinSize();
  const float w = design.width, h = design.height;
  addChild(box(kDimColour, design, {0, 0}));
  const Size card{std::min(w * 0.85f, 720.0f), 440.0f};
  const Vec2 centre{w / 2, h / 2};
  addChild(box(kPanelColour, card, {centre.x - card.width / 2, centre.y - card.height / 2}));
  addChild(label("For grown-ups", 44, kInk, {centre.x, centre.y + 150}));
  addChild(label(question_, 30, kInk, {centre.x, centre.y + 85}));
  // Wide and tall enough for a grown-up's thumb, in the middle of the screen.
  const Size bar{std::min(card.width - 80, 480.0f), 130.0f};
  bar_ = box(kBarColour, bar, {centre.x - bar.width / 2, centre.y - 60 - bar.height / 2});
  fill_ = box(kFillColour, {0, bar.height}, {0, 0});
  bar_->addChild(fill_);
  bar_->addChild(label("Hold for 3 seconds", 34, kWhite, {bar.width / 2, bar.height / 2}));
  addChild(bar_);
  addChild(label("Let go or tap outside to go back to the game", 22, kInk, {centre.x, centre.y - 175}));

  auto& dispatcher = engine::Director::getInstance().getEventDispatcher();
  auto touches = engine::EventListenerTouchOneByOne::create();
  touches->setSwallowTouches(true);
  touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onTouchBegan(touch); };
  touches->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { onTouchLifted(touch); };
  touches->onTouchCancelled = [this](engine::Touch* touch, engine::Event*) { onTouchLifted(touch); };
  dispatcher.addEventListenerWithSceneGraphPriority(touches, this);
  auto keys = engine::EventListenerKeyboard::create();
  keys->setSwallowKeys(true);
  keys->onKeyReleased = [this](engine::KeyCode key, engine::Event*) {
    if (key == engine::KeyCode::Back) close(false);
  };
  dispatcher.addEventListenerWithSceneGraphPriority(keys, this);
  scheduleUpdate();
  return true;
}

engine::Rect GrownUpGate::holdBar() const {
  return {bar_->getPositionX(), bar_->getPositionY(), bar_->getContentSize().width,
          bar_->getContentSize().height};
}

bool GrownUpGate::onTouchBegan(engine::Touch* touch) {
  if (closed_ || !isTakingTouches()) return false;
  if (holdingFinger_ >= 0) return true;  // a second finger changes nothing
  if (!holdBar().containsPoint(touch->getLocation())) {
    close(false);
    return true;
  }
  holdingFinger_ = touch->getID();
  heldFor_ = 0.0f;
  return true;
}

void GrownUpGate::onTouchLifted(engine::Touch* touch) {
  if (touch->getID() == holdingFinger_) close(false);
}

void GrownUpGate::update(float dt) {
  if (closed_) return;
  shownFor_ += dt;
  if (holdingFinger_ < 0) return;
  heldFor_ = std::min(kHoldSeconds, heldFor_ + dt);
  fill_->setContentSize({bar_->getContentSize().width * holdProgress(), bar_->getContentSize().height});
  if (heldFor_ >= kHoldSeconds) close(true);
}

void GrownUpGate::close(bool passed) {
  if (closed_) return;
  closed_ = true;
  engine::log("Services stand-in: grown-up gate %s", passed ? "passed" : "closed, nothing opened");
  Outcome outcome = std::move(outcome_);
  removeFromParent();
  if (outcome) outcome(passed);
}

}  // namespace host::standin
