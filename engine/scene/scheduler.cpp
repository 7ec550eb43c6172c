/*
 * Keeps all timers in one vector and fires the due ones from update. Cancelling clears a timer's
 * alive flag, and sweep erases the dead entries except while update is walking the vector, so
 * indices stay valid when a callback schedules or cancels. The mutex guards the queued functions
 * alone; the timers have no lock and must stay on one thread.
 */
#include "engine/scene/scheduler.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace engine {
namespace {

constexpr const char* kUpdateKey = "__update";
// A timer far shorter than a frame still fires a bounded number of times.
constexpr int kMaxFiresPerFrame = 1000;

}  // namespace

void Scheduler::schedule(TimerCallback callback, Node* target, float interval, unsigned repeat, float delay,
                         const std::string& key) {
  if (!callback || !target) return;
  // The replacement goes to the end of the vector, so it also loses the old timer's place in the
  // firing order.
  unschedule(key, target);
  Timer t{target, key, std::move(callback), std::max(0.0, double(interval)), std::max(0.0, double(delay)),
          repeat};
  t.waitingForDelay = t.delay > 0.0;
  timers_.push_back(std::move(t));
}

void Scheduler::unschedule(const std::string& key, const Node* target) {
  for (Timer& t : timers_)
    if (t.alive && t.target == target && t.key == key) t.alive = false;
  sweep();
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
  return std::any_of(timers_.begin(), timers_.end(),
                     [&](const Timer& t) { return t.alive && t.target == target && t.key == key; });
}

void Scheduler::scheduleUpdate(Node* target, TimerCallback callback) {
  unscheduleUpdate(target);
  Timer t{target, kUpdateKey, std::move(callback), 0.0, 0.0, kRepeatForever};
  t.waitingForDelay = false;
  t.perFrame = true;
  timers_.push_back(std::move(t));
}

void Scheduler::unscheduleUpdate(const Node* target) {
  unschedule(kUpdateKey, target);
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
  for (Timer& t : timers_)
    if (t.target == target) t.alive = false;
  sweep();
}

void Scheduler::unscheduleAll() {
  for (Timer& t : timers_) t.alive = false;
  sweep();
}

size_t Scheduler::timerCount() const {
  return size_t(std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.alive; }));
}

void Scheduler::performInMainThread(std::function<void()> function) {
  std::lock_guard<std::mutex> lock(queueMutex_);
  queued_.push_back(std::move(function));
}

void Scheduler::runQueuedFunctions() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    // Swapping under the lock and running outside it lets a function queue another without
    // deadlock; that one waits for the next call.
    batch.swap(queued_);
  }
  for (auto& f : batch) f();
}

void Scheduler::update(float dt) {
  updating_ = true;
  // The count is taken once, so timers added by callbacks wait for the next update.
  const size_t count = timers_.size();
  for (int pass = 0; pass < 2; ++pass) {
    const bool perFramePass = pass == 0;
    for (size_t i = 0; i < count; ++i) {
      if (timers_[i].perFrame != perFramePass) continue;
      // alive is tested before the target is touched, so a timer cancelled earlier in this update
      // does not reach into its node. A node off stage gains no elapsed time.
      if (!timers_[i].alive || !timers_[i].target->isRunning()) continue;
      runTimer(timers_[i], dt, i);
    }
  }
  updating_ = false;
  sweep();
}

void Scheduler::runTimer(Timer& timer, float dt, size_t index) {
  // The callback may add timers (the vector can move), so re-read by index.
  auto fire = [&](float value) {
    // The copy keeps the function alive while it runs, even if the vector moves its timers.
    TimerCallback callback = timers_[index].callback;
    callback(value);
  };
  if (timers_[index].perFrame) {
    fire(dt);
    return;
  }
  timer.elapsed += double(dt);
  for (int n = 0; n < kMaxFiresPerFrame && timers_[index].alive; ++n) {
    Timer& t = timers_[index];
    const double due = t.waitingForDelay ? t.delay : t.interval;
    if (t.elapsed < due) return;
    const float reported = float(due > 0.0 ? due : t.elapsed);
    // The remainder carries over: with an interval of 0.1 and a dt of 0.25 the timer fires twice
    // and keeps 0.05.
    t.elapsed = due > 0.0 ? t.elapsed - due : 0.0;
    t.waitingForDelay = false;
    // fired counts earlier runs, so a repeat of 2 gives three runs, the last when fired is 2.
    const bool last = t.repeat != kRepeatForever && t.fired >= t.repeat;
    ++t.fired;
    // Cleared before the callback, since t may dangle afterwards; isScheduled already answers
    // false for this timer inside its last run.
    if (last) t.alive = false;
    fire(reported);
    if (due <= 0.0) return;  // a zero interval fires once a frame
  }
}

void Scheduler::sweep() {
  if (updating_) return;
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.alive; }),
                timers_.end());
}

}  // namespace engine
