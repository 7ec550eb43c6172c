// The grown-up gate the stand-in shows before anything leaves the game (the
// store page, sharing the picture) or asks to watch a video: a card over the
// whole screen asking, in words, for three digits on a shuffled keypad
// (GrownUpTask). A key counts when the finger that pressed it lifts on it; a
// finger that slides off its key enters nothing. The right three in order
// pass; a wrong key, a touch beside the card or the back key close the gate
// at once, with nothing opened. Touches on the card between the keys, and
// other fingers while one is on a key, change nothing; there is no timer.
// While it shows the game gets no touches and no keys; for its first
// kTouchGuard seconds it takes no taps at all, so a tap a child aimed at the
// game still reaches the game.
#pragma once

#include <array>
#include <functional>
#include <random>
#include <string>

#include "engine/base/math.h"
#include "engine/input/event_listener.h"
#include "engine/scene/node.h"
#include "host/standin/grown_up_task.h"

namespace engine {
class LayerColor;
}

namespace host::standin {

class GrownUpGate : public engine::Node {
 public:
  static constexpr float kTouchGuard = 0.5f;
  // 24 mm on a 10-inch 4:3 tablet (1024 points over 203 mm: 5 points a mm).
  static constexpr float kKeySide = 120.0f;

  // Called once, when the gate closes: passed or not.
  using Outcome = std::function<void(bool passed)>;
  // The task comes from the dice.
  static GrownUpGate* create(engine::Engine& engine, const std::string& question, std::mt19937& dice,
                             Outcome outcome) {
    return engine::createNode<GrownUpGate>(engine, question, dice, std::move(outcome));
  }
  GrownUpGate(engine::Engine& engine, std::string question, std::mt19937& dice, Outcome outcome)
      : Node(engine), question_(std::move(question)), outcome_(std::move(outcome)), task_(dice) {}
  bool init() override;

  const GrownUpTask& task() const { return task_; }
  // In design coordinates.
  engine::Rect keyArea(int digit) const;
  engine::Rect cardArea() const { return card_; }
  // Past its first kTouchGuard seconds: touches are the gate's.
  bool isTakingTouches() const { return shownFor_ >= kTouchGuard; }

  void update(float dt) override;

 private:
  void addKeypad(engine::Vec2 topCentre);
  bool onTouchBegan(engine::Touch* touch);
  void onTouchMoved(engine::Touch* touch);
  void onTouchLifted(engine::Touch* touch, bool cancelled);
  // The digit of the key at that point, or -1.
  int keyAt(engine::Vec2 at) const;
  void showPressed(int digit);
  void close(bool passed);

  std::string question_;
  Outcome outcome_;
  GrownUpTask task_;
  engine::Rect card_;
  std::array<engine::LayerColor*, 10> keys_{};  // by digit
  std::array<engine::LayerColor*, GrownUpTask::kDigitsAsked> progress_{};
  float shownFor_ = 0.0f;
  int pressingFinger_ = -1;
  int pressedDigit_ = -1;
  bool closed_ = false;
};

}  // namespace host::standin
