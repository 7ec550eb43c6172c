// Listeners bound to a node. They live as long as the node is in the scene
// and are asked in scene-graph order: what is drawn on top first.
#pragma once

#include <functional>
#include <memory>
#include <set>

#include "engine/input/touch.h"

namespace engine {

class Node;

class Event {
 public:
  enum class Type { Touch, Keyboard };
  explicit Event(Type type) : type_(type) {}
  Type getType() const { return type_; }
  Node* getCurrentTarget() const { return currentTarget_; }
  void setCurrentTarget(Node* node) { currentTarget_ = node; }

 private:
  Type type_;
  Node* currentTarget_ = nullptr;
};

class EventListener {
 public:
  enum class Kind { TouchOneByOne, Keyboard };
  virtual ~EventListener() = default;
  Kind kind() const { return kind_; }
  Node* getNode() const { return node_; }
  bool isRegistered() const { return registered_; }

 protected:
  explicit EventListener(Kind kind) : kind_(kind) {}

 private:
  friend class EventDispatcher;
  Kind kind_;
  Node* node_ = nullptr;
  bool registered_ = false;
};

// Each touch is delivered on its own. Returning true from onTouchBegan claims
// the touch: its moves, end or cancel come to this listener.
class EventListenerTouchOneByOne : public EventListener {
 public:
  static std::shared_ptr<EventListenerTouchOneByOne> create() {
    return std::make_shared<EventListenerTouchOneByOne>();
  }
  EventListenerTouchOneByOne() : EventListener(Kind::TouchOneByOne) {}

  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;
  // A claiming listener that swallows keeps the touch from listeners below.
  void setSwallowTouches(bool swallow) { swallow_ = swallow; }
  bool isSwallowTouches() const { return swallow_; }

 private:
  friend class EventDispatcher;
  bool swallow_ = false;
  std::set<int> claimed_;
};

class EventListenerKeyboard : public EventListener {
 public:
  static std::shared_ptr<EventListenerKeyboard> create() { return std::make_shared<EventListenerKeyboard>(); }
  EventListenerKeyboard() : EventListener(Kind::Keyboard) {}

  std::function<void(KeyCode, Event*)> onKeyPressed;
  std::function<void(KeyCode, Event*)> onKeyReleased;
  // A swallowing listener keeps its keys from the listeners below it.
  void setSwallowKeys(bool swallow) { swallow_ = swallow; }
  bool isSwallowKeys() const { return swallow_; }

 private:
  friend class EventDispatcher;
  bool swallow_ = false;
};

}  // namespace engine
