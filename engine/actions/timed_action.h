// Timed actions, driven by progress: update(p) applies the state at p of
// their duration (0..1, or beyond under an overshooting ease). Containers
// (sequence, spawn, repeat, eases) drive their children that way, so the time
// left over when one step of a sequence ends flows into the next.
#pragma once

#include <memory>

#include "engine/scene/action.h"

namespace engine {

class FiniteTimeAction;
using FiniteActionPtr = std::shared_ptr<FiniteTimeAction>;

// The most rounds a repeat runs in one step: a round far shorter than a frame
// (or a huge count of rounds that take no time) never makes a frame loop for
// ever.
constexpr int kMostRoundsPerStep = 1000;

class FiniteTimeAction : public Action {
 public:
  double getDuration() const { return duration_; }
  // Applies the state at progress p.
  virtual void update(double p) = 0;
  // The action that undoes this one; actions with no natural reverse (the
  // "to" actions) log a line and give a delay of the same length.
  virtual FiniteActionPtr reverse() const = 0;
  ActionPtr clone() const override { return cloneFinite(); }
  virtual FiniteActionPtr cloneFinite() const = 0;

  // Time stepping: adds dt and applies min(1, elapsed / duration); a zero
  // duration applies 1 at the first step.
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return elapsed_ >= duration_; }
  double getElapsed() const { return elapsed_; }

 protected:
  explicit FiniteTimeAction(double duration) : duration_(duration < 0 ? 0 : duration) {}

 private:
  double duration_;
  double elapsed_ = 0.0;
};

// An action that happens at once when reached.
class ActionInstant : public FiniteTimeAction {
 protected:
  ActionInstant() : FiniteTimeAction(0.0) {}
};

// Repeats its action until stopped; it never ends by itself.
class RepeatForever : public Action {
 public:
  static std::shared_ptr<RepeatForever> create(FiniteActionPtr inner);
  explicit RepeatForever(FiniteActionPtr inner) : inner_(std::move(inner)) { adopt(inner_.get()); }

  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  bool isDone() const override { return false; }
  ActionPtr clone() const override;
  std::shared_ptr<RepeatForever> reverse() const;

 private:
  FiniteActionPtr inner_;
};

}  // namespace engine
