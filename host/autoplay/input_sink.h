// Where the built-in player's fingers and keys go. The desktop host turns
// them into the same events the mouse makes; tests hand them to the engine's
// touch input directly. Points are window pixels (origin top left).
#pragma once

#include "engine/base/math.h"

namespace engine {
class TouchInput;
}

namespace host::autoplay {

class InputSink {
 public:
  virtual ~InputSink() = default;
  virtual void fingerDown(engine::Vec2 window) = 0;
  virtual void fingerMove(engine::Vec2 window) = 0;
  virtual void fingerUp(engine::Vec2 window) = 0;
  virtual void backKey() = 0;
};

// Straight into the engine's touch input (finger 0), as the host's event
// translation does.
class TouchInputSink : public InputSink {
 public:
  explicit TouchInputSink(engine::TouchInput& touches) : touches_(touches) {}
  void fingerDown(engine::Vec2 window) override;
  void fingerMove(engine::Vec2 window) override;
  void fingerUp(engine::Vec2 window) override;
  void backKey() override;

 private:
  engine::TouchInput& touches_;
};

}  // namespace host::autoplay
