// Fixed engine steps out of measured frame times.
#include <gtest/gtest.h>

#include <vector>

#include "host/desktop/fixed_steps.h"

namespace host::desktop {
namespace {

constexpr double kStep = 1.0 / 60.0;

struct Case {
  const char* name;
  double speed;
  std::vector<double> frames;  // measured real seconds, frame by frame
  std::vector<int> steps;      // steps run in each
  double slept = 0.0;          // a sleep the loop chose before the first frame
};

TEST(FixedSteps, EachFrameRunsTheStepsDueAndCarriesTheRest) {
  const Case cases[] = {
      {"on time", 1.0, {kStep, kStep, kStep}, {1, 1, 1}},
      {"a little late runs one step, not two", 1.0, {kStep * 1.001, kStep * 1.001}, {1, 1}},
      {"display jitter around one step", 1.0, {kStep * 0.97, kStep * 1.03, kStep * 0.98}, {1, 1, 1}},
      {"half steps add up", 1.0, {kStep / 2, kStep / 2, kStep / 2, kStep / 2}, {0, 1, 0, 1}},
      {"one and a half steps carry a half", 1.0, {kStep * 1.5, kStep * 1.5}, {1, 2}},
      {"four times faster", 4.0, {kStep, kStep}, {4, 4}},
      {"a stall is capped, not owed", 1.0, {0.25, kStep, kStep}, {2, 1, 1}},
      {"a stall at speed 4", 4.0, {0.25, kStep}, {5, 4}},
      {"a clock that went back", 1.0, {-1.0, kStep}, {0, 1}},
      {"a chosen sleep is caught up once", 1.0, {0.25, 0.25}, {15, 2}, 0.25},
      {"a chosen sleep at speed 4", 4.0, {0.25, kStep}, {60, 4}, 0.25},
      {"a sleep that ran long is capped at twice its length", 1.0, {1.0}, {31}, 0.25},
  };
  for (const Case& c : cases) {
    FixedSteps steps(kStep, c.speed);
    if (c.slept > 0.0) steps.allowCatchUp(c.slept);
    std::vector<int> run;
    for (double frame : c.frames) run.push_back(steps.advance(frame));
    EXPECT_EQ(run, c.steps) << c.name;
    EXPECT_LT(steps.carried(), kStep) << c.name;
    EXPECT_GT(steps.carried(), -0.2 * kStep) << c.name;
  }
}

TEST(FixedSteps, UnderSteadyLoadTheStepsPerFrameStayBounded) {
  // Frames take three steps' time at speed 1: without the cap each frame would owe more.
  FixedSteps steps(kStep, 1.0);
  int most = 0;
  for (int frame = 0; frame < 600; ++frame) most = std::max(most, steps.advance(3 * kStep));
  EXPECT_EQ(most, steps.mostSteps());
  EXPECT_EQ(steps.mostSteps(), 2);
  EXPECT_LT(steps.carried(), kStep);
}

}  // namespace
}  // namespace host::desktop
