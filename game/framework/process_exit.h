// Ends the process, after the engine has been asked to end its main loop.
// The default is std::exit; a host that has to close its window first, or a
// test that only records the status, installs its own ending.
#pragma once

#include <functional>

namespace game {

using ProcessExitFunction = std::function<void(int status)>;

// An empty function puts std::exit back.
void setProcessExitFunction(ProcessExitFunction function);
void exitProcess(int status);

}  // namespace game
