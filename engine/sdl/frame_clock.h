// Real time for the host's loop: the measured length of each frame, and a
// sleep until the next frame is due (no busy waiting; with vsync the present
// has usually waited already and there is nothing left to sleep).
#pragma once

#include <cstdint>

namespace engine::sdl {

class FrameClock {
 public:
  // A stall (a dragged window, a debugger) counts as at most this long.
  static constexpr float kLongestFrame = 0.25f;

  FrameClock();
  // Seconds since the previous tick (or since the clock was made).
  float tick();
  // Sleeps until interval seconds have passed since the last tick.
  void sleepUntilNextFrame(float interval) const;

 private:
  double secondsSinceTick() const;
  uint64_t lastTick_;
};

}  // namespace engine::sdl
