/*
 * Works out the screen's shape and centre from the director's window size, read afresh on each
 * call, so no copy can go stale.
 */
#include "game/framework/screen_shape.h"

#include "engine/scene/director.h"
#include "engine/scene/engine.h"
#include "game/framework/game_hosting.h"

namespace game {

bool isLandscape(engine::Size size) {
  return size.width > size.height;
}

bool isLandscape() {
  return isLandscape(gameEngine().director().getWinSize());
}

engine::Vec2 screenCentre() {
  const engine::Size win = gameEngine().director().getWinSize();
  return {win.width / 2, win.height / 2};
}

}  // namespace game
