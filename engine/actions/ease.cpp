/*
 * Passes progress through a curve before handing it to a wrapped action, which is started and
 * stopped along with the ease. The curves are plain functions of p; the action adds the optional
 * mirroring that reverse() depends on. Back curves leave the range 0 to 1, so wrapped actions must
 * expect such values.
 */
#include "engine/actions/ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr double kBackOvershoot = 1.70158;
constexpr double kHalfPi = 1.57079632679489661923;

// Four parabolas that meet at 1, with low points of 0.75, 0.9375 and 0.984375 between the bounces.
// At p = 2 / 2.75 the third gives 0.0625 + 0.9375 = 1.
double bounceOut(double p) {
  if (p < 1 / 2.75) return 7.5625 * p * p;
  if (p < 2 / 2.75) {
    p -= 1.5 / 2.75;
    return 7.5625 * p * p + 0.75;
  }
  if (p < 2.5 / 2.75) {
    p -= 2.25 / 2.75;
    return 7.5625 * p * p + 0.9375;
  }
  p -= 2.625 / 2.75;
  return 7.5625 * p * p + 0.984375;
}

}  // namespace

double easeCurve(EaseType type, double p, double rate) {
  switch (type) {
    case EaseType::SineIn:
      return 1.0 - std::cos(p * kHalfPi);
    case EaseType::SineOut:
      return std::sin(p * kHalfPi);
    case EaseType::ExponentialIn:
      // The power alone would give 1/1024 at p = 0, so the start is set to exactly 0;
      // ExponentialOut does the same for its end.
      return p == 0.0 ? 0.0 : std::pow(2.0, 10.0 * (p - 1.0));
    case EaseType::ExponentialOut:
      return p == 1.0 ? 1.0 : 1.0 - std::pow(2.0, -10.0 * p);
    case EaseType::BackIn:
      // Dips below zero first: p = 0.5 gives about -0.088.
      return p * p * ((kBackOvershoot + 1.0) * p - kBackOvershoot);
    case EaseType::BackOut: {
      const double q = p - 1.0;
      return q * q * ((kBackOvershoot + 1.0) * q + kBackOvershoot) + 1.0;
    }
    case EaseType::BounceIn:
      return 1.0 - bounceOut(1.0 - p);
    case EaseType::BounceOut:
      return bounceOut(p);
    case EaseType::RateOut:
      // A rate of 2 turns 0.25 into 0.5; a rate of zero or less leaves p unchanged.
      return rate > 0.0 && p > 0.0 ? std::pow(p, 1.0 / rate) : p;
  }
  return p;
}

std::shared_ptr<EaseAction> EaseAction::create(EaseType type, FiniteActionPtr inner, float rate) {
  return std::make_shared<EaseAction>(type, std::move(inner), rate, false);
}

EaseAction::EaseAction(EaseType type, FiniteActionPtr inner, double rate, bool mirrored)
    : FiniteTimeAction(inner ? inner->getDuration() : 0.0),
      type_(type),
      inner_(std::move(inner)),
      rate_(rate),
      mirrored_(mirrored) {
  adopt(inner_.get());
}

double EaseAction::ease(double p) const {
  return mirrored_ ? 1.0 - easeCurve(type_, 1.0 - p, rate_) : easeCurve(type_, p, rate_);
}

void EaseAction::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  if (inner_) inner_->startWithTarget(target);
}

void EaseAction::stop() {
  if (inner_) inner_->stop();
}

void EaseAction::update(double p) {
  if (inner_) inner_->update(ease(p));
}

// Flipping the flag means that reversing twice restores the first curve.
FiniteActionPtr EaseAction::reverse() const {
  return std::make_shared<EaseAction>(type_, inner_ ? inner_->reverse() : nullptr, rate_, !mirrored_);
}

FiniteActionPtr EaseAction::cloneFinite() const {
  return std::make_shared<EaseAction>(type_, inner_ ? inner_->cloneFinite() : nullptr, rate_, mirrored_);
}

}  // namespace engine
