/*
 * Draws the gate's card once in init and then runs as a small state machine over touches. A press
 * records one finger and one digit, a move only changes the shading, and a lift on the same key
 * hands the digit to task_, whose answer fills a progress square or closes the gate. Every way out
 * goes through close, which reports the outcome a single time. update only advances the clock that
 * ends the opening guard.
 */
#include "host/standin/grown_up_gate.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/engine.h"
#include "engine/scene/label.h"
#include "engine/scene/layer.h"
#include "host/standin/standin_drawing.h"

namespace host::standin {
namespace {

using engine::Size;
using engine::Vec2;

constexpr engine::Color4B kKeyColour{60, 90, 170, 255};
constexpr engine::Color3B kKeyShade{60, 90, 170};
constexpr engine::Color3B kPressedShade{25, 40, 95};
constexpr engine::Color4B kStepToCome{215, 215, 225, 255};
constexpr engine::Color3B kStepDone{90, 190, 110};
constexpr int kColumns = 5;
constexpr float kKeyGap = 22.0f;
constexpr float kCardHeight = 650.0f;

// A label no wider than width: scaled down when its text is wider.
engine::Label* fittedLabel(engine::Engine& engine, const std::string& text, float fontSize, float width,
                           Vec2 at) {
  engine::Label* l = label(engine, text, fontSize, kInk, at);
  const float textWidth = l->getContentSize().width;
  // Text 1000 wide in a space of 860 is scaled to 0.86; text that already fits keeps its size.
  if (textWidth > width) l->setScale(width / textWidth);
  return l;
}

}  // namespace

bool GrownUpGate::init() {
  const Size design = engine().director().getWinSize();
  const float w = design.width, h = design.height;
  addChild(box(engine(), kDimColour, design, {0, 0}));
  const Size card{std::min(w - 40, 920.0f), kCardHeight};
  card_ = {(w - card.width) / 2, (h - card.height) / 2, card.width, card.height};
  addChild(box(engine(), kPanelColour, card, card_.origin));
  const float top = card_.maxY(), text = card.width - 60;
  addChild(label(engine(), "For grown-ups", 36, kInk, {w / 2, top - 45}));
  addChild(fittedLabel(engine(), question_, 28, text, {w / 2, top - 95}));
  // The task itself: large and plain.
  addChild(fittedLabel(engine(), task_.instruction(), 54, text, {w / 2, top - 170}));
  for (size_t i = 0; i < progress_.size(); ++i) {
    // The squares are centred at 50 left of the middle, the middle and 50 right of it. Subtracting
    // 1 from i centres a row of three, and 14 is half a square.
    progress_[i] = box(engine(), kStepToCome, {28, 28}, {w / 2 - 14 + (float(i) - 1) * 50, top - 250});
    addChild(progress_[i]);
  }
  addKeypad({w / 2, top - 285});
  addChild(
      label(engine(), "Tap outside the card to go back to the game", 24, kInk, {w / 2, card_.minY() + 42}));

  auto& dispatcher = engine().director().getEventDispatcher();
  auto touches = engine::EventListenerTouchOneByOne::create();
  touches->setSwallowTouches(true);
  touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onTouchBegan(touch); };
  touches->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { onTouchMoved(touch); };
  touches->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { onTouchLifted(touch, false); };
  touches->onTouchCancelled = [this](engine::Touch* touch, engine::Event*) { onTouchLifted(touch, true); };
  dispatcher.addEventListenerWithSceneGraphPriority(touches, this);
  auto keys = engine::EventListenerKeyboard::create();
  keys->setSwallowKeys(true);
  keys->onKeyReleased = [this](engine::KeyCode key, engine::Event*) {
    // Unlike touches, the back key has no guard time and closes the gate from the start.
    if (key == engine::KeyCode::Back) close(false);
  };
  dispatcher.addEventListenerWithSceneGraphPriority(keys, this);
  scheduleUpdate();
  return true;
}

