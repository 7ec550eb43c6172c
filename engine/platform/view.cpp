/*
 * Hands a new view to an owning pointer, and ignores a design size with a zero or negative side.
 */
#include "engine/platform/view.h"

#include <new>

namespace engine {
RefPtr<View> View::create(const std::string& name, Size frameSize) {
  return RefPtr<View>::adopt(new (std::nothrow) View(name, frameSize));
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  if (width <= 0 || height <= 0) return;
  designSize_ = {width, height};
  policy_ = policy;
}

}  // namespace engine
