#include "game/app/native_setup.h"

#include "engine/base/log.h"

namespace game {

GameApplication& nativeSetup(void* /*javaEnvironment*/) {
  engine::logWithTag(engine::LogPriority::Debug, "main", "nativeSetup: creating the application");
  // Made once and never destroyed: the engine calls it until the very end.
  static GameApplication* application = new GameApplication();
  return *application;
}

}  // namespace game
