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

enum class TouchPhase { Began, Moved, Ended, Cancelled };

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
  std::vector<std::shared_ptr<EventListener>> listenersInOrder(EventListener::Kind kind, Scene* scene,
                                                               Node* notificationNode) const;

  std::vector<std::shared_ptr<EventListener>> listeners_;
  bool enabled_ = true;
};

}  // namespace engine
