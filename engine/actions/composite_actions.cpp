/*
 * Drives child actions from a single parent progress p by turning it into elapsed time or a count
 * of rounds, then into each child's own progress. The composites start and stop their children
 * themselves, and their stop() reaches just those still running. Run state is kept beside the
 * children and reset by startWithTarget, which therefore comes before update. A child's update can
 * lead to the parent being cancelled, so the loops check isCancelled() before going on.
 */
#include "engine/actions/composite_actions.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

double totalDuration(const std::vector<FiniteActionPtr>& steps) {
  double total = 0.0;
  for (const auto& s : steps) total += s->getDuration();
  return total;
}

double longestDuration(const std::vector<FiniteActionPtr>& steps) {
  double longest = 0.0;
  for (const auto& s : steps) longest = std::max(longest, s->getDuration());
  return longest;
}

// Drops null steps and keeps the order of the rest, so a caller can pass null for a step it does
// not want.
std::vector<FiniteActionPtr> withoutNulls(std::vector<FiniteActionPtr> steps) {
  steps.erase(std::remove(steps.begin(), steps.end(), nullptr), steps.end());
  return steps;
}

// Steps carry their own run state, so a copied composite needs its own step objects; sharing them
// would let two runs disturb each other.
std::vector<FiniteActionPtr> cloneAll(const std::vector<FiniteActionPtr>& steps) {
  std::vector<FiniteActionPtr> copies;
  for (const auto& s : steps) copies.push_back(s->cloneFinite());
  return copies;
}

}  // namespace

std::shared_ptr<DelayTime> DelayTime::create(float seconds) {
  return std::make_shared<DelayTime>(seconds);
}
FiniteActionPtr DelayTime::cloneFinite() const {
  return std::make_shared<DelayTime>(getDuration());
}

std::shared_ptr<Sequence> Sequence::create(std::initializer_list<FiniteActionPtr> steps) {
  return create(std::vector<FiniteActionPtr>(steps));
}
std::shared_ptr<Sequence> Sequence::create(std::vector<FiniteActionPtr> steps) {
  return std::make_shared<Sequence>(std::move(steps));
}

// The base is initialised first, so the duration is summed from a filtered copy before steps is
// moved away. Steps lasting 1, 0 and 2 seconds get starts_ of 0, 1 and 1, and a total of 3.
Sequence::Sequence(std::vector<FiniteActionPtr> steps)
    : FiniteTimeAction(totalDuration(withoutNulls(steps))), steps_(withoutNulls(std::move(steps))) {
  double at = 0.0;
  for (const auto& s : steps_) {
    starts_.push_back(at);
    at += s->getDuration();
  }
  states_.assign(steps_.size(), State::Waiting);
  for (auto& s : steps_) adopt(s.get());
}

void Sequence::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  states_.assign(steps_.size(), State::Waiting);
}

// Waiting steps have not been started and finished ones were already stopped by update, so neither
// may be stopped here.
void Sequence::stop() {
  for (size_t i = 0; i < steps_.size(); ++i)
    if (states_[i] == State::Running) steps_[i]->stop();
}

void Sequence::update(double p) {
  const double t = p * getDuration();
  // From p = 1 on, the time tests are bypassed and the remaining steps are run out, unless the
  // sequence is cancelled on the way.
  const bool atEnd = p >= 1.0;
  for (size_t i = 0; i < steps_.size(); ++i) {
    if (states_[i] == State::Finished) continue;
    FiniteTimeAction& s = *steps_[i];
    const double end = starts_[i] + s.getDuration();
    if (t < starts_[i] && !atEnd) return;
    if (states_[i] == State::Waiting) {
      s.startWithTarget(target_);
      states_[i] = State::Running;
    }
    if (t >= end || atEnd) {
      s.update(1.0);
      s.stop();
      states_[i] = State::Finished;
      // Once cancelled, later steps must not start, even if this call's time already covers them.
      if (isCancelled()) return;
      continue;
    }
    // No division by zero: t is at or past the start but before the end, so the duration is above
    // zero.
    s.update((t - starts_[i]) / s.getDuration());
    return;
  }
}

// Both the order and each step are reversed: A then B becomes reversed B then reversed A.
FiniteActionPtr Sequence::reverse() const {
  std::vector<FiniteActionPtr> reversed;
  for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) reversed.push_back((*it)->reverse());
  return create(std::move(reversed));
}

