/*
 * Keeps one unowned pointer to the engine; the getter logs and aborts while it is null, so set it
 * first.
 */
#include "game/framework/game_engine.h"

#include <cstdlib>

#include "engine/base/log.h"

namespace game {
namespace {
engine::Engine* inUse = nullptr;
}  // namespace

engine::Engine& gameEngine() {
  if (!inUse) {
    engine::log("The game was run without an engine");
    std::abort();
  }
  return *inUse;
}

void useGameEngine(engine::Engine* engine) {
  inUse = engine;
}

}  // namespace game
