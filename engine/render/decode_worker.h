// The threads that decode pictures for the texture cache: a fixed few, started
// on first use, reused for job after job, and joined by stop(). Before a thread
// ends it runs the exit hook, so whatever a decoding library keeps per thread
// (SDL's error text, say) goes with it instead of leaking.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class DecodeWorker {
 public:
  explicit DecodeWorker(int threads) : threadCount_(threads) {}
  ~DecodeWorker() { stop(); }
  DecodeWorker(const DecodeWorker&) = delete;
  DecodeWorker& operator=(const DecodeWorker&) = delete;

  // Runs on each thread just before it ends; set it while no thread runs.
  void setThreadExitHook(std::function<void()> hook) { threadExit_ = std::move(hook); }
  // Queues a job; the threads start with the first one.
  void post(std::function<void()> job);
  // Waits for the running jobs, joins the threads and then drops the jobs
  // not started. The next post starts them again.
  void stop();
  size_t runningThreads() const { return threads_.size(); }

 private:
  void serve();

  const int threadCount_;
  std::function<void()> threadExit_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace engine
