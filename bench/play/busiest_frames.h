// The busiest frame of each screen over a play: the one with the most quads
// plus live particles, with the game time it was drawn at.
#pragma once

#include <string>
#include <vector>

#include "bench/play/frame_load.h"

namespace bench {

struct BusyFrame {
  std::string screen;
  double gameTime = 0.0;
  FrameLoad load;
};

class BusiestFrames {
 public:
  // Keeps the frame if it is the busiest of its screen so far (the first of equals).
  void record(const std::string& screen, double gameTime, const FrameLoad& load);
  // One a screen, in the order the screens were first seen.
  const std::vector<BusyFrame>& peaks() const { return peaks_; }

 private:
  std::vector<BusyFrame> peaks_;
};

}  // namespace bench
