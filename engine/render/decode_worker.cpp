#include "engine/render/decode_worker.h"

namespace engine {

void DecodeWorker::post(std::function<void()> job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  while (threads_.size() < size_t(threadCount_)) threads_.emplace_back([this] { serve(); });
  wake_.notify_one();
}

void DecodeWorker::stop() {
  // The jobs not started are dropped only once the running ones have ended:
  // a dropped job may own what a running one reads.
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    dropped.swap(jobs_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
  threads_.clear();
  std::lock_guard<std::mutex> lock(mutex_);
  stopping_ = false;
}

void DecodeWorker::serve() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) break;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
  if (threadExit_) threadExit_();
}

}  // namespace engine
