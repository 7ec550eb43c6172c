/*
 * Passes finger calls on as mouse events, keeping down_ and the last point so that moves and
 * releases without a press are dropped.
 */
#include "host/desktop/autoplay_input.h"

#include "engine/sdl/window_input.h"

namespace host::desktop {

void WindowInputSink::fingerDown(engine::Vec2 p) {
  liftIfDown();
  input_.mouseDown(p);
  down_ = true;
  at_ = p;
}

void WindowInputSink::fingerMove(engine::Vec2 p) {
  if (!down_) return;
  input_.mouseMoved(p);
  at_ = p;
}

void WindowInputSink::fingerUp(engine::Vec2 p) {
  if (!down_) return;
  input_.mouseUp(p);
  down_ = false;
}

void WindowInputSink::backKey() {
  input_.keyDown(engine::KeyCode::Back);
  input_.keyUp(engine::KeyCode::Back);
}

void WindowInputSink::liftIfDown() {
  // Releases at the last known point; does nothing when already up.
  fingerUp(at_);
}

}  // namespace host::desktop
