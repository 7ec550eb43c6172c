/*
 * Keeps one unowned pointer to the host's settings and reads through it at each call, so a bridge
 * or exit function changed later takes effect at once.
 */
#include "game/framework/game_hosting.h"

#include <cstdlib>

#include "engine/base/log.h"

namespace game {
namespace {

GameHosting* inUse = nullptr;

GameHosting& hosting() {
  if (!inUse) {
    engine::log("The game was run without a host");
    std::abort();
  }
  return *inUse;
}

}  // namespace

void GameHosting::useBridge(std::unique_ptr<ServicesBridge> b) {
  // The old bridge is destroyed here, so a reference taken from bridge() earlier dangles.
  bridge = b ? std::move(b) : std::make_unique<RecordingBridge>();
}

void hostGame(GameHosting* hosting) {
  inUse = hosting;
}

engine::Engine& gameEngine() {
  return *hosting().engine;
}

ServicesBridge& bridge() {
  return *hosting().bridge;
}

void exitProcess(int status) {
  if (hosting().exitProcess) {
    hosting().exitProcess(status);
    return;
  }
  std::exit(status);
}

}  // namespace game
