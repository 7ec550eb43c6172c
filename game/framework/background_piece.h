// A piece of a background drawn anew for one orientation: a small picture
// laid exactly over the background, so only what differs in it shows.
#pragma once

#include "engine/base/math.h"

namespace engine {
class Sprite;
}

namespace game {

// Adds the picture `name` to the background's parent, just above it, with
// its top left corner on the background's pixel (left, top), counted from the
// background's top left corner. The background must be unscaled and unturned.
engine::Sprite* layBackgroundPiece(const engine::Sprite* background, const char* name, engine::Vec2 leftTop);

}  // namespace game
