// Measures one frame of the loop for --frame-stats: from its start to the
// director's before-draw hook is the update (every step the frame ran), from
// there to the present the drawing, then the present itself (where a window's
// renderer fills its pixels, or waits for the display); and the main thread's
// CPU time over all of it. A frame that changed
// nothing on the screen is only counted. The screen is the running scene's
// screen class.
#pragma once

#include <chrono>

#include "engine/render/texture_cache.h"
#include "host/desktop/frame_stats.h"

namespace engine {
class Director;
class Engine;
}  // namespace engine

namespace host::desktop {

class FrameTimer {
 public:
  // Hooks itself into the engine's director; unhooks when destroyed.
  FrameTimer(engine::Engine& engine, FrameStats& stats);
  ~FrameTimer();
  FrameTimer(const FrameTimer&) = delete;
  FrameTimer& operator=(const FrameTimer&) = delete;

  void frameBegins();
  void presentBegins();
  // ran: the frame ran engine steps; presented: it showed a new picture.
  void frameEnds(bool ran, bool presented);

 private:
  using Clock = std::chrono::steady_clock;
  engine::Engine& engine_;
  FrameStats& stats_;
  Clock::time_point begin_;
  Clock::time_point drawBegins_;
  Clock::time_point presentBegins_;
  double cpuBeginsMs_ = 0.0;
  engine::TextureCache::CallerWork workBegins_;
  long copiesBegins_ = 0;
};

// Drawn-size copies the software device has smoothed on its frames so far (0
// on another device).
long copiesSmoothed(const engine::TextureCache& textures);

// The class of the screen layer in the running scene ("transition" during a
// move, "none" without a scene).
std::string runningScreenName(const engine::Director& director);

}  // namespace host::desktop
