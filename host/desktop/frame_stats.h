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
  // Textures made in the frame and the time that took (part of update or draw),
  // and pictures decoded on the main thread rather than ahead on a worker.
  double textureMs = 0.0;
  long texturesMade = 0;
  long pictureDecodes = 0;
  // Drawn-size copies of pictures the software device smoothed on the frame
  // (a first draw's work that was not made ahead or kept).
  long copiesSmoothed = 0;
  double totalMs() const { return updateMs + drawMs + presentMs; }
};

class FrameStats {
 public:
  static constexpr double kBudgetMs = 1000.0 / 60.0;

  void record(FrameTime frame) { frames_.push_back(std::move(frame)); }
  // A frame that changed nothing on the screen: counted, and kept only for
  // costliestFrames (its update may still have been long).
  void recordUnchanged(FrameTime frame = {}) {
    ++unchanged_;
    unshown_.push_back(std::move(frame));
  }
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
  // The frames that cost the main thread the most CPU time, shown or not,
  // costliest first, at most count of them, one line each: "  cpu 12.00 ms: update 9.00, draw
  // 2.50 (textures 1.20 ms, 3 made; 1 picture decoded; 2 copies smoothed), present 0.50, wall
  // 14.00 ms on WashView at 12.25 s\n", after a heading line.
  std::string costliestFrames(size_t count) const;
  // "pictures decoded on the main thread in frames: 2 (the first on
  // WashView at 12.25 s)", or "...: 0".
  std::string mainThreadDecodes() const;

 private:
  std::vector<FrameTime> frames_;
  std::vector<FrameTime> unshown_;
  long unchanged_ = 0;
};

}  // namespace host::desktop
