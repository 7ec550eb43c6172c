// The built-in player's fingers on the desktop: they go through the window
// input translation the mouse uses (finger = the mouse with its button held,
// back = Escape), so the game cannot tell them from a child with a mouse.
#pragma once

#include "host/autoplay/input_sink.h"

namespace engine::sdl {
class WindowInput;
}

namespace host::desktop {

class WindowInputSink : public host::autoplay::InputSink {
 public:
  explicit WindowInputSink(engine::sdl::WindowInput& input) : input_(input) {}

  void fingerDown(engine::Vec2 window) override;
  void fingerMove(engine::Vec2 window) override;
  void fingerUp(engine::Vec2 window) override;
  void backKey() override;

  // Lifts the finger if it is down (an ad came up under it).
  void liftIfDown();

 private:
  engine::sdl::WindowInput& input_;
  bool down_ = false;
  engine::Vec2 at_;
};

}  // namespace host::desktop
