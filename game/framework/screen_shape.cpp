#include "game/framework/screen_shape.h"

#include "engine/scene/director.h"

namespace game {

bool isLandscape(engine::Size size) {
  return size.width > size.height;
}

bool isLandscape() {
  return isLandscape(engine::Director::getInstance().getWinSize());
}

engine::Vec2 screenCentre() {
  const engine::Size win = engine::Director::getInstance().getWinSize();
  return {win.width / 2, win.height / 2};
}

}  // namespace game
