/*
 * Builds a Sequence for the node to run; with an empty fn the delay still passes and nothing is
 * called.
 */
#include "engine/actions/after.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/scene/node.h"

namespace engine {

Action* after(Node* node, float seconds, std::function<void()> fn) {
  return node->runAction(Sequence::create({DelayTime::create(seconds), CallFunc::create(std::move(fn))}));
}

}  // namespace engine
