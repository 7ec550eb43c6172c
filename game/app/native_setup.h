// The native set-up entry point: the Java side's engine glue calls it once,
// with its Java environment, when the native library has been loaded. The
// desktop host calls it the same way, with no environment.
#pragma once

#include "game/app/game_application.h"

namespace game {

// Logs one line under the tag "main" and creates the application object,
// which lives until the process ends. A second call gets the same object.
GameApplication& nativeSetup(void* javaEnvironment);

}  // namespace game
