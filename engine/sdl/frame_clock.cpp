/*
 * Measures time with SDL's performance counter; tick restarts the measurement and the sleep counts
 * from that same tick.
 */
#include "engine/sdl/frame_clock.h"

#include <SDL.h>

#include <algorithm>

namespace engine::sdl {

FrameClock::FrameClock() : lastTick_(SDL_GetPerformanceCounter()) {}

double FrameClock::secondsSinceTick() const {
  return double(SDL_GetPerformanceCounter() - lastTick_) / double(SDL_GetPerformanceFrequency());
}

float FrameClock::tick() {
  const double seconds = secondsSinceTick();
  lastTick_ = SDL_GetPerformanceCounter();
  // After a 2 second stall this returns 0.25, and the rest is dropped, because lastTick_ has
  // already moved on.
  return std::min(float(seconds), kLongestFrame);
}

void FrameClock::sleepUntilNextFrame(float interval) const {
  const double left = double(interval) - secondsSinceTick();
  // Whole milliseconds only: 6.7 ms left sleeps 6.
  if (left > 0.001) SDL_Delay(Uint32(left * 1000.0));
}

}  // namespace engine::sdl
