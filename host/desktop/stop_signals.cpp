#include "host/desktop/stop_signals.h"

#include <csignal>
#include <initializer_list>

namespace host::desktop {
namespace {

volatile std::sig_atomic_t received = 0;

void remember(int signal) {
  received = signal;
}

}  // namespace

void catchStopSignals() {
  struct sigaction action {};
  action.sa_handler = remember;
  // No SA_RESTART: a call that waits (a read, an open) ends with EINTR, so
  // the loop sees the request even when something would wait for ever.
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
  // A write past the file size limit fails (and is reported) instead of ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
}

int stopSignal() {
  return received;
}

}  // namespace host::desktop
