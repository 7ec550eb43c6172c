// Timed actions. An action runs on one target node; the action manager steps
// it once a frame while the target is on stage.
//
// Finite actions are also driven by progress: update(p) applies the state at
// p of their duration (0..1, or beyond under an overshooting ease). Containers
// (sequence, spawn, repeat, eases) drive their children that way, so the time
// left over when one step of a sequence ends flows into the next.
#pragma once

#include <memory>

namespace engine {

class Node;
class Action;
class FiniteTimeAction;
using ActionPtr = std::shared_ptr<Action>;
using FiniteActionPtr = std::shared_ptr<FiniteTimeAction>;

// The most rounds a repeat runs in one step: a round far shorter than a frame
// (or a huge count of rounds that take no time) never makes a frame loop for
// ever.
constexpr int kMostRoundsPerStep = 1000;

class Action {
 public:
  static constexpr int kInvalidTag = -1;
  virtual ~Action() = default;

  virtual void startWithTarget(Node* target) {
    target_ = target;
    cancelled_ = false;
  }
  virtual void stop() {}
  virtual void step(float dt) = 0;
  virtual bool isDone() const = 0;
  virtual ActionPtr clone() const = 0;

  Node* getTarget() const { return target_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

  // Set when the action is stopped from outside (even from inside its own
  // step): containers then run none of their remaining steps.
  void cancel() { cancelled_ = true; }
  bool isCancelled() const { return cancelled_ || (parent_ && parent_->isCancelled()); }

 protected:
  void adopt(Action* child) {
    if (child) child->parent_ = this;
  }
  Node* target_ = nullptr;
  int tag_ = kInvalidTag;

 private:
  Action* parent_ = nullptr;
  bool cancelled_ = false;
};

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
