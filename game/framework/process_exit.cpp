/*
 * Keeps the host's ending in a function-local static, built on first use, so it can be set even
 * during static initialisation.
 */
#include "game/framework/process_exit.h"

#include <cstdlib>

namespace game {
namespace {
ProcessExitFunction& current() {
  static ProcessExitFunction function;
  return function;
}
}  // namespace

void setProcessExitFunction(ProcessExitFunction function) {
  current() = std::move(function);
}

void exitProcess(int status) {
  if (current()) {
    current()(status);
    return;
  }
  std::exit(status);
}

}  // namespace game
