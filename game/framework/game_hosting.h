// What a host runs the game with: its engine, the bridge to the services
// (ads, sharing, the Java side) and how the process ends. The game's screens
// reach these from many places that hold no node (scene changes, sounds, the
// store, the bridge's call-backs), so the game keeps this one accessor for its
// own side; where it has a node it uses the node's engine(). Each host sets
// its hosting before it launches the game and takes it back before its engine
// ends; a test sets a fresh one for each case.
#pragma once

#include <functional>
#include <memory>

#include "game/framework/services_bridge.h"

namespace engine {
class Engine;
}

namespace game {

using ProcessExitFunction = std::function<void(int status)>;

struct GameHosting {
  explicit GameHosting(engine::Engine& engine) : engine(&engine) {}
  // Hands the game the host's bridge; null puts a fresh recording bridge back.
  void useBridge(std::unique_ptr<ServicesBridge> bridge);

  engine::Engine* engine;
  // Until a host hands over its own, requests are only recorded.
  std::unique_ptr<ServicesBridge> bridge = std::make_unique<RecordingBridge>();
  // Ends the process once the engine has been asked to end its main loop; a
  // host that has to close its window first, or a test that only records the
  // status, gives its own. Empty: std::exit.
  ProcessExitFunction exitProcess;
};

// Null: the game has no host (the host's engine is ending).
void hostGame(GameHosting* hosting);

// The hosting's parts; without a hosting, one log line and the end of the
// process (a host that launches the game without one is a fault).
engine::Engine& gameEngine();
ServicesBridge& bridge();
void exitProcess(int status);

}  // namespace game
