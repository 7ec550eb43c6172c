// Sprite placement and hit areas shared by every screen.
#pragma once

#include <string>

#include "engine/base/math.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace game {

// Where a sprite not in use waits, far outside the screen.
inline constexpr engine::Vec2 kParked{100000.0f, 100000.0f};

// A sprite from the picture file `name` (or, with fromFrameCache, from the
// frame of that name registered by addTextures), at `position` with both
// scales set to `scale`, added to `parent` at `zOrder`. The parent owns it.
engine::Sprite* createSprite(bool fromFrameCache, engine::Node* parent, const std::string& name,
                             engine::Vec2 position, float scale, int zOrder);

// The box of 2 * halfWidth by 2 * halfHeight centred on `centre`.
engine::Rect rectFromPoint(engine::Vec2 centre, float halfWidth, float halfHeight);

}  // namespace game
