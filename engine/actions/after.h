// Calls fn on the node's action clock once seconds have passed: a delay, then
// the call, run as one action of the node (so it waits while the node is off
// stage and goes with the node's other actions). Returns that action.
#pragma once

#include <functional>

namespace engine {

class Action;
class Node;

Action* after(Node* node, float seconds, std::function<void()> fn);

}  // namespace engine
