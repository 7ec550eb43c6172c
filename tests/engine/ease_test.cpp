/*
 * Checks easeCurve against closed formulas: a table of curve, progress and expected value covers
 * the shapes, and separate tests cover overshoot and the rate argument. No engine or fixture is
 * needed, because the curves are called directly with numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/actions/ease.h"

namespace engine {
namespace {

struct EasePoint {
  EaseType type;
  double p;
  double expected;
};

// Values worked out by hand from the curves' definitions.
TEST(EaseCurve, MatchesTheDefinitionsAtChosenPoints) {
  const double s = 1.70158;
  // The BounceOut points land in different arcs of the curve. BounceIn at 0.2 is the mirror, 1 -
  // BounceOut(0.8), and so uses the arc centred on 2.25 / 2.75.
  const EasePoint points[] = {
      {EaseType::SineIn, 0.5, 1 - std::cos(M_PI / 4)},
      {EaseType::SineOut, 0.5, std::sin(M_PI / 4)},
      {EaseType::SineOut, 1.0, 1.0},
      {EaseType::ExponentialIn, 0.0, 0.0},
      {EaseType::ExponentialIn, 0.5, std::pow(2.0, -5.0)},
      {EaseType::ExponentialIn, 1.0, 1.0},
      {EaseType::ExponentialOut, 0.5, 1 - std::pow(2.0, -5.0)},
      {EaseType::ExponentialOut, 1.0, 1.0},
      {EaseType::BackIn, 0.5, 0.25 * ((s + 1) * 0.5 - s)},
      {EaseType::BackIn, 1.0, 1.0},
      {EaseType::BackOut, 0.5, 0.25 * ((s + 1) * -0.5 + s) + 1},
      {EaseType::BackOut, 0.0, 0.0},
      {EaseType::BounceOut, 0.2, 7.5625 * 0.04},
      {EaseType::BounceOut, 0.5, 7.5625 * std::pow(0.5 - 1.5 / 2.75, 2) + 0.75},
      {EaseType::BounceOut, 0.85, 7.5625 * std::pow(0.85 - 2.25 / 2.75, 2) + 0.9375},
      {EaseType::BounceOut, 0.95, 7.5625 * std::pow(0.95 - 2.625 / 2.75, 2) + 0.984375},
      {EaseType::BounceOut, 1.0, 1.0},
      {EaseType::BounceIn, 0.2, 1 - (7.5625 * std::pow(0.8 - 2.25 / 2.75, 2) + 0.9375)},
  };
  for (const auto& point : points) {
    EXPECT_NEAR(easeCurve(point.type, point.p), point.expected, 1e-9)
        << "ease " << int(point.type) << " at " << point.p;
  }
}

// BackIn at 0.2 gives 0.04 * (2.70158 * 0.2 - 1.70158), about -0.046; BackOut at 0.8 mirrors it at
// about 1.046.
TEST(EaseCurve, BackEasesOvershoot) {
  EXPECT_LT(easeCurve(EaseType::BackIn, 0.2), 0.0);
  EXPECT_GT(easeCurve(EaseType::BackOut, 0.8), 1.0);
}

// The result is p^(1 / rate): 0.25^(1/2) = 0.5 and 0.5^(1/0.5) = 0.25.
TEST(EaseCurve, RateOutIsTheRootOfProgress) {
  EXPECT_NEAR(easeCurve(EaseType::RateOut, 0.25, 2.0), 0.5, 1e-12);
  EXPECT_NEAR(easeCurve(EaseType::RateOut, 0.5, 0.5), 0.25, 1e-12);
}

}  // namespace
}  // namespace engine
