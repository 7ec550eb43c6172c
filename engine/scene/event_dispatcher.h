// Delivers touches and keys to listeners in scene-graph order. Nobody swallows
// unless asked, so every listener sees every touch-began. Listeners added
// during a delivery wait for the next event; listeners removed during it get
// nothing more. A global switch drops all events while off.
#pragma once

#include <memory>
#include <vector>

#include "engine/input/event_listener.h"

namespace engine {

class Node;
class Scene;

class EventDispatcher {
 public:
  void addEventListenerWithSceneGraphPriority(std::shared_ptr<EventListener> listener, Node* node);
  void removeEventListener(const EventListener* listener);
  void removeEventListenersForTarget(const Node* node);
  void removeAllEventListeners();
  size_t listenerCount() const;

  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

  // Delivery to the listeners of nodes on stage in the given scene and under
  // the notification node (drawn over the scene, so asked first; may be null).
  void dispatchTouch(TouchPhase phase, Touch* touch, Scene* scene, Node* notificationNode);
  void dispatchKey(KeyCode key, bool pressed, Scene* scene, Node* notificationNode);

 private:
  // A touch that begins starts with no claims: every listener lets go of an
  // earlier touch with the same id, also one whose end never reached it (the
  // switch was off, or a swallowing listener above kept the new touch away).
  void forgetClaims(int id);
  std::vector<std::shared_ptr<EventListener>> listenersInOrder(EventListener::Kind kind, Scene* scene,
                                                               Node* notificationNode) const;

  std::vector<std::shared_ptr<EventListener>> listeners_;
  bool enabled_ = true;
};

}  // namespace engine