FiniteActionPtr Sequence::cloneFinite() const {
  return create(cloneAll(steps_));
}

std::shared_ptr<Spawn> Spawn::create(std::initializer_list<FiniteActionPtr> steps) {
  return create(std::vector<FiniteActionPtr>(steps));
}
std::shared_ptr<Spawn> Spawn::create(std::vector<FiniteActionPtr> steps) {
  return std::make_shared<Spawn>(std::move(steps));
}

Spawn::Spawn(std::vector<FiniteActionPtr> steps)
    : FiniteTimeAction(longestDuration(withoutNulls(steps))), steps_(withoutNulls(std::move(steps))) {
  for (auto& s : steps_) adopt(s.get());
}

// finished_ gets its size here, so update and stop rely on this having run first.
void Spawn::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  finished_.assign(steps_.size(), false);
  for (auto& s : steps_) s->startWithTarget(target);
}

void Spawn::stop() {
  for (size_t i = 0; i < steps_.size(); ++i)
    if (!finished_[i]) steps_[i]->stop();
}

// Children share the elapsed time but not the progress. With steps of 1 s and 4 s, p = 0.5 gives t
// = 2: the first is completed and stopped, the second is set to 0.5.
void Spawn::update(double p) {
  const double t = p * getDuration();
  for (size_t i = 0; i < steps_.size() && !isCancelled(); ++i) {
    if (finished_[i]) continue;
    FiniteTimeAction& s = *steps_[i];
    if (t >= s.getDuration() || p >= 1.0) {
      s.update(1.0);
      s.stop();
      finished_[i] = true;
    } else {
      s.update(t / s.getDuration());
    }
  }
}

FiniteActionPtr Spawn::reverse() const {
  std::vector<FiniteActionPtr> reversed;
  for (const auto& s : steps_) reversed.push_back(s->reverse());
  return create(std::move(reversed));
}

FiniteActionPtr Spawn::cloneFinite() const {
  return create(cloneAll(steps_));
}

std::shared_ptr<Repeat> Repeat::create(FiniteActionPtr inner, uint32_t times) {
  return std::make_shared<Repeat>(std::move(inner), times);
}

// A null inner gives a duration and a count of zero, and the zero count keeps update away from
// inner_. The count tests inner_, as the parameter has been moved from by then.
Repeat::Repeat(FiniteActionPtr inner, uint32_t times)
    : FiniteTimeAction(inner ? inner->getDuration() * double(times) : 0.0),
      inner_(std::move(inner)),
      times_(inner_ ? times : 0) {
  adopt(inner_.get());
}

void Repeat::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  completed_ = 0;
  innerRunning_ = false;
}

void Repeat::stop() {
  if (innerRunning_) inner_->stop();
  innerRunning_ = false;
}

// Progress is measured in rounds. With 5 times and p = 0.5, rounds is 2.5: two rounds are run to
// their end, then the third is started and set to 0.5.
void Repeat::update(double p) {
  if (times_ == 0) return;
  const double rounds = p >= 1.0 ? double(times_) : std::max(0.0, p * double(times_));
  const auto whole = uint32_t(std::min(double(times_), std::floor(rounds)));
  for (int ran = 0; completed_ < whole && !isCancelled(); ++ran) {
    if (ran == kMostRoundsPerStep) {
      completed_ = whole;  // the rest of this step's rounds are skipped
      break;
    }
    // A round left part way by an earlier step is completed from where it is, not started again.
    if (!innerRunning_) inner_->startWithTarget(target_);
    inner_->update(1.0);
    inner_->stop();
    innerRunning_ = false;
    ++completed_;
  }
  if (completed_ >= times_ || isCancelled()) return;
  if (!innerRunning_) {
    inner_->startWithTarget(target_);
    innerRunning_ = true;
  }
  inner_->update(rounds - double(completed_));
}

FiniteActionPtr Repeat::reverse() const {
  return create(inner_ ? inner_->reverse() : nullptr, times_);
}
FiniteActionPtr Repeat::cloneFinite() const {
  return create(inner_ ? inner_->cloneFinite() : nullptr, times_);
}

}  // namespace engine
