// Frame timing for --frame-stats: each shown frame's update, draw and present
// time with the screen it was on and the game time, the count of frames that
// changed nothing and were not shown, and a summary at exit (frame count,
// median and longest frame, frames over the 16.7 ms budget, and where the
// longest happened).
#pragma once

#include <string>
#include <vector>

namespace host::desktop {

struct FrameTime {
  double updateMs = 0.0;   // queued calls, actions, timers and the scene change
  double drawMs = 0.0;     // building the draw queue and handing it to the renderer
  std::string screen;      // the running screen's class
  double gameTime = 0.0;   // seconds of game time when the frame ran
  double presentMs = 0.0;  // showing the picture (filling its pixels, waiting for the display)
  // The main thread's CPU time over the whole frame: its cost without the
  // time other programs had the processor.
  double cpuMs = 0.0;
  double totalMs() const { return updateMs + drawMs + presentMs; }
};

class FrameStats {
 public:
  static constexpr double kBudgetMs = 1000.0 / 60.0;

  void record(FrameTime frame) { frames_.push_back(std::move(frame)); }
  void recordUnchanged() { ++unchanged_; }
  const std::vector<FrameTime>& frames() const { return frames_; }

  // One line, e.g. "frame stats: 3600 frames, median 1.20 ms (update 0.40, draw
  // 0.30, present 0.50), longest 9.10 ms (update 8.00, draw 0.10, present 1.00)
  // on LevelScreen at 12.35 s, 0 over the 16.7 ms budget (0 in main-thread CPU
  // time); 240 unchanged frames not shown".
  std::string summary() const;
  // The longest frames over the budget, longest first, at most count of them,
  // one line each: "  slow frame 30.00 ms (update 5.00, draw 25.00, present
  // 0.00; cpu 20.00) on WashView at 12.25 s\n"; "" when none was over.
  std::string slowFrames(size_t count) const;

 private:
  std::vector<FrameTime> frames_;
  long unchanged_ = 0;
};

}  // namespace host::desktop
