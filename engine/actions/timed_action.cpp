/*
 * Turns frame time into progress: each step adds dt to the elapsed time and hands update a value
 * from 0 to 1. The endless repeat steps an inner action and restarts it on the same target
 * whenever it is done, so startWithTarget has to come before step.
 */
#include "engine/actions/timed_action.h"

#include <algorithm>

namespace engine {

void FiniteTimeAction::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0.0;
}

void FiniteTimeAction::step(float dt) {
  // Not capped at the duration, so that a repeat can read the overshoot afterwards.
  elapsed_ += double(dt);
  update(duration_ > 0.0 ? std::min(1.0, elapsed_ / duration_) : 1.0);
}

std::shared_ptr<RepeatForever> RepeatForever::create(FiniteActionPtr inner) {
  return std::make_shared<RepeatForever>(std::move(inner));
}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  if (inner_) inner_->startWithTarget(target);
}

void RepeatForever::stop() {
  if (inner_) inner_->stop();
}

void RepeatForever::step(float dt) {
  if (!inner_) return;
  inner_->step(dt);
  // Carry the overshoot into the next round; a round that takes no time runs
  // once a frame.
  for (int rounds = 1; inner_->isDone() && !isCancelled() && rounds < kMostRoundsPerStep; ++rounds) {
    // Read before the restart sets the elapsed time back to 0. A 1 s round at 0.9 s given a dt of
    // 0.3 passes about 0.2 on.
    const double over = inner_->getElapsed() - inner_->getDuration();
    inner_->stop();
    inner_->startWithTarget(target_);
    if (over <= 0.0 || inner_->getDuration() <= 0.0) break;
    inner_->step(float(over));
  }
}

ActionPtr RepeatForever::clone() const {
  return create(inner_ ? inner_->cloneFinite() : nullptr);
}

std::shared_ptr<RepeatForever> RepeatForever::reverse() const {
  return create(inner_ ? inner_->reverse() : nullptr);
}

}  // namespace engine
