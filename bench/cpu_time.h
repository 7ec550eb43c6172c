// The CPU time the whole process has used, in milliseconds: what the
// benchmarks time with (every thread the drawing may use counts).
#pragma once

#include <ctime>

namespace bench {

inline double processCpuMs() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

}  // namespace bench
