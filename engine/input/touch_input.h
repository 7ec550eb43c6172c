// Turns raw finger events (window pixels, with an id per finger) into touches
// delivered to the running scene. The desktop host feeds the mouse and the
// touch screen through it; tests feed it directly.
#pragma once

#include <map>
#include <memory>

#include "engine/input/touch.h"

namespace engine {

class TouchInput {
 public:
  static TouchInput& instance();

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
  std::map<int, std::unique_ptr<Touch>> touches_;
};

}  // namespace engine
