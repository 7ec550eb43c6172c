// What the built-in player sees: which screen is showing and where things
// are on it, in design coordinates (the scene's own scale included).
#pragma once

#include <optional>

#include "engine/base/math.h"

namespace engine {
class Director;
class Node;
}  // namespace engine

namespace host::autoplay {

// The director's running screen layer if it is of type T (not during a transition).
template <typename T>
T* currentScreen(const engine::Director& director);

// Where a point of a node's own space is on screen.
engine::Vec2 onScreen(const engine::Node* node, engine::Vec2 local);
// The centre of a node's picture on screen.
engine::Vec2 centreOnScreen(const engine::Node* node);
// A point of the parent's space (a sprite's position, a box centre) on screen.
engine::Vec2 parentPointOnScreen(const engine::Node* node, engine::Vec2 inParent);
// Whether the point is inside the director's design area.
bool isOnScreen(const engine::Director& director, engine::Vec2 design);

}  // namespace host::autoplay

#include "host/autoplay/screen_probe_impl.h"
