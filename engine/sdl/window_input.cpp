/*
 * Translates window events into touches, keys and application calls on the engine. Held buttons,
 * finger ids and the background flag are tracked here even while no engine is plugged in, so
 * presses and releases stay paired; only the forwarding is skipped.
 */
#include "engine/sdl/window_input.h"

#include "engine/input/touch_input.h"
#include "engine/platform/application.h"
#include "engine/platform/view.h"
#include "engine/scene/engine.h"

namespace engine::sdl {

TouchInput* WindowInput::touches() const {
  return engine_ ? &engine_->input() : nullptr;
}

void WindowInput::mouseDown(Vec2 point) {
  // Buttons share one touch: only the first press begins it, and mouseUp ends it when the last is
  // released.
  if (buttonsHeld_++ > 0) return;
  if (TouchInput* input = touches()) input->began(kMouseFinger, point);
}

void WindowInput::mouseMoved(Vec2 point) {
  if (buttonsHeld_ == 0) return;
  if (TouchInput* input = touches()) input->moved(kMouseFinger, point);
}

void WindowInput::mouseUp(Vec2 point) {
  if (buttonsHeld_ == 0 || --buttonsHeld_ > 0) return;
  if (TouchInput* input = touches()) input->ended(kMouseFinger, point);
}

// Uses engine_ unchecked, so callers must first have got a non-null touches().
Vec2 WindowInput::toWindow(Vec2 normalised) const {
  const Size frame = engine_->director().getFrameSize();
  return {normalised.x * frame.width, normalised.y * frame.height};
}

// Smallest id from 1 not in use: with 1 and 3 taken it gives 2. Released ids are therefore reused.
int WindowInput::freeFingerId() const {
  for (int id = kMouseFinger + 1;; ++id) {
    bool used = false;
    for (const auto& [finger, given] : fingers_) used = used || given == id;
    if (!used) return id;
  }
}

void WindowInput::fingerDown(int64_t finger, Vec2 normalised) {
  auto it = fingers_.find(finger);
  // A repeated down for a finger already known keeps its id.
  const int id = it != fingers_.end() ? it->second : (fingers_[finger] = freeFingerId());
  if (TouchInput* input = touches()) input->began(id, toWindow(normalised));
}

void WindowInput::fingerMoved(int64_t finger, Vec2 normalised) {
  auto it = fingers_.find(finger);
  if (it == fingers_.end()) return;
  if (TouchInput* input = touches()) input->moved(it->second, toWindow(normalised));
}

void WindowInput::fingerUp(int64_t finger, Vec2 normalised) {
  auto it = fingers_.find(finger);
  if (it == fingers_.end()) return;
  const int id = it->second;
  // Forgotten before forwarding, so the id is freed even without an engine.
  fingers_.erase(it);
  if (TouchInput* input = touches()) input->ended(id, toWindow(normalised));
}

void WindowInput::keyDown(KeyCode key) {
  if (key == KeyCode::Unknown) return;
  if (TouchInput* input = touches()) input->keyPressed(key);
}

void WindowInput::keyUp(KeyCode key) {
  if (key == KeyCode::Unknown) return;
  if (TouchInput* input = touches()) input->keyReleased(key);
}

void WindowInput::focusLost() {
  // With the counts emptied, late moves and releases of the cancelled touches find nothing and are
  // ignored.
  buttonsHeld_ = 0;
  fingers_.clear();
  if (TouchInput* input = touches()) input->cancelAll();
}

void WindowInput::hidden() {
  // Repeated reports, such as minimised and then hidden, reach the application once.
  if (background_) return;
  background_ = true;
  if (Application* app = application()) app->applicationDidEnterBackground();
}

void WindowInput::shown() {
  if (!background_) return;
  background_ = false;
  if (Application* app = application()) app->applicationWillEnterForeground();
}

Application* WindowInput::application() const {
  return engine_ ? engine_->application() : nullptr;
}

void WindowInput::resized(Size windowSize) {
  if (View* view = engine_ ? engine_->director().getView() : nullptr) view->setFrameSize(windowSize);
  // A redraw is requested even when there is no view to resize.
  exposed();
}

void WindowInput::exposed() {
  if (engine_) engine_->director().setNeedsRedraw();
}

}  // namespace engine::sdl
