/*
 * Makes a sprite, places it and adds it to its parent, which also supplies the engine and so must
 * not be null.
 */
#include "game/framework/sprite_helpers.h"

#include "engine/render/texture_cache.h"
#include "engine/scene/engine.h"
#include "engine/scene/sprite.h"

namespace game {

engine::Sprite* createSprite(bool fromFrameCache, engine::Node* parent, const std::string& name,
                             engine::Vec2 position, float scale, int zOrder) {
  engine::Sprite* sprite = nullptr;
  if (fromFrameCache) {
    // Frames live in the texture cache under their own names.
    engine::Texture* frame = parent->engine().textures().find(name);
    // A name with no registered frame falls back to the picture file of that name.
    sprite = frame ? engine::Sprite::createWithTexture(parent->engine(), frame)
                   : engine::Sprite::create(parent->engine(), name);
  } else {
    sprite = engine::Sprite::create(parent->engine(), name);
  }
  if (!sprite) return nullptr;
  sprite->setPosition(position);
  sprite->setScale(scale);
  parent->addChild(sprite, zOrder);
  return sprite;
}

engine::Rect rectFromPoint(engine::Vec2 centre, float halfWidth, float halfHeight) {
  // Centre (100, 50) with halves 20 and 10 gives origin (80, 40) and size 40 x 20.
  return {centre.x - halfWidth, centre.y - halfHeight, 2.0f * halfWidth, 2.0f * halfHeight};
}

}  // namespace game
