// Runs a screen class's own scene and hands back the screen layer in it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/framework/game_hosting.h"

namespace game::testing {

template <typename Screen>
Screen* runScreen() {
  engine::Scene* scene = Screen::createScene();
  scene->engine().director().runWithScene(scene);
  return static_cast<Screen*>(scene->getChildren().front());
}

// The class of the running scene's screen layer, if it is one.
template <typename Screen>
Screen* runningScreen() {
  engine::Scene* scene = gameEngine().director().getRunningScene();
  if (!scene || scene->getChildren().empty()) return nullptr;
  return dynamic_cast<Screen*>(scene->getChildren().front());
}

// The children of `parent` that are sprites showing a picture whose name
// starts with `prefix`, in the order they are drawn.
inline std::vector<const engine::Sprite*> spritesShowing(const engine::Node* parent,
                                                         std::string_view prefix) {
  std::vector<const engine::Sprite*> found;
  for (const engine::Node* child : parent->getChildren())
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(child))
      if (sprite->getTexture() && sprite->getTexture()->name().starts_with(prefix)) found.push_back(sprite);
  return found;
}

// Pieces laid over a background: each wholly on it and on its pixel grid (so
// a piece's edges blend into the same pixels), all drawn right after it, under
// everything else of the screen.
inline void expectLaidOnBackground(const std::vector<const engine::Sprite*>& pieces,
                                   const engine::Sprite* background) {
  const engine::Rect whole = background->getBoundingBox();
  const auto& children = background->getParent()->getChildren();
  auto next = std::find(children.begin(), children.end(), background);
  ASSERT_NE(next, children.end());
  for (const engine::Sprite* piece : pieces) {
    const engine::Rect box = piece->getBoundingBox();
    EXPECT_GE(box.minX(), whole.minX());
    EXPECT_LE(box.maxX(), whole.maxX());
    EXPECT_GE(box.minY(), whole.minY());
    EXPECT_LE(box.maxY(), whole.maxY());
    for (float offset : {box.minX() - whole.minX(), whole.maxY() - box.maxY()})
      EXPECT_NEAR(offset, std::round(offset), 1e-3f);
    ++next;
    ASSERT_NE(next, children.end());
    EXPECT_EQ(*next, piece) << "something else drawn between the background and a piece of it";
  }
}

}  // namespace game::testing
