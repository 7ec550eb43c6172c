/*
 * Gives each new scene the director's window size, corner placement and a centred pivot.
 */
#include "engine/scene/scene.h"

#include "engine/scene/director.h"
#include "engine/scene/engine.h"

namespace engine {

Scene::Scene(Engine& engine) : Node(engine) {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(engine.director().getWinSize());
}

}  // namespace engine
