// Cuts the game time that passed into fixed engine steps: each frame runs as
// many whole steps as have come due, the remainder waits for the next frame.
// Under load the catch-up is capped (the game clock then runs slower than
// asked) so that a slow frame never makes the next one slower still.
#pragma once

namespace host::desktop {

class FixedSteps {
 public:
  // interval: the length of one step; speed: game seconds per real second.
  FixedSteps(double interval, double speed);

  // Steps due after another frame of realSeconds.
  int advance(double realSeconds);
  // The loop chose to sleep that long (a still screen): the next frame runs
  // the steps of up to twice that, so the game clock keeps time, once.
  void allowCatchUp(double sleptSeconds);
  double interval() const { return interval_; }
  // Game time not yet stepped, after advance between -0.1 and 0.9 intervals.
  double carried() const { return carried_; }
  // The most steps one frame runs: the steps of a frame on time plus one.
  int mostSteps() const { return mostSteps_; }

 private:
  double interval_;
  double speed_;
  int mostSteps_;
  int mostNextSteps_ = 0;  // raised by allowCatchUp for one frame
  double carried_ = 0.0;
};

}  // namespace host::desktop
