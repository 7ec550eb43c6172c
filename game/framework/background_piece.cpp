/*
 * Lays a small picture over a background, matching their top left corners.
 */
#include "game/framework/background_piece.h"

#include "engine/scene/sprite.h"
#include "game/framework/sprite_helpers.h"

namespace game {

engine::Sprite* layBackgroundPiece(const engine::Sprite* background, const char* name, engine::Vec2 leftTop) {
  engine::Sprite* piece =
      createSprite(false, background->getParent(), name, {}, 1.0f, background->getLocalZOrder());
  const engine::Rect whole = background->getBoundingBox();
  const engine::Size size = piece->getContentSize();
  // Converts a downward offset to the sprite's centre: a 100 by 40 piece at (10, 20) on a 768-high
  // background at the origin lands at (60, 728).
  piece->setPosition(whole.minX() + leftTop.x + size.width / 2, whole.maxY() - leftTop.y - size.height / 2);
  return piece;
}

}  // namespace game
