// While one lives, this process (and any program it starts) may write files of
// at most so many bytes: a write past the limit is cut short and the next one
// fails, as on a full disk. SIGXFSZ is ignored meanwhile, so the write only
// fails instead of ending the process.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace engine::testing {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &before_);
    rlimit limit = before_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
    handlerBefore_ = std::signal(SIGXFSZ, SIG_IGN);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, handlerBefore_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit before_{};
  void (*handlerBefore_)(int) = SIG_DFL;
};

}  // namespace engine::testing
