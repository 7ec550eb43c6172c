#include "host/desktop/fixed_steps.h"

#include <algorithm>
#include <cmath>

namespace host::desktop {

FixedSteps::FixedSteps(double interval, double speed)
    : interval_(interval), speed_(speed), mostSteps_(int(std::ceil(std::max(speed, 0.0))) + 1) {}

void FixedSteps::allowCatchUp(double sleptSeconds) {
  mostNextSteps_ = std::max(mostNextSteps_, int(std::ceil(2.0 * sleptSeconds * speed_ / interval_)) + 1);
}

int FixedSteps::advance(double realSeconds) {
  carried_ += std::max(realSeconds, 0.0) * speed_;
  const int most = std::max(mostSteps_, mostNextSteps_);
  mostNextSteps_ = 0;
  // A step due within a tenth of a step is run now and its time borrowed from
  // the next frame: frames paced by the display jitter around one step, and a
  // frame a little early must not run none and its follower two.
  constexpr double kSlack = 0.1;
  int steps = int(std::floor(carried_ / interval_ + kSlack));
  if (steps > most) {
    steps = most;
    carried_ = 0.0;  // what is over the cap is dropped, not owed
    return steps;
  }
  carried_ -= steps * interval_;
  return steps;
}

}  // namespace host::desktop