// Two rows of five keys, in the task's shuffled order.
void GrownUpGate::addKeypad(Vec2 topCentre) {
  // Five keys of 120 and four gaps of 22 make a row 688 wide.
  const float rowWidth = kColumns * kKeySide + (kColumns - 1) * kKeyGap;
  for (size_t slot = 0; slot < task_.keypad().size(); ++slot) {
    const int digit = task_.keypad()[slot];
    // Slot 7 falls in column 2 of row 1, the third key of the lower row.
    const float column = float(int(slot) % kColumns), row = float(int(slot) / kColumns);
    const Vec2 bottomLeft{topCentre.x - rowWidth / 2 + column * (kKeySide + kKeyGap),
                          topCentre.y - kKeySide - row * (kKeySide + kKeyGap)};
    engine::LayerColor* key = box(engine(), kKeyColour, {kKeySide, kKeySide}, bottomLeft);
    key->addChild(label(engine(), std::to_string(digit), 64, kWhite, {kKeySide / 2, kKeySide / 2}));
    // Stored by digit, not by slot, so later lookups need not know the shuffle. The keypad has to
    // hold every digit from 0 to 9, because keyAt and showPressed go through all ten entries.
    keys_[size_t(digit)] = key;
    addChild(key);
  }
}

engine::Rect GrownUpGate::keyArea(int digit) const {
  const engine::LayerColor* key = keys_.at(size_t(digit));
  // The key's position within the gate is used as a design position, which holds while the gate
  // itself stays unmoved and unscaled.
  return {key->getPositionX(), key->getPositionY(), kKeySide, kKeySide};
}

int GrownUpGate::keyAt(Vec2 at) const {
  for (int digit = 0; digit < 10; ++digit)
    if (keyArea(digit).containsPoint(at)) return digit;
  return -1;
}

void GrownUpGate::showPressed(int digit) {
  // Repaints all ten keys, so -1, which matches no digit, clears the shading.
  for (int d = 0; d < 10; ++d) keys_[size_t(d)]->setColor(d == digit ? kPressedShade : kKeyShade);
}

bool GrownUpGate::onTouchBegan(engine::Touch* touch) {
  if (closed_ || !isTakingTouches()) return false;
  // Checked before the card test, so a second finger landing beside the card does not close the
  // gate while a key is held. The touch is still claimed.
  if (pressingFinger_ >= 0) return true;  // one finger on a key at a time
  const Vec2 at = touch->getLocation();
  if (!card_.containsPoint(at)) {
    close(false);
    return true;
  }
  pressedDigit_ = keyAt(at);
  // Between the keys the digit is -1 and no finger is recorded, so that touch's later moves and
  // lift are ignored.
  if (pressedDigit_ >= 0) {
    pressingFinger_ = touch->getID();
    showPressed(pressedDigit_);
  }
  return true;
}

void GrownUpGate::onTouchMoved(engine::Touch* touch) {
  if (touch->getID() != pressingFinger_) return;
  // The digit is kept while the finger is off its key, so sliding back shades the key again and
  // the lift counts.
  showPressed(keyArea(pressedDigit_).containsPoint(touch->getLocation()) ? pressedDigit_ : -1);
}

void GrownUpGate::onTouchLifted(engine::Touch* touch, bool cancelled) {
  if (closed_ || touch->getID() != pressingFinger_) return;
  // Copied because the next line resets it. The reset comes before any return, so a cancelled or
  // strayed finger also frees the keypad for the next press.
  const int digit = pressedDigit_;
  pressingFinger_ = pressedDigit_ = -1;
  showPressed(-1);
  if (cancelled || !keyArea(digit).containsPoint(touch->getLocation())) return;
  switch (task_.enter(digit)) {
    case GrownUpTask::Answer::Wrong:
      close(false);
      break;
    case GrownUpTask::Answer::Done:
      close(true);
      break;
    case GrownUpTask::Answer::Right:
      // digitsEntered already counts this digit, so the first right one colours square 0. The last
      // one gives Done instead and closes the gate.
      progress_[size_t(task_.digitsEntered() - 1)]->setColor(kStepDone);
      break;
  }
}

void GrownUpGate::update(float dt) {
  if (!closed_) shownFor_ += dt;
}

void GrownUpGate::close(bool passed) {
  // Keeps the outcome to one call, even if a second way of closing follows.
  if (closed_) return;
  closed_ = true;
  engine::log("Services stand-in: grown-up gate %s", passed ? "passed" : "closed, nothing opened");
  // Moved to a local so that the call below needs nothing from the gate once it has left its
  // parent. Callers likewise do nothing with the gate's state after close.
  Outcome outcome = std::move(outcome_);
  removeFromParent();
  if (outcome) outcome(passed);
}

}  // namespace host::standin
