// Turns raw finger events (window pixels, with an id per finger) into touches
// handed to a receiver (the director, which delivers them to the running
// scene). The desktop host feeds the mouse and the touch screen through it;
// tests feed it directly.
#pragma once

#include <map>
#include <memory>

#include "engine/input/touch.h"

namespace engine {

// Where touches and keys go once they are made.
class InputReceiver {
 public:
  virtual ~InputReceiver() = default;
  // A window pixel in design coordinates, at the moment of the event.
  virtual Vec2 toDesign(Vec2 viewPoint) const = 0;
  virtual void receiveTouch(TouchPhase phase, Touch* touch) = 0;
  virtual void receiveKey(KeyCode key, bool pressed) = 0;
};

class TouchInput {
 public:
  // Without a receiver, fingers are followed but nothing is delivered.
  void setReceiver(InputReceiver* receiver) { receiver_ = receiver; }

  void began(int id, Vec2 viewPoint);
  void moved(int id, Vec2 viewPoint);
  void ended(int id, Vec2 viewPoint);
  void cancelled(int id, Vec2 viewPoint);
  // Cancels every finger that is down (the window lost focus).
  void cancelAll();
  void keyReleased(KeyCode key);
  void keyPressed(KeyCode key);

  size_t fingersDown() const { return touches_.size(); }
  // Forgets every finger without delivering anything (engine reset).
  void reset() { touches_.clear(); }

 private:
  void finish(int id, Vec2 viewPoint, bool cancel);
  void deliver(TouchPhase phase, Touch* touch);
  Vec2 toDesign(Vec2 viewPoint) const { return receiver_ ? receiver_->toDesign(viewPoint) : viewPoint; }

  InputReceiver* receiver_ = nullptr;
  std::map<int, std::unique_ptr<Touch>> touches_;
};

}  // namespace engine
