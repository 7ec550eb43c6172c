// Runs a screen class's own scene and hands back the screen layer in it.
#pragma once

#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace game::testing {

template <typename Screen>
Screen* runScreen() {
  engine::Scene* scene = Screen::createScene();
  engine::Director::getInstance().runWithScene(scene);
  return static_cast<Screen*>(scene->getChildren().front());
}

// The class of the running scene's screen layer, if it is one.
template <typename Screen>
Screen* runningScreen() {
  engine::Scene* scene = engine::Director::getInstance().getRunningScene();
  if (!scene || scene->getChildren().empty()) return nullptr;
  return dynamic_cast<Screen*>(scene->getChildren().front());
}

}  // namespace game::testing
