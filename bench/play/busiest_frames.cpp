/*
 * Keeps one entry a screen, found by a linear search on its name; a later frame replaces the entry
 * only if its busyness is strictly greater.
 */
#include "bench/play/busiest_frames.h"

#include <algorithm>

namespace bench {

void BusiestFrames::record(const std::string& screen, double gameTime, const FrameLoad& load) {
  auto peak =
      std::find_if(peaks_.begin(), peaks_.end(), [&](const BusyFrame& f) { return f.screen == screen; });
  if (peak == peaks_.end())
    peaks_.push_back({screen, gameTime, load});
  else if (load.busyness() > peak->load.busyness())
    *peak = {screen, gameTime, load};
}

}  // namespace bench
