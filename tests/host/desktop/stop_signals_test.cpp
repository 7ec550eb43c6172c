// The desktop program's signal set-up, in a child process: a stop signal
// ends a call that would wait for ever.
#include "host/desktop/stop_signals.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

namespace host::desktop {
namespace {

// Runs body in a child with the handlers installed; its exit status, or the
// signal that ended it. A child still running after 10 s is ended by SIGALRM.
int inChild(int (*body)(), const std::function<void(pid_t)>& whileRunning = {}) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(10);
    catchStopSignals();
    ::_exit(body());
  }
  if (whileRunning) whileRunning(child);
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
}

// True once the process sleeps in a call (state S in /proc).
bool sleepsInACall(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  const size_t close = text.rfind(')');
  return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'S';
}

TEST(StopSignals, SigtermEndsACallThatWouldWaitForEver) {
  const int status = inChild(
      [] {
        int fds[2];
        if (::pipe(fds) != 0) return 2;
        char byte;
        // Nothing is ever written: only the signal can end this read.
        const ssize_t n = ::read(fds[0], &byte, 1);
        return n < 0 && errno == EINTR && stopSignal() == SIGTERM ? 0 : 3;
      },
      [](pid_t child) {
        while (!sleepsInACall(child)) {
        }
        ::kill(child, SIGTERM);
      });
  EXPECT_EQ(status, 0) << (status > 1000 ? strsignal(status - 1000) : "");
}

}  // namespace
}  // namespace host::desktop
