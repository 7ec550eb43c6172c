/*
 * Converts node positions to world space, which the player uses as design coordinates, by way of
 * the nodes' own transforms.
 */
#include "host/autoplay/screen_probe.h"

#include "engine/scene/node.h"

namespace host::autoplay {

engine::Vec2 onScreen(const engine::Node* node, engine::Vec2 local) {
  return node->convertToWorldSpace(local);
}

engine::Vec2 centreOnScreen(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return onScreen(node, {size.width / 2, size.height / 2});
}

engine::Vec2 parentPointOnScreen(const engine::Node* node, engine::Vec2 inParent) {
  const engine::Node* parent = node->getParent();
  // A node without a parent has its position in world space already.
  return parent ? parent->convertToWorldSpace(inParent) : inParent;
}

bool isOnScreen(const engine::Director& director, engine::Vec2 p) {
  const engine::Size size = director.getWinSize();
  // Points exactly on the edges count as inside.
  return p.x >= 0 && p.y >= 0 && p.x <= size.width && p.y <= size.height;
}

}  // namespace host::autoplay
