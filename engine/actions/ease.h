// Eases reshape an action's progress. They nest, and the reverse of an eased
// action is the reversed action under the mirrored ease (p -> 1 - f(1 - p)):
// exponential-in becomes exponential-out, bounce-out becomes bounce-in.
#pragma once

#include "engine/actions/timed_action.h"

namespace engine {

enum class EaseType {
  SineIn,
  SineOut,
  ExponentialIn,
  ExponentialOut,
  BackIn,
  BackOut,
  BounceIn,
  BounceOut,
  RateOut
};

// The ease curve itself; rate is used by RateOut (p^(1/rate)).
double easeCurve(EaseType type, double p, double rate = 1.0);

class EaseAction : public FiniteTimeAction {
 public:
  static std::shared_ptr<EaseAction> create(EaseType type, FiniteActionPtr inner, float rate = 1.0f);
  EaseAction(EaseType type, FiniteActionPtr inner, double rate, bool mirrored);

  double ease(double p) const;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(double p) override;
  FiniteActionPtr reverse() const override;
  FiniteActionPtr cloneFinite() const override;
  FiniteTimeAction* getInner() const { return inner_.get(); }

 private:
  EaseType type_;
  FiniteActionPtr inner_;
  double rate_;
  bool mirrored_;
};

inline std::shared_ptr<EaseAction> easeSineIn(FiniteActionPtr a) {
  return EaseAction::create(EaseType::SineIn, a);
}
inline std::shared_ptr<EaseAction> easeSineOut(FiniteActionPtr a) {
  return EaseAction::create(EaseType::SineOut, a);
}
inline std::shared_ptr<EaseAction> easeExponentialIn(FiniteActionPtr a) {
  return EaseAction::create(EaseType::ExponentialIn, a);
}
inline std::shared_ptr<EaseAction> easeExponentialOut(FiniteActionPtr a) {
  return EaseAction::create(EaseType::ExponentialOut, a);
}
inline std::shared_ptr<EaseAction> easeBackIn(FiniteActionPtr a) {
  return EaseAction::create(EaseType::BackIn, a);
}
inline std::shared_ptr<EaseAction> easeBackOut(FiniteActionPtr a) {
  return EaseAction::create(EaseType::BackOut, a);
}
inline std::shared_ptr<EaseAction> easeBounceIn(FiniteActionPtr a) {
  return EaseAction::create(EaseType::BounceIn, a);
}
inline std::shared_ptr<EaseAction> easeBounceOut(FiniteActionPtr a) {
  return EaseAction::create(EaseType::BounceOut, a);
}
inline std::shared_ptr<EaseAction> easeOut(FiniteActionPtr a, float rate) {
  return EaseAction::create(EaseType::RateOut, a, rate);
}

}  // namespace engine
