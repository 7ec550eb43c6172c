// Measures one engine frame for --frame-stats: from the start of mainLoop to
// the director's before-draw hook is the update, from there to the end of
// mainLoop the drawing (presenting, which may wait for the display, is not
// counted). The screen is the running scene's screen class.
#pragma once

#include <chrono>

#include "host/desktop/frame_stats.h"

namespace desktop {

class FrameTimer {
 public:
  // Hooks itself into the director; unhooks when destroyed.
  explicit FrameTimer(FrameStats& stats);
  ~FrameTimer();
  FrameTimer(const FrameTimer&) = delete;
  FrameTimer& operator=(const FrameTimer&) = delete;

  void frameBegins();
  void frameEnds();

 private:
  using Clock = std::chrono::steady_clock;
  FrameStats& stats_;
  Clock::time_point begin_;
  Clock::time_point drawBegins_;
  bool drew_ = false;
};

// The class of the screen layer in the running scene ("transition" during a
// move, "none" without a scene).
std::string runningScreenName();

}  // namespace desktop
