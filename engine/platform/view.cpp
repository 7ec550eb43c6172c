#include "engine/platform/view.h"

#include <new>

namespace engine {
namespace {
GLContextAttrs& contextAttrs() {
  static GLContextAttrs attrs;
  return attrs;
}
}  // namespace

RefPtr<View> View::create(const std::string& name, Size frameSize) {
  return RefPtr<View>::adopt(new (std::nothrow) View(name, frameSize));
}

void View::setGLContextAttrs(GLContextAttrs attrs) {
  contextAttrs() = attrs;
}
GLContextAttrs View::getGLContextAttrs() {
  return contextAttrs();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  if (width <= 0 || height <= 0) return;
  designSize_ = {width, height};
  policy_ = policy;
}

}  // namespace engine
