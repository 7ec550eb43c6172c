// The grown-up gate the stand-in shows before anything leaves the game (the
// store page, sharing the picture) or asks to watch a video: a card over the
// whole screen with one bar to hold for kHoldSeconds. Holding it to the end
// passes; letting go early, a tap anywhere else or the back key closes the
// gate at once, with nothing opened. While it shows the game gets no touches
// and no keys; for its first kTouchGuard seconds it takes no taps at all, so
// a tap a child aimed at the game still reaches the game.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/math.h"
#include "engine/input/event_listener.h"
#include "engine/scene/node.h"

namespace engine {
class LayerColor;
}

namespace host::standin {

class GrownUpGate : public engine::Node {
 public:
  static constexpr float kHoldSeconds = 3.0f;
  static constexpr float kTouchGuard = 0.5f;

  // Called once, when the gate closes: passed or not.
  using Outcome = std::function<void(bool passed)>;
  static GrownUpGate* create(const std::string& question, Outcome outcome) {
    return engine::createNode<GrownUpGate>(question, std::move(outcome));
  }
  GrownUpGate(std::string question, Outcome outcome)
      : question_(std::move(question)), outcome_(std::move(outcome)) {}
  bool init() override;

  // The bar to hold, in design coordinates.
  engine::Rect holdBar() const;
  // Past its first kTouchGuard seconds: touches are the gate's.
  bool isTakingTouches() const { return shownFor_ >= kTouchGuard; }
  // How much of the hold is done, 0..1.
  float holdProgress() const { return heldFor_ / kHoldSeconds; }

  void update(float dt) override;

 private:
  bool onTouchBegan(engine::Touch* touch);
  void onTouchLifted(engine::Touch* touch);
  void close(bool passed);

  std::string question_;
  Outcome outcome_;
  engine::LayerColor* bar_ = nullptr;
  engine::LayerColor* fill_ = nullptr;
  float shownFor_ = 0.0f;
  float heldFor_ = 0.0f;
  int holdingFinger_ = -1;
  bool closed_ = false;
};

}  // namespace host::standin
