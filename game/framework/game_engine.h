// The engine the game runs in. The game's screens call the engine from many
// places that hold no node (scene changes, sounds, the store, the bridge's
// call-backs), so the game keeps this one accessor for its own side; where it
// has a node it uses the node's engine(). Each host sets it for the engine it
// runs before it launches the game, and takes it back before that engine ends.
#pragma once

namespace engine {
class Engine;
}

namespace game {

// The engine set by the host; with none set, one log line and the end of the
// process (a host that launches the game without an engine is a fault).
engine::Engine& gameEngine();
// Null: no engine (the host's engine is ending).
void useGameEngine(engine::Engine* engine);

}  // namespace game
