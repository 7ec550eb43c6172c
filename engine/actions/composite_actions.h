// Actions made of actions: delay, sequence, spawn, repeat.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/timed_action.h"

namespace engine {

class DelayTime : public FiniteTimeAction {
 public:
  static std::shared_ptr<DelayTime> create(float seconds);
  explicit DelayTime(double seconds) : FiniteTimeAction(seconds) {}
  void update(double) override {}
  FiniteActionPtr reverse() const override { return cloneFinite(); }
  FiniteActionPtr cloneFinite() const override;
};

// Steps one after the other; a step is started when it is reached.
class Sequence : public FiniteTimeAction {
 public:
  static std::shared_ptr<Sequence> create(std::initializer_list<FiniteActionPtr> steps);
  static std::shared_ptr<Sequence> create(std::vector<FiniteActionPtr> steps);
  explicit Sequence(std::vector<FiniteActionPtr> steps);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(double p) override;
  FiniteActionPtr reverse() const override;
  FiniteActionPtr cloneFinite() const override;

 private:
  enum class State { Waiting, Running, Finished };
  std::vector<FiniteActionPtr> steps_;
  std::vector<double> starts_;
  std::vector<State> states_;
};

// Steps together; lasts as long as the longest.
class Spawn : public FiniteTimeAction {
 public:
  static std::shared_ptr<Spawn> create(std::initializer_list<FiniteActionPtr> steps);
  static std::shared_ptr<Spawn> create(std::vector<FiniteActionPtr> steps);
  explicit Spawn(std::vector<FiniteActionPtr> steps);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(double p) override;
  FiniteActionPtr reverse() const override;
  FiniteActionPtr cloneFinite() const override;

 private:
  std::vector<FiniteActionPtr> steps_;
  std::vector<bool> finished_;
};

// Runs its action the given number of times (an unsigned 32-bit count). A step
// runs at most kMostRoundsPerStep whole rounds; any more it would owe are skipped.
class Repeat : public FiniteTimeAction {
 public:
  static std::shared_ptr<Repeat> create(FiniteActionPtr inner, uint32_t times);
  Repeat(FiniteActionPtr inner, uint32_t times);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(double p) override;
  FiniteActionPtr reverse() const override;
  FiniteActionPtr cloneFinite() const override;

 private:
  FiniteActionPtr inner_;
  uint32_t times_;
  uint32_t completed_ = 0;
  bool innerRunning_ = false;
};

}  // namespace engine
