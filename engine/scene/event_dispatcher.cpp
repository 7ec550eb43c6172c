/*
 * Keeps a flat list of listeners, each tied to a node, and works out their order afresh for each
 * event by walking the scene and then the notification node. A touch is offered to listeners from
 * the topmost node down; those that accept its beginning record a claim on its id, and its later
 * phases go to claimants alone. Keys need no claim. Handlers may add or remove listeners, because
 * delivery runs over a copy of the list and checks registered_ before each call.
 */
#include "engine/scene/event_dispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Numbers the nodes of the tree in drawing order.
void numberInDrawOrder(Node* node, std::unordered_map<const Node*, size_t>& order) {
  // Must follow the same order as Node::visit(), or touches would reach nodes in another order
  // than they are drawn. Visibility is not looked at, so hidden nodes are numbered too.
  node->sortAllChildren();
  const auto& children = node->getChildren();
  size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) numberInDrawOrder(children[i], order);
  // The right side is evaluated before the entry is made, so numbers start at 0. A node with
  // children at z -1 and z 0 gives 0 to the first child, 1 to itself and 2 to the second child.
  order[node] = order.size();
  for (; i < children.size(); ++i) numberInDrawOrder(children[i], order);
}

}  // namespace

void EventDispatcher::addEventListenerWithSceneGraphPriority(std::shared_ptr<EventListener> listener,
                                                             Node* node) {
  // A listener serves one node at a time: while registered, adding it again does nothing. The node
  // is borrowed, and its destructor takes its listeners out.
  if (!listener || !node || listener->registered_) return;
  listener->node_ = node;
  listener->registered_ = true;
  listeners_.push_back(std::move(listener));
}

void EventDispatcher::removeEventListener(const EventListener* listener) {
  auto it =
      std::find_if(listeners_.begin(), listeners_.end(), [&](const auto& l) { return l.get() == listener; });
  if (it == listeners_.end()) return;
  (*it)->registered_ = false;
  listeners_.erase(it);
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
  // Listeners in the list have registered_ set, so clearing it marks exactly those to erase. It
  // also tells a delivery in progress, which holds its own copies, to skip them.
  for (auto& l : listeners_)
    if (l->node_ == node) l->registered_ = false;
  listeners_.erase(
      std::remove_if(listeners_.begin(), listeners_.end(), [](const auto& l) { return !l->registered_; }),
      listeners_.end());
}

void EventDispatcher::removeAllEventListeners() {
  for (auto& l : listeners_) l->registered_ = false;
  listeners_.clear();
}

size_t EventDispatcher::listenerCount() const {
  return listeners_.size();
}

// The result shares ownership, so a listener removed by a handler stays alive until the delivery
// is over. Without a scene it is empty, even if there is a notification node.
std::vector<std::shared_ptr<EventListener>> EventDispatcher::listenersInOrder(EventListener::Kind kind,
                                                                              Scene* scene,
                                                                              Node* notificationNode) const {
  std::vector<std::shared_ptr<EventListener>> result;
  if (!scene) return result;
  std::unordered_map<const Node*, size_t> order;
  numberInDrawOrder(scene, order);
  // The notification node is drawn over the scene, so it is asked first.
  if (notificationNode) numberInDrawOrder(notificationNode, order);
  for (const auto& l : listeners_)
    if (l->kind() == kind && l->node_->isRunning() && order.count(l->node_)) result.push_back(l);
  // Drawn last is asked first; listeners of one node in the order they came.
  std::stable_sort(result.begin(), result.end(),
                   [&](const auto& a, const auto& b) { return order.at(a->node_) > order.at(b->node_); });
  return result;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, Touch* touch, Scene* scene, Node* notificationNode) {
  if (!enabled_ || !touch) return;
  Event event(Event::Type::Touch);
  const int id = touch->getID();
  if (phase == TouchPhase::Began) forgetClaims(id);
  for (const auto& base : listenersInOrder(EventListener::Kind::TouchOneByOne, scene, notificationNode)) {
    // This must come before node_ is read: a node destroyed by an earlier handler has unregistered
    // its listeners, and their node_ no longer points to anything.
    if (!base->registered_) continue;  // removed earlier in this delivery
    auto* l = static_cast<EventListenerTouchOneByOne*>(base.get());
    event.setCurrentTarget(l->node_);
    if (phase == TouchPhase::Began) {
      if (l->onTouchBegan && l->onTouchBegan(touch, &event)) {
        // The claim is what lets Moved, Ended and Cancelled through later. A listener that returns
        // false, or has no onTouchBegan, hears nothing more of this touch.
        l->claimed_.insert(id);
        if (l->swallow_) break;
      }
      continue;
    }
    if (!l->claimed_.count(id)) continue;
    if (phase == TouchPhase::Moved) {
      if (l->onTouchMoved) l->onTouchMoved(touch, &event);
      continue;
    }
    // The claim ends here even when no handler is set for the end.
    l->claimed_.erase(id);
    const auto& handler = phase == TouchPhase::Ended ? l->onTouchEnded : l->onTouchCancelled;
    if (handler) handler(touch, &event);
  }
}

void EventDispatcher::forgetClaims(int id) {
  // Goes through the whole list, not the ordered one, so that listeners whose node is off stage
  // let go as well.
  for (const auto& base : listeners_)
    if (base->kind() == EventListener::Kind::TouchOneByOne)
      static_cast<EventListenerTouchOneByOne*>(base.get())->claimed_.erase(id);
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed, Scene* scene, Node* notificationNode) {
  if (!enabled_) return;
  Event event(Event::Type::Keyboard);
  for (const auto& base : listenersInOrder(EventListener::Kind::Keyboard, scene, notificationNode)) {
    if (!base->registered_) continue;
    auto* l = static_cast<EventListenerKeyboard*>(base.get());
    event.setCurrentTarget(l->node_);
    // Whether it swallows is read before the handler, which may change it.
    const bool swallow = l->swallow_;
    const auto& handler = pressed ? l->onKeyPressed : l->onKeyReleased;
    if (handler) handler(key, &event);
    if (swallow) break;
  }
}

}  // namespace engine
