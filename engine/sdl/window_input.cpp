#include "engine/sdl/window_input.h"

#include "engine/input/touch_input.h"
#include "engine/platform/application.h"
#include "engine/platform/view.h"
#include "engine/scene/director.h"

namespace engine::sdl {
namespace {
TouchInput& touches() {
  return TouchInput::instance();
}
}  // namespace

void WindowInput::mouseDown(Vec2 point) {
  if (buttonsHeld_++ == 0) touches().began(kMouseFinger, point);
}

void WindowInput::mouseMoved(Vec2 point) {
  if (buttonsHeld_ > 0) touches().moved(kMouseFinger, point);
}

void WindowInput::mouseUp(Vec2 point) {
  if (buttonsHeld_ == 0) return;
  if (--buttonsHeld_ == 0) touches().ended(kMouseFinger, point);
}

Vec2 WindowInput::toWindow(Vec2 normalised) {
  const Size frame = Director::getInstance().getFrameSize();
  return {normalised.x * frame.width, normalised.y * frame.height};
}

int WindowInput::freeFingerId() const {
  for (int id = kMouseFinger + 1;; ++id) {
    bool used = false;
    for (const auto& [finger, given] : fingers_) used = used || given == id;
    if (!used) return id;
  }
}

void WindowInput::fingerDown(int64_t finger, Vec2 normalised) {
  auto it = fingers_.find(finger);
  const int id = it != fingers_.end() ? it->second : (fingers_[finger] = freeFingerId());
  touches().began(id, toWindow(normalised));
}

void WindowInput::fingerMoved(int64_t finger, Vec2 normalised) {
  auto it = fingers_.find(finger);
  if (it != fingers_.end()) touches().moved(it->second, toWindow(normalised));
}

void WindowInput::fingerUp(int64_t finger, Vec2 normalised) {
  auto it = fingers_.find(finger);
  if (it == fingers_.end()) return;
  const int id = it->second;
  fingers_.erase(it);
  touches().ended(id, toWindow(normalised));
}

void WindowInput::keyDown(KeyCode key) {
  if (key != KeyCode::Unknown) touches().keyPressed(key);
}

void WindowInput::keyUp(KeyCode key) {
  if (key != KeyCode::Unknown) touches().keyReleased(key);
}

void WindowInput::focusLost() {
  buttonsHeld_ = 0;
  fingers_.clear();
  touches().cancelAll();
}

void WindowInput::hidden() {
  if (background_) return;
  background_ = true;
  if (Application* app = Application::getInstance()) app->applicationDidEnterBackground();
}

void WindowInput::shown() {
  if (!background_) return;
  background_ = false;
  if (Application* app = Application::getInstance()) app->applicationWillEnterForeground();
}

void WindowInput::resized(Size windowSize) {
  if (View* view = Director::getInstance().getView()) view->setFrameSize(windowSize);
  exposed();
}

void WindowInput::exposed() {
  Director::getInstance().setNeedsRedraw();
}

}  // namespace engine::sdl
