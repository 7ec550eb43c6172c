// Timers bound to nodes: one-shot, repeating and per-frame. A timer waits while
// its node is off stage. Each frame runs the per-frame handlers first, then
// the timers, in the order they were scheduled. Timers scheduled during a
// frame first run in the next one.
#pragma once

#include <functional>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class Node;
using TimerCallback = std::function<void(float)>;

class Scheduler {
 public:
  static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();

  // Fires first after delay (or after interval when delay is 0), then every
  // interval, repeat more times. Scheduling a key that the target already has
  // replaces that timer.
  void schedule(TimerCallback callback, Node* target, float interval, unsigned repeat, float delay,
                const std::string& key);
  void unschedule(const std::string& key, const Node* target);
  bool isScheduled(const std::string& key, const Node* target) const;
  void scheduleUpdate(Node* target, TimerCallback callback);
  void unscheduleUpdate(const Node* target);
  void unscheduleAllForTarget(const Node* target);
  void unscheduleAll();
  size_t timerCount() const;

  // Calls that must run on the main loop's thread, queued from anywhere and
  // run at the start of the next frame.
  void performInMainThread(std::function<void()> function);
  void runQueuedFunctions();

  void update(float dt);

 private:
  struct Timer {
    Node* target;
    std::string key;
    TimerCallback callback;
    double interval;
    double delay;
    unsigned repeat;
    double elapsed = 0.0;
    unsigned fired = 0;
    bool waitingForDelay = false;
    bool perFrame = false;
    bool alive = true;
  };
  void runTimer(Timer& timer, float dt, size_t index);
  void sweep();

  std::vector<Timer> timers_;
  bool updating_ = false;
  // Calls queued from any thread, taken at the start of a frame.
  std::mutex queueMutex_;
  std::vector<std::function<void()>> queued_;
};

}  // namespace engine
