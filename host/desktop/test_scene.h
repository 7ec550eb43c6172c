// What the program shows until the game exists: a few of the game's pictures
// turned and scaled, a label, and a particle effect, laid out on the design
// area so that its exact stretch onto the window can be seen (a frame marks
// the design area's edges).
#pragma once

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace host::desktop {

engine::Scene* createTestScene(engine::Engine& engine);

}  // namespace host::desktop
