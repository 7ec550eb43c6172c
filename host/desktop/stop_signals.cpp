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
  // Reads and writes under way carry on; the loop looks at the request once a frame.
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
}

int stopSignal() {
  return received;
}

}  // namespace host::desktop
