// What the window reports, turned into the engine's terms: the mouse is
// finger 0 while any button is held; touch-screen fingers get small ids from 1
// up (normalised positions times the window size); Escape and the Android
// back key are the back key; losing focus cancels every touch in progress;
// minimised or hidden sends the application to the background, shown again
// brings it back; a resize becomes the view's new frame size.
// It feeds the engine it is given (the backend's, while plugged in) and
// drops what comes while it has none. The SDL event pump calls it; tests
// drive it directly.
#pragma once

#include <cstdint>
#include <map>

#include "engine/base/math.h"
#include "engine/input/touch.h"

namespace engine {
class Application;
class Engine;
class TouchInput;
}  // namespace engine

namespace engine::sdl {

class WindowInput {
 public:
  static constexpr int kMouseFinger = 0;

  explicit WindowInput(Engine* engine = nullptr) : engine_(engine) {}
  void feed(Engine* engine) { engine_ = engine; }

  // Window pixels.
  void mouseDown(Vec2 point);
  void mouseMoved(Vec2 point);
  void mouseUp(Vec2 point);
  // Positions 0..1 across the window, as touch screens report them.
  void fingerDown(int64_t finger, Vec2 normalised);
  void fingerMoved(int64_t finger, Vec2 normalised);
  void fingerUp(int64_t finger, Vec2 normalised);
  void keyDown(KeyCode key);
  void keyUp(KeyCode key);
  void focusLost();
  void hidden();
  void shown();
  void resized(Size windowSize);
  // The window lost its picture: the next frame is drawn whatever changed.
  void exposed();

  bool inBackground() const { return background_; }

 private:
  int freeFingerId() const;
  // The engine's parts, null without an engine.
  TouchInput* touches() const;
  Application* application() const;
  Vec2 toWindow(Vec2 normalised) const;

  Engine* engine_;
  int buttonsHeld_ = 0;
  std::map<int64_t, int> fingers_;
  bool background_ = false;
};

}  // namespace engine::sdl
