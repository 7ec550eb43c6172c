// Template part of screen_probe.h.
#pragma once

#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace host::autoplay {

// Returns the first direct child of the running scene that is a T or derived from it; deeper nodes
// are not searched. Callers must expect null.
template <typename T>
T* currentScreen(const engine::Director& director) {
  if (director.isInTransition()) return nullptr;
  engine::Scene* scene = director.getRunningScene();
  if (!scene) return nullptr;
  for (engine::Node* child : scene->getChildren())
    if (auto* screen = dynamic_cast<T*>(child)) return screen;
  return nullptr;
}

}  // namespace host::autoplay
