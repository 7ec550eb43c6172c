/*
 * Answers a touch's current, previous and first locations by passing the stored view positions
 * through the director at each call.
 */
#include "engine/input/touch.h"

#include "engine/scene/director.h"

namespace engine {

Vec2 Touch::getLocation() const {
  return Director::getInstance().convertToGL(view_);
}
Vec2 Touch::getPreviousLocation() const {
  return Director::getInstance().convertToGL(previous_);
}
Vec2 Touch::getStartLocation() const {
  return Director::getInstance().convertToGL(start_);
}

}  // namespace engine
