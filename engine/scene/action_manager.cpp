/*
 * Keeps a flat list of target and action pairs and steps the live ones in the order they were
 * added. Removal only marks an entry dead and cancels its action; sweep then erases the dead
 * entries, at once outside update, or when update ends if the removal came from inside a step.
 * Lookups and counts skip dead entries, so a removed action is gone from them immediately.
 */
#include "engine/scene/action_manager.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace engine {

void ActionManager::addAction(ActionPtr action, Node* target) {
  if (!action || !target) return;
  action->startWithTarget(target);
  entries_.push_back({target, std::move(action), true});
}

void ActionManager::removeAction(Action* action) {
  for (Entry& e : entries_)
    if (e.alive && e.action.get() == action) {
      e.alive = false;
      e.action->cancel();
      break;
    }
  sweep();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
  for (Entry& e : entries_)
    if (e.alive && e.target == target && e.action->getTag() == tag) {
      e.alive = false;
      e.action->cancel();
      break;
    }
  sweep();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
  for (Entry& e : entries_)
    if (e.target == target && e.alive) {
      e.alive = false;
      e.action->cancel();
    }
  sweep();
}

void ActionManager::removeAll() {
  for (Entry& e : entries_) {
    e.alive = false;
    e.action->cancel();
  }
  sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  for (const Entry& e : entries_)
    if (e.alive && e.target == target && e.action->getTag() == tag) return e.action.get();
  return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
  return size_t(std::count_if(entries_.begin(), entries_.end(),
                              [&](const Entry& e) { return e.alive && e.target == target; }));
}

size_t ActionManager::size() const {
  return size_t(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.alive; }));
}

void ActionManager::update(float dt) {
  updating_ = true;
  const size_t count = entries_.size();
  // Entries are reached by index because a step may call addAction, whose push_back can move them.
  // Nothing is erased while updating_ is set, so i names the same entry throughout.
  for (size_t i = 0; i < count; ++i) {
    if (!entries_[i].alive || !entries_[i].target->isRunning()) continue;
    // Keep the action alive through its own step, even if the step stops it.
    ActionPtr action = entries_[i].action;
    action->step(dt);
    // Alive is asked again after the step: an action removed during it was already cancelled, and
    // gets no stop.
    if (entries_[i].alive && action->isDone()) {
      entries_[i].alive = false;
      action->stop();
    }
  }
  updating_ = false;
  sweep();
}

void ActionManager::sweep() {
  if (updating_) return;
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.alive; }),
                 entries_.end());
}

}  // namespace engine
