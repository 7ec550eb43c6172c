// Steps every running action once a frame. Actions of a node that is not on
// stage wait; they are dropped when the node is cleaned up or destroyed.
// Actions may be added or stopped from inside a step: an action added during
// the frame's update first steps in the next frame.
#pragma once

#include <vector>

#include "engine/scene/action.h"

namespace engine {

class Node;

class ActionManager {
 public:
  // Starts the action on the target now (its start values are read now).
  void addAction(ActionPtr action, Node* target);
  void removeAction(Action* action);
  void removeActionByTag(int tag, const Node* target);
  void removeAllActionsFromTarget(const Node* target);
  void removeAll();
  Action* getActionByTag(int tag, const Node* target) const;
  size_t numberOfRunningActionsInTarget(const Node* target) const;
  size_t size() const;

  void update(float dt);

 private:
  struct Entry {
    Node* target;
    ActionPtr action;
    bool alive;
  };
  void sweep();

  std::vector<Entry> entries_;
  bool updating_ = false;
};

}  // namespace engine
