// Memory as a child process sees it: a job run in a child of its own, the
// child's address space limited so that running out is quick and harmless,
// and the peak of what it held.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace engine::testing {

// The sanitizers reserve terabytes of address space for their shadow memory:
// no limit on it can be set under them.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kAddressSpaceCanBeLimited = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool kAddressSpaceCanBeLimited = false;
#else
constexpr bool kAddressSpaceCanBeLimited = true;
#endif
#else
constexpr bool kAddressSpaceCanBeLimited = true;
#endif

// A figure of this process's /proc/self/status line ("VmHWM", "VmSize"), in KiB.
inline long statusKiB(const char* field) {
  FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return -1;
  char line[256];
  long kib = -1;
  const size_t length = std::strlen(field);
  while (std::fgets(line, sizeof line, status))
    if (std::strncmp(line, field, length) == 0 && line[length] == ':') kib = std::atol(line + length + 1);
  std::fclose(status);
  return kib;
}

// Lets this process's address space grow by at most `bytes` from now on;
// false where that cannot be done.
inline bool limitAddressSpaceGrowth(size_t bytes) {
  if (!kAddressSpaceCanBeLimited) return false;
  const long size = statusKiB("VmSize");
  if (size < 0) return false;
  const rlimit limit{size_t(size) * 1024 + bytes, size_t(size) * 1024 + bytes};
  return setrlimit(RLIMIT_AS, &limit) == 0;
}

// Runs job in a child process; its exit code, 125 when it threw, or 128 +
// the signal that ended it.
inline int exitCodeInChild(const std::function<int()>& job) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    int code = 125;
    try {
      code = job();
    } catch (...) {
    }
    ::_exit(code);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace engine::testing
